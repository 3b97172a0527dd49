/*
 * Answers a trigger entry with one sound; the source found in Awake is also the busy check, so
 * entries during a sound are dropped, not queued.
 */
#include "actors/AudioTrigger.h"

#include "actors/AudioRandomizer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

void AudioTrigger::Awake() {
    m_audioSource = GetComponent<engine::AudioSource>();
    m_audioRandomizer = GetComponent<AudioRandomizer>();
}

void AudioTrigger::OnTriggerEnter(engine::Collider&) {
    if (!m_audioSource || m_audioSource->isPlaying()) return;
    if (m_audioRandomizer) {
        m_audioRandomizer->Play();
    } else {
        m_audioSource->Play();
    }
}
