/*
 * Runs the developer tools' scripted sessions in the town scene and checks the text they print,
 * and checks the wording of the frame rate report. A session builds its own seeded world, loads
 * scene 1, and joins the tool's printed lines into one string that the test searches. The fixture
 * gives the sessions an empty data folder for this process.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "apps/snowfight/DevToolRun.h"
#include "apps/snowfight/FrameRateMeter.h"
#include "content/Content.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"

namespace {

namespace fs = std::filesystem;

// The world is local, so each call starts from the same seed and no tool sees what an earlier one
// left behind. The exit code is handed out only when the caller passes a place for it.
std::string Session(const std::string& tool, int* exitCode = nullptr) {
    engine::World world(5u);
    Content::Register(world);
    world.LoadSceneNow(1);
    std::string printed;
    const int code = RunDevTool(world, tool, [&printed](const std::string& line) { printed += line + "\n"; });
    if (exitCode) *exitCode = code;
    return printed;
}

class DevToolRunTest : public ::testing::Test {
protected:
    DevToolRunTest() {
        fs::remove_all(m_data);
        engine::Application::SetPersistentDataPath(m_data.string());
        engine::PlayerPrefs::Reload();
    }
    ~DevToolRunTest() override { fs::remove_all(m_data); }

private:
    // Initialised before the constructor's body runs, which already uses it.
    fs::path m_data = fs::temp_directory_path() / ("snowfight-devtools-" + std::to_string(::getpid()));
};

// What `snowfight --dev TOOL` prints: each tool does in the town what it is for.
TEST_F(DevToolRunTest, EachToolsSessionShowsItsEffect) {
    struct Case {
        const char* tool;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"enemy", {"Crouch: Run -> Crouch\n", "Stand: Crouch -> Run\n", "Throw: Run -> Throw -> Run\n",
                   "Die: the enemy is gone, 3 loose bodies"}},
        {"ragdoll", {"space 1: test enemy spawned", "space 2: test enemy died", "space 3: test enemy spawned"}},
        {"spin", {"space 1: the crate moves at (0.00, 4.", "space 2: the crate moves"}},
        {"skeleton", {"  Hips -> QuickRigCharacter_Hips\n", "  Head -> QuickRigCharacter_Head\n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        const std::string printed = Session(c.tool);
        // The expected texts must appear in this order: each search starts where the last match
        // began. A text that is missing leaves the position alone, so the ones after it are still
        // checked.
        std::size_t from = 0;
        for (const std::string& line : c.lines) {
            const std::size_t at = printed.find(line, from);
            EXPECT_NE(at, std::string::npos) << line << " in\n" << printed;
            if (at != std::string::npos) from = at;
        }
    }
    int exitCode = 0;
    EXPECT_NE(Session("sculpt", &exitCode).find("no such tool"), std::string::npos);
    // An unknown tool is reported in the printed text and ends with code 2.
    EXPECT_EQ(exitCode, 2);
}

TEST(FrameRateMeter, ReportsWholeFramesPerRealSecond) {
    // Frames divided by real seconds: 600 / 0.25 = 2400.
    EXPECT_EQ(FrameRateMeter::Describe(600, 0.25),
              "frame rate: 2400 frames per second (600 frames in 0.250 s of real time)");
    EXPECT_EQ(FrameRateMeter::Describe(59, 1.0), "frame rate: 59 frames per second (59 frames in 1.000 s of real time)");
    // With no time elapsed there is no rate to divide out, so the report says so.
    EXPECT_EQ(FrameRateMeter::Describe(0, 0.0), "frame rate: not measured (0 frames in 0.000 s of real time)");
}

}  // namespace
