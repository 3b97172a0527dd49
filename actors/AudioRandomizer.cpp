/*
 * Draws a new clip and pitch for each play, and chains looped plays by polling the source that
 * Awake fetched.
 */
#include "actors/AudioRandomizer.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

void AudioRandomizer::Awake() { audioSource = GetComponent<engine::AudioSource>(); }

void AudioRandomizer::Start() {
    if (playOnAwake) Play();
}

void AudioRandomizer::Update() {
    if (loop && audioSource && !audioSource->isPlaying()) Play();
}

void AudioRandomizer::Play() {
    if (!audioSource || audioClipList.empty()) return;
    // Relies on the integer Range excluding its upper bound: 3 clips must give 0, 1 or 2.
    const int index = engine::Random::Range(0, static_cast<int>(audioClipList.size()));
    audioSource->SetClip(audioClipList[static_cast<std::size_t>(index)]);
    audioSource->SetPitch(engine::Random::Range(pitchMin, pitchMax));
    audioSource->PlayDelayed(delay);
}
