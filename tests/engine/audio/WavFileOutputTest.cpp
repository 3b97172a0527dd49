#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ProceduralClips.h"
#include "engine/audio/WavFileOutput.h"
#include "engine/core/Objects.h"
#include "tests/engine/platform/TestSupport.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A written WAV file's samples, left and right interleaved, after checking its header.
std::vector<std::int16_t> ReadWav(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto u32 = [&bytes](std::size_t at) {
        return static_cast<std::uint32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24);
    };
    EXPECT_GE(bytes.size(), 44u);
    if (bytes.size() < 44) return {};
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(u32(24), 44100u);
    EXPECT_EQ(bytes[22], 2) << "stereo";
    EXPECT_EQ(u32(4), bytes.size() - 8) << "the header counts what was written";
    EXPECT_EQ(u32(40), bytes.size() - 44);
    std::vector<std::int16_t> samples((bytes.size() - 44) / 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<std::int16_t>(bytes[44 + 2 * i] | bytes[45 + 2 * i] << 8);
    }
    return samples;
}

// Root mean square of the left channel from `from` to `to` seconds.
double Energy(const std::vector<std::int16_t>& samples, double from, double to) {
    const auto first = static_cast<std::size_t>(from * WavFileOutput::kRate) * 2;
    const auto last = std::min(static_cast<std::size_t>(to * WavFileOutput::kRate) * 2, samples.size());
    double sum = 0.0;
    for (std::size_t i = first; i < last; i += 2) sum += static_cast<double>(samples[i]) * samples[i];
    return last > first ? std::sqrt(sum / static_cast<double>((last - first) / 2)) / 32768.0 : 0.0;
}

TEST(WavFileOutput, HoldsTheMixWhereASoundPlaysAndSilenceElsewhere) {
    test::TempFolder folder;
    const auto file = folder.path() / "mix.wav";
    World world;
    auto output = WavFileOutput::Open(file.string());
    ASSERT_TRUE(output);
    AudioMixer& mixer = world.GetSystem<AudioMixer>();
    mixer.UseOutput(std::move(output));
    GameObject::Create("ear")->AddComponent<AudioListener>();
    auto* speaker = GameObject::Create("speaker")->AddComponent<AudioSource>();
    const std::shared_ptr<AudioClip> clip = ProceduralClips::Generate("Throw");
    ASSERT_TRUE(clip);
    for (int frame = 0; frame < 120; ++frame) {
        if (frame == 30) speaker->PlayOneShot(clip);
        world.Step(kFrame);
    }
    mixer.UseOutput(nullptr);  // closes the file
    const std::vector<std::int16_t> samples = ReadWav(file);
    EXPECT_NEAR(static_cast<double>(samples.size()) / 2.0 / WavFileOutput::kRate, 2.0, 0.05);
    const double start = 30 * kFrame;
    EXPECT_LT(Energy(samples, 0.0, start - 0.05), 1e-4) << "silent before the throw";
    EXPECT_GT(Energy(samples, start, start + clip->length()), 0.01) << "the throw is heard";
    EXPECT_LT(Energy(samples, start + clip->length() + 0.1, 2.0), 1e-4) << "silent after it";
}

TEST(WavFileOutput, AFileThatCannotBeCreatedIsReported) {
    test::LogCapture log;
    EXPECT_FALSE(WavFileOutput::Open("/nonexistent-folder/mix.wav"));
    ASSERT_FALSE(log.messages().empty());
    EXPECT_EQ(log.messages().back().type, LogType::Error);
}

}  // namespace
}  // namespace engine
