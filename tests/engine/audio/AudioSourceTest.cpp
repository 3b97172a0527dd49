/*
 * Checks when a source starts, stops, pauses and loops, by stepping a world in frames of a
 * sixteenth of a second and counting those in which it plays. The helpers make a clip of known
 * length and a source on a new object, so an expected count is the length times 16, divided by the
 * pitch. Playback follows real time, which several tests show by changing the game's time scale
 * and expecting the same counts.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Objects.h"
#include "engine/time/Time.h"
#include "tests/support/TestNames.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 16.0f;

// One channel at 1000 Hz, so the number of samples is the length in milliseconds: 0.25 s makes
// 250.
std::shared_ptr<AudioClip> Tone(float seconds) {
    return std::make_shared<AudioClip>("tone", 1000, 1, std::vector<float>(static_cast<std::size_t>(seconds * 1000.0f), 0.5f));
}

// Sources play on awake unless told otherwise, so this turns it off by default and leaves the
// start to the test. The clip may be null, for a source that plays only one-shots.
AudioSource* MakeSource(std::shared_ptr<AudioClip> clip, bool playOnAwake = false) {
    auto* source = GameObject::Create("speaker")->AddComponent<AudioSource>();
    source->SetPlayOnAwake(playOnAwake);
    source->SetClip(std::move(clip));
    return source;
}

// Looks before it steps: a source that is already silent gives 0, and one that never ends gives
// the limit.
int FramesWhilePlaying(World& world, const AudioSource& source, int limit) {
    int frames = 0;
    while (source.isPlaying() && frames < limit) {
        world.Step(kFrame);
        ++frames;
    }
    return frames;
}

struct PlaybackCase {
    const char* name;
    float clipSeconds;
    float pitch;
    float timeScale;
    // Clip seconds / pitch * 16, whatever the time scale: music_slow_motion_pitch gives 0.5 / 0.5
    // * 16 = 16.
    int framesPlaying;
};

class AudioPlayback : public ::testing::TestWithParam<PlaybackCase> {};

TEST_P(AudioPlayback, PlaysForTheClipsLengthOverPitchInRealTime) {
    const PlaybackCase& c = GetParam();
    World world;
    Time::SetTimeScale(c.timeScale);
    AudioSource* source = MakeSource(Tone(c.clipSeconds));
    source->SetPitch(c.pitch);
    source->Play();
    world.Step(kFrame);
    // The playing position is in clip time, so at double pitch one frame moves it by 0.125 s.
    EXPECT_NEAR(source->time(), kFrame * c.pitch, 1e-5f) << c.name;
    // The 1 stands for the step already taken above.
    EXPECT_EQ(FramesWhilePlaying(world, *source, 200) + 1, c.framesPlaying) << c.name;
    // A clip that has run out goes back to its start instead of resting at its end.
    EXPECT_FLOAT_EQ(source->time(), 0.0f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, AudioPlayback,
                         ::testing::Values(PlaybackCase{"normal", 1.0f, 1.0f, 1.0f, 16},
                                           PlaybackCase{"double_pitch", 1.0f, 2.0f, 1.0f, 8},
                                           PlaybackCase{"half_pitch", 1.0f, 0.5f, 1.0f, 32},
                                           PlaybackCase{"music_slow_motion_pitch", 0.5f, 0.5f, 0.3f, 16},
                                           PlaybackCase{"frozen_game", 0.5f, 1.0f, 0.0f, 8}),
                         test_support::CaseName());

TEST(AudioSource, LoopWrapsAndKeepsPlaying) {
    World world;
    AudioSource* source = MakeSource(Tone(0.5f));
    source->SetLoop(true);
    source->Play();
    for (int frame = 0; frame < 20; ++frame) world.Step(kFrame);  // 1.25 s
    EXPECT_TRUE(source->isPlaying());
    // 1.25 s are two full rounds of 0.5 s and a quarter second into the third.
    EXPECT_NEAR(source->time(), 0.25f, 1e-5f);
}

TEST(AudioSource, PauseHoldsTheTimeUntilUnPause) {
    World world;
    AudioSource* source = MakeSource(Tone(1.0f));
    source->Play();
    for (int frame = 0; frame < 4; ++frame) world.Step(kFrame);
    source->Pause();
    // Forty frames last longer than the whole clip, so a pause that let time run on would be
    // noticed.
    for (int frame = 0; frame < 40; ++frame) world.Step(kFrame);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.25f);
    source->UnPause();
    // A quarter of the second was played before the pause, which leaves 0.75 * 16 = 12 frames.
    EXPECT_EQ(FramesWhilePlaying(world, *source, 100), 12);
}

TEST(AudioSource, PlayDelayedWaitsInRealTimeThenPlaysTheWholeClip) {
    World world;
    Time::SetTimeScale(0.5f);
    AudioSource* source = MakeSource(Tone(0.5f));
    source->PlayDelayed(0.25f);
    // A source that waits for its delay already counts as playing.
    EXPECT_TRUE(source->isPlaying());
    // Four frames are the 0.25 s delay in real time. At this time scale game time would be only
    // half way, and the count of 8 below would come out larger.
    for (int frame = 0; frame < 4; ++frame) world.Step(kFrame);
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
    EXPECT_EQ(FramesWhilePlaying(world, *source, 100), 8);
}

TEST(AudioSource, OneShotsPlayOverTheClipAndEndByThemselves) {
    World world;
    AudioSource* source = MakeSource(nullptr);
    source->PlayOneShot(Tone(0.25f), 0.5f);
    EXPECT_TRUE(source->isPlaying());
    // The source has no clip of its own, so the one-shot is its only voice.
    ASSERT_EQ(source->Voices().size(), 1u);
    EXPECT_FLOAT_EQ(source->Voices()[0].volume, 0.5f);
    EXPECT_EQ(FramesWhilePlaying(world, *source, 100), 4);
    // A finished one-shot is removed from the list, so voices do not pile up.
    EXPECT_TRUE(source->Voices().empty());
}

struct ActivationCase {
    const char* name;
    bool playOnAwake;
    bool playingAfterReactivation;
};

class AudioActivation : public ::testing::TestWithParam<ActivationCase> {};

TEST_P(AudioActivation, InactiveObjectsAreSilentAndPlayOnAwakeRestartsThem) {
    const ActivationCase& c = GetParam();
    World world;
    AudioSource* source = MakeSource(Tone(1.0f), c.playOnAwake);
    source->Play();
    for (int frame = 0; frame < 4; ++frame) world.Step(kFrame);
    // Deactivating stops the sound at once, without waiting for a step.
    source->gameObject().SetActive(false);
    EXPECT_FALSE(source->isPlaying()) << c.name;
    world.Step(kFrame);
    source->gameObject().SetActive(true);
    EXPECT_EQ(source->isPlaying(), c.playingAfterReactivation) << c.name;
    // Holds in both cases: the 0.25 s played before are forgotten, whether the source starts again
    // or stays silent.
    EXPECT_FLOAT_EQ(source->time(), 0.0f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, AudioActivation,
                         ::testing::Values(ActivationCase{"play_on_awake", true, true},
                                           ActivationCase{"manual", false, false}),
                         test_support::CaseName());

TEST(AudioSource, TemplateSourcePlaysWhenCreatedAndNotWithoutAClip) {
    World world;
    auto* silent = GameObject::Create("silent")->AddComponent<AudioSource>();
    EXPECT_FALSE(silent->isPlaying());
    // Without a clip there is nothing to play, so Play leaves the source stopped.
    silent->Play();
    EXPECT_FALSE(silent->isPlaying());
    GameObject* object = GameObject::Create("sfx");
    // The object is inactive while it is put together, so the clip is in place before activation
    // starts the source by its default setting.
    object->SetActive(false);
    auto* source = object->AddComponent<AudioSource>();
    source->SetClip(Tone(0.5f));
    object->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
}

}  // namespace
}  // namespace engine
