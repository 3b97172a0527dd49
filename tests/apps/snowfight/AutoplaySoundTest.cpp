#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "actors/AudioManager.h"
#include "apps/snowfight/AutoplayRun.h"
#include "content/Content.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/WavFileOutput.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/World.h"
#include "game/Game.h"
#include "tests/apps/snowfight/FreshDataFolder.h"
#include "tests/engine/audio/WavReading.h"
#include "tests/engine/platform/TestSupport.h"

namespace {

using engine::WavFileOutput;

// One frame of the run on the file's timeline, in seconds from its start.
struct HeardFrame {
    double from;
    double to;
    bool sounding;  // some source had a voice after the frame
};

// What an autoplayed level played, frame by frame, and where each of the player's throws
// started, beside the file its mix was written to.
struct PlayedSound {
    AutoplayResult result;
    std::vector<HeardFrame> frames;
    std::vector<double> throws;
    float throwLength = 0.0f;
    std::vector<std::int16_t> samples;
};

class SoundLog {
public:
    SoundLog(const WavFileOutput& file, PlayedSound& played) : m_file(file), m_played(played), m_at(Now()) {}

    void AfterFrame() {
        const double to = Now();
        bool sounding = false;
        for (engine::AudioSource* source : engine::FindObjectsOfType<engine::AudioSource>()) {
            for (const engine::AudioVoice& voice : source->Voices()) {
                sounding = sounding || voice.volume > 0.0f;
                if (voice.clip->name() != "Throw" || !m_throwSources.insert(source->GetInstanceID()).second) continue;
                m_played.throws.push_back(m_at);
                m_played.throwLength = voice.clip->length();
            }
        }
        m_played.frames.push_back({m_at, to, sounding});
        m_at = to;
    }

private:
    double Now() const { return static_cast<double>(m_file.framesWritten()) / WavFileOutput::kRate; }

    const WavFileOutput& m_file;
    PlayedSound& m_played;
    double m_at;
    std::set<int> m_throwSources;
};

// Level 0 autoplayed with its mix written to a WAV file. The music and the wind are muted, so
// that what the file holds is the effects alone.
PlayedSound AutoplayWithSound() {
    const snowfight::test::FreshDataFolder data("snowfight-autoplay-sound");
    const engine::test::TempFolder folder;
    const auto path = folder.path() / "level.wav";
    PlayedSound played;
    {
        engine::World world(12345u);
        std::unique_ptr<WavFileOutput> output = WavFileOutput::Open(path.string());
        EXPECT_TRUE(output);
        if (!output) return played;
        const WavFileOutput& file = *output;
        engine::AudioMixer& mixer = world.GetSystem<engine::AudioMixer>();
        mixer.UseOutput(std::move(output));
        Content::Register(world);
        world.LoadSceneNow(1);
        AudioManager& audio = *Game::instance->audioManager;
        audio.music->SetMute(true);
        audio.ambience->GetComponent<engine::AudioSource>()->SetMute(true);
        SoundLog log(file, played);
        AutoplayRun run(world, {0, 600.0f}, [](const std::string&) {});
        played.result = run.Play([&log](double) { log.AfterFrame(); });
        mixer.UseOutput(nullptr);  // closes the file
    }
    played.samples = engine::test::ReadWav(path);
    return played;
}

TEST(AutoplaySound, TheLevelsMixHoldsEachThrowAndSilenceWhereNothingPlays) {
    const PlayedSound played = AutoplayWithSound();
    ASSERT_EQ(played.result.end, AutoplayResult::End::Finished);
    ASSERT_FALSE(played.frames.empty());
    // The run's last frames, after the level's result, are mixed too.
    const double seconds = static_cast<double>(played.samples.size()) / 2.0 / WavFileOutput::kRate;
    EXPECT_GE(seconds, played.frames.back().to);
    EXPECT_LT(seconds, played.frames.back().to + 0.1);
    ASSERT_GE(played.throws.size(), 3u);
    for (const double start : played.throws) {
        EXPECT_GT(engine::test::Energy(played.samples, start, start + played.throwLength), 0.05) << "the throw at " << start << " s";
    }
    // A frame is quiet when no source had a voice on either side of it.
    double quiet = 0.0;
    for (std::size_t i = 1; i < played.frames.size(); ++i) {
        const HeardFrame& frame = played.frames[i];
        if (played.frames[i - 1].sounding || frame.sounding) continue;
        quiet += frame.to - frame.from;
        EXPECT_LT(engine::test::Energy(played.samples, frame.from, frame.to), 1e-4) << "nothing plays at " << frame.from << " s";
    }
    EXPECT_GT(quiet, 2.0) << "the level has stretches without a sound";
}

}  // namespace
