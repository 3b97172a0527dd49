/*
 * Passes each call to the generator of the world that World::Current() returns at that moment. No
 * state is kept here, so which generator is seeded or drawn from changes with the current world.
 */
#include "engine/core/Random.h"

#include "engine/core/World.h"

namespace engine {

void Random::InitState(unsigned seed) { World::Current().random().Seed(seed); }
int Random::Range(int min, int max) { return World::Current().random().Range(min, max); }
float Random::Range(float min, float max) { return World::Current().random().Range(min, max); }
float Random::value() { return World::Current().random().Value(); }
Vector3 Random::insideUnitSphere() { return World::Current().random().InsideUnitSphere(); }
Vector3 Random::onUnitSphere() { return World::Current().random().OnUnitSphere(); }
Vector2 Random::insideUnitCircle() { return World::Current().random().InsideUnitCircle(); }

}  // namespace engine
