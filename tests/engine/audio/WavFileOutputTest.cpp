/*
 * Steps a world through two seconds of game time with its mixer writing to a WAV file, then reads
 * the file back and compares loudness before, during and after one sound. A second case opens a
 * path that cannot be created and expects a null result plus a logged error.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ProceduralClips.h"
#include "engine/audio/WavFileOutput.h"
#include "engine/core/Objects.h"
#include "tests/engine/audio/WavReading.h"
#include "tests/engine/platform/TestSupport.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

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
        // Started before the step of frame 30, so the sound should begin 30 / 60 = 0.5 s into the
        // file.
        if (frame == 30) speaker->PlayOneShot(clip);
        world.Step(kFrame);
    }
    mixer.UseOutput(nullptr);  // closes the file
    const std::vector<std::int16_t> samples = test::ReadWav(file);
    // Halved because left and right are counted separately: 120 frames of 1/60 s must come to
    // about 2.0 s of stereo.
    EXPECT_NEAR(static_cast<double>(samples.size()) / 2.0 / WavFileOutput::kRate, 2.0, 0.05);
    const double start = 30 * kFrame;
    // The window ends at 0.45 s, leaving 0.05 s of slack before the sound.
    EXPECT_LT(test::Energy(samples, 0.0, start - 0.05), 1e-4) << "silent before the throw";
    EXPECT_GT(test::Energy(samples, start, start + clip->length()), 0.01) << "the throw is heard";
    EXPECT_LT(test::Energy(samples, start + clip->length() + 0.1, 2.0), 1e-4) << "silent after it";
}

TEST(WavFileOutput, AFileThatCannotBeCreatedIsReported) {
    test::LogCapture log;
    EXPECT_FALSE(WavFileOutput::Open("/nonexistent-folder/mix.wav"));
    ASSERT_FALSE(log.messages().empty());
    EXPECT_EQ(log.messages().back().type, LogType::Error);
}

}  // namespace
}  // namespace engine
