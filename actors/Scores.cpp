#include "actors/Scores.h"

#include <string>

#include "actors/Snowball.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/Game.h"
#include "ui/GUIManager.h"

namespace {

constexpr float kBlinkLead = 3.0f;
constexpr float kBlinkStep = 0.2f;

}  // namespace

void Scores::Awake() { Expose("Die", [this] { Die(); }); }

void Scores::Start() {
    const Game* game = Game::instance.get();
    if (game && game->mainCamera) transform().LookAt(game->mainCamera->transform());
    Invoke("Die", static_cast<float>(lifetime));
}

// Only a ball the player threw or fired claims a present: an enemy's ball passing by does not.
void Scores::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.collider) return;
    const auto* ball = collision.collider->gameObject().GetComponent<Snowball>();
    if (ball && !ball->thrownByEnemy) ClaimedScores();
}

// The claim flag, not a collider switched off, keeps a present from a second claim: switched off
// inside the contact, the collider would hide the contact from the ball, which counts the hit.
void Scores::ClaimedScores() {
    if (m_claimed) return;
    m_claimed = true;
    Game* game = Game::instance.get();
    if (game) {
        game->AddScore(score);
        game->AddParcels(1);
    }
    GUIManager* gui = game ? game->guiManager.get() : nullptr;
    if (gui) gui->UpdateTexts();
    if (claimFX) engine::Instantiate(*claimFX, transform().position(), transform().rotation());
    if (gui) gui->CreateSuperMessage(transform().position(), std::to_string(score), 0.0f, 0);
    Die();
}

void Scores::Die() { engine::Destroy(&gameObject()); }

engine::Routine Scores::BlinkBeforeDeath() {
    co_await engine::Seconds(static_cast<float>(lifetime) - kBlinkLead);
    co_await engine::Seconds(kBlinkStep);
    while (true) {
        if (presentRenderer) presentRenderer->SetEnabled(false);
        co_await engine::Seconds(kBlinkStep);
        if (presentRenderer) presentRenderer->SetEnabled(true);
        co_await engine::Seconds(kBlinkStep);
    }
}
