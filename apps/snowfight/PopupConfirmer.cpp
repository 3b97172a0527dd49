#include "apps/snowfight/PopupConfirmer.h"

#include "apps/snowfight/ControllerAim.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/sdk/controllers/LaserPointer.h"
#include "game/Game.h"
#include "ui/HUDPopup.h"

namespace {

// How close to the button's middle the laser must meet the pop-up before the click.
constexpr float kOnButton = 0.1f;

HUDPopup* OpenPopup() {
    for (HUDPopup* popup : engine::FindObjectsOfType<HUDPopup>()) {
        if (!popup->closing() && popup->buttonConfirm) return popup;
    }
    return nullptr;
}

bool FullyOpen(const HUDPopup& popup) { return popup.transform().localScale() == popup.savedLocalScale; }

bool LaserOn(const engine::sdk::LaserPointer* laser, const engine::Vector3& point) {
    return laser && laser->isHitting() && glm::length(laser->reticlePosition() - point) < kOnButton;
}

}  // namespace

bool PopupConfirmer::Step(engine::DeviceState& state) {
    const std::optional<HeldController> hand = HeldControllerOf(Game::instance.get());
    const HUDPopup* popup = OpenPopup();
    if (!hand || !popup) return false;
    engine::ControllerState& controller = state.Controller(hand->slot);
    controller.connected = true;
    const engine::Vector3 button = popup->buttonConfirm->transform().position();
    PointController(state, *hand, button - hand->node->position());
    // A press needs a frame up before it, or the pointer sees no new press.
    const bool press = !m_clickHeld && FullyOpen(*popup) && LaserOn(hand->laser, button);
    m_clickHeld = press;
    controller.buttons = press ? controller.buttons | hand->fire : controller.buttons & ~hand->fire;
    return true;
}
