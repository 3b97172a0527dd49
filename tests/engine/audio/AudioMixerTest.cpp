/*
 * Checks the way sound takes from sources and clips through the mixer to an output device. The
 * mixing tests give the mixer an output that stores its samples, play a clip of constant level and
 * compare the level of each ear with the expected gain. The rest covers the clips made by code,
 * the lookup of clips by name and the choice of the output device, including what happens for
 * names nobody knows.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ProceduralClips.h"
#include "engine/core/Objects.h"
#include "tests/engine/platform/TestSupport.h"
#include "tests/support/TestNames.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 16.0f;

// Keeps everything the mixer submits.
class RecordingOutput final : public AudioOutput {
public:
    // The samples go to a vector owned by the test, because the mixer takes over the output object
    // itself.
    explicit RecordingOutput(std::vector<float>& frames) : m_frames(frames) {}
    std::string_view name() const override { return "recording"; }
    // A step of 1/16 s needs 62.5 frames at this rate. The odd half is wanted: it shows whether
    // the mixer carries the remainder into the next step.
    int sampleRate() const override { return 1000; }
    void Submit(std::span<const float> stereoFrames) override { m_frames.insert(m_frames.end(), stereoFrames.begin(), stereoFrames.end()); }

private:
    std::vector<float>& m_frames;
};

struct MixCase {
    const char* name;
    float volume;
    bool mute;
    float spatialBlend;
    // The source stays at the origin and the listener moves along +x, so an unturned listener has
    // the source on its left.
    float listenerDistance;  // to the source's right
    float expectedLeft;
    float expectedRight;
    // Comes last and has a default, so cases that do not turn the listener can leave it out.
    float listenerYaw = 0.0f;  // degrees; 180 turns the source to its right
};

class AudioMixing : public ::testing::TestWithParam<MixCase> {};

TEST_P(AudioMixing, SourcesAreMixedAtTheirGain) {
    const MixCase& c = GetParam();
    World world;
    std::vector<float> frames;
    world.GetSystem<AudioMixer>().UseOutput(std::make_unique<RecordingOutput>(frames));
    auto* listener = GameObject::Create("ear")->AddComponent<AudioListener>();
    listener->transform().SetPosition({c.listenerDistance, 0, 0});
    listener->transform().SetEulerAngles({0.0f, c.listenerYaw, 0.0f});
    auto* source = GameObject::Create("speaker")->AddComponent<AudioSource>();
    // One second of a constant 0.5, so the level of a sample depends on the gain alone and not on
    // when it was taken.
    source->SetClip(std::make_shared<AudioClip>("flat", 1000, 1, std::vector<float>(1000, 0.5f)));
    source->SetVolume(c.volume);
    source->SetMute(c.mute);
    source->SetSpatialBlend(c.spatialBlend);
    // Within this distance the source is at full level; beyond it the level falls as minimum over
    // distance, so 4 m gives a quarter.
    source->SetMinDistance(1.0f);
    source->Play();
    world.Step(kFrame);
    ASSERT_EQ(frames.size(), 2u * 62u) << c.name;  // 62.5 frames: the half carries over
    // Left and right samples alternate, so 10 and 11 are the two ears of the sixth frame.
    EXPECT_NEAR(frames[10], c.expectedLeft, 1e-4f) << c.name;
    EXPECT_NEAR(frames[11], c.expectedRight, 1e-4f) << c.name;
    world.Step(kFrame);
    // The carried half completes a frame: 62 in the first step and 63 in the second make 125, with
    // nothing lost.
    EXPECT_EQ(frames.size(), 2u * 125u) << c.name;
}

// Positional cases scale 0.5 by distance and the far ear by another 0.4: at 4 m, 0.125 and 0.05. A
// half blend moves each factor halfway to 1 before multiplying: 0.5 * 0.625 = 0.3125 for the near
// ear, and 0.3125 * 0.7 = 0.21875 for the far one.
INSTANTIATE_TEST_SUITE_P(Cases, AudioMixing,
                         // A positional source to the listener's left is quieter in the right ear.
                         ::testing::Values(MixCase{"full", 1.0f, false, 0.0f, 0.0f, 0.5f, 0.5f},
                                           MixCase{"half_volume", 0.5f, false, 0.0f, 0.0f, 0.25f, 0.25f},
                                           MixCase{"muted", 1.0f, true, 0.0f, 0.0f, 0.0f, 0.0f},
                                           MixCase{"not_positional_beside", 1.0f, false, 0.0f, 4.0f, 0.5f, 0.5f},
                                           MixCase{"positional_far", 1.0f, false, 1.0f, 4.0f, 0.125f, 0.05f},
                                           MixCase{"positional_near", 1.0f, false, 1.0f, 0.5f, 0.5f, 0.2f},
                                           MixCase{"positional_far_turned_away", 1.0f, false, 1.0f, 4.0f, 0.05f, 0.125f, 180.0f},
                                           MixCase{"positional_at_the_ear", 1.0f, false, 1.0f, 0.0f, 0.5f, 0.5f},
                                           MixCase{"half_positional_far", 1.0f, false, 0.5f, 4.0f, 0.3125f, 0.21875f}),
                         test_support::CaseName());

TEST(AudioMixer, NullOutputIsTheDefaultAndSourcesStillRun) {
    World world;
    EXPECT_EQ(world.GetSystem<AudioMixer>().output().name(), "null");
    auto* source = GameObject::Create("speaker")->AddComponent<AudioSource>();
    source->SetClip(AudioClips::Get("Click"));
    source->Play();
    // Two frames are 0.125 s, enough for the click to end. Playback time must advance even though
    // no device takes the samples.
    for (int frame = 0; frame < 2; ++frame) world.Step(kFrame);
    EXPECT_FALSE(source->isPlaying());
}

TEST(ProceduralClips, EveryNamedClipIsMadeAudibleAndTheSameEachTime) {
    for (const std::string_view name : ProceduralClips::names()) {
        const std::shared_ptr<AudioClip> clip = AudioClips::Get(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_EQ(clip->name(), name);
        EXPECT_GT(clip->length(), 0.0f) << name;
        float loudest = 0.0f;
        // Takes the absolute value so that a negative peak counts too. Each clip is expected to
        // peak at 0.8, which keeps their levels alike.
        for (const float sample : clip->data()) loudest = std::max(loudest, std::abs(sample));
        EXPECT_NEAR(loudest, 0.8f, 1e-4f) << name;
        // Generates the clip a second time and compares every sample, so a generator that drew on
        // changing random numbers would fail.
        EXPECT_EQ(ProceduralClips::Generate(name)->data(), clip->data()) << name;
    }
    EXPECT_NEAR(AudioClips::Get("Music")->length(), 8.0f, 1e-3f);
    EXPECT_NEAR(AudioClips::Get("BossMusic")->length(), 6.4f, 1e-3f);
}

TEST(AudioClips, UnknownNamesWarnAndRegisteredClipsAreFound) {
    test::LogCapture log;
    EXPECT_EQ(AudioClips::Get("NoSuchSound"), nullptr);
    ASSERT_EQ(log.messages().size(), 1u);
    EXPECT_EQ(log.messages()[0].type, LogType::Warning);
    // 16000 values over 2 channels make 8000 samples per channel, which at 8000 Hz last 1 s.
    auto custom = std::make_shared<AudioClip>("Custom", 8000, 2, std::vector<float>(16000, 0.0f));
    AudioClips::Register(custom);
    // Compares the pointers, so the lookup must return the very clip that was registered and not a
    // copy.
    EXPECT_EQ(AudioClips::Get("Custom"), custom);
    EXPECT_EQ(custom->samples(), 8000);
    EXPECT_FLOAT_EQ(custom->length(), 1.0f);
}

struct ArgumentsCase {
    const char* name;
    // Laid out like the arguments of main, with the program's name first.
    std::vector<const char*> arguments;
    const char* expected;
};

class AudioArguments : public ::testing::TestWithParam<ArgumentsCase> {};

TEST_P(AudioArguments, OutputIsChosenOnTheCommandLine) {
    const ArgumentsCase& c = GetParam();
    EXPECT_EQ(AudioOutput::NameFromArguments(static_cast<int>(c.arguments.size()), c.arguments.data()), c.expected);
}

// Both spellings of the option count. An option with no value after it, or a longer one that
// merely begins the same way, leaves the default device.
INSTANTIATE_TEST_SUITE_P(Cases, AudioArguments,
                         ::testing::Values(ArgumentsCase{"absent", {"snowfight"}, "null"},
                                           ArgumentsCase{"separate", {"snowfight", "--audio", "sdl"}, "sdl"},
                                           ArgumentsCase{"joined", {"snowfight", "--level", "3", "--audio=sdl"}, "sdl"},
                                           ArgumentsCase{"missing_value", {"snowfight", "--audio"}, "null"},
                                           ArgumentsCase{"other_option", {"snowfight", "--audiox"}, "null"}),
                         test_support::CaseName());

TEST(AudioOutput, UnknownDeviceFallsBackToTheNullDeviceWithAWarning) {
    test::LogCapture log;
    EXPECT_EQ(AudioOutput::Create("speakers")->name(), "null");
    EXPECT_EQ(AudioOutput::Create("")->name(), "null");
    ASSERT_EQ(log.messages().size(), 1u);
    EXPECT_EQ(log.messages()[0].type, LogType::Warning);
}

}  // namespace
}  // namespace engine
