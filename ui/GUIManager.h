#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/time/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/HudHitDirection.h"
#include "utility/ObjectPool.h"

class AdButton;
class Leaderboard;
class LevelMapItem;
class SuperMessage;
namespace Tolvane {
struct LeaderboardEntry;
}

// The level scene's interface, one per level scene, reached as Game::guiManager: the menu board
// with its screens (town: scrolled into view by number; survival: faded), the heads-up board,
// the hit flash and the comfort vignette on the rig's head-locked overlay, the rig's message
// line, pooled floating messages, pop-ups and the truck that brings the board. Every scene field
// is set by the scene builder; a missing one is skipped. Its routines run on itself; the
// vignette's count real time, every other one game time. Main thread only.
class GUIManager : public engine::Component {
public:
    // --- screens (town) ---
    // The town's screen panels by number: 0 level map, 1 a panel of the scene's own buttons,
    // 2 pre-level, 3 all levels done, 4 post-level, 5 reward wheel, 6 fail, 7 settings.
    std::vector<engine::Ref<engine::GameObject>> uiStates;
    // The panels' parent, moved so that the screen in view stands at its own parent's origin.
    engine::Ref<engine::RectTransform> scrollRoot;
    float scrollTime = 0.25f;
    // The level map's entries by level index.
    std::vector<engine::Ref<LevelMapItem>> levelMapList;
    engine::Ref<engine::Text> mapTotalScore;
    engine::Ref<engine::Text> totalStarsAmount;
    // Labels shown with the global leaderboard and with a level's leaderboard.
    engine::Ref<engine::GameObject> totalScoreText;
    engine::Ref<engine::GameObject> levelScoreText;
    engine::Ref<engine::Text> leaderboardLevelNumber;
    int santaUnlockAmount = 0;
    engine::Ref<engine::Button> settingsButton;
    engine::Ref<engine::Text> preSelectedLevel;
    // The pre-level screen's level name; the hub writes the closing text into it after the last level.
    engine::Ref<engine::Text> preLevelInfo;
    engine::Ref<LevelMapItem> preLevelMapItem;
    engine::Ref<AdButton> bigAdButton;
    engine::Ref<engine::GameObject> wheelButtonAds;
    engine::Ref<engine::GameObject> wheelButtonNotAvailable;
    engine::Ref<engine::GameObject> wheelButtonWithSpins;
    engine::Ref<engine::Text> wheelButtonSpinsLeft;
    engine::Ref<engine::GameObject> rewardWheel;
    engine::AnimationCurve rewardWheelCurve;
    engine::Ref<engine::GameObject> wheelHighlight;
    engine::Ref<engine::GameObject> wheelPin;
    engine::Ref<engine::Text> postSelectedLevel;
    engine::Ref<engine::Text> postLevelScore;
    engine::Ref<engine::Text> postLevelTime;
    engine::Ref<engine::Text> postLevelTimeScore;
    engine::Ref<engine::Text> postLevelAccuracy;
    engine::Ref<engine::Text> postLevelAccuracyScore;
    engine::Ref<engine::Text> postLevelParcels;
    engine::Ref<engine::Text> postLevelParcelsScore;
    engine::Ref<engine::Text> postLevelKidsAmount;
    engine::Ref<engine::Text> postLevelKidsScore;
    engine::Ref<LevelMapItem> postLevelMapItem;
    engine::AnimationCurve postStarsCurve;
    engine::Ref<engine::ParticleSystem> postStarsFX;
    std::vector<engine::Ref<engine::Text>> postTextList;
    engine::Ref<engine::GameObject> postStarsRoot;
    // The star group's local position, recorded at start.
    engine::Vector3 postStarsRootPos{0.0f};
    engine::Ref<engine::GameObject> postLevelNewHighScore;
    engine::Ref<engine::Text> postLevelReachScore;
    engine::Ref<engine::GameObject> postSantaLock;
    engine::Ref<engine::Text> postSantaStarAmount;

    // --- heads-up display and messages ---
    engine::Ref<engine::CanvasGroup> hudBoardCanvasGroup;
    engine::Ref<engine::Text> textLives;
    engine::Ref<engine::Text> textEnemiesLeft;
    engine::Ref<engine::Text> textScore;
    // Alpha over normalised time of the hit flash and of a message on the rig's message line.
    engine::AnimationCurve hudImageCurve;
    float hudHitDuration = 0.5f;
    engine::AnimationCurve hudMessageCurve;
    // The floating-message template; the pool is made of its copies.
    const engine::Template* superMessage = nullptr;
    // Each floating message holds its pooled object this long, in game seconds.
    static constexpr float kSuperMessageSeconds = 2.0f;
    static constexpr int kSettingsScreen = 7;
    // The tutorial pop-up and the quit pop-ups of the two scenes, each made at its own pose.
    const engine::Template* HUDPopupCanvas = nullptr;
    const engine::Template* quitToMenuPopup = nullptr;
    const engine::Template* quitToMenuPopupSurvival = nullptr;

    // --- leaderboard, board and truck ---
    engine::Ref<engine::Button> friendsButton;
    engine::Ref<engine::Button> globalButton;
    engine::Ref<Leaderboard> leaderboard;
    // The quit board; the hub shows and hides it.
    engine::Ref<engine::GameObject> quitToMenu;
    // The menu board: away (hidden, alpha 0) until the truck brings it.
    engine::Ref<engine::CanvasGroup> canvas;
    engine::Ref<engine::Animator> truckAnim;
    engine::Ref<engine::AudioSource> truckAudio;
    // The hub mutes it during ads.
    engine::Ref<engine::AudioSource> truckEngine;
    engine::Ref<engine::Text> failSelectedLevel;
    // The signed-in player's backend id; hidden until one is known.
    engine::Ref<engine::Text> playerId;
    engine::Ref<engine::Text> musicToggleText;
    engine::Ref<engine::Text> popupToggleText;

    // --- survival ---
    engine::Ref<engine::Text> survivalScore;
    engine::Ref<engine::Text> survivalHighScore;
    engine::Ref<engine::Text> survivalEnemiesKilled;
    engine::Ref<engine::Text> survivalMusicToggle;
    engine::Ref<engine::GameObject> survivalUI;
    // The survival screens by number: 0 start and checkpoints, 1 a panel of the scene's own
    // buttons, 2 settings, 3 failed, 4 finished.
    std::vector<engine::Ref<engine::GameObject>> survivalStates;
    engine::Ref<engine::Text> survivalCheckpointName;
    engine::Ref<engine::Text> survivalCheckpointNumber;
    engine::Ref<engine::Text> survivalEndscore;
    engine::Ref<engine::Text> survivalFailKidAmount;
    engine::Ref<engine::GameObject> survivalNewHighscoreText;
    // Set while the vignette fades in: a fade-out that meets it ends at once with its clean-up.
    bool stopHideVignetteRoutine = false;
    // The checkpoint travel hint; it carries a canvas group.
    engine::Ref<engine::GameObject> moveCanvas;
    engine::Ref<engine::CanvasGroup> survivalCanvasGroup;

    GUIManager();
    ~GUIManager() override;

    // Hides the buttons that wait for sign-in, makes and fills the message pool, puts the board
    // away and records the star group's place.
    void Start() override;

    // Brings town screen `index` into view by scrolling and refreshes the leaderboard it shows.
    // A number that names no screen is refused with a warning.
    void SwitchState(int index);
    // Back to the screen shown before (two presses return to where they started); nothing
    // before the first switch.
    void SwitchToPreviousState();
    // Brings survival screen `index` into view by a short fade; the numbers are recorded when
    // the fade ends. A number that names no screen is refused with a warning.
    void SwitchSurvivalState(int index);
    void SwitchToPreviousSurvivalState();
    bool IsInteractable() const { return m_isInteractable; }
    void SetPlayerId(const std::string& id);

    // The heads-up board's counters, from the run record (survival: the checkpoint's kills).
    void UpdateTexts();
    void ShowBoard();
    void HideBoard();
    // Flashes the side of a hit on the rig's overlay; a flash still running is stopped first.
    void HUDHit(HudHitDirection direction);
    // The comfort vignette around a checkpoint move: in at once (real time), out by
    // HideVignetteRoutine, which the hub starts.
    void ShowVignette();
    engine::Routine HideVignetteRoutine(float duration);
    // Shows `message` as it is on the rig's message line for 3 game seconds.
    void HUDMessage(const std::string& message);
    // A floating message at world position `pos` for 2 game seconds, its font `relFontSize`
    // points above the template's. `delay` is carried to the message. The text is copied into
    // kept storage: showing one costs no allocation.
    void CreateSuperMessage(engine::Vector3 pos, std::string_view text, float delay, int relFontSize);
    // Shows the text CreateSuperMessage kept, as it starts (at once), and hands the message back.
    engine::Routine SuperMessageRoutine(engine::Vector3 pos, float delay, int relFontSize);
    // The tutorial pop-up of a localisation key, with a picture by sprite name (empty: none),
    // `offsetTime` game seconds later.
    void HUDPopupMessage(const std::string& message, const std::string& tutorialImage, float offsetTime);
    // The quit board's button: opens the quit pop-up unless one or a tutorial pop-up is open.
    void ShowQuitToMenuPopup();
    // The truck brings the board in, or takes it away; the caller starts the routine.
    engine::Routine TruckAnimEnter();
    engine::Routine TruckAnimAway();

    // --- level map, pre-level, post-level and fail screens ---
    // Numbers the map's entries by their place, then refreshes the map for the level being played.
    void PopulateLevelMap();
    // Draws every entry from the saved record (locks, frames, stars) and, when `index` is an
    // unlocked level, makes it the level being played with its number and name on the screens.
    // Any other index selects nothing.
    void UpdateLevelMap(int index);
    // The pre-level screen of level `index` (the level being played): its stars, the wheel
    // button's variant, and a score of 0 on its board when the level was never scored.
    void UpdatePreLevelScreen(int index);
    // The post-level screen from run entry `index`: the breakdown, the Santa note, the stars,
    // then the count-up.
    void UpdatePostLevelScreen(int index);
    // The fail screen: the run's stars and the count-up.
    void UpdateFailLevelScreen(int index);
    // The post-level screen's next-level button: the pre-level screen of the next level, unless
    // that is a Santa level (then nothing; the map opens those).
    void NextLevelButton();
    // The count-up of the post-level texts (scaled time): all blank, 2 s, then each rolls random
    // numbers for 0.3 s before its own shows; then the stars and the new-best marker.
    engine::Routine CountUpScoresRoutine();
    engine::Routine StarsRoutine();
    // True from the start of a count-up until its stars have landed (or it ended without stars).
    bool IsCountingUp() const { return m_countUps > 0; }

    // --- survival screens ---
    // Stands the survival panel at checkpoint `checkpointNumber` (its pose) and refreshes its
    // checkpoint chooser. A number that names no checkpoint is refused with a warning.
    void UpdateSurvivalUIPosition(int checkpointNumber);
    // The saved best survival score and the current checkpoint's kills out of its waves' kills.
    void UpdateSurvivalScore();
    // Scene buttons: slide the survival panel out and in.
    void HideSurvivalMenuClick();
    void ShowSurvivalMenuClick();
    // Moves the player to a checkpoint over 0.2 s with the comfort vignette.
    void ClickCheckpointButton(int checkpointNumber);
    // The travel hint, shown over the checkpoint after the current one (whatever the number)
    // facing the player's camera while the pointer rests on its trigger; none after the last.
    void CheckpointButtonSelect(int checkpointNumber);
    void CheckpointButtonDeselect(int checkpointNumber);
    // The survival result after a run's end, from run entry `index` (the level being played):
    // its score, the checkpoint reached, the best survival score raised and saved.
    void UpdateSurvivalcreen(int index);
    // Ends a completed survival run: its score on the finished screen and on the survival
    // board, the best raised, applause, then a new run record and the menu.
    void FinishSurvival(int index);
    // The settings screen's labels from the saved record: the music label of the scene (the
    // survival one in survival) and, outside survival, the pop-ups label. Changes no volume.
    void UpdateSettingsMenu();
    // The settings switches: each inverts its saved setting, writes its label ("On-Key" or
    // "Off-Key" in the player's language) and saves the record at once; music also sets the
    // music's volume to 1 or 0.
    void ChangeMusicValue();
    void ChangePopupValue();
    // The menu buttons: the settings screen, the play-mode chooser (Game::ChangeMode_Click), the
    // survival scene (its load starts before the button's sound), the town scene from survival,
    // and the leaderboard panel.
    void SettingsClicked();
    void ChangeModeClick();
    void SurvivalModeClick();
    void BackToVintholm();
    void UpdateNews();
    // --- leaderboard refresh ---
    // Clears the panel, waits a frame (and 1 s more with `delay`), reads the top row and the five
    // rows around the player of board `id`, and fills the panel with both, merged by rank, once
    // both have answered or 7 s have passed. The caller starts it on this component; runs are
    // never stopped by later ones.
    engine::Routine UpdateLeaderboardScoresRoutine(std::string id, bool delay);
    void UpdateLeaderboardScores(const std::string& id);
    void UpdateLeaderboardScoresWithDelay(const std::string& id);
    // True while a refresh has not yet filled the panel.
    bool IsRefreshingLeaderboard() const { return m_refreshesRunning > 0; }

    int currentIndex() const { return _currentIndex; }
    int previousIndex() const { return _previousIndex; }
    int currentSurvivalIndex() const { return _currentSurvivalIndex; }
    int previousSurvivalIndex() const { return _previousSurvivalIndex; }
    // The side of the hit flash running now; none when no flash runs.
    std::optional<HudHitDirection> FlashingHit() const;
    // The floating messages on show, oldest first.
    std::vector<SuperMessage*> ShowingSuperMessages() const;
    Tolvane::Ostrum::ObjectPool<SuperMessage>* superMessagePool() const { return _superMessagePool.get(); }
    // The leaderboard refreshes started, as (leaderboard id, delay).
    const std::vector<std::pair<std::string, bool>>& leaderboardRefreshes() const { return m_leaderboardRefreshes; }

private:
    engine::Routine DummyCreateTextMeshPro();
    engine::Routine UINavigate(int index);
    engine::Routine SurvivalUINavigate(int index);
    void SubmitSurvivalBest();
    // Opens and locks the survival panel's checkpoint buttons by the saved record as it is now.
    void RefreshCheckpointChooser() const;
    engine::Routine HUDHitRoutine(HudHitDirection direction);
    engine::Routine ShowVignetteRoutine(float duration);
    engine::Routine HUDMessageRoutine(std::string message);
    engine::Routine HUDPopupMessageRoutine(std::string text, std::string tutorialImage, float offsetTime);
    SuperMessage* CreatePooledMessage() const;
    bool NamesScreen(const std::vector<engine::Ref<engine::GameObject>>& screens, int index, const char* kind) const;

    std::unique_ptr<Tolvane::Ostrum::ObjectPool<SuperMessage>> _superMessagePool;
    bool m_isInteractable = false;
    int _currentIndex = 0;
    int _previousIndex = -1;
    int _currentSurvivalIndex = 0;
    int _previousSurvivalIndex = -1;
    engine::RoutineHandle m_hitFlash;
    HudHitDirection m_hitFlashDirection = HudHitDirection::Center;
    std::vector<engine::Ref<SuperMessage>> m_showing;
    std::string m_messageText;  // the next floating message's, until its routine starts
    std::vector<std::pair<std::string, bool>> m_leaderboardRefreshes;
    int m_countUps = 0;
    int m_refreshesRunning = 0;
};
