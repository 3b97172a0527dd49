/*
 * Builds the scenes and the things a level releases, and fails when a template they refer to is
 * missing. The first test collects the templates named by the level schedules, instantiates each,
 * and finally reads the list of failed lookups, which covers all the worlds built before it. The
 * second looks at one template closely, without loading a scene.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <unistd.h>

#include "actors/Enemy.h"
#include "content/Content.h"
#include "engine/core/Objects.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/Game.h"
#include "game/SpawnManager.h"

namespace {

namespace fs = std::filesystem;

// Builds every scene and an instance of every template a level releases, then asks the registry
// for the lookups that found nothing: a name spelt wrong in a builder, a field or a level file.
TEST(ContentReferences, EveryReferenceOfTheScenesAndLevelsNamesATemplate) {
    const fs::path data = fs::temp_directory_path() / ("snowfight-references-" + std::to_string(::getpid()));
    engine::Application::SetPersistentDataPath(data.string());
    engine::PlayerPrefs::Reload();
    // Many schedule entries release the same template, and the set makes sure each is instantiated
    // once.
    std::set<const engine::Template*> released;
    for (const int scene : {0, 2, 1}) {
        engine::World world;
        Content::Register(world);
        world.LoadSceneNow(scene);
        world.Step(1.0f / 60.0f);
        // Scenes 0 and 2 are only built and stepped; the schedules are walked in scene 1 alone.
        if (scene != 1) continue;
        const SpawnManager& spawner = *Game::instance->spawnManager;
        EXPECT_NE(spawner.m_hat, nullptr);
        EXPECT_NE(spawner.m_fireworks, nullptr);
        for (const SpawnManager::Wave& wave : spawner.waves) {
            for (const SpawnManager::SpawnPoint& point : wave.spawnPoints) released.insert(point.spawnObject);
        }
        for (const engine::Template* prefab : released) {
            engine::GameObject* copy = engine::Instantiate(*prefab);
            const Enemy* enemy = copy->GetComponent<Enemy>();
            // Props such as snowmen are released as well, and they have none of the enemy fields
            // checked below.
            if (!enemy) continue;
            SCOPED_TRACE(prefab->name);
            for (const engine::Template* reference : {enemy->m_snowBall, enemy->m_snowBoulder, enemy->m_snowGun,
                                                      enemy->m_snowGunFireFX, enemy->m_ragdoll, enemy->audioAttack,
                                                      enemy->audioTaunt, enemy->audioHit, enemy->audioDie}) {
                // A field that was never filled in causes no failed lookup, so the list of missing
                // paths would not reveal it and it has to be checked here.
                EXPECT_NE(reference, nullptr);
            }
        }
        // One more step lets the new copies run a frame, so that lookups made only then are
        // recorded too.
        world.Step(1.0f / 60.0f);
    }
    // Compared with an empty list rather than tested for emptiness, so a failure prints the
    // missing names.
    EXPECT_EQ(engine::Resources::MissingPaths(), std::vector<std::string>{});
    fs::remove_all(data);
}

// Levels release snowmen with a hat a ball can knock off: a kinematic body named "snowmanhat".
TEST(ContentReferences, TheReleasedSnowmanWearsAHatThatCanFall) {
    engine::World world;
    Content::Register(world);
    engine::GameObject* snowman = engine::Instantiate(*engine::Resources::Load("Props/Snowman"));
    const engine::Transform* hat = snowman->transform().Find("snowmanhat");
    ASSERT_NE(hat, nullptr);
    const auto* body = hat->gameObject().GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isKinematic());
    // The snowman is instantiated without a position of its own, and the hat has to sit more than
    // 1.5 units up.
    EXPECT_GT(hat->position().y, 1.5f);
}

}  // namespace
