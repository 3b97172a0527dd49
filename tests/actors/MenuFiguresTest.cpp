/*
 * Steps the menu's figures and small props through frames and checks what they leave in the world.
 * The fixture loads the hub, runs one frame, then registers a countable effect and a santa that
 * uses it as its teleport effect. Tests find effects by searching the world, so those that count a
 * departure first let the arrival effect run out. The last test does without the hub and steps a
 * bare world.
 */
#include <algorithm>
#include <memory>
#include <vector>

#include "actors/AutoRotate.h"
#include "actors/BadSantaMenu.h"
#include "actors/LookAtPlayer.h"
#include "actors/LookatBrenn.h"
#include "actors/Snowball.h"
#include "actors/TutorialGuy.h"
#include "engine/animation/Animator.h"
#include "engine/core/Objects.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/math/Quaternions.h"
#include "engine/physics/SphereCollider.h"
#include "engine/time/Time.h"
#include "tests/game/HubFixture.h"

namespace hubtest {
namespace {

// A figure's effect, counted while it stands.
struct TeleportEffect : engine::Component {};

// Searches the world afresh at each call, so an effect leaves the count once its object is gone.
int Effects() { return static_cast<int>(engine::FindObjectsOfType<TeleportEffect>().size()); }

class MenuFigures : public HubTest {
protected:
    // The santa's builder reads `effect` through `this`, so the effect is registered first.
    MenuFigures() {
        Load();
        Frames(1);
        effect = &engine::Resources::Register("Test/Teleport", [](engine::GameObject& root) { root.AddComponent<TeleportEffect>(); });
        santa = &engine::Resources::Register("Test/MenuSanta", [this](engine::GameObject& root) {
            auto* figure = root.AddComponent<BadSantaMenu>();
            figure->teleportFX = effect;
            figure->anim = root.AddComponent<engine::Animator>();
        });
    }

    // Adding 0.5 rounds to the nearest frame, since the float division may fall just short: 0.96 s
    // gives 48 frames and 0.06 s gives 3.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / 0.02f + 0.5f)); }

    // Returns the collider because OnTriggerEnter takes one; the Snowball with its thrower flag
    // sits on the same object.
    engine::Collider& Ball(bool thrownByEnemy) {
        engine::GameObject* object = engine::GameObject::Create("Ball");
        object->AddComponent<Snowball>()->thrownByEnemy = thrownByEnemy;
        return *object->AddComponent<engine::SphereCollider>();
    }

    const engine::Template* effect = nullptr;
    const engine::Template* santa = nullptr;
};

TEST_F(MenuFigures, TheMenuSantaArrivesWithAnEffectThatLastsOneSecond) {
    game->badSantaMenu = santa;
    game->SpawnBadSantaMenu();
    ASSERT_TRUE(game->badSantaMenuInstance);
    EXPECT_EQ(Effects(), 1);
    // 48 frames must leave the effect standing and 3 more, 1.02 s in all, must end it.
    Seconds(0.96f);
    EXPECT_EQ(Effects(), 1);
    Seconds(0.06f);
    EXPECT_EQ(Effects(), 0);
    EXPECT_TRUE(game->badSantaMenuInstance);
}

TEST_F(MenuFigures, ALevelStartSendsTheMenuSantaOffWithItsEffectOnce) {
    game->badSantaMenu = santa;
    game->SpawnBadSantaMenu();
    // 55 frames outlast the arrival effect, so the one counted below belongs to the departure.
    Seconds(1.1f);
    auto* figure = game->badSantaMenuInstance->GetComponent<BadSantaMenu>();
    figure->Teleport();  // a clearing in the same frame as the start
    // The santa is already leaving when InitLevel runs; a second departure would bring the count
    // to 2.
    game->InitLevel();
    EXPECT_EQ(Effects(), 1);
    Frames(1);
    EXPECT_FALSE(game->badSantaMenuInstance);
    Seconds(1.0f);
    EXPECT_EQ(Effects(), 0);
}

TEST_F(MenuFigures, OnlyThePlayersBallMakesTheMenuSantaVanish) {
    struct Case {
        bool thrownByEnemy;
        bool vanishes;
    };
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(c.thrownByEnemy ? "enemy ball" : "player ball");
        engine::Ref<BadSantaMenu> figure = engine::Instantiate<BadSantaMenu>(*santa);
        // Without this wait the arrival effect would be counted as a vanishing.
        Seconds(1.1f);
        figure->OnTriggerEnter(Ball(c.thrownByEnemy));
        EXPECT_EQ(Effects(), c.vanishes ? 1 : 0);
        Frames(1);
        // An engine::Ref turns false once its object is destroyed, which is how the vanishing
        // shows after one frame.
        EXPECT_EQ(!figure, c.vanishes);
        if (figure) engine::Destroy(&figure->gameObject());
        Seconds(1.1f);
    }
}

TEST_F(MenuFigures, TheSantaAndTheHeadTurnerLookAtTheCameraInTheirAnimatorsPass) {
    // Both animators share this controller with its single state, so one frame is enough to read
    // the weights.
    const auto idle = std::make_shared<engine::AnimatorController>();
    idle->states = {engine::AnimatorState{"Idle", {"Idle", 1.0f, true, {}}, 1.0f, ""}};
    engine::GameObject* figure = engine::Instantiate(*santa);
    auto* santaAnimator = figure->GetComponent<engine::Animator>();
    santaAnimator->SetController(idle);
    engine::GameObject* head = engine::GameObject::Create("Brenn");
    auto* headAnimator = head->AddComponent<engine::Animator>();
    headAnimator->SetController(idle);
    head->AddComponent<LookatBrenn>();
    Frames(1);
    EXPECT_EQ(santaAnimator->lookAtWeight(), 1.0f);
    EXPECT_EQ(headAnimator->lookAtWeight(), 1.0f);
}

TEST_F(MenuFigures, TheTutorialFigurePlaysItsFirstIdleWithinASecondThenOneEveryOneToFiveSeconds) {
    engine::Random::InitState(7);
    engine::GameObject* object = engine::GameObject::Create("TutorialGuy");
    auto* animator = object->AddComponent<engine::Animator>();
    object->AddComponent<TutorialGuy>();
    std::vector<float> variations;
    const float start = engine::Time::time();
    // 3000 frames are 60 s. With a first idle within 1 s and gaps of at most about 5 s, at least
    // ten variations must fall in that span.
    for (int frame = 0; frame < 3000; ++frame) {
        Frames(1);
        if (!animator->IsTriggerSet("NewIdle")) continue;
        variations.push_back(engine::Time::time() - start);
        // Cleared by hand so that the next frame with the trigger set counts as a new variation.
        animator->ResetTrigger("NewIdle");
    }
    ASSERT_GE(variations.size(), 10u);
    EXPECT_LE(variations.front(), 1.0f + 0.02f);
    for (std::size_t i = 1; i < variations.size(); ++i) {
        const float gap = variations[i] - variations[i - 1];
        EXPECT_GT(gap, 1.0f);
        // The upper bound allows two frames of 0.02 s, because the times are sampled once a frame.
        EXPECT_LE(gap, 5.0f + 0.04f);
    }
    game->InstaKillAllEnemies();
    Frames(1);
    EXPECT_TRUE(engine::FindObjectsOfType<TutorialGuy>().empty()) << "the hub's clearing removes it";
}

TEST_F(MenuFigures, ASpinningPropTurnsAboutItsOwnZAtItsRateAndStopsWhenTheGameFreezes) {
    auto* prop = engine::GameObject::Create("Star")->AddComponent<AutoRotate>();
    Seconds(1.0f);
    EXPECT_NEAR(prop->transform().localEulerAngles().z, 3.14f, 1e-3f);
    // Frames still run at scale 0, but game time stands still, so the angle must stay at 3.14
    // degrees.
    engine::Time::SetTimeScale(0.0f);
    Seconds(1.0f);
    EXPECT_NEAR(prop->transform().localEulerAngles().z, 3.14f, 1e-3f);
    engine::Time::SetTimeScale(1.0f);
}

TEST(LookAtPlayerWithoutHub, LeavesItsObjectAsItIsEvenEveryFrame) {
    engine::World world;
    // No player or hub is created here, so the component has to cope without them for three
    // frames.
    engine::GameObject* object = engine::GameObject::Create("Sign");
    object->transform().SetRotation(engine::Quat::Euler(0.0f, 30.0f, 0.0f));
    object->AddComponent<LookAtPlayer>()->everyFrame = true;
    for (int i = 0; i < 3; ++i) world.Step(0.02f);
    EXPECT_NEAR(object->transform().eulerAngles().y, 30.0f, 1e-3f);
}

}  // namespace
}  // namespace hubtest
