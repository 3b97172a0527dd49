/*
 * Pins down how command lines become run options: which run is chosen, which scene and level it
 * starts with, and which combinations are refused. Parsing reports trouble through the error text
 * and not by throwing, so an accepted line is one whose error is empty. Tables of argument lists
 * with their expected values cover headless and windowed runs, and single checks cover the
 * remaining options.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "apps/snowfight/Options.h"

namespace {

Options Parse(std::vector<std::string_view> args) { return Options::Parse(args); }

// One command line and what it must parse to; shared by the headless and the windowed tables.
struct RunCase {
    std::vector<std::string_view> args;
    bool autoplay;
    int scene;
    int level;  // -1: none
};

// Without a window, autoplay is on until --scene or --frames appears without --autoplay. An
// autoplay run starts at scene 0 and level 0 by default, and --phone moves the scene to 1. Scene 2
// has no level: "--autoplay --scene 2 --seed 3" gives scene 2 and -1.
TEST(Options, AutoplayIsTheDefaultRunAndTheHubRunsKeepTheirOptions) {
    const RunCase cases[] = {
        {{}, true, 0, 0},
        {{"--data", "/tmp/x"}, true, 0, 0},
        {{"--level", "3", "--seed", "7"}, true, 0, 3},
        {{"--autoplay", "--seconds", "100"}, true, 0, 0},
        {{"--autoplay", "--scene", "0", "--level", "1"}, true, 0, 1},
        {{"--autoplay", "--scene", "1", "--level", "2"}, true, 1, 2},
        {{"--phone", "mobile"}, true, 1, 0},
        {{"--phone", "cardboard", "--level", "4", "--scene", "1"}, true, 1, 4},
        {{"--autoplay", "--scene", "2", "--seed", "3"}, true, 2, -1},
        {{"--scene", "1", "--level", "0", "--seconds", "5"}, false, 1, 0},
        {{"--scene", "0"}, false, 0, -1},
        {{"--frames", "10"}, false, 0, -1},
        {{"--locale", "de_DE"}, true, 0, 0},
    };
    for (const RunCase& c : cases) {
        const Options options = Parse(c.args);
        // The first row has no arguments, so args[0] may not be read there.
        SCOPED_TRACE(c.args.empty() ? std::string("(none)") : std::string(c.args[0]));
        EXPECT_EQ(options.error, "");
        EXPECT_EQ(options.autoplay, c.autoplay);
        EXPECT_EQ(options.scene, c.scene);
        // An absent level becomes -1, which keeps it apart from a chosen level 0.
        EXPECT_EQ(options.level.value_or(-1), c.level);
    }
    EXPECT_EQ(Parse({"--phone", "window"}).phoneMode, "window");
    EXPECT_EQ(Parse({}).phoneMode, "");
}

TEST(Options, TheLocaleStandsForTheDeviceLanguage) {
    EXPECT_EQ(Parse({"--locale", "de_DE"}).locale, "de_DE");
    EXPECT_EQ(Parse({}).locale, "") << "the system's";
}

// With a window the defaults differ: autoplay is off, the scene is 1 and no level is set. Asking
// for --autoplay still leaves the level unset, where a headless run would get 0. Only --phone
// brings level 0 along, and an explicit --level overrides that.
TEST(Options, AWindowPlaysTheTownByHandUnlessAutoplayIsAsked) {
    const RunCase cases[] = {
        {{"--window"}, false, 1, -1},
        {{"--window", "--fullscreen", "--level", "4"}, false, 1, 4},
        {{"--window", "--autoplay", "--speed", "2"}, true, 1, -1},
        {{"--window", "--scene", "0"}, false, 0, -1},
        {{"--window", "--phone", "mobile"}, false, 1, 0},
        {{"--window", "--phone", "cardboard", "--autoplay", "--level", "2"}, true, 1, 2},
    };
    for (const RunCase& c : cases) {
        const Options options = Parse(c.args);
        SCOPED_TRACE(std::string(c.args.back()));
        EXPECT_EQ(options.error, "");
        EXPECT_TRUE(options.window);
        EXPECT_EQ(options.autoplay, c.autoplay);
        EXPECT_EQ(options.scene, c.scene);
        EXPECT_EQ(options.level.value_or(-1), c.level);
    }
    // Fullscreen and stereo need --window, and --speed in a window needs --autoplay as well, as
    // the accepted row in the table above shows.
    EXPECT_NE(Parse({"--fullscreen"}).error, "");
    EXPECT_NE(Parse({"--stereo"}).error, "");
    EXPECT_TRUE(Parse({"--window", "--stereo"}).stereo);
    EXPECT_NE(Parse({"--window", "--speed", "2"}).error, "");
    // Scene 0 takes a level only under autoplay: "--autoplay --scene 0 --level 1" is accepted in
    // the first table, while this line is refused.
    EXPECT_NE(Parse({"--window", "--scene", "0", "--level", "1"}).error, "");
    EXPECT_NE(Parse({"--window", "--phone", "mobile", "--scene", "0"}).error, "") << "the phone starts in the town";
    EXPECT_NE(Parse({"--window", "--phone", "mobile", "--speed", "2"}).error, "") << "a person plays at real speed";
    // Here the word "window" after --phone names a play mode and has nothing to do with the
    // --window flag.
    EXPECT_EQ(Parse({"--window", "--phone", "window"}).PhonePlayMode(), GamePlayMode::MagicWindow);
    EXPECT_EQ(Parse({"--window"}).PhonePlayMode(), GamePlayMode::None);
}

TEST(Options, SeedAndSpeedAreRead) {
    const Options options = Parse({"--seed", "4294967295", "--speed", "2.5", "--audio-out", "mix.wav"});
    EXPECT_EQ(options.audioOut, "mix.wav");
    EXPECT_EQ(Parse({}).audioOut, "");
    // 4294967295 is the largest value an unsigned 32-bit seed can hold; one more is among the
    // refused lines below.
    EXPECT_EQ(options.seed, 4294967295u);
    // Asserted, because the next line dereferences the optional.
    ASSERT_TRUE(options.speed);
    EXPECT_FLOAT_EQ(*options.speed, 2.5f);
    EXPECT_FALSE(Parse({}).speed);
    EXPECT_EQ(Parse({}).seed, 0u);
}

// The defaults are 8080 and 9090. The refused lines below mark the range for moved ports: 0 is too
// low and 65536 is too high.
TEST(Options, DebugServersAreOffUnlessAskedForAndTheirPortsCanMove) {
    const Options plain = Parse({});
    EXPECT_FALSE(plain.debugServers);
    EXPECT_EQ(plain.httpPort, 8080);
    EXPECT_EQ(plain.logPort, 9090);
    const Options moved = Parse({"--debug-servers", "--http-port", "18080", "--log-port", "19090"});
    EXPECT_EQ(moved.error, "");
    EXPECT_TRUE(moved.debugServers);
    EXPECT_EQ(moved.httpPort, 18080);
    EXPECT_EQ(moved.logPort, 19090);
}

// A tool's run sets its own scene, 1, and turns autoplay off, though neither is given on the line.
TEST(Options, FrameRateGoesWithAnyRunAndADevToolRunsItsSessionInTheTown) {
    EXPECT_FALSE(Parse({}).fps);
    EXPECT_TRUE(Parse({"--fps"}).fps);
    EXPECT_TRUE(Parse({"--scene", "0", "--frames", "30", "--fps"}).fps);
    EXPECT_EQ(Parse({"--window", "--fps"}).error, "");
    EXPECT_EQ(Parse({}).devTool, "") << "no tool in a normal run";
    for (const char* tool : {"enemy", "ragdoll", "spin", "skeleton"}) {
        const Options options = Parse({"--dev", tool, "--fps", "--seed", "3"});
        EXPECT_EQ(options.error, "") << tool;
        EXPECT_EQ(options.devTool, tool);
        EXPECT_EQ(options.scene, 1);
        EXPECT_FALSE(options.autoplay);
    }
}

TEST(Options, LinesThatCannotRunAreRefused) {
    // Covers numbers out of range or unreadable, options that do not fit the chosen run, and a
    // tool that is missing, unknown or combined with other run options. Even "--dev spin --scene
    // 1" is refused, although 1 is the scene a tool uses.
    const std::vector<std::string_view> refused[] = {
        {"--seed", "-1"},         {"--seed", "4294967296"}, {"--seed", "x"},
        {"--speed", "0"},         {"--speed", "-2"},        {"--speed", "inf"},
        {"--autoplay", "--scene", "2", "--level", "1"}, {"--scene", "2", "--idle"},
        {"--scene", "0", "--speed", "2"}, {"--scene", "0", "--level", "1"},
        {"--bogus"},              {"--http-port", "0"},     {"--log-port", "65536"},
        {"--log-port", "x"},
        {"--dev"},                {"--dev", "sculpt"},      {"--dev", "spin", "--window"},
        {"--dev", "spin", "--autoplay"}, {"--dev", "spin", "--scene", "1"}, {"--dev", "spin", "--frames", "9"},
    };
    for (const auto& args : refused) {
        // The trace shows at most two arguments, so the four rows beginning "--dev spin" share one
        // label when they fail.
        SCOPED_TRACE(std::string(args[0]) + " " + std::string(args.size() > 1 ? args[1] : ""));
        EXPECT_NE(Parse(args).error, "");
    }
}

}  // namespace
