#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "apps/snowfight/AutoplayRun.h"
#include "actors/Fireworks.h"
#include "content/Content.h"
#include "content/PlayerRigs.h"
#include "engine/core/Objects.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "game/Game.h"
#include "player/GearPlayerController.h"
#include "tests/apps/snowfight/FreshDataFolder.h"
#include "ui/GUIManager.h"
#include "ui/HUDPopup.h"
#include "ui/RewardWheel.h"

namespace {

struct PlayedLevel {
    AutoplayResult result;
    std::vector<std::string> lines;
    std::string storedRecord;  // "playerData" as read back from the data folder
    int fireworksLit = 0;      // the level's rockets lit when the run ended
    bool otherHeadsetRig = false;
};

// How a level is played: with a phone mode, by the phone rig in that mode; idle, by nobody.
struct Player {
    GamePlayMode phoneMode = GamePlayMode::None;
    bool idle = false;
    AutoplayRun::AfterFrame afterFrame;
    PlayerRigs::Kind headset = PlayerRigs::Kind::Headset;  // the rig when no phone mode is given
};

// Autoplays a town level in a world of its own, keeping the record in a fresh data folder.
PlayedLevel Autoplay(int level, std::uint32_t seed, const std::string& folderName, const Player& player = {}) {
    const GamePlayMode phoneMode = player.phoneMode;
    const snowfight::test::FreshDataFolder folder(folderName);
    PlayedLevel played;
    {
        engine::World world(seed);
        Content::Register(world);
        if (phoneMode != GamePlayMode::None) {
            PlayerRigs::Register(PlayerRigs::Kind::Phone);
            // A small screen: headless frames paint the rig's full-screen fade in software.
            engine::Screen::SetResolution(192, 108);
        }
        if (player.headset == PlayerRigs::Kind::OtherHeadset) PlayerRigs::Register(player.headset);
        world.LoadSceneNow(1);
        AutoplayRun::Settings settings{level, 600.0f};
        settings.phoneMode = phoneMode;
        settings.idle = player.idle;
        AutoplayRun run(world, settings, [&played](const std::string& line) { played.lines.push_back(line); });
        played.result = run.Play(player.afterFrame);
        if (const Game* game = Game::instance.get()) {
            played.otherHeadsetRig = dynamic_cast<const GearPlayerController*>(game->Player()) != nullptr;
            if (game->fireworksInstance) {
                for (const Fireworks* rocket : game->fireworksInstance->GetComponentsInChildren<Fireworks>()) {
                    if (rocket->m_state != Fireworks::State::Sleeping) ++played.fireworksLit;
                }
            }
        }
    }
    PlayerRigs::Register();
    played.storedRecord = folder.StoredRecord();
    return played;
}

TEST(AutoplayRun, LevelZeroIsPlayedToItsEndAndTheSameSeedGivesTheSameRecord) {
    const PlayedLevel first = Autoplay(0, 12345u, "snowfight-autoplay-a");
    ASSERT_EQ(first.result.end, AutoplayResult::End::Finished) << AutoplayRun::Describe(first.result);
    EXPECT_GE(first.result.stars, 1);
    EXPECT_LE(first.result.stars, 3);
    EXPECT_GT(first.result.hits, 0);
    EXPECT_TRUE(first.result.newBest);
    EXPECT_NE(first.storedRecord.find("\"hasQuit\":true"), std::string::npos);
    // The reward wheel's spin on the pre-level screen (an ad watched in the simulated network),
    // then a line each game second between the start and the result.
    ASSERT_GE(first.lines.size(), 4u);
    EXPECT_EQ(first.lines[0].rfind("the reward wheel granted reward ", 0), 0u) << first.lines[0];
    EXPECT_EQ(first.lines[0].find("\"none\""), std::string::npos) << first.lines[0];
    EXPECT_EQ(first.lines[1], "level 0 \"Town Square\" started");
    EXPECT_EQ(first.lines.back(), AutoplayRun::Describe(first.result));
    EXPECT_NEAR(static_cast<double>(first.lines.size() - 3), first.result.time, 1.0);

    const PlayedLevel second = Autoplay(0, 12345u, "snowfight-autoplay-b");
    EXPECT_EQ(second.storedRecord, first.storedRecord);
    EXPECT_EQ(second.lines, first.lines);
}

TEST(AutoplayRun, TheOtherHeadsetsRigPlaysLevelZeroToItsEndInFireworks) {
    const PlayedLevel played =
        Autoplay(0, 12345u, "snowfight-autoplay-other", {GamePlayMode::None, false, {}, PlayerRigs::Kind::OtherHeadset});
    ASSERT_EQ(played.result.end, AutoplayResult::End::Finished) << AutoplayRun::Describe(played.result);
    EXPECT_TRUE(played.otherHeadsetRig);
    EXPECT_GT(played.result.hits, 0);
    EXPECT_GE(played.fireworksLit, 2);
}

// The phone build's rig, its mode tapped on the start screen, plays level 0 to its end by touch.
TEST(AutoplayRun, ThePhoneRigPlaysLevelZeroToItsEndInEachPlayMode) {
    const struct {
        GamePlayMode mode;
        const char* tapped;
    } modes[] = {{GamePlayMode::Mobile, "start screen: MobileButton tapped"},
                 {GamePlayMode::MagicWindow, "start screen: MagicWindowButton tapped"},
                 {GamePlayMode::Vr, "start screen: CardboardButton tapped"}};
    for (const auto& c : modes) {
        const PlayedLevel played = Autoplay(0, 7u, "snowfight-autoplay-phone", {c.mode, false, {}});
        SCOPED_TRACE(c.tapped);
        ASSERT_GE(played.lines.size(), 3u);
        EXPECT_EQ(played.lines[0], c.tapped);
        EXPECT_EQ(played.lines[1].rfind("the reward wheel granted reward ", 0), 0u) << played.lines[1];
        EXPECT_EQ(played.lines[2], "level 0 \"Town Square\" started");
        EXPECT_EQ(played.result.end, AutoplayResult::End::Finished) << AutoplayRun::Describe(played.result);
        EXPECT_GT(played.result.hits, 0);
    }
}

// Level 0 opens its tutorial pop-up with its first enemy: the player confirms it and plays on.
TEST(AutoplayRun, TheFirstLevelsTutorialPopupIsConfirmedAndTheLevelPlaysToItsEnd) {
    int framesFrozen = 0;
    bool popupSeen = false;
    const auto watch = [&](double) {
        if (engine::FindObjectOfType<HUDPopup>()) popupSeen = true;
        if (engine::Time::timeScale() == 0.0f) ++framesFrozen;
    };
    const PlayedLevel played = Autoplay(0, 7u, "snowfight-autoplay-popup", {GamePlayMode::None, false, watch});
    ASSERT_EQ(played.result.end, AutoplayResult::End::Finished) << AutoplayRun::Describe(played.result);
    EXPECT_TRUE(popupSeen);
    EXPECT_GT(framesFrozen, 0);
    EXPECT_LT(framesFrozen, 60) << "confirmed within a second of opening";
}

// A window's run pumps and draws in the caller's hook, so the wheel's spin before the level must
// reach it as the level's frames do, on one clock that never jumps.
TEST(AutoplayRun, TheFramesBeforeTheLevelReachTheHookOnOneClockWithTheLevels) {
    std::vector<double> seconds;
    bool spinHeard = false;
    const auto watch = [&](double stepped) {
        seconds.push_back(stepped);
        const Game* game = Game::instance.get();
        const RewardWheel* wheel = game && game->guiManager ? game->guiManager->GetComponent<RewardWheel>() : nullptr;
        spinHeard = spinHeard || (wheel && wheel->IsSpinning());
    };
    const PlayedLevel played = Autoplay(0, 12345u, "snowfight-autoplay-hook", {GamePlayMode::None, false, watch});
    ASSERT_EQ(played.result.end, AutoplayResult::End::Finished) << AutoplayRun::Describe(played.result);
    EXPECT_TRUE(spinHeard);
    ASSERT_FALSE(seconds.empty());
    EXPECT_NEAR(seconds.front(), AutoplayRun::FrameTime, 1e-6);
    int jumps = 0;
    for (std::size_t i = 1; i < seconds.size(); ++i) {
        if (std::abs(seconds[i] - seconds[i - 1] - AutoplayRun::FrameTime) > 1e-6) ++jumps;
    }
    EXPECT_EQ(jumps, 0);
}

// Nobody plays the phone but for confirming the tutorial pop-up with a tap: the level runs on
// until the enemies win it.
TEST(AutoplayRun, AnIdlePhoneConfirmsTheTutorialPopupAndLosesLevelZero) {
    bool popupSeen = false;
    const auto watch = [&](double) { popupSeen = popupSeen || engine::FindObjectOfType<HUDPopup>(); };
    const PlayedLevel played = Autoplay(0, 7u, "snowfight-autoplay-idle-phone", {GamePlayMode::Mobile, true, watch});
    EXPECT_TRUE(popupSeen);
    EXPECT_EQ(played.result.end, AutoplayResult::End::Failed) << AutoplayRun::Describe(played.result);
}

TEST(AutoplayRun, ALevelTheTownDoesNotHaveIsRefused) {
    const PlayedLevel played = Autoplay(24, 1u, "snowfight-autoplay-none");
    EXPECT_EQ(played.result.end, AutoplayResult::End::NoSuchLevel);
    EXPECT_EQ(played.lines, std::vector<std::string>{"the town has levels 0 to 23"});
    EXPECT_EQ(played.storedRecord, "");
}

}  // namespace
