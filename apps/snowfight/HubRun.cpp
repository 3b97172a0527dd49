#include "apps/snowfight/HubRun.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "apps/snowfight/StillInput.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "game/Game.h"
#include "game/SpawnManager.h"

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;

const char* StateName(GameState state) {
    switch (state) {
        case GameState::PreMenu: return "PreMenu";
        case GameState::Menu: return "Menu";
        case GameState::Game: return "Game";
        case GameState::GameOver: return "GameOver";
    }
    return "?";
}

// Prints the hub's state whenever it differs from the last one printed.
class StatePrinter {
public:
    void Report(const char* after) {
        Game* game = Game::instance.get();
        if (!game || (m_printed && game->gameState == m_last)) return;
        m_last = game->gameState;
        m_printed = true;
        std::printf("state: %s (after %s)\n", StateName(m_last), after);
    }

private:
    GameState m_last = GameState::PreMenu;
    bool m_printed = false;
};

int FramesFor(float seconds) { return static_cast<int>(std::ceil(seconds / kFrameTime - 1e-4f)); }

void RunFrames(engine::World& world, int frames, StatePrinter& printer) {
    for (int frame = 0; frame < frames && !engine::Application::IsQuitRequested(); ++frame) {
        world.Step(kFrameTime);
        printer.Report("a frame");
    }
}

// Plays the level's frames until they are done or the level ends. A level that ends resets its
// run record for the next try, so the play time and the outcome are read while it is under way.
std::string PlayLevelFrames(engine::World& world, Game& game, int level, int frames, StatePrinter& printer) {
    float played = game.CurrentRun() ? game.CurrentRun()->timer : 0.0f;
    for (int frame = 0; frame < frames && !engine::Application::IsQuitRequested(); ++frame) {
        world.Step(kFrameTime);
        printer.Report("a frame");
        const WaveData* run = game.CurrentRun();
        if (game.gameState != GameState::Game) {
            char line[128];
            const bool finished = run && run->stars > 0;
            std::snprintf(line, sizeof line, "level %d %s after %.2f s of game time", level,
                          finished ? "finished" : "failed", played);
            return line;
        }
        if (run) played = run->timer;
    }
    char line[64];
    std::snprintf(line, sizeof line, "played %.2f s of game time", played);
    return line;
}

int PlayLevel(engine::World& world, Game& game, int level, const Options& options, StatePrinter& printer) {
    const int levels = game.spawnManager ? static_cast<int>(game.spawnManager->waves.size()) : 0;
    if (level >= levels) {
        std::fprintf(stderr, "snowfight: the town has levels 0 to %d\n", levels - 1);
        return 2;
    }
    if (game.gameState == GameState::PreMenu) {
        // The phone build waits for the start screen's choice: take its first button.
        game.StartGameInMode(GamePlayMode::Mobile);
        printer.Report("StartGameInMode(Mobile)");
    }
    // Idle, but for the tutorial pop-ups, which would hold the level frozen.
    engine::Input::SetSource(std::make_shared<StillInput>());
    game.DynamicData.levelIndex = level;
    game.InitLevel();
    std::printf("level %d \"%s\" started\n", level, game.spawnManager->waves[level].name.c_str());
    printer.Report("InitLevel");
    const std::string outcome = PlayLevelFrames(world, game, level, FramesFor(options.seconds.value_or(5.0f)), printer);
    std::printf("%s\n", outcome.c_str());
    game.QuitToMenu();
    printer.Report("QuitToMenu");
    RunFrames(world, 1, printer);
    return 0;
}

}  // namespace

int RunLoadedScene(engine::World& world, const Options& options) {
    StatePrinter printer;
    RunFrames(world, 1, printer);
    Game* game = Game::instance.get();
    int exitCode = 0;
    if (game && options.level) {
        exitCode = PlayLevel(world, *game, *options.level, options, printer);
    } else {
        RunFrames(world, options.seconds ? FramesFor(*options.seconds) : options.frames, printer);
    }
    if (Game* hub = Game::instance.get()) hub->QuitGame();
    return exitCode;
}
