/*
 * Passes manual calls on to the animator, or to the Enemy, which is looked up afresh on each Die.
 */
#include "actors/Test.h"

#include "actors/Enemy.h"
#include "engine/animation/Animator.h"

void Test::Stand() {
    if (anim) anim->SetTrigger("Stand");
}

void Test::Crouch() {
    if (anim) anim->SetTrigger("Crouch");
}

void Test::Throw() {
    if (anim) anim->SetTrigger("Throw");
}

void Test::Die() {
    if (Enemy* enemy = GetComponentInChildren<Enemy>()) enemy->Die();
}
