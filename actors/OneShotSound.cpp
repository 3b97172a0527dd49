/*
 * Polls the audio source each frame; an object without a source is removed at its first update.
 */
#include "actors/OneShotSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"

void OneShotSound::Update() {
    const auto* source = GetComponent<engine::AudioSource>();
    if (!source || !source->isPlaying()) engine::Destroy(&gameObject());
}
