#pragma once

#include "engine/core/Component.h"

// A claimable pickup. Its kinds, claiming and timing out come with the pickups; the spawner
// already counts the scene's pickups by this component.
class Pickup : public engine::Component {};
