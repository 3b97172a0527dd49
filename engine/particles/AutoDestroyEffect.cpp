#include "engine/particles/AutoDestroyEffect.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Objects.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Log.h"

namespace engine {

void AutoDestroyEffect::Start() {
    const float after = m_lifetime >= 0.0f ? m_lifetime : PlayedOutAfter();
    if (after < 0.0f) {
        Log::Warning("AutoDestroyEffect on '" + name() + "': nothing ends by itself, the object is kept");
        return;
    }
    Destroy(&gameObject(), after);
}

float AutoDestroyEffect::PlayedOutAfter() const {
    float longest = -1.0f;
    for (const ParticleSystem* system : GetComponentsInChildren<ParticleSystem>(true)) {
        if (!system->loop()) longest = std::max(longest, system->totalLifetime());
    }
    for (const AudioSource* source : GetComponentsInChildren<AudioSource>(true)) {
        if (source->clip() && !source->loop() && source->pitch() > 0.0f) {
            longest = std::max(longest, source->clip()->length() / source->pitch());
        }
    }
    return longest;
}

}  // namespace engine
