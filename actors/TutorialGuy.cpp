/*
 * Counts game time up to a random wait, triggers an idle and draws the next wait; Die swaps the
 * figure for a ragdoll.
 */
#include "actors/TutorialGuy.h"

#include "engine/animation/Animator.h"
#include "engine/core/Objects.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/Game.h"

namespace {

constexpr float kShortestIdle = 1.0f;
constexpr float kLongestIdle = 5.0f;

}  // namespace

void TutorialGuy::Awake() {
    m_anim = GetComponent<engine::Animator>();
    // The first wait is drawn from 0 to 1 s, so figures that wake together do not move in step.
    rand = engine::Random::Range(0.0f, 1.0f);
}

void TutorialGuy::Update() {
    timer += engine::Time::deltaTime();
    if (timer <= rand) return;
    if (m_anim) m_anim->SetTrigger("NewIdle");
    timer = 0.0f;
    rand = engine::Random::Range(kShortestIdle, kLongestIdle);
}

void TutorialGuy::Die() {
    if (m_ragdoll) {
        engine::GameObject* ragdoll = engine::Instantiate(*m_ragdoll, transform().position(), transform().rotation());
        const Game* game = Game::instance.get();
        if (game && game->mainCamera) {
            // The push grows with distance: a ragdoll 4 units from the camera gains a speed of 2,
            // directed away from it.
            const engine::Vector3 push = (ragdoll->transform().position() - game->mainCamera->transform().position()) * 0.5f;
            for (engine::Rigidbody* body : ragdoll->GetComponentsInChildren<engine::Rigidbody>()) {
                // Every body gets the same added velocity, so the ragdoll is thrown as a whole.
                body->SetVelocity(body->velocity() + push);
            }
        }
    }
    // The figure goes even when no ragdoll is set.
    engine::Destroy(&gameObject());
}
