// The snowfight program: runs the game headless on the engine's world, or in a window.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "apps/snowfight/AutoplayRun.h"
#include "apps/snowfight/DataFolder.h"
#include "apps/snowfight/DevToolRun.h"
#include "apps/snowfight/FrameRateMeter.h"
#include "apps/snowfight/FramePacer.h"
#include "apps/snowfight/HubRun.h"
#include "apps/snowfight/LeaderboardStanding.h"
#include "apps/snowfight/LobbyWalk.h"
#include "apps/snowfight/Options.h"
#include "apps/snowfight/SurvivalAutoplayRun.h"
#include "apps/snowfight/WindowRun.h"
#include "content/Content.h"
#include "content/ContentError.h"
#include "content/PlayerRigs.h"
#include "content/FrameRateOverlay.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/WavFileOutput.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/sdk/system/SystemLocale.h"
#include "engine/core/GameObject.h"
#include "game/Game.h"
#include "services/DebugServers.h"

namespace {

// Information lines only with --verbose; warnings and errors always.
void QuietInformation() {
    engine::Log::SetSink([](const engine::LogMessage& message) {
        // Goes to standard error, so that standard output holds just the lines the run prints.
        if (message.type != engine::LogType::Log) std::fprintf(stderr, "%s\n", message.text.c_str());
    });
}

void PrintLine(const std::string& line) { std::printf("%s\n", line.c_str()); }

// Each stage of a run counts its game time from 0, so each gets a pacer of its own.
AutoplayRun::AfterFrame Pace(const Options& options) {
    // Without a speed the callback is empty and the run is not held to real time; the windowed
    // autoplay takes speed 1 instead.
    if (!options.speed) return {};
    // The closure owns its pacer, so the callback can outlive this call. The lambda is not
    // mutable, so Wait must stay callable on a const pacer.
    return [pacer = FramePacer(*options.speed)](double gameSeconds) { pacer.Wait(gameSeconds); };
}

// Dying ends a survival run as properly as finishing it, so both give 0. A run that did not finish
// gives 1, and a scene without survival gives 2.
int AutoplaySurvival(engine::World& world, const Options& options) {
    SurvivalAutoplayRun::Settings settings;
    settings.timeCap = options.seconds.value_or(settings.timeCap);
    settings.idle = options.idle;
    SurvivalAutoplayRun run(world, settings, PrintLine);
    switch (run.Play(Pace(options)).end) {
        case SurvivalResult::End::NoSurvival: return 2;
        case SurvivalResult::End::NotFinished: return 1;
        case SurvivalResult::End::Finished:
        case SurvivalResult::End::Died: return 0;
    }
    return 1;
}

// Plays one level headless, or hands scene 2 to the survival run. The exit code tells whether the
// level came to an end, not whether it was won: a failed level also gives 0.
int Autoplay(engine::World& world, const Options& options) {
    if (options.scene == 2) return AutoplaySurvival(world, options);
    // Asks the world, not the options, because the walk changes the active scene; the line printed
    // after it names the scene arrived in.
    if (world.activeSceneIndex() == 0) {
        if (!LobbyWalk::IntoTheTown(world, PrintLine, Pace(options))) return 1;
        std::printf("scene %d (%s) loaded\n", world.activeSceneIndex(), world.activeSceneName().c_str());
    }
    AutoplayRun::Settings settings;
    settings.level = options.level.value_or(0);
    settings.idle = options.idle;
    settings.timeCap = options.seconds.value_or(settings.timeCap);
    settings.phoneMode = options.PhonePlayMode();
    settings.showResultScreen = true;
    AutoplayRun run(world, settings, PrintLine);
    const AutoplayRun::AfterFrame pace = Pace(options);
    const AutoplayResult result = run.Play(pace);
    // Finished and Failed both go on to the leaderboard standing; the other two ends leave before
    // it.
    switch (result.end) {
        case AutoplayResult::End::NoSuchLevel: return 2;
        case AutoplayResult::End::NotFinished: return 1;
        case AutoplayResult::End::Finished:
        case AutoplayResult::End::Failed: break;
    }
    // Without a hub there is no standing to read, and the run still counts as played.
    if (Game* game = Game::instance.get()) {
        const Standing standing = LeaderboardStanding::Read(world, *game, settings.level, AutoplayRun::FrameTime);
        std::printf("%s\n", LeaderboardStanding::Describe(standing).c_str());
    }
    return 0;
}

// The debug servers stay across scene loads and start with the first frame.
void AddDebugServers(const Options& options) {
    // The fields are set right after the component is made, before any further frame is stepped,
    // so the servers start with these ports.
    auto* servers = engine::GameObject::Create("DebugServers")->AddComponent<DebugServers>();
    servers->_httpServerEnabled = true;
    servers->_httpServerPort = options.httpPort;
    servers->_logServerEnabled = true;
    servers->_logServerPort = options.logPort;
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = Options::Parse(std::vector<std::string_view>(argv + 1, argv + argc));
    // Help that was asked for goes to standard output with code 0; a bad option sends its error
    // and the usage to standard error with code 2.
    if (options.help || !options.error.empty()) {
        if (!options.error.empty()) std::fprintf(stderr, "snowfight: %s\n", options.error.c_str());
        std::fputs(Options::Usage(), options.error.empty() ? stdout : stderr);
        return options.error.empty() ? 0 : 2;
    }
    if (!options.verbose) QuietInformation();
    // Before anything reads a text: the language table is loaded once, at its first use.
    if (!options.locale.empty()) engine::sdk::SystemLocale::SetOverride(options.locale);
    // Must come before the lock, which is taken on whatever folder is set at that moment.
    if (!options.dataFolder.empty()) engine::Application::SetPersistentDataPath(options.dataFolder);
    // Held to the end, so that a second instance cannot save over this one's record.
    const engine::FolderLock folderLock(engine::Application::persistentDataPath());
    if (const std::optional<int> refused = RefuseFolderInUse(folderLock)) return *refused;

    // Declared after the lock, so it is destroyed first and its teardown still happens with the
    // folder held.
    engine::World world(options.seed);
    // The file is opened before the scene loads, so a path that cannot be written ends the program
    // early. RunInWindow opens the desktop's sound device only when this option is empty, and so
    // leaves this output in place.
    if (!options.audioOut.empty()) {
        auto file = engine::WavFileOutput::Open(options.audioOut);
        if (!file) {
            std::fprintf(stderr, "snowfight: cannot write the sound to %s\n", options.audioOut.c_str());
            return 2;
        }
        world.GetSystem<engine::AudioMixer>().UseOutput(std::move(file));
    }
    Content::Register(world);
    if (options.otherHeadset) PlayerRigs::Register(PlayerRigs::Kind::OtherHeadset);
    if (!options.phoneMode.empty()) {
        PlayerRigs::Register(PlayerRigs::Kind::Phone);
        // The phone starts on its start screen, where the run taps the mode it was given.
        engine::PlayerPrefs::DeleteKey("playmode");
    }
    try {
        // Only a ContentError is turned into a message and code 1; other exceptions pass through.
        // This return skips the quit notice and the save below, as no run has taken place.
        world.LoadSceneNow(options.scene);
    } catch (const ContentError& error) {
        std::fprintf(stderr, "snowfight: %s\n", error.what());
        return 1;
    }
    if (options.debugServers) AddDebugServers(options);
    std::printf("scene %d (%s) loaded\n", options.scene, world.activeSceneName().c_str());
    FrameRateMeter meter;
    if (options.fps) {
        FrameRateOverlay::Build();
        meter.Start(world.clock().frameCount);
    }
    // The first match wins: a dev tool goes before the window, and the window before autoplay.
    // RunInWindow looks at the autoplay option itself, so with both set the headless Autoplay
    // above is not used.
    const int runExitCode = !options.devTool.empty() ? RunDevTool(world, options.devTool, PrintLine)
                            : options.window         ? RunInWindow(world, options)
                            : options.autoplay       ? Autoplay(world, options)
                                                     : RunLoadedScene(world, options);
    if (options.fps) std::printf("%s\n", meter.Report(world.clock().frameCount).c_str());
    // Read before the quit notice, so that it tells whether the run ended with a hub, whatever
    // quitting does to the instance.
    const bool hadHub = Game::instance.get() != nullptr;
    world.NotifyApplicationQuit();
    // The run's own code is passed through here, so the program's final code is the one this
    // returns. Runs that failed with 1 or 2 come this way too, unlike the early returns above.
    const int exitCode = SaveAndReport(runExitCode, hadHub);
    engine::Log::Info("snowfight: ran " + std::to_string(world.clock().frameCount) + " frames");
    return exitCode;
}
