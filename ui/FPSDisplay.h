#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// Writes a smoothed frame rate into the Text on its own object every frame, in unscaled time, so
// it keeps counting while the game is frozen. From its start value the first frames read far too
// high; the figure settles within some tens of frames. Formats a new number each frame. Main
// thread only; without a Text on its object it counts but shows nothing.
class FPSDisplay : public engine::Component {
public:
    // The smoothed frame time in seconds.
    float deltaTime = 0.0f;
    engine::Ref<engine::Text> myText;

    void Start() override;
    void Update() override;
};
