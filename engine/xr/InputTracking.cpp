/*
 * Answers every node query from the one centre-eye pose held by the current world's XRSystem, so
 * reads within a frame agree with each other until Recenter moves the origin.
 */
#include "engine/xr/InputTracking.h"

#include "engine/core/World.h"
#include "engine/xr/XRSystem.h"

namespace engine {

namespace {
const HeadPose& CentreEye() { return World::Current().GetSystem<XRSystem>().centreEye(); }
}  // namespace

Vector3 InputTracking::GetLocalPosition(XRNode node) {
    const HeadPose& eye = CentreEye();
    switch (node) {
        case XRNode::LeftEye:
            // The offset is turned by the head before it is added: with the head yawed 90 degrees
            // the eyes lie apart along the tracking space's z axis, not its x axis.
            return eye.position + eye.rotation * Vector3(-kHalfEyeSeparation, 0.0f, 0.0f);
        case XRNode::RightEye:
            return eye.position + eye.rotation * Vector3(kHalfEyeSeparation, 0.0f, 0.0f);
        case XRNode::CenterEye:
        case XRNode::Head:
            break;
    }
    return eye.position;
}

Quaternion InputTracking::GetLocalRotation(XRNode /*node*/) { return CentreEye().rotation; }

void InputTracking::Recenter() { World::Current().GetSystem<XRSystem>().Recenter(); }

}  // namespace engine
