#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"
#include "engine/render/FrameTarget.h"
#include "engine/render/ImmediateMode.h"
#include "engine/render/LightmapSettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ShaderGlobals.h"

namespace engine {

class Camera;
class Component;
class Light;
class RenderBackend;
class Renderer;
class World;

// The frame's render pass, after LateUpdate: each camera clears its target by its clear flags,
// the backend (if any) draws, then OnPostRender runs on the enabled components of the camera's
// object; without a backend the screen quads drawn there are filled in. Holds the world's render
// state: screen, global shader properties, lightmaps and immediate-mode commands. Main thread
// only.
class RenderSystem final : public WorldSystem {
public:
    explicit RenderSystem(World& world);
    ~RenderSystem() override;

    void OnAfterLateUpdate() override;
    // Renders one frame now (the frame loop calls it after LateUpdate).
    void RenderFrame();

    // What the screen shows after the last frame, sized to the Screen. With a backend the frame
    // target only holds the clear colour: ReadScreen gives what was drawn.
    FrameTarget& screen();
    // The screen with what the backend drew in the last frame read back into it.
    const FrameTarget& ReadScreen();
    // The target being drawn right now (inside post-render callbacks), else the screen.
    FrameTarget& currentTarget() { return m_current ? *m_current : m_screen; }
    const Camera* currentCamera() const { return m_currentCamera; }

    ShaderGlobals& globals() { return m_globals; }
    ImmediateMode& immediate() { return m_immediate; }
    const ImmediateMode& immediate() const { return m_immediate; }
    RenderSettings& settings() { return m_settings; }
    const RenderSettings& settings() const { return m_settings; }
    const std::vector<LightmapData>& lightmaps() const { return m_lightmaps; }
    void SetLightmaps(std::vector<LightmapData> lightmaps) { m_lightmaps = std::move(lightmaps); }

    void SetBackend(std::unique_ptr<RenderBackend> backend);
    RenderBackend* backend() const { return m_backend.get(); }

    // Cameras register while enabled on an active object.
    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera);
    const std::vector<Camera*>& cameras() const { return m_cameras; }
    // Renderers and lights register likewise, in order of enabling.
    void AddRenderer(Renderer& renderer);
    void RemoveRenderer(Renderer& renderer);
    const std::vector<Renderer*>& renderers() const { return m_renderers; }
    void AddLight(Light& light);
    void RemoveLight(Light& light);
    const std::vector<Light*>& lights() const { return m_lights; }

private:
    // `listeners`: the checked copy of the camera's components kept for its place in the order.
    void RenderCamera(Camera& camera, std::vector<Ref<Component>>& listeners);

    FrameTarget m_screen{1920, 1080};
    FrameTarget* m_current = nullptr;
    const Camera* m_currentCamera = nullptr;
    std::vector<Camera*> m_cameras;
    std::vector<Camera*> m_enabledCameras;  // the spare of RenderFrame's list (see SpareList)
    // RenderFrame's checked copies: the cameras in order, and the components of each.
    std::vector<Ref<Camera>> m_cameraOrder;
    std::vector<std::vector<Ref<Component>>> m_postRenderListeners;
    std::vector<Renderer*> m_renderers;
    std::vector<Light*> m_lights;
    RenderSettings m_settings;
    std::unique_ptr<RenderBackend> m_backend;
    ShaderGlobals m_globals;
    ImmediateMode m_immediate;
    std::vector<LightmapData> m_lightmaps;
};

}  // namespace engine
