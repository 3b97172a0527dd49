/*
 * Keeps the playback state of one clip and any number of one-shots laid over it. The mixer reads
 * Voices and then calls Advance each frame; both depend on the source being enabled, since
 * OnEnable and OnDisable add it to and take it from the mixer.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/World.h"

namespace engine {

void AudioSource::SetVolume(float volume) { m_volume = std::clamp(volume, 0.0f, 1.0f); }

void AudioSource::SetSpatialBlend(float blend) { m_spatialBlend = std::clamp(blend, 0.0f, 1.0f); }

void AudioSource::Play() { PlayDelayed(0.0f); }

void AudioSource::PlayDelayed(float delaySeconds) {
    // Without a clip this also ends what was playing; one-shots carry on either way.
    m_playing = m_clip != nullptr;
    m_paused = false;
    m_time = 0.0f;
    m_delay = std::max(delaySeconds, 0.0f);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    // A disabled source is not in the mixer's list, so its shot would neither sound nor end.
    if (!clip || !isActiveAndEnabled()) return;
    m_oneShots.push_back({std::move(clip), std::max(volumeScale, 0.0f), 0.0f});
}

void AudioSource::Stop() {
    m_playing = false;
    m_paused = false;
    m_delay = 0.0f;
    m_time = 0.0f;
    m_oneShots.clear();
}

void AudioSource::Pause() { m_paused = true; }

void AudioSource::UnPause() { m_paused = false; }

bool AudioSource::isPlaying() const { return (m_playing || !m_oneShots.empty()) && !m_paused; }

void AudioSource::SetTime(float seconds) {
    const float length = m_clip ? m_clip->length() : 0.0f;
    m_time = std::clamp(seconds, 0.0f, length);
}

void AudioSource::OnEnable() {
    World::Current().GetSystem<AudioMixer>().Add(*this);
    if (m_playOnAwake && m_clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
    if (World* world = World::TryCurrent()) {
        if (auto* mixer = world->FindSystem<AudioMixer>()) mixer->Remove(*this);
    }
}

void AudioSource::AdvanceSounding(float realSeconds) {
    if (m_paused || realSeconds <= 0.0f) return;
    const float pitched = realSeconds * Speed();
    for (OneShot& shot : m_oneShots) shot.time += pitched;
    std::erase_if(m_oneShots, [](const OneShot& shot) { return shot.time >= shot.clip->length(); });
    if (!m_playing) return;
    // The delay runs in plain real time; what is left of the frame plays the clip.
    const float waited = std::min(m_delay, realSeconds);
    // With a delay of 0.01 s left and a frame of 0.016 s, the clip gets 0.006 s, or 0.012 s at
    // pitch 2.
    m_delay -= waited;
    if (m_delay <= 0.0f) AdvanceClip((realSeconds - waited) * Speed());
}

void AudioSource::AdvanceClip(float seconds) {
    if (!m_clip) {
        m_playing = false;
        return;
    }
    const float length = m_clip->length();
    m_time += seconds;
    if (m_time < length) return;
    if (m_loop && length > 0.0f) {
        // Keeping the overshoot holds the loop in time: 2.01 s in a 2 s clip goes on from 0.01 s.
        m_time = std::fmod(m_time, length);
    } else {
        m_playing = false;
        m_time = 0.0f;
    }
}

// Muting empties the list but not the clock, so an unmuted clip is heard further on. The clip
// pointers are borrowed from this source and hold only while it keeps those clips.
std::vector<AudioVoice> AudioSource::Voices() const {
    std::vector<AudioVoice> voices;
    if (m_paused || m_mute) return voices;
    if (m_playing && m_delay <= 0.0f && m_clip) voices.push_back({m_clip.get(), m_time, m_volume, m_loop});
    for (const OneShot& shot : m_oneShots) voices.push_back({shot.clip.get(), shot.time, m_volume * shot.volumeScale, false});
    return voices;
}

}  // namespace engine
