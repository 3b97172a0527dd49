#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "tests/engine/platform/TestSupport.h"

namespace {

struct Ran {
    int exitCode = -1;
    std::string output;  // standard output and error
};

// The program run with `environment` (env's arguments) before its own `arguments`.
Ran RunProgram(const std::string& environment, const std::string& arguments) {
    const std::string command = "env " + environment + " '" SNOWFIGHT_PROGRAM "' " + arguments + " 2>&1";
    Ran ran;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return ran;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) ran.output += buffer;
    const int status = pclose(pipe);
    if (WIFEXITED(status)) ran.exitCode = WEXITSTATUS(status);
    return ran;
}

TEST(WindowStart, WithoutADisplayTheProgramSaysSoAndHowToRunHeadlessAndExitsWith2) {
    const engine::test::TempFolder data;
    const char* cases[] = {
        "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER",  // nothing to show a window on
        "-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11",  // a display asked for by name that is not there
    };
    for (const char* environment : cases) {
        SCOPED_TRACE(environment);
        const Ran ran = RunProgram(environment, "--window --data '" + data.path().string() + "'");
        EXPECT_EQ(ran.exitCode, 2) << ran.output;
        EXPECT_NE(ran.output.find("snowfight: no display"), std::string::npos) << ran.output;
        EXPECT_NE(ran.output.find("without --window the game runs headless"), std::string::npos) << ran.output;
        EXPECT_EQ(ran.output.find("ERROR: AddressSanitizer"), std::string::npos) << "never a crash";
    }
}

}  // namespace
