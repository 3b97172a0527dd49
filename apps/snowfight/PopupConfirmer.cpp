/*
 * Works a pop-up over several frames: the hands keep pointing at its confirm button while it
 * grows, press once its scale equals the saved one, and let go on the next call. A press left down
 * is remembered between calls, so Step has to run every frame.
 */
#include "apps/snowfight/PopupConfirmer.h"

#include "apps/snowfight/AutoPlayerHands.h"
#include "engine/core/Transform.h"
#include "game/Game.h"
#include "ui/HUDPopup.h"

namespace {

HUDPopup* OpenPopup(const std::vector<HUDPopup*>& popups) {
    for (HUDPopup* popup : popups) {
        if (!popup->closing() && popup->buttonConfirm) return popup;
    }
    return nullptr;
}

bool FullyOpen(const HUDPopup& popup) { return popup.transform().localScale() == popup.savedLocalScale; }

}  // namespace

bool PopupConfirmer::Step(engine::DeviceState& state, AutoPlayerHands& hands) {
    // A press needs a frame up after it, or the next press is not seen as new.
    if (m_pressed) {
        hands.PressButton(state, false);
        m_pressed = false;
        return true;
    }
    const Game* game = Game::instance.get();
    const PlayerController* rig = game ? game->Player() : nullptr;
    const HUDPopup* popup = OpenPopup(m_popups.Get());
    if (!rig || !popup) return false;
    // The shield goes first: the phone hands ignore a Fire release while it is up.
    hands.Shield(state, false);
    hands.Fire(state, false);
    const bool onButton = hands.PointAtButton(state, *rig, popup->buttonConfirm->transform().position());
    if (onButton && FullyOpen(*popup)) {
        hands.PressButton(state, true);
        m_pressed = true;
    }
    return true;
}
