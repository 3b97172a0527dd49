#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "engine/platform/Event.h"
#include "engine/time/Routine.h"
#include "game/GamePlayMode.h"
#include "game/GameState.h"
#include "game/PlayerData.h"
#include "services/AdStatusChangedEventArgs.h"
#include "services/Gift.h"

namespace engine {
class Camera;
class Material;
class StandaloneInputModule;
class VRPointerInputModule;
}  // namespace engine
namespace Tolvane {
class ConfigurationService;
class IPlatformService;
class ILeaderboardService;
}  // namespace Tolvane
class AdsService;
class AnalyticsService;
class AudioManager;
class BillboardService;
class Checkpoint;
class GUIManager;
class INotificationService;
class PlayerController;
class PlaymodeController;
class Snowball;
class SpawnManager;
class StartScreen;

// The hub of a level scene (town 1, survival 2): one per scene, reached as Game::instance. It
// creates the player rig, owns the scene's services and both player records, holds the game
// state and the play mode, and offers the operations that the rig, the actors, the spawner and
// the interface call. It wakes before every other component of its scene. Main thread only.
class Game : public engine::Component {
public:
    // The hub of the current scene; reads null once that hub is gone.
    static engine::Ref<Game> instance;

    GameState gameState = GameState::PreMenu;
    bool isSlowmotion = false;
    // The rig's camera; its parent is the rig root that placements act on.
    engine::Ref<engine::Camera> mainCamera;

    // Scene references, set by the scene builder before the hub wakes.
    engine::Ref<PlaymodeController> _playModeController;
    // The interface's two input modules, handed to the play-mode switcher in the phone build.
    engine::Ref<engine::VRPointerInputModule> _pointerInputModule;
    engine::Ref<engine::StandaloneInputModule> _standaloneInputModule;
    engine::Ref<SpawnManager> spawnManager;
    engine::Ref<GUIManager> guiManager;
    engine::Ref<AudioManager> audioManager;
    engine::Ref<AdsService> adsService;
    engine::Ref<BillboardService> billboardService;

    PlayerData DynamicData;  // the current run; levelIndex is the level being played
    PlayerData Data;         // the saved progress
    float timeScoreRatio = 0.0f;

    const engine::Template* badSantaMenu = nullptr;
    engine::Ref<engine::GameObject> badSantaMenuInstance;
    const engine::Template* freezeFX = nullptr;
    const engine::Template* iceshatterFX = nullptr;
    // What a frozen enemy's skinned mesh wears until it shatters.
    std::shared_ptr<engine::Material> freezeMaterial;
    const engine::Template* fireworks = nullptr;
    engine::Ref<engine::GameObject> fireworksInstance;
    const engine::Template* m_snowball = nullptr;
    const engine::Template* m_blizzard = nullptr;
    const engine::Template* m_lightning = nullptr;
    const engine::Template* m_doggie = nullptr;
    engine::Ref<StartScreen> _startScreen;

    float slomoTimeLeft = 0.0f;
    bool survivalMode = false;
    int currentCheckpoint = 0;
    int survivalEnemies = 0;
    int survivalCurrentWave = 0;
    int survivalEnemiesKilled = 0;
    // Child i carries checkpoint i; its own child 0 is the checkpoint's marker.
    engine::Ref<engine::Transform> checkpoints;
    const engine::Template* survivalFireworks = nullptr;
    engine::Ref<engine::GameObject> survivalDirectionalLight;
    bool inCheckpointMode = false;
    bool deactivateFiring = false;
    bool isLookingAtPopup = false;
    // The phone build's start-up; the build decides, a scene builder or test may set it before
    // the hub wakes.
    bool _isCardBoard;

    Game();
    ~Game() override;

    PlayerController* Player() const { return _playerController.get(); }
    AnalyticsService& Analytics() const { return *_analyticsService; }
    Tolvane::ConfigurationService& Config() const { return *_configurationService; }
    Tolvane::ILeaderboardService& Leaderboards() const { return *m_leaderboardService; }
    GamePlayMode PlayMode() const { return _playMode; }
    // Stores the mode, writes it under "playmode" and raises PlayModeChanged, even when unchanged.
    void SetPlayMode(GamePlayMode mode);
    engine::Event<engine::EmptyEventArgs>& PlayModeChanged() { return m_playModeChanged; }
    bool QuitToMenuIsOpen() const { return m_quitToMenuIsOpen; }
    void SetQuitToMenuIsOpen(bool open) { m_quitToMenuIsOpen = open; }

    // The run record of the level being played; null when the level list is empty.
    WaveData* CurrentRun();

    void StartGameInMode(GamePlayMode mode);
    void PlatformService_Initialized(const void* sender, const engine::EmptyEventArgs& e);

    // The player record.
    void InitPlayerData();
    void LoadPlayerData();
    void SavePlayerData();
    // The same, the file written on the background writer (see PlayerPrefs::SaveInBackground).
    void SavePlayerDataInBackground();
    void CalculateTotalScore();
    void CalculateTotalStars();
    void InitPlayerWaveData();
    void ConsumeGifts();
    void ConsumedGift(const Tolvane::Gift& gift);
    void UpdateSurvivalHighscore(int score);

    // Level flow and game states.
    void NewGame();
    void NewMenu(bool withFade);
    engine::Routine NewMenuFade();
    void InitLevel();
    void TryAgain();
    void QuitToMenu();
    void EnableQuitToMenu(bool enable);
    void QuitToMainMenu();
    void QuitGame();
    void Restart();
    void CreateFireworks();

    // The run's counters: each adds to the run record of the level being played and changes
    // nothing else (the caller refreshes the interface's counters).
    void AddScore(int score);
    void AddShots(int shotsFired);
    void AddHits(int hits);
    // A negative amount is a hit on the player; it costs nothing outside state Game.
    void AddLives(int lives);
    void AddParcels(int parcels);
    // A kill: shows the kill's score over the enemy's head joint (a world position) and advances
    // the kill streak and its multiplier. The dying enemy calls it before it adds its score.
    void CheckKillStreak(int enemyScore, engine::Vector3 headJointPosition);
    // Ends a won level: bonuses, stars, bests, unlock, save, analytics, leaderboards and the
    // post-level screen (the closing screen after the last level). Does nothing once the run has
    // ended (finished, failed or quit); also called by name, "LevelFinished".
    void LevelFinished();
    // Ends a failed run; outOfWaves is false on every call. Nothing is saved for a town level.
    void GameOver(bool outOfWaves);
    // The music's pitch at normal speed and at the bottom of a slow-motion ramp.
    static constexpr float NormalMusicPitch = 1.1f;
    static constexpr float SlowMusicPitch = 0.55f;
    // Slow motion: a ramp of `slowDownSpeed` seconds of game time from normal speed and pitch to
    // `slowSpeed` and the slow pitch (entering) or back, and after an entry a hold of
    // `timeUntilNormalSpeed` game seconds followed by the exit as a new routine. The caller
    // starts it on the hub. A ramp waits while a pop-up is open (the pop-up owns the time scale
    // then), and slow motion ends at normal speed as soon as the run leaves state Game.
    engine::Routine SlowmotionMode(bool enter, float slowSpeed, float slowDownSpeed, float timeUntilNormalSpeed);
    // A level-ending enemy's death: slow motion, and the level's finish 2.5 s of game time later
    // unless the run has ended or a new one has started by then.
    void EndOfGame();
    // Normal speed and pitch at once; every running slow motion ends without touching the time
    // scale again. What a menu, a pop-up or a quit calls to leave slow motion.
    void SlowmotionAbort();
    // The slow-motion pickup: the ticking clock, a 1 s ramp down to 0.3, a 3 s hold, a ramp back.
    void SlowmotionEnter();
    // Slow motion held for `timeLeft` game seconds at the time scale in force, then normal speed
    // at once: what a closing tutorial pop-up that interrupted slow motion calls.
    void SlowmotionResume(float timeLeft);
    // A new ball from m_snowball at the transform's pose; null without a snowball template.
    Snowball* GetSnowball(const engine::Transform& throwingTransform);
    // The rig's fire press, for the phone rigs' input.
    void TriggerPressed();
    // The rig's input: true pointer input for menus and pop-ups, false game input.
    void InputFromPlayer(bool inputFromPlayer);
    void DropAllWeapons();
    // Weapon and power-up grants of the pickups. A new gun is activated in the rig first, so
    // its 30 rounds go to the gun just activated.
    void NewSnowgun();
    void NewDoubleSnowgun();
    void NewIcegun();
    void NewRocketgun();
    // The shield pickup's effect is its own sound: this grants nothing.
    void NewShield() {}
    void NewBlizzard();
    void NewLightning();
    void NewDoggie();
    // Ammunition for the gun held, if any; the sound plays in every case.
    void AddAmmo(int amount);
    // Removes every pickup but the reward wheel's ("Super" in the name) and every score present.
    void KillAllPickups();
    // Removes the reward wheel's pickups.
    void KillADPickups();
    // Removes the enemies at once, each with the spawn effect and without scoring (in survival
    // with its spawn-point marker); the menu Santa vanishes and the menus' standing figures go.
    void InstaKillAllEnemies();
    // Every enemy dies as if killed.
    void KillAllEnemies();
    void KillAllSnowballs();
    void CleanScene();
    // The gradual clean-up in real time: the enemies one by one, the last spawned first, 0.1 s
    // apart, then the pickups, then the balls. Restarting it stops the one running.
    void CleanSceneKindly();
    // Removes the enemies while survival spawning is paused; the caller starts the routine.
    engine::Routine InstaKillAllEnemiesKindly();
    // Places the menu Santa from badSantaMenu; also called by name, "SpawnBadSantaMenu".
    void SpawnBadSantaMenu();

    // --- survival: a run through the checkpoints ---
    // Starts a run at currentCheckpoint: spawning on, game input, state Game.
    void InitSurvival();
    // A survival enemy's death (also after the run has ended): counts toward the current
    // checkpoint's waves; the kill that clears the last wave starts WaitForCheckPoint. Kills
    // outside state Game count nothing.
    void CheckCheckpoint();
    // Spawning off and the scene cleared; 0.6 s of real time later, unless the run has ended
    // meanwhile, the next checkpoint is offered (state Menu, pointer input) or, after the last
    // one, the run is finished. The caller starts it on the hub.
    engine::Routine WaitForCheckPoint();
    // Ends a run that cleared the last checkpoint: result screen, fireworks, save, menu.
    void SurvivalFinished();
    // Ten survival fireworks around the current checkpoint, 0.8 s of real time apart.
    engine::Routine SurvivalFireWorks();
    // Hides every checkpoint object.
    void UnlockCheckpoints();
    // Hides checkpoint objects 0 to unlockedCheckPoints - 1.
    void LockCheckpoints();
    // A quit at a checkpoint beyond the furthest reached (but the last) counts it as reached.
    void CheckUnlockedCheckpoints();
    // Makes checkpoint n current and moves the rig there over `duration` seconds of real time;
    // with the vignette it eases out and resumes play there (state Game), without it the rig is
    // placed at once and the state is kept. A number that names no checkpoint is refused with a
    // warning.
    void MovePlayerToPointUI(int n, float duration, bool vignette);
    // The same move toward a pose; currentCheckpoint stays.
    void MovePlayerToPoint(engine::Vector3 targetPos, engine::Quaternion targetRotation, float duration, bool vignette);
    // The move itself; sourcePos is not used (the move starts where the rig stands).
    engine::Routine MovePlayer(engine::Vector3 sourcePos, engine::Vector3 targetPos, engine::Quaternion targetRotation,
                               float duration, bool vignette);
    // The heads-up board stands at the current checkpoint.
    void UpdateSurvivalHUDPosition();
    // The record of checkpoint n; null, with a warning, when n names no checkpoint of the scene.
    Checkpoint* CheckpointAt(int n) const;
    // The number of checkpoints in the scene.
    int CheckpointCount() const;
    // The ads service's statuses: while an ad shows the music, the truck's engine and the
    // ambience fall silent; a completed ad spins the reward wheel. Each is logged and reported.
    void AdsService_StatusChanged(const void* sender, const AdStatusChangedEventArgs& e);
    // The menu's recenter button: a 3 s countdown on the rig's message line in game time, then
    // the head tracking is recentred.
    void RecenterButton();
    engine::Routine RecenterView();
    // A 2 s countdown before a survival wave on the message line; it does not recenter.
    engine::Routine RecenterViewSurvival();
    // The settings screen's change-mode button: back to the play-mode chooser (VR switched off
    // first), with the play mode None stored.
    void ChangeMode_Click();
    engine::Routine SettingsRoutine();

    int ExecutionOrder() const override { return -1000; }
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

protected:
    // The services the hub creates at wake-up; tests replace them with recording fakes.
    virtual std::unique_ptr<Tolvane::IPlatformService> CreatePlatformService();
    virtual std::unique_ptr<Tolvane::ILeaderboardService> CreateLeaderboardService(
        Tolvane::IPlatformService& platformService);
    virtual std::unique_ptr<INotificationService> CreateNotificationService();

private:
    void InstantiateRig();
    void ChoosePlayMode();
    void InitializePlayModes();
    void ChooseStoredPhonePlayMode();
    // Starts the phone rig's routine of `mode` (none for GamePlayMode::None).
    void StartPlayModeRoutine(GamePlayMode mode);
    void StartSurvivalAtFirstCheckpoint();
    void FitRecordToScene();
    void AddLevelEndBonuses(WaveData& run);
    void SubmitLevelScores(int score);
    void ShowLevelEndScreen();
    // The survival steps of GameOver.
    void SurvivalGameOver();
    engine::Routine CleanSceneKindlyRoutine();
    void ShowAdSounds(bool show);
    // True when the slow motion of `generation` must stop: aborted, or the run left state Game
    // (then normal speed is restored here).
    bool SlowmotionEnded(int generation);
    // The spawn effect where an enemy was; in survival its spawn-point marker goes with it.
    void RemoveEnemy(engine::GameObject& enemy);
    // Where the blizzard and lightning appear: in front of the player in survival, else here.
    engine::Vector3 PowerUpPosition() const;
    static GamePlayMode StoredPlayMode();

    engine::Ref<PlayerController> _playerController;
    GamePlayMode _playMode = GamePlayMode::None;
    std::unique_ptr<AnalyticsService> _analyticsService;
    std::unique_ptr<Tolvane::ConfigurationService> _configurationService;
    // The leaderboard service refers to the platform service: declared after it, freed first.
    std::unique_ptr<Tolvane::IPlatformService> m_platformService;
    std::unique_ptr<Tolvane::ILeaderboardService> m_leaderboardService;
    std::unique_ptr<INotificationService> m_notificationService;
    engine::Event<engine::EmptyEventArgs> m_playModeChanged;
    bool m_quitToMenuIsOpen = false;
    // Raised by SlowmotionAbort: a slow-motion routine of an older generation stops.
    int m_slowmotionGeneration = 0;
    engine::RoutineHandle m_cleanSceneKindly{};
};
