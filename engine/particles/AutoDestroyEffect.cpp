/*
 * Schedules the object's destruction once, in Start, either after the set lifetime or after the
 * time PlayedOutAfter works out. That method walks the hierarchy and keeps the longest ending time
 * it meets, so later changes to the effects do not move the moment already chosen.
 */
#include "engine/particles/AutoDestroyEffect.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Objects.h"
#include "engine/core/SpareList.h"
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
    // Every effect asks once as it starts: the lists' storage serves them all.
    static std::vector<GameObject*> nodesSpare;
    static std::vector<ParticleSystem*> systemsSpare;
    static std::vector<AudioSource*> sourcesSpare;
    SpareList<GameObject*> nodes(nodesSpare);
    SpareList<ParticleSystem*> systems(systemsSpare);
    SpareList<AudioSource*> sources(sourcesSpare);
    gameObject().AppendHierarchy(true, *nodes);
    // Stays negative when no system or sound qualifies, which Start takes as a reason to keep the
    // object.
    float longest = -1.0f;
    for (const GameObject* node : *nodes) {
        node->GetComponents(*systems);
        for (const ParticleSystem* system : *systems) {
            if (!system->loop()) longest = std::max(longest, system->totalLifetime());
        }
        node->GetComponents(*sources);
        for (const AudioSource* source : *sources) {
            // A pitch of zero would divide by zero and a negative one would give a negative time.
            // A 3 second clip at pitch 1.5 counts as 2 seconds.
            if (source->clip() && !source->loop() && source->pitch() > 0.0f) {
                longest = std::max(longest, source->clip()->length() / source->pitch());
            }
        }
    }
    return longest;
}

}  // namespace engine
