/*
 * Gives the menu figure its arrival and exit effects and aims its head. A ball not thrown by an
 * enemy and outside callers both end in Teleport, where m_gone lets only the first call through.
 */
#include "actors/BadSantaMenu.h"

#include "actors/Snowball.h"
#include "engine/animation/Animator.h"
#include "engine/core/Objects.h"
#include "engine/math/Quaternions.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "game/Game.h"

void BadSantaMenu::PlayTeleportFX() {
    if (!teleportFX) return;
    // The effect is not parented to the figure, so it outlives the removal that follows in
    // Teleport.
    engine::Destroy(engine::Instantiate(*teleportFX, transform().position(), engine::Quat::Identity), kEffectSeconds);
}

void BadSantaMenu::Teleport() {
    // The hub's clearing and a ball can both reach it in one frame: one effect, one removal.
    if (m_gone) return;
    m_gone = true;
    PlayTeleportFX();
    engine::Destroy(&gameObject());
}

void BadSantaMenu::OnTriggerEnter(engine::Collider& other) {
    const auto* ball = other.gameObject().GetComponent<Snowball>();
    if (ball && !ball->thrownByEnemy) Teleport();
}

void BadSantaMenu::OnAnimatorIK(int) {
    const Game* game = Game::instance.get();
    if (!anim || !game || !game->mainCamera) return;
    anim->SetLookAtPosition(game->mainCamera->transform().position());
    anim->SetLookAtWeight(1.0f, 0.5f, 1.0f, 1.0f);
}
