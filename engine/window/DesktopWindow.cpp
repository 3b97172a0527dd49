/*
 * Opens an SDL window with an OpenGL 3.3 core context, and turns SDL's events and device state
 * into the input the game reads. Open either returns a complete window or undoes what it has set
 * up, fills in the error and returns null. After that, Pump is meant to run once a frame: it
 * drains the event queue, then samples the mouse and keyboard, whose state SDL updates while
 * events are pumped. The destructor releases what Open acquired.
 */
#include "engine/window/DesktopWindow.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <string_view>

namespace engine {

namespace {

SDL_Window* Window(void* window) { return static_cast<SDL_Window*>(window); }

}  // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::Open(const Settings& settings, std::string& error) {
    // SDL counts the uses of a subsystem, so each failure after this point, and the destructor,
    // must match this call with one SDL_QuitSubSystem.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    // Without a display SDL falls back to drawing nowhere; only when asked for by name
    // (SDL_VIDEODRIVER) is that what the user wants.
    const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && !std::getenv("SDL_VIDEODRIVER")) {
        error = "no display: neither X11 nor Wayland answered (is DISPLAY or WAYLAND_DISPLAY set?)";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // The GL attributes must be set before the window is created, since SDL reads them when it
    // creates the window and its context.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          settings.width, settings.height, flags);
    if (!window) {
        // The message is built before the clean-up, because later SDL calls may replace what
        // SDL_GetError returns.
        error = std::string("no display: the window did not open (") + SDL_GetError() + ")";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        error = std::string("no OpenGL 3.3 on this display (") + SDL_GetError() + ")";
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // Asks for buffer swaps to wait for the display's refresh. The result is not checked, so a
    // driver that refuses still gets a window.
    SDL_GL_SetSwapInterval(1);
    // Relative mode hides the cursor and keeps reporting motion even where it would have met the
    // screen's edge.
    SDL_SetRelativeMouseMode(settings.holdMouse ? SDL_TRUE : SDL_FALSE);
    // From here the object owns both the window and the context.
    return std::unique_ptr<DesktopWindow>(new DesktopWindow(window, context));
}

DesktopWindow::~DesktopWindow() {
    // Released in the reverse order of creation: the context belongs to the window, and both need
    // the video subsystem.
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_context));
    SDL_DestroyWindow(Window(m_window));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool DesktopWindow::Pump(sdk::DesktopInput& input) {
    // Lasts for one Pump: a screenshot request not read before the next call is lost.
    m_screenshotAsked = false;
    // Zeroed first, because the loop adds up the events since the last call: moves of 3 and 4 give
    // 7.
    input.mouseMotion = Vector2(0.0f);
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            // The loop goes on after a quit, so the queue is emptied and the input is still filled
            // in for this frame.
            case SDL_QUIT: open = false; break;
            case SDL_MOUSEMOTION:
                // Left in SDL's units and direction, with y growing downwards, unlike the position
                // below, which is flipped and scaled.
                input.mouseMotion += Vector2(static_cast<float>(event.motion.xrel), static_cast<float>(event.motion.yrel));
                break;
            case SDL_KEYDOWN:
                // Key repeats are skipped, so holding the key asks for one screenshot.
                if (event.key.keysym.sym == SDLK_F12 && event.key.repeat == 0) m_screenshotAsked = true;
                break;
            default: break;
        }
    }
    int x = 0, y = 0, width = 0, height = 0, drawableWidth = 0, drawableHeight = 0;
    const Uint32 buttons = SDL_GetMouseState(&x, &y);
    SDL_GetWindowSize(Window(m_window), &width, &height);
    GetDrawableSize(drawableWidth, drawableHeight);
    // The screen the game reads is the drawable, which a high-density display makes larger than
    // the window the mouse is counted in.
    const float scaleX = width > 0 ? static_cast<float>(drawableWidth) / static_cast<float>(width) : 1.0f;
    // A window of zero height falls back to a scale of 1 instead of dividing by zero.
    const float scaleY = height > 0 ? static_cast<float>(drawableHeight) / static_cast<float>(height) : 1.0f;
    // SDL counts y from the top and the game from the bottom. In an 800 by 600 window with a 1600
    // by 1200 drawable, the mouse at (100, 150) becomes (200, 900).
    input.mousePosition = Vector2(static_cast<float>(x) * scaleX, static_cast<float>(height - y) * scaleY);
    input.leftButton = (buttons & SDL_BUTTON(SDL_BUTTON_LEFT)) != 0;
    input.rightButton = (buttons & SDL_BUTTON(SDL_BUTTON_RIGHT)) != 0;
    // True for as long as the key is held, as with the buttons, so a caller that wants a single
    // press must compare frames.
    input.escape = SDL_GetKeyboardState(nullptr)[SDL_SCANCODE_ESCAPE] != 0;
    return open;
}

void DesktopWindow::GetDrawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(Window(m_window), &width, &height); }

void DesktopWindow::SwapBuffers() { SDL_GL_SwapWindow(Window(m_window)); }

}  // namespace engine
