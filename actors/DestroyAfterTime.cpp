/*
 * Exposes DestroyThis by name in Awake, ahead of the Invoke in Start that asks for it.
 */
#include "actors/DestroyAfterTime.h"

#include "engine/core/Objects.h"

void DestroyAfterTime::Awake() { Expose("DestroyThis", [this] { DestroyThis(); }); }

void DestroyAfterTime::DestroyThis() { engine::Destroy(&gameObject()); }
