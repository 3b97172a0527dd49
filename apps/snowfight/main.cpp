// The snowfight program: runs the game headless on the engine's world.
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/PlayerPrefs.h"

namespace {

struct Options {
    int frames = 60;
    std::string dataFolder;
    bool help = false;
    std::string error;
};

const char* const kUsage =
    "usage: snowfight [options]\n"
    "  --frames N    run N frames, then exit (default 60)\n"
    "  --data DIR    keep the saved record and settings in DIR\n"
    "                (default $XDG_DATA_HOME/snowfight)\n"
    "  --help        show this text\n";

bool ParseInt(std::string_view text, int& out) {
    const auto* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

Options Parse(const std::vector<std::string_view>& args) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--frames" && hasValue) {
            if (!ParseInt(args[++i], options.frames) || options.frames < 0) options.error = "--frames takes a count";
        } else if (arg == "--data" && hasValue) {
            options.dataFolder = args[++i];
        } else {
            options.error = "unknown option: " + std::string(arg);
        }
    }
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = Parse(std::vector<std::string_view>(argv + 1, argv + argc));
    if (options.help || !options.error.empty()) {
        if (!options.error.empty()) std::fprintf(stderr, "snowfight: %s\n", options.error.c_str());
        std::fputs(kUsage, options.error.empty() ? stdout : stderr);
        return options.error.empty() ? 0 : 2;
    }
    if (!options.dataFolder.empty()) engine::Application::SetPersistentDataPath(options.dataFolder);

    engine::World world;
    world.RegisterScene(0, "Empty", [] {});
    world.LoadSceneNow(0);
    constexpr float kFrameTime = 1.0f / 60.0f;
    for (int frame = 0; frame < options.frames && !engine::Application::IsQuitRequested(); ++frame) {
        world.Step(kFrameTime);
    }
    world.NotifyApplicationQuit();
    engine::PlayerPrefs::Save();
    engine::Log::Info("snowfight: ran " + std::to_string(world.clock().frameCount) + " frames");
    return 0;
}
