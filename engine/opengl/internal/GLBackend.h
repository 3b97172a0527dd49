#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Matrix.h"
#include "engine/opengl/internal/CanvasDrawer.h"
#include "engine/opengl/internal/GLProgram.h"
#include "engine/opengl/internal/GpuResources.h"
#include "engine/opengl/internal/ParticleDrawer.h"
#include "engine/opengl/internal/PointerDrawer.h"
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
// framebuffer of the screen's size, which a window is shown from and screenshots read back; a
// camera with a render texture draws into that texture's own framebuffer, which materials read.
class GLBackend final : public RenderBackend {
public:
    // Owns the offscreen context when there is one; else draws on the window's current context.
    // In stereo each camera is drawn twice, side by side, from the two eyes. `sceneFragment`:
    // see ScenePrograms.
    GLBackend(std::unique_ptr<EglContext> offscreen, GLWindowSurface* window, bool stereo, std::string sceneFragment = {});
    ~GLBackend() override;

    void DrawCamera(const RenderSystem& system, const Camera& camera, FrameTarget& target) override;
    void DrawOverlay(const Camera& camera, std::span<const GLDrawCommand> commands) override;
    void EndFrame(const RenderSystem& system) override;
    void ReadScreen(FrameTarget& screen) override;
    void WaitUntilDrawn() override;

private:
    struct Draw {
        const Renderer* renderer;
        std::shared_ptr<const Mesh> mesh;
        Matrix4x4 model;
        const Material* material;
        float distance;  // from the eye, for sorting blended draws
    };

    // What the scene programs need of the camera being drawn.
    struct SceneValues {
        Matrix4x4 viewProjection{1.0f};
        Vector3 lightDirection{0.0f, -1.0f, 0.0f};
        Vector3 lightColor{0.0f};
        Vector3 ambient{1.0f};
        bool lit = false;
        bool fog = false;
        Vector3 fogColor{0.0f};
        float fogStart = 0.0f;
        float fogEnd = 0.0f;
        Vector3 eye{0.0f};
        Vector3 viewForward{0.0f, 0.0f, 1.0f};
    };

    // One view of a camera: its columns of the screen and where it looks from.
    struct Eye {
        int left;
        int width;
        Matrix4x4 projection;
        float offset;  // to the camera's right, metres
    };

    // Half the distance between a person's eyes.
    static constexpr float kHalfEyeSeparation = 0.032f;

    // The size of what a camera draws into.
    struct Viewport {
        int width;
        int height;
    };

    void FitFramebuffer(int width, int height);
    // Binds the camera's render texture, or the screen's framebuffer, and its whole viewport.
    Viewport BindTarget(const Camera& camera);
    void Clear(const Camera& camera);
    // The views of a camera drawing into `width` columns: one, or both eyes in stereo (the
    // screen's perspective cameras only).
    std::vector<Eye> Eyes(const Camera& camera, int width) const;
    void TakeSceneValues(const RenderSystem& system, const Camera& camera, const Eye& eye);
    // Binds the variant, giving it the camera's values when it does not hold them yet.
    GLProgram& Use(unsigned features);
    std::vector<Draw> Collect(const RenderSystem& system, const Camera& camera) const;
    void DrawMesh(const Draw& draw);
    void DrawCommand(const GLDrawCommand& command);
    void Present();

    std::unique_ptr<EglContext> m_offscreen;
    GLWindowSurface* m_window;
    bool m_stereo;
    ScenePrograms m_programs;
    SceneValues m_scene;
    std::uint64_t m_sceneStamp = 0;
    GpuResources m_resources;
    std::unique_ptr<CanvasDrawer> m_canvases;
    std::unique_ptr<ParticleDrawer> m_particles;
    std::unique_ptr<PointerDrawer> m_pointer;
    GLuint m_framebuffer = 0;
    GLuint m_colour = 0;
    GLuint m_depth = 0;
    int m_width = 0;
    int m_height = 0;
    std::unique_ptr<StreamedVertices> m_immediate;
    std::vector<std::uint8_t> m_readBack;  // kept, so each read does not map new pages
    bool m_drewThisFrame = false;
};

}  // namespace engine::opengl
