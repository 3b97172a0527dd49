// The snowfight program: runs the game headless on the engine's world.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "HubRun.h"
#include "Options.h"
#include "content/Content.h"
#include "content/ContentError.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/PlayerPrefs.h"

namespace {

// Information lines only with --verbose; warnings and errors always.
void QuietInformation() {
    engine::Log::SetSink([](const engine::LogMessage& message) {
        if (message.type != engine::LogType::Log) std::fprintf(stderr, "%s\n", message.text.c_str());
    });
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = Options::Parse(std::vector<std::string_view>(argv + 1, argv + argc));
    if (options.help || !options.error.empty()) {
        if (!options.error.empty()) std::fprintf(stderr, "snowfight: %s\n", options.error.c_str());
        std::fputs(Options::Usage(), options.error.empty() ? stdout : stderr);
        return options.error.empty() ? 0 : 2;
    }
    if (!options.verbose) QuietInformation();
    if (!options.dataFolder.empty()) engine::Application::SetPersistentDataPath(options.dataFolder);

    engine::World world;
    Content::Register(world);
    try {
        world.LoadSceneNow(options.scene);
    } catch (const ContentError& error) {
        std::fprintf(stderr, "snowfight: %s\n", error.what());
        return 1;
    }
    std::printf("scene %d (%s) loaded\n", options.scene, world.activeSceneName().c_str());
    const int exitCode = RunLoadedScene(world, options);
    world.NotifyApplicationQuit();
    engine::PlayerPrefs::Save();
    engine::Log::Info("snowfight: ran " + std::to_string(world.clock().frameCount) + " frames");
    return exitCode;
}
