/*
 * Rebuilds the camera's local pose each frame from its starting place plus the tracked eye, so
 * head offsets do not pile up.
 */
#include "player/MagicWindow.h"

#include "engine/render/Camera.h"
#include "engine/xr/InputTracking.h"

void MagicWindow::CopyCentreEye(engine::Transform& camera, const engine::Vector3& place) {
    camera.SetLocalPosition(place + engine::InputTracking::GetLocalPosition(engine::XRNode::CenterEye));
    camera.SetLocalRotation(engine::InputTracking::GetLocalRotation(engine::XRNode::CenterEye));
}

void MagicWindow::Start() {
    // Has to be read before the first Update, which overwrites it.
    if (_camera) m_place = _camera->transform().localPosition();
}

void MagicWindow::Update() {
    if (_camera) CopyCentreEye(_camera->transform(), m_place);
}
