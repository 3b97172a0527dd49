#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioOutput.h"

namespace engine {

// Sends the mix to the default sound device through SDL2's audio queue (no callback thread:
// frames are queued from the main thread). At most a fifth of a second is kept queued, so a
// slow frame drops sound rather than adding delay; a queue that ran dry starts again two device
// periods (about 46 ms) ahead.
class SdlAudioOutput final : public AudioOutput {
public:
    // Null, with a logged warning, when SDL2 has no sound device.
    static std::unique_ptr<SdlAudioOutput> Open();
    ~SdlAudioOutput() override;

    std::string_view name() const override { return "sdl"; }
    int sampleRate() const override { return m_rate; }
    void Submit(std::span<const float> stereoFrames) override;

private:
    SdlAudioOutput(std::uint32_t device, int rate, int period) : m_device(device), m_rate(rate), m_period(period) {}

    std::uint32_t m_device;
    int m_rate;
    int m_period;  // frames the device takes at a time
    std::vector<float> m_silence;
};

}  // namespace engine
