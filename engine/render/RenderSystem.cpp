#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Screen.h"
#include "engine/core/SpareList.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/FlatQuadPainter.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Texture.h"

namespace engine {

RenderSystem::RenderSystem(World&) {}

RenderSystem::~RenderSystem() = default;

void RenderSystem::OnAfterLateUpdate() { RenderFrame(); }

FrameTarget& RenderSystem::screen() {
    if (m_screen.width() != Screen::width() || m_screen.height() != Screen::height()) {
        m_screen.Resize(Screen::width(), Screen::height());
    }
    return m_screen;
}

void RenderSystem::RenderFrame() {
    // Post-render callbacks may disable or destroy cameras: walk a checked copy.
    m_immediate.BeginFrame();
    SpareList<Camera*> enabled(m_enabledCameras);
    Camera::allCameras(*enabled);
    SpareList<Ref<Camera>> order(m_cameraOrder);
    order->assign(enabled->begin(), enabled->end());
    for (const Ref<Camera>& camera : *order) {
        if (camera && camera->isActiveAndEnabled()) RenderCamera(*camera);
    }
    if (m_backend) m_backend->EndFrame(*this);
}

void RenderSystem::RenderCamera(Camera& camera) {
    FrameTarget& target = camera.targetTexture() ? camera.targetTexture()->image() : screen();
    switch (camera.clearFlags()) {
        case CameraClearFlags::Skybox:
        case CameraClearFlags::SolidColor: target.Fill(camera.backgroundColor()); break;
        case CameraClearFlags::Depth:
        case CameraClearFlags::Nothing: break;
    }
    m_current = &target;
    m_currentCamera = &camera;
    if (m_backend) m_backend->DrawCamera(*this, camera, target);
    const std::size_t firstCommand = m_immediate.commands().size();
    SpareList<Ref<Component>> listeners(m_postRenderListeners);
    for (const auto& component : camera.gameObject().components()) listeners->emplace_back(component.get());
    for (const Ref<Component>& listener : *listeners) {
        if (listener && listener->enabled()) listener->OnPostRender();
    }
    const auto drawn = std::span(m_immediate.commands()).subspan(firstCommand);
    if (m_backend) {
        m_backend->DrawOverlay(camera, drawn);
    } else {
        FlatQuadPainter::Paint(drawn, target);
    }
    m_current = nullptr;
    m_currentCamera = nullptr;
}

const FrameTarget& RenderSystem::ReadScreen() {
    FrameTarget& target = screen();
    if (m_backend) m_backend->ReadScreen(target);
    return target;
}

void RenderSystem::SetBackend(std::unique_ptr<RenderBackend> backend) { m_backend = std::move(backend); }

void RenderSystem::AddCamera(Camera& camera) {
    if (std::find(m_cameras.begin(), m_cameras.end(), &camera) == m_cameras.end()) m_cameras.push_back(&camera);
}

void RenderSystem::RemoveCamera(Camera& camera) { std::erase(m_cameras, &camera); }

void RenderSystem::AddRenderer(Renderer& renderer) {
    if (std::find(m_renderers.begin(), m_renderers.end(), &renderer) == m_renderers.end()) m_renderers.push_back(&renderer);
}

void RenderSystem::RemoveRenderer(Renderer& renderer) { std::erase(m_renderers, &renderer); }

void RenderSystem::AddLight(Light& light) {
    if (std::find(m_lights.begin(), m_lights.end(), &light) == m_lights.end()) m_lights.push_back(&light);
}

void RenderSystem::RemoveLight(Light& light) { std::erase(m_lights, &light); }

}  // namespace engine
