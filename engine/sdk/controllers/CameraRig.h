#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine::sdk {

// Stand-in for the other headset family's camera rig: a tracking space with eye anchors posed
// from the head tracking and hand anchors posed from the tracked remotes, each frame before the
// game's Update. The anchors are made at wake-up under "TrackingSpace" (kept when the template
// already has them); the scene puts its camera on the left-eye anchor. Runs before the event
// system, so pointers see this frame's poses.
class CameraRig final : public Component {
public:
    void Awake() override;
    void Update() override;
    int ExecutionOrder() const override { return -20000; }

    Transform* trackingSpace() const { return m_trackingSpace.get(); }
    Transform* leftEyeAnchor() const { return m_leftEye.get(); }
    Transform* centerEyeAnchor() const { return m_centerEye.get(); }
    Transform* rightEyeAnchor() const { return m_rightEye.get(); }
    Transform* leftHandAnchor() const { return m_leftHand.get(); }
    Transform* rightHandAnchor() const { return m_rightHand.get(); }

    // The camera component (of the render layer) on the left-eye anchor, or null.
    template <class TCamera>
    TCamera* leftEyeCamera() const {
        Transform* eye = leftEyeAnchor();
        return eye ? eye->gameObject().GetComponent<TCamera>() : nullptr;
    }

private:
    Ref<Transform> m_trackingSpace;
    Ref<Transform> m_leftEye;
    Ref<Transform> m_centerEye;
    Ref<Transform> m_rightEye;
    Ref<Transform> m_leftHand;
    Ref<Transform> m_rightHand;
};

}  // namespace engine::sdk
