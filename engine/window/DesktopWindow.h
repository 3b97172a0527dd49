#pragma once

#include <memory>
#include <string>

#include "engine/opengl/OpenGLRenderer.h"
#include "engine/sdk/controllers/DesktopHeadset.h"

namespace engine {

// A desktop window with an OpenGL 3.3 context, current on the thread that opened it, for the
// renderer to present into. Its mouse and keys are read as a DesktopInput each frame, the
// mouse's position in the drawable's pixels. Unless told otherwise the mouse is held by the window
// (relative motion, no cursor) while it has the focus. Main thread; one at a time.
class DesktopWindow final : public GLWindowSurface {
public:
    struct Settings {
        int width = 1280;
        int height = 720;
        bool fullscreen = false;
        // False shows the cursor, where it points mattering (a finger on a phone's screen); the
        // mouse's motion still turns the head, up to the window's edges.
        bool holdMouse = true;
        std::string title = "Snowfight";
    };

    // Null with `error` saying whether the display or OpenGL 3.3 is missing.
    static std::unique_ptr<DesktopWindow> Open(const Settings& settings, std::string& error);
    ~DesktopWindow() override;
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Takes the events since the last call. False once the window was closed.
    bool Pump(sdk::DesktopInput& input);
    // F12 was pressed since the last Pump.
    bool screenshotAsked() const { return m_screenshotAsked; }

    void GetDrawableSize(int& width, int& height) const override;
    void SwapBuffers() override;

private:
    DesktopWindow(void* window, void* context) : m_window(window), m_context(context) {}

    void* m_window;
    void* m_context;
    bool m_screenshotAsked = false;
};

}  // namespace engine
