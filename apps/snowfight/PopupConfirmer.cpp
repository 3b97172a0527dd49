#include "apps/snowfight/PopupConfirmer.h"

#include <cstdint>

#include "apps/snowfight/ControllerAim.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/sdk/controllers/LaserPointer.h"
#include "engine/sdk/controllers/TrackedControllerNode.h"
#include "game/Game.h"
#include "player/DaydreamPlayerController.h"
#include "ui/HUDPopup.h"

namespace {

constexpr auto kClick = static_cast<std::uint32_t>(engine::ControllerButton::Click);
// How close to the button's middle the laser must meet the pop-up before the click.
constexpr float kOnButton = 0.1f;

HUDPopup* OpenPopup() {
    for (HUDPopup* popup : engine::FindObjectsOfType<HUDPopup>()) {
        if (!popup->closing() && popup->buttonConfirm) return popup;
    }
    return nullptr;
}

bool FullyOpen(const HUDPopup& popup) { return popup.transform().localScale() == popup.savedLocalScale; }

bool LaserOn(const DaydreamPlayerController& rig, const engine::Vector3& point) {
    const engine::sdk::LaserPointer* laser = rig._laserVisual.get();
    return laser && laser->isHitting() && glm::length(laser->reticlePosition() - point) < kOnButton;
}

}  // namespace

bool PopupConfirmer::Step(engine::DeviceState& state) {
    const Game* game = Game::instance.get();
    const auto* rig = game ? dynamic_cast<const DaydreamPlayerController*>(game->Player()) : nullptr;
    const HUDPopup* popup = OpenPopup();
    if (!rig || !rig->_controller || !popup) return false;
    engine::ControllerState& controller = state.Controller(engine::ControllerSlot::Headset);
    controller.connected = true;
    const engine::Vector3 button = popup->buttonConfirm->transform().position();
    PointController(state, *rig, button - rig->_controller->transform().position());
    // A press needs a frame up before it, or the pointer sees no new press.
    const bool press = !m_clickHeld && FullyOpen(*popup) && LaserOn(*rig, button);
    m_clickHeld = press;
    controller.buttons = press ? controller.buttons | kClick : controller.buttons & ~kClick;
    return true;
}
