#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/WaveData.h"

namespace engine {
class World;
}
class AutoPlayer;
class Game;

// How an autoplayed survival run ended. `checkpoint` is the checkpoint where it ended (from 0);
// `kills` counts every survival enemy that died in the run; `newHighScore` says the score beat
// the saved best survival score of before the run.
struct SurvivalResult {
    enum class End { Finished, Died, NotFinished, NoSurvival };
    End end = End::NotFinished;
    int score = 0;
    int kills = 0;
    int checkpoint = 0;
    int checkpoints = 0;
    std::string checkpointName;
    int lives = 0;
    float time = 0.0f;
    bool newHighScore = false;
    int unlockedCheckPoints = 0;
};

// The survival scene played from its first checkpoint by an AutoPlayer (or by nobody, when
// idle) in fixed frames of 1/60 s: the hub starts the run, the player clears each checkpoint,
// presses the next one's marker with the controller's pointer, and goes on until it dies or
// finishes (or `timeCap` game seconds have passed); then the game quits, which saves. `report`
// receives a line for each wave cleared, each move and each checkpoint started, a progress line
// every ten game seconds and the result. The world must have the survival scene loaded; it is
// driven on the calling (main) thread.
class SurvivalAutoplayRun {
public:
    using Report = std::function<void(const std::string& line)>;
    using AfterFrame = std::function<void(double gameSeconds)>;

    static constexpr float FrameTime = 1.0f / 60.0f;

    struct Settings {
        float timeCap = 3600.0f;
        bool idle = false;
    };

    SurvivalAutoplayRun(engine::World& world, Settings settings, Report report);
    ~SurvivalAutoplayRun();

    SurvivalResult Play(const AfterFrame& afterFrame = {});

    static std::string Describe(const SurvivalResult& result);

private:
    // True while the run is under way.
    bool PlayFrame();
    void ReportChanges(Game& game);
    void ReportCheckpointStart(const Game& game);
    SurvivalResult Outcome() const;

    engine::World& m_world;
    Settings m_settings;
    Report m_report;
    std::shared_ptr<AutoPlayer> m_player;
    WaveData m_lastRun;  // the run record as the last frame of the run left it
    int m_bestBefore = 0;
    double m_played = 0.0;
    int m_reportedTens = 0;
    int m_kills = 0;
    int m_killsShown = 0;
    int m_checkpoint = 0;
    int m_wave = 0;
    bool m_offered = false;
    bool m_lastCleared = false;
    bool m_playing = true;
};
