#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// Where the mix goes. The default device takes nothing, so the audio state runs without sound
// hardware. Called on the main thread only, once a frame.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual std::string_view name() const = 0;
    // 0: the device wants no samples (and the mixer computes none).
    virtual int sampleRate() const = 0;
    // Interleaved stereo float frames for the time since the last call.
    virtual void Submit(std::span<const float> stereoFrames) = 0;

    // "null" (also the empty name) or "sdl". An unknown name, or "sdl" in a build without SDL2
    // or without a sound device, logs a warning and gives the null device.
    static std::unique_ptr<AudioOutput> Create(std::string_view name);
    // The value of "--audio NAME" or "--audio=NAME" among the program's arguments; "null" when
    // absent.
    static std::string NameFromArguments(int argc, const char* const* argv);
};

// Takes nothing: mixing is skipped, the sources keep their state.
class NullAudioOutput final : public AudioOutput {
public:
    std::string_view name() const override { return "null"; }
    int sampleRate() const override { return 0; }
    void Submit(std::span<const float>) override {}
};

}  // namespace engine
