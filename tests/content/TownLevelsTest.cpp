/*
 * Plays a packaged town level through and checks that faulty level files stop the scene from
 * loading with a message that points at the fault. The fixture registers the content but leaves
 * loading to the tests, because most of them must first swap one level file. They do so in a copy
 * of the assets folder, point the application at the copy, and the destructor points it back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "actors/Enemy.h"
#include "content/Content.h"
#include "content/ContentError.h"
#include "content/LevelList.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "game/Game.h"
#include "game/SpawnManager.h"
#include "tests/support/TestNames.h"

namespace {

namespace fs = std::filesystem;

// The real town scene with its packaged levels; the data folder belongs to this test process.
class TownLevelsTest : public ::testing::Test {
protected:
    // The packaged folder is remembered before any test can redirect it; both the copying and the
    // restoring rely on this value.
    TownLevelsTest() : assets(engine::Application::streamingAssetsPath()) {
        const fs::path data = fs::temp_directory_path() / ("snowfight-town-tests-" + std::to_string(::getpid()));
        fs::remove_all(data);
        engine::Application::SetPersistentDataPath(data.string());
        engine::PlayerPrefs::Reload();
        Content::Register(world);
    }
    // The assets path belongs to the whole process, so without this the next test would load the
    // broken copy.
    ~TownLevelsTest() override { engine::Application::SetStreamingAssetsPath(assets); }

    // A copy of the packaged levels in which level `index` reads `text`.
    void BreakLevel(int index, const std::string& text) {
        const fs::path copy = fs::temp_directory_path() / ("snowfight-broken-levels-" + std::to_string(::getpid()));
        // Starting from an empty folder lets a test call this repeatedly: the copy never holds the
        // fault of the previous call, and copying never meets an existing file.
        fs::remove_all(copy);
        fs::create_directories(copy / "levels");
        // Reads from the remembered folder, not from the current assets path, which after a first
        // call is the copy that was just deleted.
        for (const auto& file : fs::directory_iterator(fs::path(assets) / "levels")) {
            fs::copy_file(file.path(), copy / "levels" / file.path().filename());
        }
        // Two digits with a leading zero, so index 5 becomes level_05.json.
        char name[32];
        std::snprintf(name, sizeof name, "level_%02d.json", index);
        // The temporary stream replaces the file's contents and is closed at the end of the
        // statement, so the text is on disk before a scene is loaded.
        std::ofstream(copy / "levels" / name) << text;
        engine::Application::SetStreamingAssetsPath(copy.string());
    }

    std::string assets;
    engine::World world;
};

// Plays the busiest level to its end, killing every enemy whenever the schedule waits for their
// deaths: each entry comes out once, and the enemies counted at the start are the enemies released.
TEST_F(TownLevelsTest, ALevelReleasesItsWholeSchedule) {
    world.LoadSceneNow(1);
    world.Step(1.0f / 60.0f);
    Game& game = *Game::instance;
    SpawnManager& spawner = *game.spawnManager;
    // The index has to be set before the level is initialised, which then uses entry 22, the
    // twenty-third level.
    game.DynamicData.levelIndex = 22;
    game.InitLevel();
    // Nobody shields the head here: the enemies' balls must not end the level first.
    game.CurrentRun()->lives = 1000;
    // The headless screen clear is the costliest part of a frame and plays no part here.
    game.mainCamera->SetClearFlags(engine::CameraClearFlags::Nothing);
    // A reference and not a copy, because the spawner moves the wave's index forward while the
    // loop below reads it.
    const SpawnManager::Wave& wave = spawner.waves[22];
    const int enemies = game.CurrentRun()->enemiesLeft;
    int released = 0;
    // Gives up after 2400 steps of 0.05 seconds, which is 120 seconds of game time, so a stuck
    // schedule fails the checks below instead of hanging.
    for (int frame = 0; frame < 20 * 120 && wave.nextSpawnerIndex < static_cast<int>(wave.spawnPoints.size()); ++frame) {
        // The schedule pauses here until the enemies are dead. As nobody plays, the test kills
        // them, or the index would never move on.
        if (game.CurrentRun()->waitForDeath) {
            for (Enemy* enemy : spawner.spawnParentEnemies->gameObject().GetComponentsInChildren<Enemy>()) enemy->Die();
        }
        const int before = wave.nextSpawnerIndex;
        world.Step(0.05f);
        // Adds how far the index moved in this step, so several entries released in one step are
        // all counted. An index that jumped back would lower the sum.
        released += wave.nextSpawnerIndex - before;
    }
    EXPECT_EQ(released, static_cast<int>(wave.spawnPoints.size()));
    const int alive = spawner.spawnParentEnemies->childCount();
    EXPECT_EQ(game.CurrentRun()->enemiesLeft, alive) << "the dead were counted off";
    // Fewer alive than were counted at the start means that some died on the way, so the check
    // above did not pass with an untouched counter.
    EXPECT_GT(enemies, alive);
    // Killing the rest must bring the counter to exactly zero, neither stopping short nor going
    // below.
    for (Enemy* enemy : spawner.spawnParentEnemies->gameObject().GetComponentsInChildren<Enemy>()) enemy->Die();
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(game.CurrentRun()->enemiesLeft, 0);
}

TEST_F(TownLevelsTest, EveryLevelHasAnEnemyAndBossesComeEighthSixteenthAndLast) {
    world.LoadSceneNow(1);
    const auto& waves = Game::instance->spawnManager->waves;
    ASSERT_EQ(waves.size(), 24u);
    for (int level = 0; level < 24; ++level) {
        // Levels count from zero here, so the eighth, sixteenth and last are 7, 15 and 23.
        // Comparing both ways also catches a boss flag on any other level.
        EXPECT_EQ(waves[level].isBossLevel, level == 7 || level == 15 || level == 23) << level;
        EXPECT_FALSE(waves[level].spawnPoints.empty()) << level;
    }
}

// One faulty schedule entry and the part of the error message it must produce.
struct Broken {
    const char* name;
    const char* entry;
    const char* message;
    // Set when the fault is the level as a whole, so that the entry placed before it must not be
    // an enemy either.
    bool noEnemy = false;
};

// Takes the world and the level copying from the town fixture and adds the parameter, so the cases
// need no setup of their own.
class BrokenLevelTest : public TownLevelsTest, public ::testing::WithParamInterface<Broken> {};

TEST_P(BrokenLevelTest, FailsTheSceneLoadNamingFileAndEntry) {
    const Broken& b = GetParam();
    // A root with an enemy component and no child nodes, for the case of an enemy without a head.
    // It has to be registered before the scene load that looks it up.
    engine::Resources::Register("Test/Faceless", [](engine::GameObject& root) { root.AddComponent<Enemy>(); });
    // A valid entry goes first, so the faulty one is entry 1 when counted from zero and the
    // message must name that index. It is normally an enemy, so that the rule against levels
    // without enemies does not hide the fault under test.
    const std::string first = b.noEnemy ? R"({"pos": "Area Fountain", "spawnObject": "Props/Snowman"},)"
                                        : R"({"pos": "Area Fountain", "spawnObject": "Enemies/Thrower"},)";
    BreakLevel(5, std::string(R"({"name": "Broken", "spawnPoints": [)") + first + b.entry + "]}");
    try {
        world.LoadSceneNow(1);
        // This records a failure and returns; it throws nothing, so the handler below sees only
        // errors from the load.
        FAIL() << "the scene loaded";
    } catch (const ContentError& error) {
        const std::string what = error.what();
        EXPECT_NE(what.find("level_05.json"), std::string::npos) << what;
        EXPECT_NE(what.find(b.message), std::string::npos) << what;
    }
}

// The cases cover a position that does not exist, one that names a node which is no area, an
// unknown template, an enemy without a head and a level of props only.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenLevelTest,
    ::testing::Values(
        Broken{"UnknownArea", R"({"pos": "Area Nowhere", "spawnObject": "Enemies/Thrower"})",
               "entry 1: pos \"Area Nowhere\""},
        Broken{"NodeWithoutArea", R"({"pos": "Chapel", "spawnObject": "Enemies/Thrower"})", "entry 1: pos \"Chapel\""},
        Broken{"UnknownTemplate", R"({"pos": "Area Market", "spawnObject": "Enemies/Yeti"})",
               "entry 1: spawnObject \"Enemies/Yeti\""},
        Broken{"EnemyWithoutHead", R"({"pos": "Area Market", "spawnObject": "Test/Faceless"})",
               "entry 1: enemy template \"Test/Faceless\" has no \"head\" node"},
        Broken{"NoEnemy", R"({"pos": "Area Market", "spawnObject": "Props/Snowman"})", "the level has no enemy", true}),
    test_support::CaseName());

// A level of `members` (level values) whose one schedule entry adds `entry` members.
std::string LevelText(const std::string& members, const std::string& entry = "") {
    // The pieces are pasted in as they are, so members must end with a comma and the entry must
    // begin with one. Passing "lives": 0 and its comma puts it between the name and the schedule.
    return R"({"name": "Ranged", )" + members + R"("spawnPoints": [{"pos": "Area Fountain", "spawnObject": "Enemies/Thrower")" +
           entry + "}]}";
}

TEST_F(TownLevelsTest, ANumberOutsideItsRangeFailsTheLoadNamingFileEntryAndField) {
    // Most texts step just past a bound, such as 0 and 100 for lives that run from 1 to 99. The
    // last has no number out of range: it repeats a key, which must be reported rather than
    // letting one value win.
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {LevelText(R"("lives": 0, )"), "level_05.json: lives 0 is outside 1 to 99"},
        {LevelText(R"("lives": 100, )"), "lives 100 is outside 1 to 99"},
        {LevelText(R"("numShield": -1, )"), "numShield -1 is outside 0 to 1000"},
        {LevelText(R"("numParcels": 1001, )"), "numParcels 1001 is outside 0 to 1000"},
        {LevelText(R"("goal3Stars": 10000001, )"), "goal3Stars 10000001 is outside 0 to 10000000"},
        {LevelText(R"("pickupSpawnInterval": -0.5, )"), "pickupSpawnInterval -0.5 is outside 0 to 600"},
        {LevelText("", R"(, "deltaTime": 1e38)"), "level_05.json: entry 0: deltaTime 1e+38 is outside 0 to 600"},
        {LevelText("", R"(, "offsetTime": -1)"), "entry 0: offsetTime -1 is outside 0 to 600"},
        {R"({"name": "Twice", "name": "Again"})", "level_05.json: duplicate key \"name\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        BreakLevel(5, c.text);
        try {
            world.LoadSceneNow(1);
            // Unlike the fatal form used elsewhere, this goes on with the remaining texts after a
            // failure.
            ADD_FAILURE() << "the scene loaded";
        } catch (const ContentError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
    // Values exactly on their upper bounds must load, which catches a comparison that excludes the
    // limit itself.
    BreakLevel(5, LevelText(R"("lives": 99, "numParcels": 1000, "goal3Stars": 10000000, )", R"(, "deltaTime": 600)"));
    EXPECT_NO_THROW(world.LoadSceneNow(1)) << "the bounds themselves are allowed";
}

TEST_F(TownLevelsTest, ALevelFileThatIsNoFileIsReportedAsSuch) {
    // The text is irrelevant here: the call is made for the private copy of the levels, whose file
    // is then replaced.
    BreakLevel(5, "");
    const fs::path level = fs::path(engine::Application::streamingAssetsPath()) / "levels" / "level_05.json";
    fs::remove(level);
    // A folder with the file's name exists as a path but cannot be read as a level, so the loader
    // has to tell the two situations apart.
    fs::create_directory(level);
    try {
        world.LoadSceneNow(1);
        FAIL() << "the scene loaded";
    } catch (const ContentError& error) {
        EXPECT_EQ(std::string(error.what()), "level file " + level.string() + " is a folder, not a file");
    }
    // Removes the empty folder and leaves nothing at that path, so the second load must report a
    // missing file instead of a folder.
    fs::remove(level);
    try {
        world.LoadSceneNow(1);
        FAIL() << "the scene loaded";
    } catch (const ContentError& error) {
        EXPECT_EQ(std::string(error.what()), "level file " + level.string() + " does not exist");
    }
}

}  // namespace
