/*
 * Turns a world-space aiming direction into the local orientation the input state stores, by
 * undoing the rotation of the controller node's parent.
 */
#include "apps/snowfight/ControllerAim.h"

#include "engine/core/Transform.h"
#include "engine/input/DeviceState.h"
#include "engine/math/Quaternions.h"

// The controller's orientation is read relative to the rig's root.
void PointController(engine::DeviceState& state, const engine::Transform& controller, const engine::Vector3& direction,
                     engine::ControllerSlot slot) {
    // Normalizing a zero vector would divide by zero and fill the orientation with NaNs.
    if (glm::length(direction) <= 0.0f) return;
    const engine::Transform* root = controller.parent();
    const engine::Quaternion rootRotation = root ? root->rotation() : engine::Quat::Identity;
    state.Controller(slot).orientation =
        engine::Quat::Inverse(rootRotation) * engine::Quat::LookRotation(glm::normalize(direction));
}
