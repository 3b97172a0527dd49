#pragma once

#include "engine/core/Component.h"

// On a one-shot sound object: removes the object once its audio source has stopped playing.
// Sound runs in real time, so the object goes when the sound ends, whatever the time scale.
class OneShotSound : public engine::Component {
public:
    void Update() override;
};
