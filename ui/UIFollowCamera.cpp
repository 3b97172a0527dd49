/*
 * Each frame turns the panel from where it stands, then moves it part of the way to the target.
 */
#include "ui/UIFollowCamera.h"

#include <algorithm>

#include "engine/math/Quaternions.h"
#include "engine/time/Time.h"

void UIFollowCamera::Update() {
    if (!_uiElement || !_camera || !_target) return;
    engine::Transform& panel = *_uiElement;
    // Facing away from the camera puts the panel's readable side toward it.
    const engine::Vector3 away = panel.position() - _camera->position();
    // Within 0.0001 units of the camera there is no usable direction, so the old rotation stays.
    if (engine::Vec3::SqrMagnitude(away) > 1e-8f) panel.SetRotation(engine::Quat::LookRotation(away, engine::Vec3::up));
    // At speed 10, a frame of 0.02 s covers 0.2 of the gap.
    const float fraction = std::min(_followSpeed * engine::Time::unscaledDeltaTime(), 1.0f);
    panel.SetPosition(engine::Vec3::LerpUnclamped(panel.position(), _target->position(), fraction));
}
