#include "apps/snowfight/ControllerAim.h"

#include "engine/core/Transform.h"
#include "engine/math/Quaternions.h"
#include "engine/sdk/controllers/LaserPointer.h"
#include "engine/sdk/controllers/TrackedControllerNode.h"
#include "game/Game.h"
#include "player/DaydreamPlayerController.h"
#include "player/GearPlayerController.h"

namespace {

constexpr auto kClick = static_cast<std::uint32_t>(engine::ControllerButton::Click);
constexpr auto kApp = static_cast<std::uint32_t>(engine::ControllerButton::App);
constexpr auto kTrigger = static_cast<std::uint32_t>(engine::ControllerButton::Trigger);
constexpr auto kTouchpad = static_cast<std::uint32_t>(engine::ControllerButton::Touchpad);

const engine::sdk::LaserPointer* LaserOf(const engine::GameObject* laser) {
    return laser ? laser->GetComponent<engine::sdk::LaserPointer>() : nullptr;
}

}  // namespace

std::optional<HeldController> HeldControllerOf(const Game* game) {
    const PlayerController* rig = game ? game->Player() : nullptr;
    if (const auto* daydream = dynamic_cast<const DaydreamPlayerController*>(rig); daydream && daydream->_controller) {
        return HeldController{daydream, &daydream->_controller->transform(), daydream->_laserVisual.get(),
                              engine::ControllerSlot::Headset, kClick, kApp};
    }
    if (const auto* remote = dynamic_cast<const GearPlayerController*>(rig); remote && remote->_handTarget) {
        return HeldController{remote, &remote->_handTarget->transform(), LaserOf(remote->_rightLaser.get()),
                              engine::ControllerSlot::RightRemote, kTrigger, kTouchpad};
    }
    return std::nullopt;
}

// The controller's orientation is read relative to the rig's root.
void PointController(engine::DeviceState& state, const HeldController& hand, const engine::Vector3& direction) {
    if (glm::length(direction) <= 0.0f) return;
    const engine::Transform* root = hand.node->parent();
    const engine::Quaternion rootRotation = root ? root->rotation() : engine::Quat::Identity;
    state.Controller(hand.slot).orientation =
        engine::Quat::Inverse(rootRotation) * engine::Quat::LookRotation(glm::normalize(direction));
}
