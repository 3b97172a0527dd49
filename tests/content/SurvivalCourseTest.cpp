/*
 * Checks the survival mode from both ends: the scene built from its course, and the parser that
 * reads a course from text. The scene test walks the checkpoints and the spawn groups side by
 * side, since the two are paired by index. The parser tests feed it short JSON texts, some that
 * must be refused and one that must read back with its values.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "actors/NavigationArea.h"
#include "content/Content.h"
#include "content/ContentError.h"
#include "content/SurvivalCourse.h"
#include "content/SurvivalScene.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/Checkpoint.h"
#include "game/Game.h"
#include "game/SpawnManager.h"
#include "game/SpawnpointCooldown.h"
#include "tests/support/TestNames.h"

namespace {

namespace fs = std::filesystem;

TEST(SurvivalScene, EveryCheckpointHasItsMarkerItsSpawnAreasAndHarderWaves) {
    const fs::path data = fs::temp_directory_path() / ("snowfight-survival-scene-" + std::to_string(::getpid()));
    // Clears what an earlier process with the same id may have left, so that the scene starts
    // without a saved record.
    fs::remove_all(data);
    engine::Application::SetPersistentDataPath(data.string());
    engine::PlayerPrefs::Reload();
    engine::World world;
    Content::Register(world);
    world.LoadSceneNow(2);
    const Game& game = *Game::instance;
    ASSERT_EQ(game.CheckpointCount(), SurvivalScene::kCheckpointCount);
    const engine::Transform& groups = *game.spawnManager->survivalSpawns;
    // Fatal, because the loop below uses one index for both the checkpoints and these groups.
    ASSERT_EQ(groups.childCount(), SurvivalScene::kCheckpointCount);
    int previousKills = 0;
    for (int n = 0; n < game.CheckpointCount(); ++n) {
        SCOPED_TRACE(n);
        const engine::Transform& checkpoint = *game.checkpoints->GetChild(n);
        const Checkpoint& record = *checkpoint.GetComponent<Checkpoint>();
        EXPECT_FALSE(record.checkPointName.empty());
        EXPECT_FALSE(record.enemies.empty());
        // The marker is found by position, so it has to stay the first child of its checkpoint.
        const engine::Transform& marker = *checkpoint.GetChild(0);
        EXPECT_NE(marker.GetComponent<engine::CanvasGroup>(), nullptr);
        EXPECT_NE(marker.gameObject().GetComponentInChildren<engine::Button>(), nullptr);
        const engine::Transform& group = *groups.GetChild(n);
        ASSERT_GT(group.childCount(), 0);
        for (const engine::Transform* area : group.children()) {
            // An area without navigation points would give its enemies nowhere to go.
            EXPECT_FALSE(area->GetComponent<NavigationArea>()->navPoints->empty());
            EXPECT_NE(area->GetComponent<SpawnpointCooldown>(), nullptr);
        }
        // Three enemies a wave over two waves would count as 6 kills. The next checkpoint may ask
        // for 6 again, but not for 5.
        const int kills = record.waveAmount * record.numberOfWaves;
        EXPECT_GE(kills, previousKills) << "no checkpoint asks fewer kills than the one before";
        previousKills = kills;
    }
    const SpawnManager::Wave& schedule = game.spawnManager->waves.at(0);
    // In this scene the first wave is a schedule with a single entry, and that entry must release
    // an enemy.
    ASSERT_EQ(schedule.spawnPoints.size(), 1u);
    EXPECT_TRUE(schedule.spawnPoints[0].IsEnemy());
    EXPECT_EQ(game.spawnManager->waves.size(), 24u) << "the record keeps the town's levels";
    EXPECT_NE(game.survivalFireworks, nullptr);
    EXPECT_TRUE(game.survivalDirectionalLight);
    fs::remove_all(data);
}

// One course text that the parser must refuse, with a label for the case.
struct BadCourse {
    const char* name;
    const char* text;
};

class BadCourses : public ::testing::TestWithParam<BadCourse> {};

TEST_P(BadCourses, AreRefusedNamingTheFault) {
    // A normal return or an exception of another type fails the case.
    EXPECT_THROW(SurvivalCourse::Parse(GetParam().text, "course"), ContentError);
}

// The members of one checkpoint without the braces around them; the test that uses them adds the
// braces together with the rest of the course.
constexpr const char* kStop = R"("checkPointName": "A", "areas": 2, "enemies": ["Enemies/Thrower"], "pickups": [],)"
                              R"( "numberOfWaves": 1, "waveAmount": 3, "numberOfHearts": 0, "nextSpawnTime": 2.0,)"
                              R"( "startWithSnowGun": false)";

// The texts are JSON cut off after its first brace, an empty checkpoint list, zero lives, an empty
// enemy list, zero waves and a spawn time of zero. The last argument builds the case names, which
// googletest needs to be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Table, BadCourses,
    ::testing::Values(BadCourse{"NotJson", "{"}, BadCourse{"NoCheckpoint", R"({"lives": 5, "checkpoints": []})"},
                      BadCourse{"NoLives", R"({"lives": 0, "checkpoints": [{"checkPointName": "A", "enemies": ["E"]}]})"},
                      BadCourse{"NoEnemy", R"({"lives": 5, "checkpoints": [{"checkPointName": "A", "enemies": []}]})"},
                      BadCourse{"NoWave", R"({"lives": 5, "checkpoints": [{"checkPointName": "A", "enemies": ["E"], "numberOfWaves": 0}]})"},
                      BadCourse{"TooFast", R"({"lives": 5, "checkpoints": [{"checkPointName": "A", "enemies": ["E"], "nextSpawnTime": 0.0}]})"}),
    test_support::CaseName());

TEST(SurvivalCourse, AWellFormedCourseReadsBack) {
    const SurvivalCourse course =
        SurvivalCourse::Parse(std::string(R"({"lives": 7, "checkpoints": [{)") + kStop + "}]}", "course");
    EXPECT_EQ(course.lives, 7);
    ASSERT_EQ(course.checkpoints.size(), 1u);
    EXPECT_EQ(course.checkpoints[0].waveAmount, 3);
    EXPECT_EQ(course.checkpoints[0].enemies, std::vector<std::string>{"Enemies/Thrower"});
}

}  // namespace
