/*
 * Carries a prize from its appearance to its removal. Start shows the effect and sets a timer for
 * Die, while a player's ball, a rocket or a direct call leads to ClaimedPickup, which grants the
 * prize and then calls Die itself. Two flags keep this single: m_isClaimed guards the grant and
 * m_gone the removal, so a timer that runs out after a claim changes nothing. Grant chooses the
 * game call, sound and message by type.
 */
#include "actors/Pickup.h"

#include <string>
#include <vector>

#include "actors/AudioManager.h"
#include "actors/Enemy.h"
#include "actors/Rocket.h"
#include "actors/Snowball.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "game/Game.h"
#include "ui/GUIManager.h"
#include "ui/Localization.h"

namespace {

constexpr int kAmmoGrant = 30;

void UpdateCounters(Game& game) {
    if (game.guiManager) game.guiManager->UpdateTexts();
}

}  // namespace

// The name must match the one Start passes to Invoke, or the timeout would not reach Die.
void Pickup::Awake() { Expose("Die", [this] { Die(); }); }

void Pickup::Start() {
    AudioManager::Played(&AudioManager::pickupSpawn);
    PickupEffect();
    if (lifetime != 0) Invoke("Die", static_cast<float>(lifetime));
    const Game* game = Game::instance.get();
    // The pickup faces the camera once, as it appears; it is not turned again here.
    if (game && game->mainCamera) transform().LookAt(game->mainCamera->transform());
}

void Pickup::OnTriggerEnter(engine::Collider& other) {
    const auto* ball = other.gameObject().GetComponent<Snowball>();
    // An enemy's ball passes without a claim, and so does a ball that has already broken.
    if (ball && !ball->thrownByEnemy && !ball->dead()) ClaimedPickup();
    if (auto* rocket = other.gameObject().GetComponent<Rocket>()) {
        // The rocket's own handler hears the same contact and explodes here.
        ClaimedPickup();
        engine::Destroy(&rocket->gameObject());
    }
}

void Pickup::ClaimedPickup() {
    if (m_isClaimed) return;
    // Set first: a grant may reach back here (a blizzard striking, a message), and a claim
    // counts once.
    m_isClaimed = true;
    // The grant comes before Die because its messages are placed at the pickup's own position.
    Grant();
    Die();
}

void Pickup::Die() {
    // A timeout leaves m_isClaimed false, so the removal needs a flag of its own to show the
    // effect once.
    if (m_gone) return;
    m_gone = true;
    PickupEffect();
    engine::Destroy(&gameObject());
}

void Pickup::PickupEffect() {
    if (m_pickupFX) engine::Instantiate(*m_pickupFX, transform().position(), transform().rotation());
}

void Pickup::Message(std::string_view text, float delay, int relFontSize) const {
    const Game* game = Game::instance.get();
    if (game && game->guiManager) game->guiManager->CreateSuperMessage(transform().position(), text, delay, relFontSize);
}

void Pickup::Grant() {
    Game* game = Game::instance.get();
    // Without the hub nothing is granted, yet the claimed pickup still leaves.
    if (!game) return;
    // There is no default case: a new type without a case here would be claimed and vanish with no
    // effect.
    switch (m_pickupType) {
        case PickupType::Snowgun:
            game->NewSnowgun();
            Message(Localization::Text("Snowgun-Key"), 0.1f, 2);
            break;
        case PickupType::DoubleSnowgun:
            game->NewDoubleSnowgun();
            Message(Localization::Text("Triplegun-Key"), 0.1f, 2);
            break;
        case PickupType::Shield:
            AudioManager::Played(&AudioManager::pickupShield);
            game->NewShield();
            break;
        case PickupType::Heart:
        case PickupType::SuperHeart: {
            // Both hearts share this path: a Heart shows "+1" and a SuperHeart "+5", and the same
            // number is added to the lives.
            const int lives = m_pickupType == PickupType::Heart ? 1 : 5;
            AudioManager::Played(&AudioManager::pickupHeart);
            // Appended for the same gcc 12 false overlap warning as in JsonRecord.h.
            Message(std::string("+").append(std::to_string(lives)), 0.1f, 2);
            game->AddLives(lives);
            // The counters are refreshed after the lives are added, so that they show the new
            // total.
            UpdateCounters(*game);
            break;
        }
        case PickupType::Blizzard:
            AudioManager::Played(&AudioManager::pickupBlizzard);
            Message(Localization::Text("Blizzard-Key"), 0.1f, 2);
            game->NewBlizzard();
            break;
        case PickupType::Ammo: game->AddAmmo(kAmmoGrant); break;
        case PickupType::Icegun:
            game->NewIcegun();
            Message(Localization::Text("Icegun-Key"), 0.1f, 2);
            break;
        case PickupType::Slomo:
            Message(Localization::Text("Slomo-Key"), 0.0f, -3);
            game->SlowmotionEnter();
            break;
        case PickupType::Traitor:
            // This marks the enemies found at the moment of the claim; one spawned later is not
            // touched by it.
            for (Enemy* enemy : engine::FindObjectsOfType<Enemy>()) enemy->isTraitor = true;
            break;
        case PickupType::Doggie: game->NewDoggie(); break;
        case PickupType::Rocketgun:
            Message(Localization::Text("Rocket-Key"), 0.0f, -3);
            game->NewRocketgun();
            break;
        case PickupType::Lightning:
            Message(Localization::Text("Lightning-Key"), 0.0f, -3);
            game->NewLightning();
            AudioManager::Played(&AudioManager::pickupBlizzard);
            break;
    }
}
