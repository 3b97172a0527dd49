/*
 * Finds the message key for its own pickup's type at the start and shows the localised text at
 * that place.
 */
#include "actors/PickupMessageSpawner.h"

#include "actors/Pickup.h"
#include "engine/core/GameObject.h"
#include "game/Game.h"
#include "ui/GUIManager.h"
#include "ui/Localization.h"

namespace {

const char* KeyOf(Pickup::PickupType type) {
    switch (type) {
        case Pickup::PickupType::Slomo: return "Slomo-Key";
        case Pickup::PickupType::Rocketgun: return "Rocket-Key";
        case Pickup::PickupType::Lightning: return "Lightning-Key";
        // Null means no announcement on appearing; a new type lands here until it gets a case of
        // its own.
        default: return nullptr;
    }
}

}  // namespace

void PickupMessageSpawner::Start() {
    pickup = GetComponent<Pickup>();
    const Game* game = Game::instance.get();
    const char* key = pickup ? KeyOf(pickup->m_pickupType) : nullptr;
    if (!key || !game || !game->guiManager) return;
    game->guiManager->CreateSuperMessage(transform().position(), Localization::Text(key), 0.1f, 1);
}
