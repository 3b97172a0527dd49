/*
 * Starts the regrowth only while the gun is still active, since the OutOfAmmo handler may hide it;
 * the rocket leaves either way.
 */
#include "actors/Rocketgun.h"

#include "actors/AudioManager.h"

void Rocketgun::Fire() {
    if (!LastShotCheck() && isActiveAndEnabled()) StartCoroutine(ScaleUp());
    PlayMuzzleFX();
    AudioManager::Played(&AudioManager::snowgunFire);
    if (engine::Transform* muzzle = Muzzle(0)) FireBullet(muzzle->position(), muzzle->rotation(), -muzzle->forward());
    Spend();
}
