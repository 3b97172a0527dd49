/*
 * Rests a spawn area after a release: StartCooldown raises isCooling, and a coroutine lowers it
 * after Seconds of real time.
 */
#include "game/SpawnpointCooldown.h"

void SpawnpointCooldown::StartCooldown() {
    if (isCooling) return;
    StartCoroutine(CooldownRoutine());
    isCooling = true;
}

engine::Routine SpawnpointCooldown::CooldownRoutine() {
    co_await engine::RealSeconds(Seconds);
    isCooling = false;
}
