/*
 * Checks how a scene fades in, fades out and hands over to the next. The fixture registers three
 * scenes whose builders count their runs, so a test can tell that a load happened and that it
 * happened once. Each build makes a new overlay with its own SceneController, and Controller()
 * follows SceneController::instance to the one in charge. Time passes only when a test steps the
 * world.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "content/SceneOverlay.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/game/HubFixture.h"
#include "ui/DontDestroy.h"
#include "ui/SceneController.h"

namespace {

constexpr float kFrame = 0.02f;

// Three scenes, each with a controller whose overlay starts opaque and one input object; the
// test counts how often each scene is built.
class SceneLoading : public ::testing::Test {
protected:
    SceneLoading() {
        for (int scene = 0; scene < 3; ++scene) {
            world.RegisterScene(scene, "Scene " + std::to_string(scene), [this, scene] {
                ++builds[scene];
                input = engine::GameObject::Create("Input");
                SceneOverlay::Build({input});
            });
        }
        // Scene 1 is built here, so builds[1] is already 1 when a test body starts, while the
        // other two counts are 0.
        world.LoadSceneNow(1);
    }
    // The time scale is static engine state; a test that ends with it at 0 would otherwise pass a
    // stopped clock on to the next one.
    ~SceneLoading() override { engine::Time::SetTimeScale(1.0f); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Step(kFrame);
    }
    // Adding 0.5 rounds to the nearest frame, so 1.1 / 0.02 gives 55 steps even if the division
    // lands just below 55.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }
    static SceneController& Controller() { return *SceneController::instance; }
    static float Alpha() { return Controller().myCanvasGroup->alpha(); }

    engine::World world;
    std::array<int, 3> builds{};
    engine::Ref<engine::GameObject> input;
};

TEST_F(SceneLoading, TheSceneFadesInOverTwoSecondsStartingAFifthOfASecondAfterItStarts) {
    Frames(1);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_TRUE(Controller().hasFaded);
    Seconds(0.2f);
    EXPECT_FALSE(Controller().hasFaded) << "the fade-in is running";
    Seconds(1.0f);
    // By now 1.22 seconds have passed, 0.2 of them the delay, so about half of the two-second fade
    // is done.
    EXPECT_NEAR(Alpha(), 0.5f, 0.02f);
    Seconds(1.1f);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    EXPECT_TRUE(Controller().hasFaded);
}

TEST_F(SceneLoading, AtTimeScaleZeroTheSceneStaysHiddenYetALoadStillFadesOutAndLoads) {
    engine::Time::SetTimeScale(0.0f);
    Seconds(3.0f);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f) << "the delay before the fade-in counts game time";
    engine::Time::SetTimeScale(1.0f);
    Seconds(1.6f);
    const float shown = Alpha();
    // After 1.4 of the 2 seconds alpha is near 0.3. It has to be below 0.5 so that the half second
    // of fade-out measured below can't run into the limit of 1.
    ASSERT_LT(shown, 0.5f);

    engine::Time::SetTimeScale(0.0f);
    engine::Ref<engine::GameObject> oldInput = input;
    Controller().LoadScene(2);
    EXPECT_FALSE(oldInput->activeSelf()) << "the scene's input is off at once";
    Seconds(0.5f);
    EXPECT_NEAR(Alpha(), shown + 0.5f, 0.03f) << "the fade-out counts real time";
    EXPECT_EQ(builds[2], 0);
    Seconds(0.6f);
    EXPECT_EQ(builds[2], 1);
    EXPECT_EQ(world.activeSceneIndex(), 2);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f) << "the new scene's own controller starts hidden";
}

TEST_F(SceneLoading, ALoadBeforeTheFadeInBeginsStartsOnTheNextStep) {
    Seconds(0.1f);
    Controller().LoadScene(0);
    EXPECT_EQ(builds[0], 0);
    // At 0.1 seconds the overlay is still opaque, so there is nothing to fade out and a single
    // step is enough.
    Frames(1);
    EXPECT_EQ(builds[0], 1);
    EXPECT_EQ(world.activeSceneIndex(), 0);
}

TEST_F(SceneLoading, ASecondLoadDuringALoadIsRefusedWithAWarningAndTheFirstLoadsOnce) {
    Seconds(3.0f);
    hubtest::LogLines warnings(engine::LogType::Warning);
    Controller().LoadScene(2);
    Seconds(0.5f);
    Controller().LoadScene(0);
    EXPECT_EQ(warnings.lines.size(), 1u);
    EXPECT_EQ(Controller().sceneToLoad, 2);
    Seconds(0.6f);
    EXPECT_EQ(world.activeSceneIndex(), 2);
    EXPECT_EQ(builds[2], 1);
    EXPECT_EQ(builds[0], 0);
    Seconds(3.0f);
    EXPECT_EQ(builds[2], 1) << "the load is started once";
}

TEST_F(SceneLoading, ASecondControllerInTheSceneIsRemovedAndTheFirstServes) {
    SceneController& first = Controller();
    hubtest::LogLines warnings(engine::LogType::Warning);
    SceneOverlay::Build({});
    Frames(1);
    EXPECT_EQ(warnings.lines.size(), 1u);
    EXPECT_EQ(SceneController::instance.get(), &first);
    SceneController::Load(0);
    Seconds(0.2f);
    EXPECT_EQ(builds[0], 1);
}

TEST_F(SceneLoading, AnObjectMarkedToStayOutlivesTheLoadWithItsChildren) {
    engine::Ref<engine::GameObject> kept = engine::GameObject::Create("Kept");
    engine::Ref<engine::GameObject> child = engine::GameObject::Create("Child", &kept->transform());
    kept->AddComponent<DontDestroy>();
    engine::Ref<engine::GameObject> dropped = engine::GameObject::Create("Dropped");
    Controller().LoadScene(2);
    Seconds(2.0f);
    ASSERT_EQ(builds[2], 1);
    // A Ref tests false once its object is destroyed. The child has no DontDestroy of its own, so
    // it survives through its parent.
    EXPECT_TRUE(kept);
    EXPECT_TRUE(child);
    EXPECT_FALSE(dropped);
}

TEST(SceneLoadingWithoutController, LoadsAtTheEndOfTheFrameWithAWarning) {
    engine::World world;
    int built = 0;
    world.RegisterScene(0, "Lobby", [&built] { ++built; });
    world.RegisterScene(1, "Bare", [] {});
    world.LoadSceneNow(1);
    hubtest::LogLines warnings(engine::LogType::Warning);
    // With no controller there is no overlay to fade, so Load falls back to a plain load that the
    // next step carries out.
    SceneController::Load(0);
    world.Step(kFrame);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(warnings.lines.size(), 1u);
}

}  // namespace
