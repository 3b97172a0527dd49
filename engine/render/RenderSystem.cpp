#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <utility>
#include <vector>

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

namespace {
// Whether `checked` holds exactly `objects`, alive, in order: a checked copy made of them now
// would be the same.
template <class T, class List, class Get>
bool Holds(const std::vector<Ref<T>>& checked, const List& objects, Get get) {
    if (checked.size() != objects.size()) return false;
    for (std::size_t i = 0; i < checked.size(); ++i) {
        if (checked[i].get() != get(objects[i])) return false;
    }
    return true;
}

// Hands a list taken out for a pass back to its keeper, unless a pass run meanwhile left a
// larger one there.
template <class List>
void PutBack(List& keeper, List& list) {
    if (list.capacity() >= keeper.capacity()) keeper = std::move(list);
}
}  // namespace

// Post-render callbacks may disable or destroy cameras and components: the frame walks checked
// copies. They are kept from frame to frame and made again only when what they copy changed, and
// taken out while in use, so that a frame rendered from inside a callback makes its own.
void RenderSystem::RenderFrame() {
    m_immediate.BeginFrame();
    SpareList<Camera*> enabled(m_enabledCameras);
    Camera::allCameras(*enabled);
    std::vector<Ref<Camera>> order = std::move(m_cameraOrder);
    if (!Holds(order, *enabled, [](Camera* camera) { return camera; })) order.assign(enabled->begin(), enabled->end());
    std::vector<std::vector<Ref<Component>>> listeners = std::move(m_postRenderListeners);
    if (listeners.size() < order.size()) listeners.resize(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        Camera* camera = order[i].get();
        if (camera && camera->isActiveAndEnabled()) RenderCamera(*camera, listeners[i]);
    }
    PutBack(m_cameraOrder, order);
    PutBack(m_postRenderListeners, listeners);
    if (m_backend) m_backend->EndFrame(*this);
}

void RenderSystem::RenderCamera(Camera& camera, std::vector<Ref<Component>>& listeners) {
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
    const auto& components = camera.gameObject().components();
    if (!Holds(listeners, components, [](const auto& component) { return component.get(); })) {
        listeners.clear();
        for (const auto& component : components) listeners.emplace_back(component.get());
    }
    for (const Ref<Component>& listener : listeners) {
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
