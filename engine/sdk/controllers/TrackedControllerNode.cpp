/*
 * Copies the controller's orientation to its object's local rotation each frame, leaving the
 * position alone.
 */
#include "engine/sdk/controllers/TrackedControllerNode.h"

#include "engine/core/Transform.h"
#include "engine/sdk/controllers/HeadsetController.h"

namespace engine::sdk {

void TrackedControllerNode::Update() { transform().SetLocalRotation(HeadsetController::Orientation()); }

}  // namespace engine::sdk
