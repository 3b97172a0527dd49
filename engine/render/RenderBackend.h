#pragma once

#include <span>

namespace engine {

class Camera;
class FrameTarget;
class RenderSystem;
struct GLDrawCommand;

// What draws the scene for real. The render system works without one (it only clears the
// targets); a backend attached to it draws the same state: cameras, renderers, materials and
// the recorded immediate-mode commands. Called on the main thread, once a frame.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    // After the camera's target was cleared, before its post-render callbacks.
    virtual void DrawCamera(const RenderSystem& system, const Camera& camera, FrameTarget& target) = 0;
    // After the camera's post-render callbacks, with the immediate-mode commands they drew.
    virtual void DrawOverlay(const Camera& camera, std::span<const GLDrawCommand> commands) = 0;
    // After every camera and post-render callback of the frame.
    virtual void EndFrame(const RenderSystem& system) = 0;
    // Copies what the last frame drew on the screen into `screen` (sized to the screen).
    virtual void ReadScreen(FrameTarget& screen) = 0;
    // Returns once the drawing of the last frame is done (drawing may run on other threads),
    // so a benchmark times whole frames.
    virtual void WaitUntilDrawn() = 0;
};

}  // namespace engine
