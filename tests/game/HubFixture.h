/*
 * Builds a small but complete level scene around the real hub and replaces its surroundings with
 * recording or scripted doubles. HubTest registers the rig builder and clears the preferences;
 * Load then builds the scene, finds the hub through Game::instance and attaches a new analytics
 * recorder, and Frames steps the world. TestGame gives the hub its service doubles and keeps plain
 * pointers to two of them, so a test can finish a sign-in or answer a score while the hub owns the
 * objects. Rig, Config and `game` are usable only after Load.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

#include "actors/AudioManager.h"
#include "actors/Enemy.h"
#include "content/LevelInterface.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "game/Game.h"
#include "game/SpawnManager.h"
#include "player/PlayerController.h"
#include "player/PlaymodeController.h"
#include "services/AdsService.h"
#include "services/AnalyticsService.h"
#include "services/BillboardService.h"
#include "services/ConfigurationService.h"
#include "services/EditorAnalyticsProvider.h"
#include "services/IPlatformService.h"
#include "services/NullLeaderboardService.h"
#include "services/NullNotificationService.h"
#include "ui/GUIManager.h"
#include "ui/StartScreen.h"

namespace hubtest {

// A rig that counts what the hub asks of it.
class RecordingRig : public PlayerController {
public:
    // Filled in by BuildRig; the hub reads it through PlayerCamera.
    engine::Ref<engine::Camera> camera;
    int blackScreens = 0;
    int disabledFades = 0;
    int resetAmmos = 0;
    // Empty until the hub first sets it, which lets a test tell "not asked" from "turned off".
    // Only the last value is kept, not a count.
    std::optional<bool> pointerInput;

    engine::Camera* PlayerCamera() const override { return camera.get(); }
    void BlackScreen() override { ++blackScreens; }
    void DisableFade() override { ++disabledFades; }
    void ResetAmmo() override { ++resetAmmos; }
    void InputFromPlayer(bool inputFromPlayer) override { pointerInput = inputFromPlayer; }
};

// A fixed user; the sign-in test expects exactly this PlayerId on screen.
struct TestUser : Tolvane::IUser {
    std::uint64_t ID() const override { return 42; }
    std::string Name() const override { return "Frosty Badger 7"; }
    std::string PlayerId() const override { return "B0A7C9"; }
};

// Sign-in that finishes when the test says so.
class ScriptedPlatformService : public Tolvane::IPlatformService {
public:
    engine::Event<engine::EmptyEventArgs>& Initialized() override { return m_initialized; }
    // Only counts the call. Nothing is raised until the test calls Finish, so a test can look at
    // the hub while sign-in is pending.
    void Start() override { ++starts; }
    const Tolvane::IUser* CurrentUser() const override { return user.get(); }
    // The user is put in place before the event is raised, so that handlers asking CurrentUser
    // already find it. Without a user, CurrentUser stays null on a new service.
    void Finish(bool withUser) {
        if (withUser) user = std::make_unique<TestUser>();
        m_initialized.Raise(this, engine::EmptyEventArgs{});
    }
    int starts = 0;
    std::unique_ptr<Tolvane::IUser> user;

private:
    engine::Event<engine::EmptyEventArgs> m_initialized;
};

// Records every score submission and answers it as told: at once with success or with an error,
// or later, when the test calls AnswerLater.
class RecordingLeaderboardService : public Tolvane::NullLeaderboardService {
public:
    // How SubmitScore replies. It can be changed between submissions, since it is read at each
    // call.
    enum class Answer { Success, Error, Later };
    struct Submission {
        std::string leaderboardId;
        std::int64_t score = 0;
    };
    std::vector<Submission> submissions;
    Answer answer = Answer::Success;

    void SubmitScore(const std::string& leaderboardId, std::int64_t score, std::function<void()> success,
                     std::function<void(const std::string&)> error) override {
        // Recorded before any callback runs, so code called from `success` or `error` already sees
        // this submission.
        submissions.push_back({leaderboardId, score});
        switch (answer) {
            case Answer::Success: success(); break;
            case Answer::Error: error("Must be logged in to call this method"); break;
            // Only `success` is kept, so a delayed answer cannot turn into an error.
            case Answer::Later: m_later.push_back(std::move(success)); break;
        }
    }
    // Calls the kept callbacks in the order of their submissions, then forgets them, so a second
    // call does not answer them again.
    void AnswerLater() {
        for (const auto& success : m_later) success();
        m_later.clear();
    }

    // Reads: each is recorded; one whose start has rows in `rows` is answered with them at once,
    // one whose start is in `silent` never, any other at once with no rows.
    struct Read {
        std::string leaderboardId;
        int limit = 0;
        Tolvane::LeaderboardStartAt start = Tolvane::LeaderboardStartAt::Top;
    };
    std::vector<Read> reads;
    std::map<Tolvane::LeaderboardStartAt, Tolvane::LeaderboardEntries> rows;
    std::set<Tolvane::LeaderboardStartAt> silent;

    // The filter argument is not recorded, so a test cannot check it through `reads`.
    void GetEntries(const std::string& leaderboardId, int limit, Tolvane::LeaderboardFilterType,
                    Tolvane::LeaderboardStartAt start,
                    std::function<void(const Tolvane::LeaderboardEntries&)> success) override {
        reads.push_back({leaderboardId, limit, start});
        // Checked before `rows`: a start listed in both gets no answer, though the read is still
        // recorded.
        if (silent.contains(start)) return;
        const auto found = rows.find(start);
        // The entries are passed as a temporary that lives only for this call; a callback that
        // needs them later has to copy them.
        success(found == rows.end() ? Tolvane::LeaderboardEntries{} : found->second);
    }

private:
    std::vector<std::function<void()>> m_later;
};

// The real hub with its service factories overridden. The two pointers do not own anything: they
// are set when the hub asks for a service and hold good only as long as the hub keeps it.
class TestGame : public Game {
public:
    ScriptedPlatformService* platform = nullptr;
    RecordingLeaderboardService* leaderboards = nullptr;

protected:
    std::unique_ptr<Tolvane::IPlatformService> CreatePlatformService() override {
        auto service = std::make_unique<ScriptedPlatformService>();
        // Taken before ownership moves to the hub with the return; afterwards the local unique_ptr
        // is empty.
        platform = service.get();
        return service;
    }
    std::unique_ptr<Tolvane::ILeaderboardService> CreateLeaderboardService(Tolvane::IPlatformService&) override {
        auto service = std::make_unique<RecordingLeaderboardService>();
        leaderboards = service.get();
        return service;
    }
    std::unique_ptr<INotificationService> CreateNotificationService() override {
        return std::make_unique<NullNotificationService>();
    }
};

// Records every report as "<Operation>" or "<Operation>:<name>", with its data keys.
class RecordingProvider : public EditorAnalyticsProvider {
public:
    struct Report {
        std::string what;
        // Stays -1 for reports that belong to no level, such as GameStart and Custom.
        int levelIndex = -1;
        Tolvane::EventData data;
    };
    std::vector<Report> reports;

    AnalyticsResult GameStart(const EventData* d) override { return Note("GameStart", -1, d); }
    AnalyticsResult LevelStart(int i, const LevelName&, const EventData* d) override { return Note("LevelStart", i, d); }
    AnalyticsResult LevelQuit(int i, const LevelName&, const EventData* d) override { return Note("LevelQuit", i, d); }
    AnalyticsResult LevelComplete(int i, const LevelName&, const EventData* d) override {
        return Note("LevelComplete", i, d);
    }
    AnalyticsResult LevelFail(int i, const LevelName&, const EventData* d) override { return Note("LevelFail", i, d); }
    AnalyticsResult GameOver(int i, const LevelName&, const EventData* d) override { return Note("GameOver", i, d); }
    // The name is joined to the operation, so level_tryagain is recorded as
    // "Custom:level_tryagain".
    AnalyticsResult Custom(const std::string& name, const EventData* d) override { return Note("Custom:" + name, -1, d); }

    // Reduces the reports to their names, in the order sent, for comparison with a plain list;
    // level index and data are left out.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& report : reports) names.push_back(report.what);
        return names;
    }

private:
    // Copies the data, because the pointer belongs to the caller; a null pointer becomes an empty
    // list, so tests cannot tell the two apart.
    AnalyticsResult Note(std::string what, int index, const EventData* data) {
        reports.push_back({std::move(what), index, data ? *data : EventData{}});
        return AnalyticsResult::Ok;
    }
};

// How a test's level scene is set up.
struct SceneSetup {
    bool cardboard = false;
    bool survival = false;
    // Sets both the number of waves in the spawner and the number of levels the interface is built
    // for, which keeps the two in step.
    int levels = 3;
    // With 0 no parent object is made and the hub's `checkpoints` is left unset.
    int checkpoints = 0;
    AdsProviderType sceneAdsProvider = AdsProviderType::OmniVirt;
};

// One world with a level scene (number 1) built as the content builders build it, a recording
// rig and a scripted sign-in; preferences live in a folder of this test process.
class HubTest : public ::testing::Test {
protected:
    // Runs before each test, as gtest makes a new fixture object every time. The process id in the
    // folder name keeps test processes that run side by side apart.
    HubTest() {
        const auto folder = std::filesystem::temp_directory_path() /
                            ("snowfight-hub-tests-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        engine::Application::SetPersistentDataPath(folder.string());
        // Comes after the path is set, so that the preferences are read from the emptied folder
        // and not kept from the test before.
        engine::PlayerPrefs::Reload();
        engine::PlayerPrefs::DeleteAll();
        engine::Application::ClearQuitRequest();
        // Both rig names get the same builder, so normal and survival scenes end up with a
        // RecordingRig.
        engine::Resources::Register("VRPlatforms/GoogleDaydream", BuildRig);
        engine::Resources::Register("VRPlatforms/GoogleDaydreamSurvival", BuildRig);
    }

    // Builds the scene; the hub wakes before this returns and starts on the first frame.
    void Load(SceneSetup setup = {}) {
        // `setup` is captured by value because the scene can be built again after Load has
        // returned, as when a test calls LoadSceneNow itself.
        world.RegisterScene(1, "Level", [setup] { BuildScene(setup); });
        world.LoadSceneNow(1);
        game = static_cast<TestGame*>(Game::instance.get());
        // On failure this leaves Load only; the calling test goes on.
        ASSERT_NE(game, nullptr);
        // A new recorder for each Load, so reports of an earlier hub do not mix in. It is attached
        // before the first frame and therefore catches GameStart.
        analytics = std::make_shared<RecordingProvider>();
        game->Analytics().AddProvider(analytics);
    }

    void Frames(int count) {
        // At 0.02 s a step, 50 frames are one second of unscaled time.
        for (int i = 0; i < count; ++i) world.Step(0.02f);
    }

    // Asks the hub each time, since every Load brings a new rig. The cast holds because the
    // registered builder adds a RecordingRig.
    RecordingRig& Rig() const { return *static_cast<RecordingRig*>(game->Player()); }
    Tolvane::ConfigurationService& Config() const { return game->Config(); }

    static void BuildRig(engine::GameObject& root) {
        auto* rig = root.AddComponent<RecordingRig>();
        // The camera sits on a child, so that moving the rig's root carries it along; the survival
        // start test finds the root as the camera's parent.
        engine::GameObject* head = engine::GameObject::Create("PlayerCamera", &root.transform());
        rig->camera = head->AddComponent<engine::Camera>();
    }

    static void BuildScene(const SceneSetup& setup) {
        auto* game = engine::GameObject::Create("Game")->AddComponent<TestGame>();
        game->_isCardBoard = setup.cardboard;
        game->survivalMode = setup.survival;
        auto* spawner = engine::GameObject::Create("SpawnManager")->AddComponent<SpawnManager>();
        spawner->spawnParentEnemies = &engine::GameObject::Create("Enemies")->transform();
        spawner->spawnParentSnowballs = &engine::GameObject::Create("Snowballs")->transform();
        for (int level = 0; level < setup.levels; ++level) {
            // Names count from 0: the default of three levels gives "Level 0" to "Level 2".
            spawner->waves.emplace_back().name = "Level " + std::to_string(level);
        }
        game->spawnManager = spawner;
        game->guiManager = &LevelInterface::Build(setup.survival, setup.levels);
        game->audioManager = engine::GameObject::Create("AudioManager")->AddComponent<AudioManager>();
        auto* ads = engine::GameObject::Create("AdsService")->AddComponent<AdsService>();
        ads->SetProvider(setup.sceneAdsProvider);
        game->adsService = ads;
        game->billboardService = engine::GameObject::Create("Billboards")->AddComponent<BillboardService>();
        game->_playModeController = engine::GameObject::Create("Modes")->AddComponent<PlaymodeController>();
        engine::GameObject* start = engine::GameObject::Create("StartScreen");
        game->_startScreen = start->AddComponent<StartScreen>();
        // Starts hidden, so a test that finds it active knows it was opened after the scene was
        // built.
        start->SetActive(false);
        if (setup.checkpoints > 0) {
            engine::GameObject* parent = engine::GameObject::Create("Checkpoints");
            for (int i = 0; i < setup.checkpoints; ++i) {
                engine::GameObject* checkpoint = engine::GameObject::Create("Checkpoint", &parent->transform());
                // Places them 5 apart along z, the first at 5: three checkpoints stand at 5, 10
                // and 15. No two share a position, so a test can tell which one was used.
                checkpoint->transform().SetLocalPosition(engine::Vector3(0.0f, 0.0f, 5.0f * (i + 1)));
                // The checkpoint's only child when built, which tests reach as GetChild(0).
                engine::GameObject::Create("Marker", &checkpoint->transform());
            }
            game->checkpoints = &parent->transform();
        }
    }

    // Declared first, so it is created before the constructor body runs and destroyed after
    // `analytics` has been let go.
    engine::World world;
    // Not owned. Load sets it again; it dangles once the scene is replaced by other means.
    TestGame* game = nullptr;
    std::shared_ptr<RecordingProvider> analytics;
};

// Collects the log's lines of one type while it lives.
class LogLines {
public:
    // The handler captures `this`, which is also the key it is removed by, so the object must stay
    // where it is while subscribed.
    explicit LogLines(engine::LogType type) {
        engine::Log::MessageReceived().Subscribe(this, [this, type](const void*, const engine::LogMessage& message) {
            if (message.type == type) lines.push_back(message.text);
        });
    }
    // Without this the log would go on calling a handler whose object is gone.
    ~LogLines() { engine::Log::MessageReceived().Unsubscribe(this); }
    // A copy would not be subscribed itself, and its destructor would unsubscribe under its own
    // address.
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;
    std::vector<std::string> lines;
};

// Declared at the start of a test, it gathers the error lines logged from then until the end of
// its scope.
class ErrorLog : public LogLines {
public:
    ErrorLog() : LogLines(engine::LogType::Error) {}
};

}  // namespace hubtest
