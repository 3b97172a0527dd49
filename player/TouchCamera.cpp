/*
 * Turns the drags of one tracked finger into target angles and eases the camera's local rotation
 * toward them. Update first passes the frame's touches to HandleTouch, which claims, follows or
 * releases the finger and hands moves beyond the dead zone to Apply. Apply changes _xRot and
 * _yRot, from which Update then builds the target.
 */
#include "player/TouchCamera.h"

#include <algorithm>
#include <string>

#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternions.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"

void TouchCamera::Reset() {
    _xRot = 0.0f;
    _yRot = 0.0f;
    _startPos = engine::Vector3(0.0f);
    _previousPos = engine::Vector2(0.0f);
    _deltaPos = engine::Vector3(0.0f);
    // After a Reset in mid-drag the finger still on the screen no longer matches, so it must lift
    // and land again to be tracked.
    _fingerId = -1;
    _dragging = false;
    _updateCamera = false;
}

void TouchCamera::Update() {
    for (int i = 0; i < engine::Input::touchCount(); ++i) HandleTouch(engine::Input::GetTouch(i));
    if (!_camera) return;
    const float sign = _invert ? -1.0f : 1.0f;
    const engine::Quaternion target = engine::Quat::Euler(sign * _xRot, sign * _yRot, 0.0f);
    engine::Transform& camera = _camera->transform();
    // Capped at 1 so that a long frame lands on the target instead of overshooting: at speed 15,
    // 0.02 s gives 0.3, while 0.1 s gives 1.5 and is used as 1.
    const float t = std::min(1.0f, engine::Time::unscaledDeltaTime() * _slerpSpeed);
    camera.SetLocalRotation(engine::Quat::Slerp(camera.localRotation(), target, t));
}

void TouchCamera::HandleTouch(const engine::Touch& touch) {
    using engine::TouchPhase;
    // -1 is what "no finger" reads as here; a touch carrying it cannot be tracked.
    if (touch.fingerId < 0) {
        engine::Log::Warning("TouchCamera: touch with finger id " + std::to_string(touch.fingerId) + " ignored");
        return;
    }
    const float halfWidth = 0.5f * static_cast<float>(engine::Screen::width());
    if (touch.phase == TouchPhase::Began && _fingerId == -1 && touch.position.x < halfWidth) {
        _startPos = engine::Vector3(touch.position, 0.0f);
        _previousPos = touch.position;
        _fingerId = touch.fingerId;
        _dragging = true;
        return;
    }
    if (touch.fingerId != _fingerId) return;
    // A finger the system took away is released as one that lifted, or the camera would stay
    // held by a finger that is gone.
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
        _dragging = false;
        _updateCamera = false;
        _fingerId = -1;
        return;
    }
    if (touch.phase != TouchPhase::Moved || !_dragging) return;
    if (!_updateCamera) {
        if (glm::distance(engine::Vector3(touch.position, 0.0f), _startPos) < DragThreshold) {
            // The previous position follows the finger inside the dead zone, so the move that
            // leaves it turns the camera only by its own step: 10 pixels right, then 18, turns by
            // 8 pixels, or 4 degrees at speed 0.5.
            _previousPos = touch.position;
            return;
        }
        _updateCamera = true;
    }
    Apply(touch.position);
}

void TouchCamera::Apply(const engine::Vector2& position) {
    const engine::Vector2 delta = position - _previousPos;
    _deltaPos = engine::Vector3(delta, 0.0f);
    if (delta.x != 0.0f || delta.y != 0.0f) {
        // A positive delta.y lowers the pitch: 20 pixels at speed 0.5 take it from 0 to -10. Yaw
        // has no limit and may pass 360.
        _xRot = std::clamp(_xRot - delta.y * _speedY, -PitchLimit, PitchLimit);
        _yRot += delta.x * _speedX;
    }
    _previousPos = position;
}
