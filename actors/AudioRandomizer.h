#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

// Plays a random clip of its list at a random pitch through its object's own audio source, on
// creation when `playOnAwake` and again each time the last one ends when `loop`. With an empty
// list or no source it plays nothing. Main thread only.
class AudioRandomizer : public engine::Component {
public:
    std::vector<std::shared_ptr<engine::AudioClip>> audioClipList;
    float pitchMin = 0.95f;
    float pitchMax = 1.05f;
    float delay = 0.0f;  // real seconds before each clip starts
    bool playOnAwake = true;
    bool loop = false;
    engine::Ref<engine::AudioSource> audioSource;

    void Play();

    void Awake() override;
    void Start() override;
    void Update() override;
};
