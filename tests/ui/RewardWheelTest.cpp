/*
 * Checks the reward wheel the way a player meets it: a press spends a saved spin or plays an ad,
 * the wheel turns, the drawn reward appears as a pickup and the pre-level screen returns. LoadTown
 * comes first in a test, since the wheel and the GUI belong to the scene it loads. From then on
 * the world is stepped frame by frame, so waiting means simulated time. Results are read from the
 * GUI, from the pickups in the scene and from the spin count both in memory and in the saved
 * record.
 */
#include <cmath>
#include <string>
#include <vector>

#include "actors/Pickup.h"
#include "engine/core/Objects.h"
#include "engine/core/Random.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "game/PlayerDataJson.h"
#include "services/AdsService.h"
#include "tests/support/TestNames.h"
#include "tests/ui/InterfaceFixture.h"
#include "ui/RewardWheel.h"

namespace uitest {
namespace {

// One reward for each sector, so a sector is 360 / 8 = 45 degrees wide, the step the angle cases
// below rest on.
constexpr int kRewards = 8;
constexpr int kWheelScreen = 5;
constexpr int kPreLevelScreen = 2;

// The town's interface with eight reward pickups on the spawner, in the wheel's sector order.
class RewardWheelTest : public InterfaceTest {
protected:
    // The prefabs are registered before the second loop, which loads them by the same paths. The
    // push order ties an index to a reward: entry i is Super Reward i, and a test compares that
    // number with Wheel().reward().
    void LoadTown() {
        for (int i = 0; i < kRewards; ++i) {
            engine::Resources::Register(RewardPath(i), [](engine::GameObject& root) { root.AddComponent<Pickup>(); });
        }
        LoadScene();
        SpawnManager& spawner = *game->spawnManager;
        for (int i = 0; i < kRewards; ++i) spawner.m_superPickupPrefabList.push_back(engine::Resources::Load(RewardPath(i)));
        spawner.m_superPickupSpawnPosition = &engine::GameObject::Create("Reward spot")->transform();
        game->gameState = GameState::Menu;
        Gui().SwitchState(kPreLevelScreen);
        Seconds(0.5f);
    }
    static std::string RewardPath(int i) { return "Test/Super Reward " + std::to_string(i); }
    RewardWheel& Wheel() const { return *Gui().GetComponent<RewardWheel>(); }
    // The reward pickups in the scene, by name.
    static std::vector<std::string> Rewards() {
        // Prefabs on the spawner must not show up here, because the tests take an empty list to
        // mean that no reward has been granted.
        std::vector<std::string> names;
        for (const Pickup* pickup : engine::FindObjectsOfType<Pickup>()) names.push_back(pickup->gameObject().name());
        return names;
    }
    // Reads the saved record and not game->Data. A missing or unreadable record gives -1, so it
    // can't be mistaken for a spent spin, which reads 0.
    static int StoredSpins() {
        PlayerData stored;
        std::string error;
        std::vector<std::string> dropped;
        const std::string text = engine::PlayerPrefs::GetString("playerData");
        if (text.empty() || !engine::Json::FromJsonRecovering(text, stored, dropped, &error)) return -1;
        return stored.spins;
    }
    float WheelZ() const { return Gui().rewardWheel->transform().localEulerAngles().z; }
    // Frames until the spin under way has ended (at most 10 s).
    void UntilSpun() {
        // Returns at once when nothing is turning, so it can follow a press that was refused.
        // Reaching the time limit raises no failure here; the checks after the call have to notice
        // it.
        for (float waited = 0.0f; Wheel().IsSpinning() && waited < 10.0f; waited += kFrame) world.Step(kFrame);
    }
};

struct AngleCase {
    const char* name;
    int reward;
    float curveValue;
    float angle;
};

class WheelAngle : public ::testing::TestWithParam<AngleCase> {};

TEST_P(WheelAngle, TheWheelStandsAtTheSectorOffsetPlusTheCurvesTurn) {
    const AngleCase& c = GetParam();
    // The expected values follow 360 * (1 - curveValue) - 45 * reward. Reward 3 half way gives 180
    // - 135 = 45, and at the end 0 - 135 = -135, so the result is not wrapped into 0 to 360.
    EXPECT_NEAR(RewardWheel::WheelAngle(c.reward, c.curveValue), c.angle, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(RewardWheel, WheelAngle,
                         ::testing::Values(AngleCase{"Reward0AtRest", 0, 0.0f, 360.0f},
                                           AngleCase{"Reward0AtTheEnd", 0, 1.0f, 0.0f},
                                           AngleCase{"Reward3AtTheEnd", 3, 1.0f, -135.0f},
                                           AngleCase{"Reward3HalfWay", 3, 0.5f, 45.0f},
                                           AngleCase{"Reward7AtTheEnd", 7, 1.0f, -315.0f},
                                           AngleCase{"Reward0ShortOfTheEnd", 0, 0.98f, 7.2f}),
                         test_support::CaseName());

TEST_F(RewardWheelTest, ASavedSpinTurnsTheWheelForThreeSecondsAndGrantsTheDrawnReward) {
    LoadTown();
    game->Data.spins = 1;
    // A fixed seed makes the draw repeatable. The test still asks the wheel which reward came up,
    // so it does not depend on the generator's sequence.
    engine::Random::InitState(7);
    Wheel().Adsbutton_Click();
    EXPECT_EQ(Gui().currentIndex(), kWheelScreen);
    EXPECT_FALSE(Active(Gui().bigAdButton)) << "no second spin from the button";
    EXPECT_TRUE(Active(Gui().wheelPin));
    EXPECT_FALSE(Active(Gui().wheelHighlight));
    // The angle is sampled at 1.0 and 2.5 seconds, both inside the three-second turn. The checks
    // after that fall at 4.1 seconds, when the wheel has stopped but the reward is still to come.
    Seconds(1.0f);
    const float before = WheelZ();
    Seconds(1.5f);
    EXPECT_NE(WheelZ(), before) << "it turns";
    Seconds(1.6f);
    EXPECT_TRUE(Active(Gui().wheelHighlight)) << "it has stopped on the sector";
    EXPECT_TRUE(Rewards().empty()) << "the reward comes after the highlight";
    EXPECT_EQ(game->Data.spins, 1) << "the spin is spent with its reward";
    UntilSpun();
    const int reward = Wheel().reward();
    ASSERT_GE(reward, 0);
    ASSERT_LT(reward, kRewards);
    EXPECT_EQ(Rewards(), std::vector<std::string>{"Super Reward " + std::to_string(reward) + "(Clone)"});
    const float c = Gui().rewardWheelCurve.Evaluate(1.0f);
    // The two angles may differ by whole turns, so both are reduced to 0 to 360 first. Adding 720
    // is needed because fmod keeps the sign of its first argument: -135 + 720 = 585, which leaves
    // 225.
    EXPECT_NEAR(std::fmod(WheelZ() + 720.0f, 360.0f), std::fmod(RewardWheel::WheelAngle(reward, c) + 720.0f, 360.0f), 0.5f);
    EXPECT_EQ(game->Data.spins, 0);
    EXPECT_EQ(StoredSpins(), 0);
    Seconds(0.5f);
    EXPECT_EQ(Gui().currentIndex(), kPreLevelScreen);
    EXPECT_TRUE(Active(Gui().bigAdButton));
    EXPECT_FALSE(Active(Gui().wheelPin));
    EXPECT_TRUE(Active(Gui().wheelHighlight)) << "the highlight stays until the next spin";
}

TEST_F(RewardWheelTest, ANewRewardReplacesTheOneLeftFromAnEarlierSpin) {
    LoadTown();
    game->Data.spins = 2;
    Wheel().Adsbutton_Click();
    UntilSpun();
    Wheel().Adsbutton_Click();
    UntilSpun();
    Frames(1);
    EXPECT_EQ(Rewards().size(), 1u);
    EXPECT_EQ(game->Data.spins, 0);
}

TEST_F(RewardWheelTest, WithoutSpinsOrAReadyAdTheButtonDoesNothing) {
    LoadTown();
    game->Data.spins = 0;
    game->adsService->SetProvider(AdsProviderType::None);
    game->adsService->Initialize();
    Wheel().Adsbutton_Click();
    EXPECT_FALSE(Wheel().IsSpinning());
    EXPECT_EQ(Gui().currentIndex(), kPreLevelScreen);
    EXPECT_EQ(game->Data.spins, 0);
}

// The pre-level screen's wheel-spin button is the wheel's way in: pressable and spinning with a
// saved spin, and not pressable without a spin or an ad to offer.
TEST_F(RewardWheelTest, ThePreLevelButtonSpinsTheWheelOnlyWhenTheScreenOffersASpin) {
    // The town is loaded anew in each pass, so the second starts without the first one's reward.
    // One spin must leave one pickup and no spin none, which is why spins also serves as the
    // expected count.
    for (const int spins : {1, 0}) {
        SCOPED_TRACE(spins);
        LoadTown();
        game->Data.spins = spins;
        game->adsService->SetProvider(AdsProviderType::None);
        game->adsService->Initialize();
        Seconds(2.0f);  // the menu board arrives with its truck
        Gui().UpdatePreLevelScreen(0);
        ASSERT_TRUE(Gui().bigAdButton && Gui().bigAdButton->_button);
        engine::Button& button = *Gui().bigAdButton->_button;
        EXPECT_TRUE(button.isActiveAndEnabled());
        EXPECT_EQ(button.IsInteractable(), spins > 0);
        engine::PointerEventData press;
        // The click is delivered in both passes, so a button that is not interactable has to drop
        // it by itself.
        button.OnPointerClick(press);
        EXPECT_EQ(Wheel().IsSpinning(), spins > 0);
        UntilSpun();
        EXPECT_EQ(Rewards().size(), static_cast<std::size_t>(spins));
        EXPECT_EQ(game->Data.spins, 0);
    }
}

// The wheel turns for a watched ad from the simulated network, and the ad costs no saved spin.
TEST_F(RewardWheelTest, WithoutSpinsAWatchedAdSpinsTheWheel) {
    LoadTown();
    game->Data.spins = 0;
    game->adsService->SetProvider(AdsProviderType::OmniVirt);
    game->adsService->Initialize();
    // An ad may take some frames to become ready. A press before that would meet the case with
    // neither a spin nor an ad.
    for (float waited = 0.0f; !game->adsService->IsReady() && waited < 5.0f; waited += kFrame) world.Step(kFrame);
    ASSERT_TRUE(game->adsService->IsReady());
    Wheel().Adsbutton_Click();
    for (float waited = 0.0f; !Wheel().IsSpinning() && waited < 10.0f; waited += kFrame) world.Step(kFrame);
    ASSERT_TRUE(Wheel().IsSpinning()) << "the completed ad spins the wheel";
    EXPECT_EQ(Gui().currentIndex(), kWheelScreen);
    UntilSpun();
    EXPECT_EQ(Rewards().size(), 1u);
    // Taking an ad's spin off the saved ones would show here as -1.
    EXPECT_EQ(game->Data.spins, 0);
}

// The spin is taken from the record with the reward: a quit or a scene load during the turn
// leaves it saved for the next visit.
TEST_F(RewardWheelTest, ASpinCutShortByAQuitOrASceneLoadIsNotLost) {
    for (const bool quit : {true, false}) {
        SCOPED_TRACE(quit ? "quit" : "scene load");
        LoadTown();
        game->Data.spins = 1;
        game->SavePlayerData();
        Wheel().Adsbutton_Click();
        Seconds(2.0f);
        ASSERT_TRUE(Wheel().IsSpinning());
        if (quit) game->QuitGame();
        // Clears the request left by the quit pass before the town is loaded again; the scene-load
        // pass made none.
        engine::Application::ClearQuitRequest();
        LoadTown();
        EXPECT_EQ(StoredSpins(), 1);
        EXPECT_EQ(game->Data.spins, 1);
        EXPECT_TRUE(Rewards().empty());
        Wheel().Adsbutton_Click();
        UntilSpun();
        EXPECT_EQ(StoredSpins(), 0);
    }
}

}  // namespace
}  // namespace uitest
