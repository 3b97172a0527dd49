#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/audio/AudioOutput.h"

namespace engine {

// Writes the mix to a WAV file (16-bit stereo PCM at 44100 Hz) instead of a device, so a run
// without sound hardware can still be listened to or checked. The file is complete after each
// Submit: its header always counts the samples written so far. Main thread.
class WavFileOutput final : public AudioOutput {
public:
    static constexpr int kRate = 44100;

    // Null, with a logged error, when the file cannot be created.
    static std::unique_ptr<WavFileOutput> Open(const std::string& path);
    ~WavFileOutput() override;
    WavFileOutput(const WavFileOutput&) = delete;
    WavFileOutput& operator=(const WavFileOutput&) = delete;

    std::string_view name() const override { return "wav"; }
    int sampleRate() const override { return kRate; }
    void Submit(std::span<const float> stereoFrames) override;

    std::uint32_t framesWritten() const { return m_frames; }

private:
    explicit WavFileOutput(std::FILE* file) : m_file(file) {}
    void WriteHeader();

    std::FILE* m_file;
    std::uint32_t m_frames = 0;
    bool m_failed = false;
};

}  // namespace engine
