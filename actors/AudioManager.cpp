#include "actors/AudioManager.h"

#include "engine/core/Objects.h"
#include "engine/math/Quaternions.h"

void AudioManager::Play(const engine::Template* sound) {
    if (sound) engine::Instantiate(*sound, transform().position(), engine::Quat::Identity);
}

engine::Routine AudioManager::FadeAdAudio(bool fadeOut, float) {
    m_musicLowered = fadeOut;
    co_return;
}
