/*
 * Builds a tracking space with eye and hand anchors in Awake and writes the tracked poses to them
 * in Update. The poses are local to the tracking space, so moving that transform carries the
 * anchors along. An anchor that does not exist is skipped.
 */
#include "engine/sdk/controllers/CameraRig.h"

#include "engine/core/Transform.h"
#include "engine/sdk/controllers/RemoteInput.h"
#include "engine/xr/InputTracking.h"

namespace engine::sdk {

namespace {
Transform* Child(Transform& parent, const char* name) {
    // Reusing a child keeps whatever the template attached to it.
    if (Transform* found = parent.Find(name)) return found;
    return &GameObject::Create(name, &parent)->transform();
}

void Pose(Transform* anchor, const Vector3& position, const Quaternion& rotation) {
    if (!anchor) return;
    anchor->SetLocalPosition(position);
    anchor->SetLocalRotation(rotation);
}
}  // namespace

void CameraRig::Awake() {
    Transform* space = Child(transform(), "TrackingSpace");
    m_trackingSpace = space;
    m_leftEye = Child(*space, "LeftEyeAnchor");
    m_centerEye = Child(*space, "CenterEyeAnchor");
    m_rightEye = Child(*space, "RightEyeAnchor");
    m_leftHand = Child(*space, "LeftHandAnchor");
    m_rightHand = Child(*space, "RightHandAnchor");
}

void CameraRig::Update() {
    // One head rotation serves all three eye anchors; only positions are read per eye.
    const Quaternion head = InputTracking::GetLocalRotation(XRNode::CenterEye);
    Pose(m_centerEye.get(), InputTracking::GetLocalPosition(XRNode::CenterEye), head);
    Pose(m_leftEye.get(), InputTracking::GetLocalPosition(XRNode::LeftEye), head);
    Pose(m_rightEye.get(), InputTracking::GetLocalPosition(XRNode::RightEye), head);
    // Each hand names its own remote, not Active, so both anchors cannot follow the same one. A
    // disconnected remote reads as zero and identity, which puts its anchor at the tracking
    // space's origin.
    for (auto [anchor, mask] : {std::pair{m_leftHand.get(), RemoteInput::Controller::LTrackedRemote},
                                std::pair{m_rightHand.get(), RemoteInput::Controller::RTrackedRemote}}) {
        Pose(anchor, RemoteInput::GetLocalControllerPosition(mask), RemoteInput::GetLocalControllerRotation(mask));
    }
}

}  // namespace engine::sdk
