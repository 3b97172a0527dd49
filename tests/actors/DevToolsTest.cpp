#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EnemyWorld.h"
#include "actors/ReplaceSkeletonNames.h"
#include "actors/SpinTest.h"
#include "actors/Test.h"
#include "actors/TestRagdoll.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class DevToolsTest : public ::testing::Test {
protected:
    DevToolsTest() { engine::Input::SetSource(script); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Step(kFrame);
    }
    // The space key down in the next frame and up in the one after, both stepped.
    void PressSpace() {
        script->Tap(engine::Time::frameCount() + 1, engine::KeyCode::Space);
        Frames(2);
    }
    static int LiveEnemies() {
        int live = 0;
        for (const Enemy* enemy : engine::FindObjectsOfType<Enemy>()) live += enemy->IsDestroyPending() ? 0 : 1;
        return live;
    }

    engine::World world;
    std::shared_ptr<engine::ScriptedInputSource> script = std::make_shared<engine::ScriptedInputSource>();
};

TEST_F(DevToolsTest, ThreeSpacePressesSpawnKillAndSpawnAgainWithEveryWaypoint) {
    enemytest::BuildGround();
    enemytest::CreateArea("Area", {{4.0f, 0.0f, 4.0f}, {-4.0f, 0.0f, 4.0f}});
    engine::GameObject* tool = engine::GameObject::Create("TestRagdoll");
    tool->transform().SetPosition(engine::Vector3(1.0f, 0.0f, 2.0f));
    auto* ragdoll = tool->AddComponent<TestRagdoll>();
    ragdoll->character = &enemytest::EnemyTemplate();
    Frames(1);

    script->Tap(engine::Time::frameCount() + 1, engine::KeyCode::Space);
    Frames(1);
    ASSERT_TRUE(ragdoll->isAlive);
    ASSERT_TRUE(ragdoll->enemy);
    const Enemy& first = *ragdoll->enemy;
    EXPECT_FLOAT_EQ(first.transform().position().x, 1.0f);
    EXPECT_FLOAT_EQ(first.transform().position().z, 2.0f) << "on the ground where the tool stands";
    EXPECT_EQ(first.navPoints->size(), 2u);
    EXPECT_EQ(first.navPointsAvailable.size(), 2u);
    EXPECT_EQ(first.navDestination.get(), first.navPoints->front().get());
    EXPECT_EQ(LiveEnemies(), 1);
    Frames(1);

    PressSpace();
    EXPECT_FALSE(ragdoll->isAlive);
    EXPECT_EQ(LiveEnemies(), 0);

    PressSpace();
    EXPECT_TRUE(ragdoll->isAlive);
    EXPECT_EQ(LiveEnemies(), 1);
}

TEST_F(DevToolsTest, AnEnemyKilledElsewhereIsReplacedAndAWaypointlessSceneLeavesItInPlace) {
    auto* ragdoll = engine::GameObject::Create("TestRagdoll")->AddComponent<TestRagdoll>();
    ragdoll->character = &enemytest::EnemyTemplate();
    Frames(1);
    PressSpace();
    ASSERT_TRUE(ragdoll->enemy);
    EXPECT_FALSE(ragdoll->enemy->navDestination) << "no waypoint, no destination";
    ragdoll->enemy->Die();
    Frames(1);
    PressSpace();
    EXPECT_TRUE(ragdoll->isAlive) << "the next press spawns a new one instead of killing a dead one";
    EXPECT_EQ(LiveEnemies(), 1);
}

TEST_F(DevToolsTest, SpaceSpinsAndPushesTheBodyOnlyWhenPressed) {
    engine::GameObject* crate = engine::GameObject::Create("Crate");
    auto* body = crate->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    auto* spin = crate->AddComponent<SpinTest>();
    spin->force = engine::Vector3(0.0f, 100.0f, 0.0f);
    spin->torque = engine::Vector3(0.0f, 0.0f, 5.0f);
    Frames(10);
    EXPECT_EQ(body->velocity(), engine::Vector3(0.0f));
    PressSpace();
    Frames(2);
    EXPECT_GT(body->velocity().y, 0.0f);
    EXPECT_GT(body->angularVelocity().z, 0.0f);
    EXPECT_NEAR(body->velocity().x, 0.0f, 1e-5f);
}

TEST_F(DevToolsTest, AnimationTestFiresItsTriggersAndKillsTheEnemyBelowIt) {
    engine::GameObject* root = engine::GameObject::Create("Test");
    engine::Instantiate(enemytest::EnemyTemplate(), &root->transform());
    auto* test = root->AddComponent<::Test>();
    test->anim = root->GetComponentInChildren<engine::Animator>();
    test->Stand();
    test->Crouch();
    test->Throw();
    for (const char* trigger : {"Stand", "Crouch", "Throw"}) EXPECT_TRUE(test->anim->IsTriggerSet(trigger)) << trigger;
    test->Die();
    Frames(1);
    EXPECT_EQ(LiveEnemies(), 0);
    test->Die();  // nothing left to kill
}

TEST_F(DevToolsTest, ReplaceSkeletonNamesSwapsThePrefixOfEveryNameBelow) {
    struct Case {
        std::string source;
        std::vector<std::string> before;
        std::vector<std::string> after;
    };
    const std::vector<Case> cases = {
        {"", {"Rig", "Hips", "Spine"}, {"QuickRigCharacter_Rig", "QuickRigCharacter_Hips", "QuickRigCharacter_Spine"}},
        {"mixamorig:", {"mixamorig:Hips", "mixamorig:Head"}, {"QuickRigCharacter_Hips", "QuickRigCharacter_Head"}},
        // The prefix is cut by length, not checked; a name shorter than it is kept.
        {"Bip01_", {"Bip01_Hips", "Armature_L", "Tip"}, {"QuickRigCharacter_Hips", "QuickRigCharacter_re_L", "Tip"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        engine::GameObject* root = engine::GameObject::Create(c.before[0]);
        engine::Transform* parent = &root->transform();
        for (std::size_t i = 1; i < c.before.size(); ++i) {
            engine::GameObject* child = engine::GameObject::Create(c.before[i], parent);
            child->SetActive(i % 2 == 0);  // inactive ones are renamed too
            parent = &child->transform();
        }
        auto* renamer = root->AddComponent<ReplaceSkeletonNames>();
        renamer->source = c.source;
        renamer->Replace();
        std::vector<std::string> names;
        for (const engine::GameObject* object : root->Hierarchy(true)) names.push_back(object->name());
        EXPECT_EQ(names, c.after);
    }
}

}  // namespace
