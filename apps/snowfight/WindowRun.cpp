#include "apps/snowfight/WindowRun.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "apps/snowfight/AutoplayRun.h"
#include "apps/snowfight/FramePacer.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenCapture.h"
#include "engine/window/DesktopWindow.h"
#include "engine/xr/XRSystem.h"
#include "game/Game.h"
#include "game/SpawnManager.h"
#include "player/CardboardCamera.h"
#include "ui/GUIManager.h"
#include "ui/StartScreen.h"

namespace {

// A frame that took longer (a stall, a dragged window) counts as this much game time.
constexpr float kLongestFrame = 0.1f;
// The phone mode's set-up switches one thing a frame; the menu board then takes at most this
// long to come in.
constexpr int kModeSetUpFrames = 5;
constexpr float kMenuArrival = 10.0f;

class WindowSession {
public:
    WindowSession(engine::World& world, engine::DesktopWindow& window) : m_world(world), m_window(window) {}

    // Shows the frame's events to the game; false once the window is closed.
    bool Pump() {
        if (!m_open) return false;
        engine::sdk::DesktopInput input;
        m_open = m_window.Pump(input);
        if (!m_open) {
            // Nothing shows any more: the rest of an autoplayed level runs unpaced and unseen.
            m_world.GetSystem<engine::RenderSystem>().SetBackend(nullptr);
            return false;
        }
        m_headset->Feed(input);
        int width = 0, height = 0;
        m_window.GetDrawableSize(width, height);
        if (width != engine::Screen::width() || height != engine::Screen::height()) engine::Screen::SetResolution(width, height);
        if (m_window.screenshotAsked()) SaveScreenshot();
        return true;
    }

    void UseDesktopAsHeadset() {
        engine::Input::SetSource(m_headset);
        m_world.GetSystem<engine::XRSystem>().SetTrackingSource(m_headset);
    }

    void PlayUntilClosed() {
        auto last = std::chrono::steady_clock::now();
        while (Pump() && !engine::Application::IsQuitRequested()) {
            const auto now = std::chrono::steady_clock::now();
            const float elapsed = std::chrono::duration<float>(now - last).count();
            last = now;
            m_world.Step(std::min(elapsed, kLongestFrame));
        }
    }

private:
    void SaveScreenshot() {
        const std::string name = "screenshot-" + std::to_string(m_world.clock().frameCount) + ".png";
        if (engine::ScreenCapture::CaptureScreenshot(name)) {
            std::printf("screenshot saved to %s/%s\n", engine::Application::persistentDataPath().c_str(), name.c_str());
        }
    }

    engine::World& m_world;
    engine::DesktopWindow& m_window;
    std::shared_ptr<engine::sdk::DesktopHeadset> m_headset = std::make_shared<engine::sdk::DesktopHeadset>();
    bool m_open = true;
};

int Autoplay(engine::World& world, WindowSession& session, const Options& options) {
    AutoplayRun::Settings settings;
    settings.level = options.level.value_or(0);
    settings.timeCap = options.seconds.value_or(settings.timeCap);
    settings.idle = options.idle;
    settings.phoneMode = options.PhonePlayMode();
    AutoplayRun run(world, settings, [](const std::string& line) { std::printf("%s\n", line.c_str()); });
    FramePacer pacer(options.speed.value_or(1.0f));
    const AutoplayResult result = run.Play([&session, &pacer](double gameSeconds) {
        if (session.Pump()) pacer.Wait(gameSeconds);
    });
    return result.end == AutoplayResult::End::NoSuchLevel ? 2 : 0;
}

void PressModeButton(StartScreen& start, GamePlayMode mode) {
    switch (mode) {
        case GamePlayMode::Mobile: start.Mobile_Click(); break;
        case GamePlayMode::MagicWindow: start.MagicWindow_Click(); break;
        case GamePlayMode::Vr: start.Cardboard_Click(); break;
        case GamePlayMode::None: break;
    }
}

// The phone build opens on its start screen: the mode asked for is taken there as its button
// takes it, and play waits for the menu board the choice brings in, which would otherwise come
// in over the view that the mouse's finger reaches. False when the hub did not take the mode.
bool ChoosePhoneMode(engine::World& world, WindowSession& session, Game& game, GamePlayMode mode) {
    StartScreen* start = game._startScreen.get();
    if (!start || !start->gameObject().activeSelf()) return false;
    PressModeButton(*start, mode);
    int frames = 0;
    for (float waited = 0.0f; session.Pump() && waited < kMenuArrival; waited += AutoplayRun::FrameTime) {
        const bool boardUp = !game.guiManager || game.guiManager->IsInteractable();
        if (frames >= kModeSetUpFrames && boardUp) break;
        world.Step(AutoplayRun::FrameTime);
        ++frames;
    }
    // The cardboard viewer turns the view with the head, as the scene's cardboard camera does.
    if (mode == GamePlayMode::Vr) engine::GameObject::Create("CardboardCamera")->AddComponent<CardboardCamera>();
    return game.PlayMode() == mode;
}

int Play(engine::World& world, WindowSession& session, const Options& options) {
    session.UseDesktopAsHeadset();
    world.Step(AutoplayRun::FrameTime);
    Game* game = Game::instance.get();
    const GamePlayMode phoneMode = options.PhonePlayMode();
    if (game && phoneMode != GamePlayMode::None && !ChoosePhoneMode(world, session, *game, phoneMode)) {
        std::fprintf(stderr, "snowfight: the start screen did not take the phone's play mode\n");
        return 2;
    }
    if (game && game->spawnManager && options.scene == 1) {
        const int level = options.level.value_or(0);
        if (level >= static_cast<int>(game->spawnManager->waves.size())) {
            std::fprintf(stderr, "snowfight: the town has levels 0 to %zu\n", game->spawnManager->waves.size() - 1);
            return 2;
        }
        game->DynamicData.levelIndex = level;
        game->InitLevel();
    }
    session.PlayUntilClosed();
    if (Game* hub = Game::instance.get()) hub->QuitGame();
    return 0;
}

}  // namespace

int RunInWindow(engine::World& world, const Options& options) {
    std::string error;
    engine::DesktopWindow::Settings settings;
    settings.fullscreen = options.fullscreen;
    // On the phone the mouse is a finger, which must be seen to be put on a button.
    settings.holdMouse = options.phoneMode.empty();
    const auto window = engine::DesktopWindow::Open(settings, error);
    if (!window) {
        std::fprintf(stderr, "snowfight: %s; without --window the game runs headless\n", error.c_str());
        return 2;
    }
    int width = 0, height = 0;
    window->GetDrawableSize(width, height);
    engine::Screen::SetResolution(width, height);
    engine::OpenGLStart start = engine::OpenGLRenderer::StartOnWindow(*window, options.stereo);
    if (!start.backend) {
        std::fprintf(stderr, "snowfight: %s; without --window the game runs headless\n", start.error.c_str());
        return 2;
    }
    engine::RenderSystem& render = world.GetSystem<engine::RenderSystem>();
    render.SetBackend(std::move(start.backend));
    if (options.audioOut.empty()) world.GetSystem<engine::AudioMixer>().UseOutput(engine::AudioOutput::Create("sdl"));
    WindowSession session(world, *window);
    const int exitCode = options.autoplay ? Autoplay(world, session, options) : Play(world, session, options);
    // The renderer's context goes with the window.
    render.SetBackend(nullptr);
    return exitCode;
}
