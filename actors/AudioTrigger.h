#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
}  // namespace engine
class AudioRandomizer;

// Plays its object's sound when anything enters the object's trigger, unless that sound is
// still playing: through the object's AudioRandomizer when it has one, else the audio source's
// own clip. Main thread only.
class AudioTrigger : public engine::Component {
public:
    engine::Ref<engine::AudioSource> m_audioSource;
    engine::Ref<AudioRandomizer> m_audioRandomizer;

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
};
