#pragma once

#include <memory>
#include <string>

namespace engine {

class RenderBackend;

// A window's OpenGL drawing surface. The window makes its context current on the main thread
// before the renderer starts and keeps both alive while the renderer runs.
class GLWindowSurface {
public:
    virtual ~GLWindowSurface() = default;
    // The size of the window's drawing area in pixels.
    virtual void GetDrawableSize(int& width, int& height) const = 0;
    // Shows the frame drawn into the window's default framebuffer.
    virtual void SwapBuffers() = 0;
};

// The result of starting the renderer: a backend for RenderSystem::SetBackend, or null with
// `error` saying which piece (EGL, a display, OpenGL 3.3) is missing.
struct OpenGLStart {
    std::unique_ptr<RenderBackend> backend;
    std::string error;
};

// The OpenGL 3.3 core renderer. It draws each camera of the screen into a framebuffer of the
// screen's size: the scene's renderers with their material's colour and texture, lit by the
// first directional light and fogged by the render settings, the particles as snow flakes, the
// world-space canvases, the live VR pointer's reticle (and a controller's laser beam), then the
// immediate-mode commands of the camera's post-render callbacks;
// overlay canvases go over the finished frame. A camera with a render texture draws the same
// into that texture, which materials then show. Main thread only; one renderer at a time.
// With `stereo`, each camera is drawn twice side by side, from the left and right eyes, as a
// headset shows it; screen overlays cover both.
class OpenGLRenderer {
public:
    // Without a window: a surfaceless EGL context, which Mesa's software rasteriser serves on a
    // machine with no GPU and no display. A non-empty `sceneFragment` replaces the body of the
    // scene's fragment shader (after its version and feature lines), so that a shader that does
    // not compile can be tried.
    static OpenGLStart StartOffscreen(bool stereo = false, std::string sceneFragment = {});
    // On the current context of `window`, which it presents each frame. The window outlives
    // the backend.
    static OpenGLStart StartOnWindow(GLWindowSurface& window, bool stereo = false);
};

}  // namespace engine
