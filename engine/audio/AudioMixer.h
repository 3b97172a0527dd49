#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"

namespace engine {

class AudioListener;
class AudioOutput;
class AudioSource;
class World;

// Runs the world's sound once a frame, after LateUpdate, in real time (unscaled frame time):
// mixes what every source plays into the output device, then moves the sources on. A positional
// source is heard quieter with distance and from its side of the listener: the far ear hears it
// at down to 1 - kPanDepth of the near one. With the default null device nothing is mixed, but
// every source keeps its state. Main thread only.
class AudioMixer final : public WorldSystem {
public:
    explicit AudioMixer(World& world);
    ~AudioMixer() override;

    void OnAfterLateUpdate() override;
    // Mixes and advances by `realSeconds` (the frame loop passes the unscaled frame time).
    void Run(float realSeconds);

    // Replaces the device (null restores the null device).
    void UseOutput(std::unique_ptr<AudioOutput> output);
    const AudioOutput& output() const { return *m_output; }

    // How much quieter the far ear hears a source straight to one side.
    static constexpr float kPanDepth = 0.6f;

    float masterVolume() const { return m_masterVolume; }
    void SetMasterVolume(float volume);

    // Sources register while enabled on an active object, listeners likewise.
    void Add(AudioSource& source);
    void Remove(AudioSource& source);
    void AddListener(AudioListener& listener);
    void RemoveListener(AudioListener& listener);
    AudioListener* listener() const;

private:
    void Mix(float realSeconds);
    float GainOf(const AudioSource& source) const;
    float PanOf(const AudioSource& source) const;

    std::unique_ptr<AudioOutput> m_output;
    std::vector<AudioSource*> m_sources;
    std::vector<AudioListener*> m_listeners;
    float m_masterVolume = 1.0f;
    double m_frameDebt = 0.0;  // fraction of an output frame carried to the next mix
    std::vector<float> m_buffer;
};

}  // namespace engine
