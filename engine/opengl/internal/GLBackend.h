#pragma once

#include <epoxy/gl.h>

#include <memory>
#include <vector>

#include "engine/math/Matrix.h"
#include "engine/opengl/internal/CanvasDrawer.h"
#include "engine/opengl/internal/GLProgram.h"
#include "engine/opengl/internal/GpuResources.h"
#include "engine/opengl/internal/StreamedVertices.h"
#include "engine/render/RenderBackend.h"

namespace engine {
class GLWindowSurface;
class Material;
class Mesh;
class Renderer;
}  // namespace engine

namespace engine::opengl {

class EglContext;

// The OpenGL renderer behind RenderSystem: every camera of the screen draws into one
// framebuffer of the screen's size, which a window is shown from and screenshots read back.
class GLBackend final : public RenderBackend {
public:
    // Owns the offscreen context when there is one; else draws on the window's current context.
    GLBackend(std::unique_ptr<EglContext> offscreen, GLWindowSurface* window);
    ~GLBackend() override;

    void DrawCamera(const RenderSystem& system, const Camera& camera, FrameTarget& target) override;
    void DrawOverlay(const Camera& camera, std::span<const GLDrawCommand> commands) override;
    void EndFrame(const RenderSystem& system) override;
    void ReadScreen(FrameTarget& screen) override;

private:
    struct Draw {
        const Renderer* renderer;
        std::shared_ptr<const Mesh> mesh;
        Matrix4x4 model;
        const Material* material;
        float distance;  // from the eye, for sorting blended draws
    };

    void FitFramebuffer(int width, int height);
    void Clear(const Camera& camera);
    void SetSceneUniforms(const RenderSystem& system, const Camera& camera);
    std::vector<Draw> Collect(const RenderSystem& system, const Camera& camera) const;
    void DrawMesh(const Draw& draw);
    void DrawCommand(const GLDrawCommand& command);
    void Present();

    std::unique_ptr<EglContext> m_offscreen;
    GLWindowSurface* m_window;
    std::unique_ptr<GLProgram> m_program;
    GpuResources m_resources;
    std::unique_ptr<CanvasDrawer> m_canvases;
    GLuint m_framebuffer = 0;
    GLuint m_colour = 0;
    GLuint m_depth = 0;
    int m_width = 0;
    int m_height = 0;
    std::unique_ptr<StreamedVertices> m_immediate;
    Matrix4x4 m_viewProjection{1.0f};
    bool m_drewThisFrame = false;
    bool m_warnedTargetTexture = false;
};

}  // namespace engine::opengl
