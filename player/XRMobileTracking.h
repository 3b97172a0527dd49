#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {
class Camera;
namespace sdk {
class CameraRig;
class TrackedControllerNode;
}  // namespace sdk
}  // namespace engine

namespace Tolvane {

// Names the scene nodes of a rig's eyes and controller hand, whichever headset family moves
// them; the base knows neither. Main thread only.
class XRMobileTracking : public engine::Component {
public:
    virtual engine::Transform* HandTransform() const { return nullptr; }
    virtual engine::Transform* EyesTransform() const { return nullptr; }
};

// The phone headset's camera and tracked controller, as the template set them at creation.
class DaydreamTracking final : public XRMobileTracking {
public:
    engine::Ref<engine::Camera> _xrCamera;
    engine::Ref<engine::sdk::TrackedControllerNode> _controller;

    void Awake() override;
    engine::Transform* HandTransform() const override { return _controllerTransform.get(); }
    engine::Transform* EyesTransform() const override { return _cameraTransform.get(); }

private:
    engine::Ref<engine::Transform> _cameraTransform;
    engine::Ref<engine::Transform> _controllerTransform;
};

// The two-remote family's camera rig, found among this object's children at creation. The hand
// is the right-hand anchor whichever hand holds the remote.
class GearVRTracking final : public XRMobileTracking {
public:
    void Awake() override;
    engine::Transform* HandTransform() const override;
    engine::Transform* EyesTransform() const override;

private:
    engine::Ref<engine::sdk::CameraRig> _cameraRig;
};

}  // namespace Tolvane
