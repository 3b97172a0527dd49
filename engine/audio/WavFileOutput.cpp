/*
 * Turns float stereo frames into 16-bit samples in a WAV file whose header is kept in step as it
 * grows. Open creates the file and writes a header for zero frames; a Submit then appends its
 * samples, adds them to m_frames and rewrites the header in place. Between calls the file position
 * must rest at the end of the samples. After a failed write the object drops what it is given.
 */
#include "engine/audio/WavFileOutput.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/platform/Log.h"

namespace engine {

namespace {

constexpr std::uint32_t kHeaderBytes = 44;
constexpr std::uint16_t kChannels = 2;
constexpr std::uint16_t kBytesPerSample = 2;
// A 32-bit RIFF size caps the file; beyond it the mix is dropped.
constexpr std::uint32_t kMostFrames = (0xFFFFFFFFu - kHeaderBytes) / (kChannels * kBytesPerSample);

void Put16(std::uint8_t*& at, std::uint16_t value) {
    *at++ = static_cast<std::uint8_t>(value & 0xFF);
    *at++ = static_cast<std::uint8_t>(value >> 8);
}

void Put32(std::uint8_t*& at, std::uint32_t value) {
    Put16(at, static_cast<std::uint16_t>(value & 0xFFFF));
    Put16(at, static_cast<std::uint16_t>(value >> 16));
}

// Leaves out the terminating zero; the array type refuses a tag of another length at compile time.
void PutTag(std::uint8_t*& at, const char (&tag)[5]) { at = std::copy_n(tag, 4, at); }

}  // namespace

std::unique_ptr<WavFileOutput> WavFileOutput::Open(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        Log::Error("Audio file " + path + " not created; sound is not written");
        return nullptr;
    }
    std::unique_ptr<WavFileOutput> output(new WavFileOutput(file));
    output->WriteHeader();
    return output;
}

WavFileOutput::~WavFileOutput() { std::fclose(m_file); }

void WavFileOutput::WriteHeader() {
    const std::uint32_t dataBytes = m_frames * kChannels * kBytesPerSample;
    std::array<std::uint8_t, kHeaderBytes> header{};
    std::uint8_t* at = header.data();
    PutTag(at, "RIFF");
    // This size leaves out the RIFF tag and the size field itself, 8 bytes: 44100 frames make
    // 176400 data bytes, so 176436 is written.
    Put32(at, kHeaderBytes - 8 + dataBytes);
    PutTag(at, "WAVE");
    PutTag(at, "fmt ");
    Put32(at, 16);
    Put16(at, 1);  // PCM
    Put16(at, kChannels);
    Put32(at, kRate);
    Put32(at, kRate * kChannels * kBytesPerSample);
    Put16(at, kChannels * kBytesPerSample);
    Put16(at, 8 * kBytesPerSample);
    PutTag(at, "data");
    Put32(at, dataBytes);
    const long end = std::ftell(m_file);
    std::fseek(m_file, 0, SEEK_SET);
    std::fwrite(header.data(), 1, header.size(), m_file);
    // Back to the end, or the next samples would overwrite those from byte 44 on. On the first
    // call the file was empty, and writing the header has already left the position at 44.
    if (end > static_cast<long>(kHeaderBytes)) std::fseek(m_file, end, SEEK_SET);
}

void WavFileOutput::Submit(std::span<const float> stereoFrames) {
    if (m_failed) return;
    const std::uint32_t frames = std::min<std::uint32_t>(static_cast<std::uint32_t>(stereoFrames.size() / kChannels),
                                                         kMostFrames - m_frames);
    if (frames == 0) return;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(frames) * kChannels * kBytesPerSample);
    std::uint8_t* at = bytes.data();
    for (std::size_t i = 0; i < static_cast<std::size_t>(frames) * kChannels; ++i) {
        const float sample = std::clamp(stereoFrames[i], -1.0f, 1.0f);
        // 1.0 becomes 32767 and -1.0 becomes -32767, so the clamped range fits 16 bits.
        Put16(at, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(sample * 32767.0f))));
    }
    if (std::fwrite(bytes.data(), 1, bytes.size(), m_file) != bytes.size()) {
        Log::Error("Audio file write failed; the rest of the sound is not written");
        // m_frames is left alone, so the header goes on counting just the blocks that were written
        // whole.
        m_failed = true;
        return;
    }
    m_frames += frames;
    WriteHeader();
    std::fflush(m_file);
}

}  // namespace engine
