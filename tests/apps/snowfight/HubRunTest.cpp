/*
 * Plays a level through RunLoadedScene with options parsed as on the command line, and checks the
 * return code and the report captured from standard output. The data folder is temporary and named
 * after the process id.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "apps/snowfight/HubRun.h"
#include "apps/snowfight/Options.h"
#include "content/Content.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"

namespace {

namespace fs = std::filesystem;

// `snowfight --scene 1 --level 3 --seconds 120`: nobody plays, the enemies win, and the report
// says so with the play time instead of the reset run's zero.
TEST(HubRun, ALevelLostByAnIdlePlayerIsReportedAsFailedWithItsPlayTime) {
    const fs::path data = fs::temp_directory_path() / ("snowfight-hubrun-" + std::to_string(::getpid()));
    fs::remove_all(data);
    engine::Application::SetPersistentDataPath(data.string());
    engine::PlayerPrefs::Reload();
    std::string printed;
    {
        engine::World world(7u);
        Content::Register(world);
        world.LoadSceneNow(1);
        const Options options = Options::Parse({"--scene", "1", "--level", "3", "--seconds", "120"});
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(RunLoadedScene(world, options), 0);
        printed = ::testing::internal::GetCapturedStdout();
    }
    engine::Application::ClearQuitRequest();
    // Removed before the assertions, since a failing ASSERT returns from the test at once.
    fs::remove_all(data);
    const auto at = printed.find("level 3 failed after ");
    ASSERT_NE(at, std::string::npos) << printed;
    EXPECT_EQ(printed.find("played 0.00 s"), std::string::npos) << printed;
    // 21 is the length of "level 3 failed after ", so the number starts there, and stof stops at
    // the first character that is not part of it.
    const float seconds = std::stof(printed.substr(at + 21));
    EXPECT_GT(seconds, 5.0f);
    // Less than the 120 seconds allowed, so the level ended by being lost and not by the time
    // running out.
    EXPECT_LT(seconds, 120.0f);
}

}  // namespace
