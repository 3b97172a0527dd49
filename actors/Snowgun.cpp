/*
 * Fires one bullet between LastShotCheck and Spend, both of which run even without a muzzle.
 */
#include "actors/Snowgun.h"

#include "actors/AudioManager.h"

void Snowgun::Fire() {
    LastShotCheck();
    AudioManager::Played(&AudioManager::snowgunFire);
    if (engine::Transform* muzzle = Muzzle(0)) FireBullet(muzzle->position(), muzzle->rotation(), -muzzle->forward());
    Spend();
}
