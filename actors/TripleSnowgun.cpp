/*
 * Plays one animation trigger and one sound for the whole volley, then fires each muzzle that
 * exists. A missing muzzle loses just its own ball, and Spend runs once after the loop, not per
 * barrel.
 */
#include "actors/TripleSnowgun.h"

#include "actors/AudioManager.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"

void TripleSnowgun::Start() { _animator = GetComponent<engine::Animator>(); }

void TripleSnowgun::Fire() {
    LastShotCheck();
    if (_animator) _animator->SetTrigger("SnowgunShoot");
    AudioManager::Played(&AudioManager::snowgunFire);
    for (std::size_t barrel = 0; barrel < Barrels; ++barrel) {
        if (engine::Transform* muzzle = Muzzle(barrel)) {
            FireBullet(muzzle->position(), muzzle->rotation(), muzzle->forward());
        }
    }
    Spend();
}
