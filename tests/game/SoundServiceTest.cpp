/*
 * Checks music fades, the switch between default and boss music, applause, one-off sounds and the
 * two speaker components. SetUp() attaches a music source, clips and an applause template to the
 * loaded hub's audio manager, then lets the opening fade run out so that tests start from a
 * settled volume. Fade() runs the fade routine on the game object and records the music volume
 * after each frame. Clips are built in memory, so the checks rest on volumes, play positions and
 * clip identity.
 */
#include <memory>
#include <vector>

#include "HubFixture.h"
#include "actors/AudioRandomizer.h"
#include "actors/AudioTrigger.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Objects.h"
#include "engine/physics/SphereCollider.h"
#include "engine/time/Time.h"

namespace hubtest {
namespace {

// Uses 100 samples for each second, all of the same value, so the length follows from the sample
// count: 3 s is 300 samples.
std::shared_ptr<engine::AudioClip> Tone(const char* name, float seconds) {
    return std::make_shared<engine::AudioClip>(name, 100, 1, std::vector<float>(static_cast<std::size_t>(seconds * 100), 0.5f));
}

// The hub's scene with a sound service that has a music source and an applause template.
class SoundServiceTest : public HubTest {
protected:
    void SetUp() override {
        engine::Resources::Register("Test/Applause", [](engine::GameObject& root) {
            root.AddComponent<engine::AudioSource>()->SetClip(Tone("applause", 3.0f));
        });
        Load();
        audio = game->audioManager.get();
        music = audio->gameObject().AddComponent<engine::AudioSource>();
        music->SetClip(Tone("music", 10.0f));
        audio->music = music;
        // Shares the clip already set on the source, so that BossMusic(false) finds no change
        // until the boss clip has been played.
        audio->defaultMusicClip = music->clip();
        audio->bossMusicClip = Tone("boss", 10.0f);
        audio->applause = engine::Resources::Load("Test/Applause");
        // Past the start's own fade back in from the menu.
        for (int i = 0; i < 6; ++i) world.Step(0.2f);
    }

    // The music volume after each of `frames` frames of 0.2 s, the fade running on the hub.
    std::vector<float> Fade(bool fadeOut, float minVolume, int frames) {
        game->StartCoroutine(audio->FadeAdAudio(fadeOut, minVolume));
        std::vector<float> volumes;
        for (int i = 0; i < frames; ++i) {
            world.Step(0.2f);
            volumes.push_back(music->volume());
        }
        return volumes;
    }

    AudioManager* audio = nullptr;
    engine::AudioSource* music = nullptr;
};

// The fatal size check comes first because the loop indexes both lists by the expected size.
void ExpectVolumes(const std::vector<float>& actual, const std::vector<float>& expected, const char* what) {
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-4f) << what << " frame " << i;
}

// In frames of 0.2 s the routine writes at t = 0 (when it starts), 0.25, 0.5 and 0.75 of its 0.8 s,
// and stops one step short of its end value.
TEST_F(SoundServiceTest, FadesFollowTheirUseOverTime) {
    struct Case {
        const char* use;
        bool fadeOut;
        float minVolume;
        float startVolume;
        std::vector<float> volumes;
    };
    // Fading out goes from 1 towards minVolume: with 0.2, a quarter of the way is 1 - 0.25 * 0.8 =
    // 0.8. Fading in goes from the current volume towards 1: from 0.4, a quarter is 0.4 + 0.25 *
    // 0.6 = 0.55. The last two frames show that the volume then stays put.
    const Case cases[] = {
        {"level start", true, 0.2f, 1.0f, {0.8f, 0.6f, 0.4f, 0.4f, 0.4f}},
        {"checkpoint move", true, 0.2f, 1.0f, {0.8f, 0.6f, 0.4f, 0.4f, 0.4f}},
        {"menu", false, 0.2f, 0.4f, {0.55f, 0.7f, 0.85f, 0.85f, 0.85f}},
        {"ad starts", true, 0.0f, 1.0f, {0.75f, 0.5f, 0.25f, 0.25f, 0.25f}},
        {"ad ends", false, 0.0f, 0.0f, {0.25f, 0.5f, 0.75f, 0.75f, 0.75f}},
    };
    for (const Case& c : cases) {
        music->SetVolume(c.startVolume);
        ExpectVolumes(Fade(c.fadeOut, c.minVolume, 5), c.volumes, c.use);
    }
}

// The applause has to be played first, since that creates the source whose volume is checked. Its
// 0.4 is the value the music would have after three frames in another level.
TEST_F(SoundServiceTest, FadeOutInABossLevelLowersOnlyTheApplause) {
    game->spawnManager->waves[0].isBossLevel = true;
    audio->Play(audio->applause);
    ExpectVolumes(Fade(true, 0.2f, 3), {1.0f, 1.0f, 1.0f}, "boss music");
    EXPECT_NEAR(audio->applauseSource->volume(), 0.4f, 1e-4f);
}

// The clip is still exchanged while music is off; only the volume stays at 0, even during a fade
// in.
TEST_F(SoundServiceTest, MusicSwitchedOffStaysSilentThroughSwitchesAndFades) {
    game->Data.musicState = false;
    audio->BossMusic(true);
    EXPECT_EQ(music->clip(), audio->bossMusicClip);
    ExpectVolumes(Fade(false, 0.2f, 2), {0.0f, 0.0f}, "music off");
}

TEST_F(SoundServiceTest, TimeStandingStillHoldsAFade) {
    engine::Time::SetTimeScale(0.0f);
    // One frame passes at scale 0 before the fade starts, so the fade sees no game time from the
    // outset.
    world.Step(0.2f);
    ExpectVolumes(Fade(true, 0.2f, 3), {1.0f, 1.0f, 1.0f}, "frozen");
    // The time scale is global state, so it is put back at the end.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(SoundServiceTest, BossMusicRestartsOnlyOnARealChange) {
    music->Play();
    world.Step(0.5f);
    audio->BossMusic(false);
    EXPECT_GT(music->time(), 0.0f) << "the default clip plays on";
    audio->BossMusic(true);
    world.Step(0.5f);
    const float played = music->time();
    audio->BossMusic(true);
    // No frame has passed since `played` was read, so a restart would show as a position back at
    // 0.
    EXPECT_FLOAT_EQ(music->time(), played);
    EXPECT_EQ(music->clip(), audio->bossMusicClip);
    audio->BossMusic(false);
    EXPECT_EQ(music->clip(), audio->defaultMusicClip);
}

TEST_F(SoundServiceTest, ApplauseReusesOneSourceAndOtherSoundsMakeTheirOwn) {
    engine::Resources::Register("Test/Beep", [](engine::GameObject& root) { root.AddComponent<engine::AudioSource>(); });
    audio->Play(audio->applause);
    // One second into the 3 s clip the source is still playing. With the volume lowered as well,
    // the second call has to reset both position and volume.
    world.Step(1.0f);
    engine::AudioSource* first = audio->applauseSource.get();
    first->SetVolume(0.3f);
    audio->Play(audio->applause);
    EXPECT_EQ(audio->applauseSource.get(), first);
    EXPECT_FLOAT_EQ(first->volume(), 1.0f);
    EXPECT_LT(first->time(), 0.01f);
    audio->Play(engine::Resources::Load("Test/Beep"));
    audio->PlayAtPosition(engine::Resources::Load("Test/Beep"), engine::Vector3(3.0f, 0.0f, 0.0f));
    audio->Play(nullptr);
    // The two beeps account for both objects named "audio": the applause source isn't counted, and
    // the null call adds nothing.
    int named = 0;
    for (auto* source : engine::FindObjectsOfType<engine::AudioSource>()) named += source->gameObject().name() == "audio";
    EXPECT_EQ(named, 2);
}

TEST_F(SoundServiceTest, RandomizerLoopsAndTriggerIgnoresEntriesWhilePlaying) {
    engine::GameObject* speaker = engine::GameObject::Create("Speaker");
    auto* source = speaker->AddComponent<engine::AudioSource>();
    // With this off, the playback seen after the first frame comes from the randomizer.
    source->SetPlayOnAwake(false);
    auto* randomizer = speaker->AddComponent<AudioRandomizer>();
    randomizer->audioClipList = {Tone("a", 0.1f), Tone("b", 0.1f)};
    randomizer->loop = true;
    auto* trigger = speaker->AddComponent<AudioTrigger>();
    Frames(1);
    ASSERT_TRUE(source->isPlaying());
    EXPECT_GE(source->pitch(), 0.95f);
    EXPECT_LE(source->pitch(), 1.05f);
    // At the lowest pitch, 0.95, a 0.1 s clip lasts about 0.105 s, so it has ended after 0.12 s
    // whatever pitch was drawn.
    world.Step(0.12f);
    EXPECT_FALSE(source->isPlaying());
    world.Step(0.02f);
    EXPECT_TRUE(source->isPlaying()) << "a new clip in the frame after the last one ended";
    // The trigger is entered while the new clip plays; an unchanged position shows that it didn't
    // start the sound again.
    const float into = source->time();
    auto* other = engine::GameObject::Create("Visitor")->AddComponent<engine::SphereCollider>();
    trigger->OnTriggerEnter(*other);
    EXPECT_FLOAT_EQ(source->time(), into);
}

}  // namespace
}  // namespace hubtest
