#include "actors/AudioManager.h"

#include "engine/core/Objects.h"
#include "engine/math/Quaternions.h"

void AudioManager::Play(const engine::Template* sound) { PlayAtPosition(sound, transform().position()); }

void AudioManager::PlayAtPosition(const engine::Template* sound, const engine::Vector3& position) {
    if (sound) engine::Instantiate(*sound, position, engine::Quat::Identity);
}

engine::Routine AudioManager::FadeAdAudio(bool fadeOut, float) {
    m_musicLowered = fadeOut;
    co_return;
}
