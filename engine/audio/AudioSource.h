#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class AudioClip;

// One sound currently audible from a source, as the mixer reads it.
struct AudioVoice {
    const AudioClip* clip = nullptr;
    float time = 0.0f;  // seconds into the clip
    float volume = 1.0f;
    bool loop = false;
};

// A positional sound player. Sound runs in real time, so a frozen or slowed game does not
// pause or slow it; pitch scales its speed (and its tone): at pitch 2 a clip ends in half its
// length. Pitch below 0 counts as 0. Deactivating the object (or disabling the source) stops
// it; enabling it again replays the clip when `playOnAwake`. Main thread only.
class AudioSource final : public Component {
public:
    const std::shared_ptr<AudioClip>& clip() const { return m_clip; }
    // Does not start or stop playback; a playing source goes on from the same time.
    void SetClip(std::shared_ptr<AudioClip> clip) { m_clip = std::move(clip); }
    float volume() const { return m_volume; }
    void SetVolume(float volume);
    float pitch() const { return m_pitch; }
    void SetPitch(float pitch) { m_pitch = pitch; }
    bool loop() const { return m_loop; }
    void SetLoop(bool loop) { m_loop = loop; }
    bool mute() const { return m_mute; }
    void SetMute(bool mute) { m_mute = mute; }
    bool playOnAwake() const { return m_playOnAwake; }
    void SetPlayOnAwake(bool play) { m_playOnAwake = play; }
    // 0: heard the same everywhere; 1: fully positional (fades with distance to the listener).
    float spatialBlend() const { return m_spatialBlend; }
    void SetSpatialBlend(float blend);
    float minDistance() const { return m_minDistance; }
    void SetMinDistance(float distance) { m_minDistance = distance; }
    float maxDistance() const { return m_maxDistance; }
    void SetMaxDistance(float distance) { m_maxDistance = distance; }

    // Starts the clip from its beginning (nothing without a clip).
    void Play();
    // As Play, after `delaySeconds` of real time; isPlaying is true while it waits.
    void PlayDelayed(float delaySeconds);
    // Plays `clip` once over whatever plays, at `volumeScale` times the source's volume; it
    // does not change clip or time, and ends by itself. Stop ends it too.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
    void Stop();
    void Pause();
    void UnPause();

    // Playing (the clip or a one-shot) and not paused.
    bool isPlaying() const;
    // Seconds into the clip.
    float time() const { return m_time; }
    void SetTime(float seconds);

    void OnEnable() override;
    void OnDisable() override;

    // Moves playback on by `realSeconds`; the mixer calls it once a frame. A silent source (most
    // of them, most frames) has nothing to move.
    void Advance(float realSeconds) {
        if (m_playing || !m_oneShots.empty()) AdvanceSounding(realSeconds);
    }
    // What is audible right now (empty while paused or waiting).
    std::vector<AudioVoice> Voices() const;

private:
    struct OneShot {
        std::shared_ptr<AudioClip> clip;
        float volumeScale;
        float time;
    };

    float Speed() const { return m_pitch > 0.0f ? m_pitch : 0.0f; }
    void AdvanceSounding(float realSeconds);
    void AdvanceClip(float seconds);

    std::shared_ptr<AudioClip> m_clip;
    float m_volume = 1.0f;
    float m_pitch = 1.0f;
    bool m_loop = false;
    bool m_mute = false;
    bool m_playOnAwake = true;
    float m_spatialBlend = 0.0f;
    float m_minDistance = 1.0f;
    float m_maxDistance = 500.0f;

    bool m_playing = false;
    bool m_paused = false;
    float m_delay = 0.0f;
    float m_time = 0.0f;
    std::vector<OneShot> m_oneShots;
};

}  // namespace engine
