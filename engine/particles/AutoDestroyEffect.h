#pragma once

#include "engine/core/Component.h"

namespace engine {

// Removes a one-shot effect or sound object once it has played out. With a `lifetime` of 0 or
// more the object goes after that many seconds; otherwise (the default) after the longest of
// its non-looping particle systems (duration + particle lifetime) and non-looping sounds
// (clip length / pitch) at and below it. Counted in game time from its first frame. An object
// with nothing that ends by itself is kept, with a logged warning.
class AutoDestroyEffect final : public Component {
public:
    float lifetime() const { return m_lifetime; }
    void SetLifetime(float seconds) { m_lifetime = seconds; }

    void Start() override;
    // The automatic lifetime; negative when nothing ends by itself.
    float PlayedOutAfter() const;

private:
    float m_lifetime = -1.0f;
};

}  // namespace engine
