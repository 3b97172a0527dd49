#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Pickup;

// Names the slow-motion, rocket-gun and lightning pickups in a floating message when they appear.
class PickupMessageSpawner : public engine::Component {
public:
    engine::Ref<Pickup> pickup;  // the object's own, found before the first frame

    void Start() override;
};
