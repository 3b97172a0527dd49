/*
 * Gives the animator the camera's current position on each inverse-kinematics pass, so the head
 * follows a camera that moves.
 */
#include "actors/LookatBrenn.h"

#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "game/Game.h"

void LookatBrenn::Awake() { m_anim = GetComponent<engine::Animator>(); }

void LookatBrenn::OnAnimatorIK(int) {
    const Game* game = Game::instance.get();
    if (!m_anim || !game || !game->mainCamera) return;
    m_anim->SetLookAtPosition(game->mainCamera->transform().position());
    m_anim->SetLookAtWeight(1.0f, 0.0f, 1.0f, 1.0f);
}
