#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/GamePlayMode.h"
#include "game/WaveData.h"

namespace engine {
class Button;
class World;
}  // namespace engine
class AutoPlayer;
class Game;
class GUIManager;

// How an autoplayed level ended and what it scored. `time` is the run's play time in game
// seconds; `newBest` says the score beat the saved best of the level before the run.
struct AutoplayResult {
    enum class End { Finished, Failed, NotFinished, NoSuchLevel };
    End end = End::NotFinished;
    int level = 0;
    int score = 0;
    int stars = 0;
    float accuracy = 0.0f;
    int hits = 0;
    int shots = 0;
    int lives = 0;
    float time = 0.0f;
    bool newBest = false;
};

// One level of the town played from its start to its end by an AutoPlayer on the world's input,
// in fixed frames of 1/60 s of game time: the hub starts the level from the menu, the frames run
// until the level is finished or failed (or `timeCap` game seconds have passed), then the game
// quits, which saves the record. Before the level the player (not the idle one) spins the reward
// wheel when the pre-level screen offers a spin; those frames are not part of the run's time.
// `report` receives a progress line once a game second and the result line at the end. The world
// must have the town scene loaded and is driven on the calling (main) thread. `afterFrame` runs
// after every frame of the level but its last, and after every frame before it (the phone mode's
// tap, the menu board coming in, the wheel's spin), so that a window is pumped and drawn
// throughout; it gets the game seconds stepped since Play began, one clock across both, so a
// caller may pace the whole run to real time.
class AutoplayRun {
public:
    using Report = std::function<void(const std::string& line)>;
    using AfterFrame = std::function<void(double gameSeconds)>;

    static constexpr float FrameTime = 1.0f / 60.0f;

    struct Settings {
        int level = 0;
        float timeCap = 600.0f;
        // The player holds still and never presses anything, as one who put the headset down.
        bool idle = false;
        // A phone play mode: the scene has the phone rig, the mode is chosen by a tap on the
        // start screen and the level is played by touch (see PhonePlayerHands). None: the headset.
        GamePlayMode phoneMode = GamePlayMode::None;
        // After the result line, the screen the level ended on is reported as the player reads
        // it (see ResultScreen), once its count-up and leaderboard have settled.
        bool showResultScreen = false;
    };

    AutoplayRun(engine::World& world, Settings settings, Report report);
    ~AutoplayRun();

    // Begin, then PlayLevel, then Finish.
    AutoplayResult Play(const AfterFrame& afterFrame = {});

    // The steps of Play, for a caller that times the level's frames alone. Begin runs the frames
    // before the level (the phone mode's tap, the wheel's spin) and starts it; false when the
    // level could not start, after which Finish gives NoSuchLevel. PlayLevel runs the level's
    // frames to its end or the time cap. Finish reports the result, settles the result screen when
    // asked and quits the game, which saves the record.
    [[nodiscard]] bool Begin(const AfterFrame& afterFrame = {});
    void PlayLevel();
    AutoplayResult Finish();
    // The game seconds of the level's frames PlayLevel ran; more than the result's time when a
    // pop-up held the level's clock.
    double playedSeconds() const { return m_played; }

    // The result as the program prints it.
    static std::string Describe(const AutoplayResult& result);

private:
    [[nodiscard]] bool StartLevel(Game& game);
    // Taps the start screen's button of the phone mode and lets the mode's set-up run; false
    // when the hub did not take the mode.
    [[nodiscard]] bool ChoosePhoneMode(Game& game);
    // On the pre-level screen: presses its wheel-spin button once the screen offers a spin (a
    // saved one, or a rewarded ad once the simulated network has one ready) and waits until the
    // wheel's reward is placed.
    void SpinRewardWheel();
    // Opens the pre-level screen, afresh each second, until its wheel-spin button can be
    // pressed; the button, or none when the screen offers no spin within the wait.
    engine::Button* WaitForWheelOffer(GUIManager& gui);
    // A frame before the level, followed by the caller's hook.
    void Frame();
    void Step();
    // True while the level is under way.
    bool PlayFrame();
    void ReportProgress(const Game& game, const WaveData& run, double seconds);
    AutoplayResult Outcome() const;

    engine::World& m_world;
    Settings m_settings;
    Report m_report;
    AfterFrame m_afterFrame;
    std::shared_ptr<AutoPlayer> m_player;
    WaveData m_lastRun;  // the run record as the last frame of the level left it
    int m_bestBefore = 0;
    double m_stepped = 0.0;  // the game seconds of every frame since Play began
    double m_played = 0.0;   // those of the level's frames
    int m_reportedSecond = 0;
    bool m_started = false;
};
