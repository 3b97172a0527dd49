/*
 * Follows the fireworks from the start of a level to the end of the show. The town test starts a
 * level, checks that the rockets hold still, finishes the level and watches until the set is
 * destroyed, while the survival test instantiates the finale directly and expects it to get ready
 * unaided. Both move time forward in fixed steps of 0.02 seconds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "actors/DestroyAfterTime.h"
#include "actors/Fireworks.h"
#include "content/Content.h"
#include "engine/core/Objects.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/Game.h"

namespace {

namespace fs = std::filesystem;

class LevelEndFireworks : public ::testing::Test {
protected:
    LevelEndFireworks() {
        const fs::path data = fs::temp_directory_path() / ("snowfight-fireworks-" + std::to_string(::getpid()));
        fs::remove_all(data);
        engine::Application::SetPersistentDataPath(data.string());
        engine::PlayerPrefs::Reload();
        Content::Register(world);
    }

    void Seconds(float seconds) {
        // Adding a half rounds to the nearest step, so a float product just below a whole number
        // loses none: 0.1 seconds gives 5.5, cut to 5 steps, and 0.02 gives 1.
        for (int i = 0; i < static_cast<int>(seconds * 50.0f + 0.5f); ++i) world.Step(0.02f);
    }

    engine::World world;
};

// Every rocket of the town's set flies and bursts, and the set is gone once the show is over.
TEST_F(LevelEndFireworks, AFinishedTownLevelLaunchesEveryRocketOfItsSet) {
    world.LoadSceneNow(1);
    Seconds(0.1f);
    Game& game = *Game::instance;
    game.InitLevel();
    ASSERT_TRUE(game.fireworksInstance);
    // This reference turns false once the object is destroyed, which is what ends the loop below
    // and proves that the set is gone.
    engine::Ref<engine::GameObject> set = game.fireworksInstance;
    const auto rockets = set->GetComponentsInChildren<Fireworks>();
    ASSERT_GE(rockets.size(), 2u);
    Seconds(1.0f);
    // A kinematic body is not moved by forces or gravity, so the rockets stay in place until the
    // level ends.
    for (const Fireworks* rocket : rockets) EXPECT_TRUE(rocket->m_rigidBody->isKinematic());
    game.LevelFinished();
    int bursts = 0;
    // At most 500 steps of 0.02 seconds, so the show has 10 seconds to finish.
    for (int frame = 0; frame < 500 && set; ++frame) {
        Seconds(0.02f);
        // Keeps the highest number alive in any one frame, because bursts remove themselves and a
        // count taken at the end would miss them. To match the number of rockets, the bursts have
        // to overlap.
        bursts = std::max(bursts, static_cast<int>(engine::FindObjectsOfType<DestroyAfterTime>().size()));
    }
    EXPECT_FALSE(set);
    EXPECT_EQ(bursts, static_cast<int>(rockets.size()));
}

TEST_F(LevelEndFireworks, SurvivalHasAFinaleTemplateThatLightsItself) {
    world.LoadSceneNow(2);
    Seconds(0.1f);
    const Game& game = *Game::instance;
    ASSERT_NE(game.survivalFireworks, nullptr);
    ASSERT_NE(game.fireworks, nullptr);
    engine::GameObject* finale = engine::Instantiate(*game.survivalFireworks);
    Seconds(0.1f);
    const auto rockets = finale->GetComponentsInChildren<Fireworks>();
    ASSERT_EQ(rockets.size(), 1u);
    EXPECT_EQ(rockets.front()->m_state, Fireworks::State::Ready);
}

}  // namespace
