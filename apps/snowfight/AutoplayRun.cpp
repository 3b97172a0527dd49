/*
 * Plays one level from start to result without a person, by stepping the world in fixed frames
 * under an installed input source and reporting lines as it goes. Begin makes the hub ready and
 * starts the level, PlayLevel steps until the run ends or the time cap is reached, and Finish
 * judges the run and quits the game; they have to run in that order, as Play does. The run's
 * record is copied after each frame in play, and the result of a level that was not finished rests
 * on that copy.
 */
#include "apps/snowfight/AutoplayRun.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "actors/Gun.h"
#include "apps/snowfight/AutoPlayer.h"
#include "apps/snowfight/PhonePlayerHands.h"
#include "apps/snowfight/ResultScreen.h"
#include "apps/snowfight/StillInput.h"
#include "content/StartPanel.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/time/Time.h"
#include "engine/xr/XRSettings.h"
#include "game/Game.h"
#include "game/SpawnManager.h"
#include "player/CardboardCamera.h"
#include "player/PlayerController.h"
#include "ui/AdButton.h"
#include "ui/GUIManager.h"
#include "ui/RewardWheel.h"
#include "ui/StartScreen.h"

namespace {

// The text is cut at 255 characters. The values pass through a C variadic call, so strings must
// come as c_str() and each type must match its format.
std::string Format(const char* format, auto... values) {
    char line[256];
    std::snprintf(line, sizeof line, format, values...);
    return line;
}

// The longest the menu board may take to come in.
constexpr float kMenuArrival = 10.0f;

// Rounds to the nearest whole percent: 7 hits of 12 shots give 0.583 and so 58.
int Percent(float ratio) { return static_cast<int>(std::lround(ratio * 100.0f)); }

constexpr int kPreLevelScreen = 2;
// How long the player waits on the pre-level screen for an ad to load, and for the ad and the
// spin to end, in game seconds.
constexpr float kAdLoadWait = 3.0f;
constexpr float kSpinWait = 15.0f;
// A pre-level screen shown before the ad has loaded offers no spin: the player opens it again.
constexpr float kScreenReopen = 1.0f;

}  // namespace

AutoplayRun::AutoplayRun(engine::World& world, Settings settings, Report report)
    : m_world(world), m_settings(settings), m_report(std::move(report)) {}

AutoplayRun::~AutoplayRun() = default;

AutoplayResult AutoplayRun::Play(const AfterFrame& afterFrame) {
    if (Begin(afterFrame)) PlayLevel();
    return Finish();
}

// The callback is stored first so that it also sees the frames stepped during preparation. One
// frame is stepped before the hub is looked up. A phone mode that could not be chosen drops the
// hub, so the level is not started and Finish gives the result of a run that never began.
bool AutoplayRun::Begin(const AfterFrame& afterFrame) {
    m_afterFrame = afterFrame;
    Frame();
    Game* game = Game::instance.get();
    if (game && m_settings.phoneMode != GamePlayMode::None && !ChoosePhoneMode(*game)) game = nullptr;
    m_started = game && StartLevel(*game);
    return m_started;
}

// The callback is not called for the last frame, the one at which PlayFrame says stop.
void AutoplayRun::PlayLevel() {
    while (PlayFrame()) {
        if (m_afterFrame) m_afterFrame(m_stepped);
    }
}

AutoplayResult AutoplayRun::Finish() {
    if (!m_started) {
        AutoplayResult result;
        result.end = AutoplayResult::End::NoSuchLevel;
        result.level = m_settings.level;
        return result;
    }
    // Taken before the result screen settles and the game quits, because Outcome reads the hub's
    // current run and state.
    const AutoplayResult result = Outcome();
    m_report(Describe(result));
    if (m_settings.showResultScreen && result.end != AutoplayResult::End::NotFinished) {
        for (const std::string& line : ResultScreen::Settle(m_world, FrameTime)) m_report(line);
    }
    if (Game* hub = Game::instance.get()) hub->QuitGame();
    return result;
}

bool AutoplayRun::StartLevel(Game& game) {
    // Without a spawn manager there are no levels, so any level number is refused.
    const int levels = game.spawnManager ? static_cast<int>(game.spawnManager->waves.size()) : 0;
    if (m_settings.level < 0 || m_settings.level >= levels) {
        m_report(Format("the town has levels 0 to %d", levels - 1));
        return false;
    }
    std::unique_ptr<AutoPlayerHands> hands = HeadsetRigHands();
    if (m_settings.phoneMode != GamePlayMode::None) {
        auto head = std::make_shared<PhoneHead>();
        // One head is shared: the tracking source and the hands hold the same object, so what the
        // hands do to it is what the tracking reads.
        engine::XRSettings::SetTrackingSource(head);
        hands = PhonePlayerHands(m_settings.phoneMode, head);
    }
    if (m_settings.idle) {
        engine::Input::SetSource(std::make_shared<StillInput>(std::move(hands)));
    } else {
        // An idle run never gets here and leaves m_player as it was.
        m_player = std::make_shared<AutoPlayer>(AutoPlayer::ThrowOf(game), std::move(hands));
        engine::Input::SetSource(m_player);
    }
    game.DynamicData.levelIndex = m_settings.level;
    // Read before InitLevel, so that the new score is later compared with the best from before
    // this run. A level without stored data leaves the best as it was.
    if (m_settings.level < static_cast<int>(game.Data.waveData.size())) {
        m_bestBefore = game.Data.waveData[m_settings.level].score;
    }
    // The offer stands on the pre-level screen, so the spin has to end, or its wait run out,
    // before the level starts.
    if (!m_settings.idle) SpinRewardWheel();
    game.InitLevel();
    m_report(Format("level %d \"%s\" started", m_settings.level, game.spawnManager->waves[m_settings.level].name.c_str()));
    // Gives Outcome a record even if the very first frame of play already ends the run.
    if (const WaveData* run = game.CurrentRun()) m_lastRun = *run;
    return true;
}

bool AutoplayRun::ChoosePhoneMode(Game& game) {
    const GamePlayMode mode = m_settings.phoneMode;
    // Any mode but the first two takes the cardboard button; None does not come here, as Begin
    // filters it out.
    const char* name = mode == GamePlayMode::Mobile        ? StartPanel::MobileButton
                       : mode == GamePlayMode::MagicWindow ? StartPanel::MagicWindowButton
                                                           : StartPanel::CardboardButton;
    const engine::Transform* button = nullptr;
    if (game._startScreen && game._startScreen->gameObject().activeSelf()) {
        // Looks at direct children only; of several with the same name the last is taken.
        for (const engine::Transform* child : game._startScreen->transform().children()) {
            if (child->gameObject().name() == name) button = child;
        }
    }
    if (!button) {
        m_report("the start screen is not shown");
        return false;
    }
    // The start screen covers the screen: its buttons stand at pixels from the screen's centre.
    const engine::Vector2 centre(0.5f * static_cast<float>(engine::Screen::width()),
                                 0.5f * static_cast<float>(engine::Screen::height()));
    // On a 1920 by 1080 screen a button at local (-300, -200) is tapped at (660, 340).
    const engine::Vector2 at = centre + engine::Vector2(button->localPosition());
    auto tap = std::make_shared<engine::ScriptedInputSource>();
    // The present frame has already been stepped, so the touch is scripted for later ones: at
    // frame count 1 the finger goes down in frame 2 and up in frame 3, well within the five frames
    // stepped below.
    const std::uint64_t next = engine::Time::frameCount() + 1;
    tap->TouchBegin(next, 0, at);
    tap->TouchEnd(next + 1, 0);
    engine::Input::SetSource(tap);
    // The tap, then the mode's set-up, which switches one thing a frame.
    for (int frame = 0; frame < 5; ++frame) Frame();
    // Checks the game's own mode, since a tap that missed would otherwise go unnoticed until play.
    if (game.PlayMode() != mode) {
        m_report("the start screen did not take the tap");
        return false;
    }
    m_report(Format("start screen: %s tapped", name));
    // The menu board comes in after the choice; a level started before it is up would leave it
    // coming in during play, over the view that the touches reach.
    for (float waited = 0.0f; waited < kMenuArrival && game.guiManager && !game.guiManager->IsInteractable();
         waited += FrameTime) {
        Frame();
    }
    // The cardboard viewer turns the view with the head, as the scene's cardboard camera does.
    if (mode == GamePlayMode::Vr) engine::GameObject::Create("CardboardCamera")->AddComponent<CardboardCamera>();
    return true;
}

// Does nothing without a wheel. The wheel and screen are held by Ref and tested again after
// stepping, because a frame may destroy them.
void AutoplayRun::SpinRewardWheel() {
    const Game* game = Game::instance.get();
    const engine::Ref<GUIManager> gui = game ? game->guiManager : nullptr;
    const engine::Ref<RewardWheel> wheel = gui ? gui->GetComponent<RewardWheel>() : nullptr;
    if (!wheel) return;
    gui->SwitchState(kPreLevelScreen);
    const engine::Ref<engine::Button> button = WaitForWheelOffer(*gui);
    if (!button) {
        m_report("the reward wheel offers no spin");
        return;
    }
    // The click goes straight to the button, so the installed input source plays no part in it.
    engine::PointerEventData press;
    button->OnPointerClick(press);
    // A spin bought with an ad starts when the ad has been watched.
    float waited = 0.0f;
    for (; wheel && !wheel->IsSpinning() && waited < kSpinWait; waited += FrameTime) Frame();
    // The waiting time carries on from the loop above: both share 15 seconds, so a spin that
    // begins after 9 has 6 left to end.
    for (; wheel && wheel->IsSpinning() && waited < kSpinWait; waited += FrameTime) Frame();
    const Game* hub = Game::instance.get();
    if (!wheel || wheel->IsSpinning() || !hub || !hub->spawnManager) {
        m_report("the reward wheel did not finish its spin");
        return;
    }
    const auto& rewards = hub->spawnManager->m_superPickupPrefabList;
    const int reward = wheel->reward();
    // An index outside the list or an empty entry is reported as "none" rather than read.
    const bool known = reward >= 0 && reward < static_cast<int>(rewards.size()) && rewards[reward];
    m_report(Format("the reward wheel granted reward %d \"%s\"", reward, known ? rewards[reward]->name.c_str() : "none"));
}

// Gives the button as soon as it is active and interactable, or null once the wait is over or the
// screen is gone. The countdown starts at zero, so the screen is filled in on the first pass and
// again about once a second.
engine::Button* AutoplayRun::WaitForWheelOffer(GUIManager& gui) {
    const engine::Ref<GUIManager> screen = &gui;
    float untilReopen = 0.0f;
    for (float waited = 0.0f; screen && waited <= kAdLoadWait; waited += FrameTime, untilReopen -= FrameTime) {
        if (untilReopen <= 0.0f) {
            screen->UpdatePreLevelScreen(m_settings.level);
            untilReopen = kScreenReopen;
        }
        engine::Button* button = screen->bigAdButton ? screen->bigAdButton->_button.get() : nullptr;
        if (button && button->isActiveAndEnabled() && button->IsInteractable()) return button;
        Frame();
    }
    return nullptr;
}

// For frames outside the level's play; those of play go through PlayFrame, whose caller runs the
// callback.
void AutoplayRun::Frame() {
    Step();
    if (m_afterFrame) m_afterFrame(m_stepped);
}

// Counts all stepped time, preparation included, whereas m_played counts the level's frames alone.
void AutoplayRun::Step() {
    m_world.Step(FrameTime);
    m_stepped += FrameTime;
}

// Steps one frame and tells whether to go on. The time cap is held against stepped time, not the
// run's timer, so a run whose game time stands still ends too.
bool AutoplayRun::PlayFrame() {
    Step();
    m_played += FrameTime;
    Game* game = Game::instance.get();
    const WaveData* run = game ? game->CurrentRun() : nullptr;
    // Must come before the copy below: once the level has left play its record may be reset, and
    // m_lastRun has to keep the numbers of the last frame in play.
    if (!run || game->gameState != GameState::Game) return false;
    m_lastRun = *run;
    ReportProgress(*game, *run, run->timer);
    return m_played < m_settings.timeCap;
}

// The counters as the heads-up display shows them, so the line tells what a player sees; one line
// a second of the run's game time, so none while a pop-up holds the game frozen.
void AutoplayRun::ReportProgress(const Game& game, const WaveData& run, double seconds) {
    // The small addition keeps a timer that summed up to 2.9999999 from counting as second 2.
    const int second = static_cast<int>(seconds + 1e-6);
    if (second <= m_reportedSecond) return;
    m_reportedSecond = second;
    const GUIManager* gui = game.guiManager.get();
    // A missing display or text shows as a dash.
    const auto shown = [](const engine::Ref<engine::Text>& text) { return text ? text->text() : std::string("-"); };
    const Gun* gun = game.Player() ? game.Player()->ActiveGun() : nullptr;
    const std::string weapon = gun ? gun->gameObject().name() + " " + std::to_string(gun->Ammo()) : "glove";
    // A multiplier below 1, such as 0 before any streak, is shown as x1.
    m_report(Format("%4d s  %s  lives %s  enemies left %s  streak %d x%.0f  weapon %s", second,
                    shown(gui ? gui->textScore : nullptr).c_str(), shown(gui ? gui->textLives : nullptr).c_str(),
                    shown(gui ? gui->textEnemiesLeft : nullptr).c_str(), run.killStreakCounter,
                    std::max(run.killStreakMultiplier, 1.0f), weapon.c_str()));
}

AutoplayResult AutoplayRun::Outcome() const {
    AutoplayResult result;
    result.level = m_settings.level;
    // A finished level keeps its run record with its stars; a failed one is reset for the next
    // try, so its numbers are those of its last frame.
    Game* game = Game::instance.get();
    const WaveData* run = game ? game->CurrentRun() : nullptr;
    const bool underWay = game && game->gameState == GameState::Game;
    // Stars alone do not make a finish: the game must also have left play. Out of play without
    // stars, or with no hub at all, counts as failed.
    const bool finished = !underWay && run && run->stars > 0;
    const WaveData& record = finished ? *run : m_lastRun;
    if (finished) {
        result.end = AutoplayResult::End::Finished;
    } else {
        result.end = underWay ? AutoplayResult::End::NotFinished : AutoplayResult::End::Failed;
    }
    result.score = record.score;
    result.stars = finished ? record.stars : 0;
    result.hits = record.hits;
    result.shots = record.shotsfired;
    // A run without shots gets accuracy 0 instead of a division by zero.
    result.accuracy = record.shotsfired > 0 ? static_cast<float>(record.hits) / static_cast<float>(record.shotsfired) : 0.0f;
    result.lives = record.lives;
    result.time = record.timer;
    // An equal score is not a new best, and neither is a higher one in a level that was not
    // finished.
    result.newBest = finished && record.score > m_bestBefore;
    return result;
}

// One sentence for each way a run can end. The time is the run's own timer, not the stepped time
// that the cap is held against.
std::string AutoplayRun::Describe(const AutoplayResult& result) {
    using End = AutoplayResult::End;
    const std::string accuracy =
        Format("accuracy %d%% (%d hits of %d shots)", Percent(result.accuracy), result.hits, result.shots);
    switch (result.end) {
        case End::Finished:
            return Format("level %d finished: score %d, %d star%s, %s, time %.2f s, %s", result.level, result.score,
                          result.stars, result.stars == 1 ? "" : "s", accuracy.c_str(), result.time,
                          result.newBest ? "new best" : "no new best");
        case End::Failed:
            return Format("level %d failed: out of lives after %.2f s, score %d, %s", result.level, result.time,
                          result.score, accuracy.c_str());
        case End::NotFinished:
            return Format("level %d not finished after %.0f s of game time: score %d, %s", result.level, result.time,
                          result.score, accuracy.c_str());
        case End::NoSuchLevel: return Format("level %d: no such level", result.level);
    }
    return {};
}
