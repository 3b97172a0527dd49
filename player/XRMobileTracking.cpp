/*
 * Resolves in Awake the references that the eye and hand getters read later, so Awake must run
 * before those getters are of use.
 */
#include "player/XRMobileTracking.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/sdk/controllers/CameraRig.h"
#include "engine/sdk/controllers/TrackedControllerNode.h"

namespace Tolvane {

void DaydreamTracking::Awake() {
    if (_xrCamera) _cameraTransform = &_xrCamera->transform();
    if (_controller) _controllerTransform = &_controller->transform();
}

void GearVRTracking::Awake() { _cameraRig = gameObject().GetComponentInChildren<engine::sdk::CameraRig>(true); }

// The anchor is asked of the rig on each call, not cached as DaydreamTracking caches its
// transforms; without a rig the answer is null.
engine::Transform* GearVRTracking::HandTransform() const {
    return _cameraRig ? _cameraRig->rightHandAnchor() : nullptr;
}

engine::Transform* GearVRTracking::EyesTransform() const {
    return _cameraRig ? _cameraRig->centerEyeAnchor() : nullptr;
}

}  // namespace Tolvane
