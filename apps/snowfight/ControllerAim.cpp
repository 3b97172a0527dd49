#include "apps/snowfight/ControllerAim.h"

#include "engine/core/Transform.h"
#include "engine/math/Quaternions.h"
#include "engine/sdk/controllers/TrackedControllerNode.h"
#include "player/DaydreamPlayerController.h"

// The controller's orientation is read relative to the rig's root.
void PointController(engine::DeviceState& state, engine::ControllerSlot slot, const engine::Transform& hand,
                     const engine::Vector3& direction) {
    if (glm::length(direction) <= 0.0f) return;
    const engine::Transform* root = hand.parent();
    const engine::Quaternion rootRotation = root ? root->rotation() : engine::Quat::Identity;
    state.Controller(slot).orientation =
        engine::Quat::Inverse(rootRotation) * engine::Quat::LookRotation(glm::normalize(direction));
}

void PointController(engine::DeviceState& state, const DaydreamPlayerController& rig, const engine::Vector3& direction) {
    if (rig._controller) PointController(state, engine::ControllerSlot::Headset, rig._controller->transform(), direction);
}
