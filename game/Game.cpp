/*
 * Brings a level scene up and takes it down. Awake builds the rig, settles the play mode and
 * creates the platform, leaderboard and notification services; Start then loads the player record
 * and, if a mode is known, begins a run and opens the menu. With mode None no run begins there,
 * and StartGameInMode does the remaining steps once a mode is chosen. OnDestroy undoes what would
 * reach past the scene: the time scale, the event subscriptions and unfinished saves.
 */
#include "game/Game.h"

#include "engine/core/Objects.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/sdk/analytics/EngineAnalytics.h"
#include "engine/sdk/analytics/EventAnalytics.h"
#include "engine/sdk/backend/GameBackend.h"
#include "engine/sdk/notifications/LocalNotifications.h"
#include "engine/sdk/remoteconfig/RemoteConfig.h"
#include "engine/ui/StandaloneInputModule.h"
#include "engine/ui/VRPointerInputModule.h"
#include "engine/xr/XRSettings.h"
#include "game/SpawnManager.h"
#include "player/MagicWindow.h"
#include "player/PlayerController.h"
#include "player/PlaymodeController.h"
#include "player/TouchCamera.h"
#include "services/AdsService.h"
#include "services/AnalyticsService.h"
#include "services/AndroidNotificationService.h"
#include "services/BillboardService.h"
#include "services/ConfigurationService.h"
#include "services/EngineAnalyticsProvider.h"
#include "services/FirebaseAnalyticsProvider.h"
#include "services/PlayfabLeaderboardService.h"
#include "services/PlayfabPlatformService.h"
#include "ui/GUIManager.h"
#include "ui/StartScreen.h"

engine::Ref<Game> Game::instance;

Game::Game()
    : _isCardBoard(engine::Application::isPhoneBuild()),
      _analyticsService(std::make_unique<AnalyticsService>()),
      _configurationService(std::make_unique<Tolvane::ConfigurationService>(
          &engine::World::Current().GetSystem<engine::sdk::RemoteConfig>())) {
    Expose("LevelFinished", [this] { LevelFinished(); });
    Expose("SpawnBadSantaMenu", [this] { SpawnBadSantaMenu(); });
}

// Defined here, where the service types are complete: the header only declares them, and
// unique_ptr needs the full type to delete its object.
Game::~Game() = default;

void Game::SetPlayMode(GamePlayMode mode) {
    _playMode = mode;
    engine::PlayerPrefs::SetInt("playmode", static_cast<int>(mode));
    // Raised last, so a subscriber that asks PlayMode() already reads the new mode.
    m_playModeChanged.Raise(this, engine::EmptyEventArgs{});
}

// The pointer leads into DynamicData.waveData, so fetch it again after that list has changed. With
// 3 records, an index of 3 or -1 gives null.
WaveData* Game::CurrentRun() {
    const int index = DynamicData.levelIndex;
    if (index < 0 || index >= static_cast<int>(DynamicData.waveData.size())) return nullptr;
    return &DynamicData.waveData[index];
}

std::unique_ptr<Tolvane::IPlatformService> Game::CreatePlatformService() {
    return std::make_unique<PlayfabPlatformService>(engine::World::Current().GetSystem<engine::sdk::GameBackend>());
}

std::unique_ptr<Tolvane::ILeaderboardService> Game::CreateLeaderboardService(
    Tolvane::IPlatformService& platformService) {
    return std::make_unique<Tolvane::PlayfabLeaderboardService>(
        platformService, engine::World::Current().GetSystem<engine::sdk::GameBackend>());
}

std::unique_ptr<INotificationService> Game::CreateNotificationService() {
    return std::make_unique<AndroidNotificationService>(
        engine::World::Current().GetSystem<engine::sdk::LocalNotifications>());
}

// The rig comes first because ChoosePlayMode looks for components on its camera, and the platform
// service comes before the leaderboard service that is built on it.
void Game::Awake() {
    InstantiateRig();
    ChoosePlayMode();
    m_platformService = CreatePlatformService();
    m_leaderboardService = CreateLeaderboardService(*m_platformService);
    engine::World& world = engine::World::Current();
    _analyticsService->AddProvider(std::make_shared<EngineAnalyticsProvider>(world.GetSystem<engine::sdk::EngineAnalytics>()));
    _analyticsService->AddProvider(std::make_shared<FirebaseAnalyticsProvider>(world.GetSystem<engine::sdk::EventAnalytics>()));
    // The reference reads null once the previous scene's hub is gone, which lets the next hub
    // claim it; a second hub beside a living one has its own object destroyed.
    if (!instance) {
        instance = this;
    } else if (instance.get() != this) {
        engine::Destroy(&gameObject());
    }
    // Subscribed before the service starts, so that an initialisation that completes at once is
    // still heard.
    m_platformService->Initialized().Subscribe(this, &Game::PlatformService_Initialized);
    m_platformService->Start();
    m_notificationService = CreateNotificationService();
}

// A missing rig is logged and start-up goes on: the player controller or the camera then stays
// null, and the start-up steps below test for that.
void Game::InstantiateRig() {
    const char* path = survivalMode ? "VRPlatforms/GoogleDaydreamSurvival" : "VRPlatforms/GoogleDaydream";
    const engine::Template* rig = engine::Resources::Load(path);
    if (!rig) {
        engine::Log::Error(std::string("Game: no player rig template at ") + path);
        return;
    }
    _playerController = engine::Instantiate<PlayerController>(*rig);
    if (!_playerController) {
        engine::Log::Error(std::string("Game: the rig at ") + path + " carries no PlayerController");
        return;
    }
    mainCamera = _playerController->PlayerCamera();
    engine::Log::Info("!! MAINCAMERA " + (mainCamera ? mainCamera->gameObject().name() : std::string("(none)")));
    _playerController->BlackScreen();
}

// Outside the phone build the mode is Vr whatever was stored. The phone build begins in PreMenu
// and reaches Menu here only when a stored mode is found.
void Game::ChoosePlayMode() {
    if (!_isCardBoard) {
        _playMode = GamePlayMode::Vr;
        gameState = GameState::Menu;
        return;
    }
    // The switcher gets its input modules and camera components before ChooseStoredPhonePlayMode
    // can start one of its routines.
    if (_playModeController) InitializePlayModes();
    gameState = GameState::PreMenu;
    // Assigned directly, not through SetPlayMode: the value is neither written back nor announced
    // by PlayModeChanged.
    _playMode = StoredPlayMode();
    ChooseStoredPhonePlayMode();
}

void Game::InitializePlayModes() {
    engine::GameObject* cameraObject = mainCamera ? &mainCamera->gameObject() : nullptr;
    _playModeController->Initialize(_pointerInputModule.get(), _standaloneInputModule.get(),
                                    cameraObject ? cameraObject->GetComponent<MagicWindow>() : nullptr,
                                    cameraObject ? cameraObject->GetComponent<TouchCamera>() : nullptr, mainCamera.get());
}

// The range is checked on the number, before the cast, so that a stored value outside None to Vr
// cannot become a mode that no switch handles. A missing entry reads as 0.
GamePlayMode Game::StoredPlayMode() {
    const int stored = engine::PlayerPrefs::GetInt("playmode", 0);
    if (stored < static_cast<int>(GamePlayMode::None) || stored > static_cast<int>(GamePlayMode::Vr)) {
        engine::Log::Warning("Game: stored play mode " + std::to_string(stored) + " is unknown; showing the start screen");
        return GamePlayMode::None;
    }
    return static_cast<GamePlayMode>(stored);
}

// Without a stored mode the rig's camera is switched off behind the start screen, and the state
// stays PreMenu; StartGameInMode switches the camera on again.
void Game::ChooseStoredPhonePlayMode() {
    if (_playMode == GamePlayMode::None) {
        if (_playModeController) _playModeController->SetTouchInputEnabled(true);
        if (mainCamera) mainCamera->SetEnabled(false);
        if (_startScreen) _startScreen->gameObject().SetActive(true);
        return;
    }
    StartPlayModeRoutine(_playMode);
    gameState = GameState::Menu;
}

// The routines are the switcher's but run on the hub. Without a switcher nothing starts and the
// caller carries on.
void Game::StartPlayModeRoutine(GamePlayMode mode) {
    PlaymodeController* modes = _playModeController.get();
    if (!modes) return;
    switch (mode) {
        case GamePlayMode::Mobile: StartCoroutine(modes->MobileRoutine()); break;
        case GamePlayMode::MagicWindow: StartCoroutine(modes->MagicWindowRoutine()); break;
        case GamePlayMode::Vr: StartCoroutine(modes->CardboardRoutine()); break;
        case GamePlayMode::None: break;
    }
}

void Game::Start() {
    Tolvane::EventData data{{"identifier", std::string(engine::Application::identifier())},
                            {"version", std::string(engine::Application::version())}};
    if (const std::string& device = engine::XRSettings::loadedDeviceName(); !device.empty()) {
        data.emplace_back("vr_device", device);
    }
    _analyticsService->GameStart(&data);

    InitPlayerData();
    LoadPlayerData();
    FitRecordToScene();
    CalculateTotalScore();

    if (_playMode != GamePlayMode::None) {
        if (adsService) {
            if (_playMode != GamePlayMode::Vr) adsService->SetProvider(AdsProviderType::EngineAds);
            // Comes after the choice by mode so that it wins: a Mobile player is given EngineAds
            // first, then None if the configuration turns ads off. In Vr the provider already set
            // stays unless ads are off.
            if (!_configurationService->AdsEnabled()) adsService->SetProvider(AdsProviderType::None);
            adsService->Initialize();
            adsService->StatusChanged().Subscribe(this, &Game::AdsService_StatusChanged);
        }
        NewGame();
        // The rig is placed at the checkpoint after the run is set up and before the menu opens.
        if (survivalMode) StartSurvivalAtFirstCheckpoint();
        NewMenu(true);
    } else if (adsService) {
        // Only the provider is set while the start screen waits; StartGameInMode initialises the
        // service and subscribes to it.
        adsService->SetProvider(AdsProviderType::EngineAds);
    }

    if (billboardService) billboardService->Initialize(_configurationService->BillboardsEnabled());
    ConsumeGifts();
}

void Game::StartSurvivalAtFirstCheckpoint() {
    currentCheckpoint = 0;
    if (guiManager) {
        guiManager->UpdateSurvivalUIPosition(0);
        guiManager->SwitchSurvivalState(0);
    }
    engine::Transform* first = checkpoints ? checkpoints->GetChild(0) : nullptr;
    engine::Transform* rigRoot = mainCamera ? mainCamera->transform().parent() : nullptr;
    // The camera's parent is moved, not the camera, so the camera keeps its own pose relative to
    // the rig.
    if (first && rigRoot) rigRoot->SetPositionAndRotation(first->position(), first->rotation());
    if (guiManager) guiManager->UpdateSurvivalScore();
    UnlockCheckpoints();
    if (guiManager) guiManager->SwitchSurvivalState(0);
}

void Game::StartGameInMode(GamePlayMode mode) {
    if (mainCamera) mainCamera->SetEnabled(true);
    StartPlayModeRoutine(mode);
    // Starts from the provider in force, which mode None therefore keeps.
    AdsProviderType provider = adsService ? adsService->Provider() : AdsProviderType::None;
    switch (mode) {
        case GamePlayMode::Mobile:
        case GamePlayMode::MagicWindow: provider = AdsProviderType::EngineAds; break;
        case GamePlayMode::Vr: provider = AdsProviderType::OmniVirt; break;
        case GamePlayMode::None: break;
    }
    if (adsService) {
        adsService->SetProvider(provider);
        // Unsubscribing first leaves one subscription when Start or an earlier choice of mode has
        // already made one; with two, a single completed ad would be handled twice.
        adsService->StatusChanged().Unsubscribe(this, &Game::AdsService_StatusChanged);
        adsService->StatusChanged().Subscribe(this, &Game::AdsService_StatusChanged);
        adsService->Initialize();
    }
    // The mode is stored and announced before the run and its menu are set up, so both find the
    // new mode in place.
    SetPlayMode(mode);
    NewGame();
    NewMenu(false);
    if (guiManager) guiManager->SwitchState(0);
}

// The service may report itself initialised without a current user; the player id is then left as
// it is, and the interface still goes to state 0.
void Game::PlatformService_Initialized(const void*, const engine::EmptyEventArgs&) {
    if (!guiManager) return;
    if (const Tolvane::IUser* user = m_platformService->CurrentUser()) guiManager->SetPlayerId(user->PlayerId());
    guiManager->SwitchState(0);
}

// Acts on resume only, since the handedness setting may have changed while the application was
// paused.
void Game::OnApplicationPause(bool paused) {
    if (!paused && _playerController) _playerController->UpdateHandedness();
}

void Game::OnDestroy() {
    // The time scale outlives the scene: the next one must not start slowed.
    if (isSlowmotion) SlowmotionAbort();
    // The hub does not own the ads service, which may outlive it, so it takes itself off the
    // event's subscribers.
    if (adsService) adsService->StatusChanged().Unsubscribe(this, &Game::AdsService_StatusChanged);
    if (m_platformService) m_platformService->Initialized().Unsubscribe(this, &Game::PlatformService_Initialized);
    // Sent whenever a hub is destroyed, whatever state its run is in.
    _analyticsService->LevelQuit(DynamicData.levelIndex, std::nullopt, nullptr);
    // The scene's saves are on disk once it is gone.
    engine::PlayerPrefs::FinishBackgroundSave();
}
