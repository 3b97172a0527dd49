/*
 * Forwards the master volume and the listener's registration to the current world's mixer.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/World.h"

namespace engine {

float AudioListener::volume() { return World::Current().GetSystem<AudioMixer>().masterVolume(); }

void AudioListener::SetVolume(float volume) { World::Current().GetSystem<AudioMixer>().SetMasterVolume(volume); }

void AudioListener::OnEnable() { World::Current().GetSystem<AudioMixer>().AddListener(*this); }

void AudioListener::OnDisable() {
    // Disabling may happen with no world or no mixer left; there is then no list to leave.
    if (World* world = World::TryCurrent()) {
        if (auto* mixer = world->FindSystem<AudioMixer>()) mixer->RemoveListener(*this);
    }
}

}  // namespace engine
