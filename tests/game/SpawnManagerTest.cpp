/*
 * Checks how the spawn manager works through the schedule of its first wave: when each entry comes
 * out, where it appears, and how an entry that waits for deaths holds the clock. A test calls
 * Prepare to build the scene, makes entries that point at the area, and hands them to Play, which
 * stores them in wave 0 before it starts the level. It then steps frames and reads progress from
 * the wave's release index and from the children of the enemy parent node.
 */
#include <vector>

#include "../actors/EnemyWorld.h"
#include "HubFixture.h"
#include "engine/time/Time.h"
#include "tests/support/TestNames.h"

namespace hubtest {
namespace {

using enemytest::CreateArea;
using enemytest::EnemyTemplate;
using engine::Vector3;

const engine::Template& PropTemplate() {
    // The builder adds no component, so the object counts as no enemy. The static reference
    // registers the template once, on the first call.
    static const engine::Template& prefab = engine::Resources::Register("Test/Prop", [](engine::GameObject&) {});
    return prefab;
}

// A town level of the hub fixture: flat ground, one area of three waypoints, a schedule set by
// the test, started with InitLevel after the hub's first frame.
class SpawnTest : public HubTest {
protected:
    // The hub after its first frame, with ground and one area (three waypoints by default).
    void Prepare(const std::vector<Vector3>& waypoints = {{2, 0, 10}, {-4, 0, 14}, {5, 0, 18}}) {
        Load();
        enemytest::BuildGround();
        area = &CreateArea("Area", waypoints);
        Frames(1);
    }
    void Play(std::vector<SpawnManager::SpawnPoint> schedule) {
        spawner().waves[0].spawnPoints = std::move(schedule);
        game->InitLevel();
    }
    // Needs Prepare to have run, because the entry takes the address of the area's transform and
    // area is null until then.
    SpawnManager::SpawnPoint Entry(float delay, bool afterDeath = false, const engine::Template* what = nullptr) {
        SpawnManager::SpawnPoint entry;
        entry.spawnAfterDeath = afterDeath;
        entry.deltaTime = delay;
        entry.pos = &area->transform();
        entry.spawnObject = what ? what : &EnemyTemplate();
        return entry;
    }
    SpawnManager& spawner() const { return *game->spawnManager; }
    int released() const { return spawner().waves[0].nextSpawnerIndex; }
    std::vector<Enemy*> Alive() const {
        std::vector<Enemy*> alive;
        // The children are read anew on each call, so a list taken earlier does not show later
        // spawns or deaths.
        for (engine::Transform* child : spawner().spawnParentEnemies->children()) {
            alive.push_back(child->gameObject().GetComponent<Enemy>());
        }
        return alive;
    }

    NavigationArea* area = nullptr;
};

struct Timing {
    const char* name;
    std::vector<float> delays;
    float frameTime;
    float timeScale;
    int frames;
    std::vector<int> releaseFrames;  // the frame (from 1) on which each entry came out
};

class SpawnTimingTest : public SpawnTest, public ::testing::WithParamInterface<Timing> {};

TEST_P(SpawnTimingTest, ReleasesOnTheSpawnClock) {
    const Timing& t = GetParam();
    Prepare();
    std::vector<SpawnManager::SpawnPoint> schedule;
    for (float delay : t.delays) schedule.push_back(Entry(delay));
    Play(schedule);
    engine::Time::SetTimeScale(t.timeScale);
    std::vector<int> frames;
    for (int frame = 1; frame <= t.frames; ++frame) {
        const int before = released();
        world.Step(t.frameTime);
        // One number is recorded for each released entry, so two releases in the same frame would
        // list that frame twice.
        for (int i = before; i < released(); ++i) frames.push_back(frame);
    }
    // The time scale is global and would carry over into the next test.
    engine::Time::SetTimeScale(1.0f);
    EXPECT_EQ(frames, t.releaseFrames);
}

// In the second row 0.09 is passed in frame 5, at 0.10, and 0.19 takes ten more frames; counted
// from the start of the level it would be passed in frame 10. In SlowTime each frame adds 0.01, so
// 0.095 is passed in frame 10. At scale 0 even an entry without delay stays in.
INSTANTIATE_TEST_SUITE_P(
    Table, SpawnTimingTest,
    ::testing::Values(Timing{"ZeroDelaysOnePerFrame", {0, 0, 0}, 0.02f, 1, 5, {1, 2, 3}},
                      Timing{"DelaysCountFromThePreviousRelease", {0.09f, 0.19f}, 0.02f, 1, 20, {5, 15}},
                      Timing{"OvershootCarriesIntoTheNextDelay", {0.05f, 0.04f}, 0.03f, 1, 6, {2, 4}},
                      Timing{"SlowTime", {0.095f}, 0.02f, 0.5f, 12, {10}},
                      Timing{"TimeScaleZeroReleasesNothing", {0, 0.1f}, 0.02f, 0, 20, {}}),
    test_support::CaseName());

TEST_F(SpawnTest, WaitForDeathHoldsTheClockUntilTheLastEnemyDies) {
    Prepare();
    Play({Entry(0), Entry(0), Entry(0.1f, true)});
    // Thirty frames of 0.02 s are 0.6 s, so a running clock would long have passed the third
    // entry's 0.1 s.
    Frames(30);
    EXPECT_EQ(released(), 2);
    EXPECT_TRUE(game->CurrentRun()->waitForDeath);
    Alive()[0]->Die();
    Frames(10);
    EXPECT_EQ(released(), 2) << "one enemy still lives";
    Alive()[0]->Die();
    EXPECT_FALSE(game->CurrentRun()->waitForDeath);
    // Four frames make 0.08 s, still short of the delay; the next two bring it to 0.12 s.
    Frames(4);
    EXPECT_EQ(released(), 2);
    Frames(2);
    EXPECT_EQ(released(), 3) << "0.1 s of play after the last death";
}

// The player killed every enemy before a prop entry came out: the wait-for-death entry after it
// has no death to wait for and only waits its delay. A prop's own wait flag pauses nothing.
TEST_F(SpawnTest, WaitForDeathWithNoEnemyAliveDoesNotStall) {
    Prepare();
    Play({Entry(0), Entry(0.1f, true, &PropTemplate()), Entry(0.1f, true)});
    Frames(1);
    Alive()[0]->Die();
    Frames(12);
    EXPECT_EQ(released(), 3);
    EXPECT_FALSE(game->CurrentRun()->waitForDeath);
}

TEST_F(SpawnTest, EnemiesOfOneAreaStartAtItsFirstWaypointAndShareItsList) {
    Prepare();
    Play({Entry(0), Entry(0)});
    Frames(1);
    ASSERT_EQ(Alive().size(), 1u);
    const Vector3 first = (*area->navPoints)[0]->transform().position();
    const Vector3 at = Alive()[0]->transform().position();
    // The enemy's height is replaced by 0, the height of the waypoints, so that only its place on
    // the ground is compared.
    EXPECT_NEAR(glm::distance(Vector3(at.x, 0.0f, at.z), first), 0.0f, 0.05f);
    Frames(1);
    const std::vector<Enemy*> enemies = Alive();
    ASSERT_EQ(enemies.size(), 2u);
    for (Enemy* enemy : enemies) {
        // Comparing addresses shows that the enemies hold the area's own list and not an equal
        // copy.
        EXPECT_EQ(enemy->navPoints.get(), area->navPoints.get());
        EXPECT_FALSE(enemy->isStationary);
        EXPECT_GE(enemy->TimeBeforeFirstAction(), 0.5f);
        EXPECT_LE(enemy->TimeBeforeFirstAction(), 2.5f);
    }
    EXPECT_EQ(enemies[1]->navDestination.get(), (*area->navPoints)[0].get());
    EXPECT_EQ(game->CurrentRun()->maxScore, 2 * enemies[0]->score);
}

TEST_F(SpawnTest, AnAreaWithoutWaypointsGivesOneStationaryPoint) {
    // The empty list replaces the default three waypoints.
    Prepare({});
    Play({Entry(0), Entry(0)});
    Frames(2);
    const std::vector<Enemy*> enemies = Alive();
    ASSERT_EQ(enemies.size(), 2u);
    EXPECT_EQ(area->transform().childCount(), 1) << "the generated point is reused";
    for (Enemy* enemy : enemies) {
        EXPECT_TRUE(enemy->isStationary);
        EXPECT_EQ(enemy->navDestination.get(), &area->GeneratedPoint());
        // Each stationary enemy holds a list other than the area's, which is still empty after
        // both spawns.
        EXPECT_NE(enemy->navPoints.get(), area->navPoints.get());
    }
    EXPECT_TRUE(area->navPoints->empty());
}

TEST_F(SpawnTest, APropComesOutUnderItsNode) {
    Prepare();
    Play({Entry(0, false, &PropTemplate())});
    Frames(1);
    EXPECT_EQ(released(), 1);
    EXPECT_TRUE(Alive().empty());
    EXPECT_EQ(area->transform().childCount(), 4) << "three waypoints and the prop";
}

}  // namespace
}  // namespace hubtest
