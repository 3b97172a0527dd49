/*
 * Works out a camera's matrices, converts points between world, viewport and screen, and picks
 * cameras from the RenderSystem's list, which OnEnable and OnDisable keep current. Matrices and
 * rays are computed from the fields and the transform at each call, so a changed setting needs no
 * refresh. The screen functions are the viewport ones scaled by the target's size in pixels.
 */
#include "engine/render/Camera.h"

#include "engine/core/Screen.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// Null without a current world or a render system in it; main() then returns null too.
const std::vector<Camera*>* RegisteredCameras() {
    World* world = World::TryCurrent();
    RenderSystem* system = world ? world->FindSystem<RenderSystem>() : nullptr;
    return system ? &system->cameras() : nullptr;
}

bool Deeper(const Camera* a, const Camera* b) { return a->depth() < b->depth(); }

}  // namespace

// The first of allCameras() that is tagged, else its first, found without building the list.
Camera* Camera::main() {
    const std::vector<Camera*>* cameras = RegisteredCameras();
    if (!cameras) return nullptr;
    Camera* first = nullptr;
    Camera* firstTagged = nullptr;
    for (Camera* camera : *cameras) {
        if (!camera->isActiveAndEnabled()) continue;
        // The comparison is strict, so on equal depth the earlier camera stays: with depths 1, 0,
        // 0 the second is chosen.
        if (!first || Deeper(camera, first)) first = camera;
        if (camera->gameObject().CompareTag("MainCamera") && (!firstTagged || Deeper(camera, firstTagged))) {
            firstTagged = camera;
        }
    }
    return firstTagged ? firstTagged : first;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> cameras;
    allCameras(cameras);
    return cameras;
}

void Camera::allCameras(std::vector<Camera*>& out) {
    // Cleared before the world is looked up, so that without one the caller gets an empty list and
    // not last frame's.
    out.clear();
    World* world = World::TryCurrent();
    if (RenderSystem* system = world ? world->FindSystem<RenderSystem>() : nullptr) system->EnabledCameras(out);
}

bool Camera::SeesLayer(int layer) const {
    // The range is tested first because shifting by a negative count or by 32 is undefined. Mask 5
    // has bits 0 and 2: layer 2 gives 1, layer 1 gives 0.
    return layer >= 0 && layer < 32 && (static_cast<unsigned>(m_cullingMask) >> layer & 1u) != 0;
}

int Camera::pixelWidth() const {
    return m_targetTexture ? m_targetTexture->width() : Screen::width();
}

int Camera::pixelHeight() const {
    return m_targetTexture ? m_targetTexture->height() : Screen::height();
}

float Camera::aspect() const {
    if (m_aspect > 0.0f) return m_aspect;
    const int height = pixelHeight();
    // A target without height gives 1 instead of a division by zero.
    return height > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(height) : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    // Scale on the camera's object does not change what it sees.
    return glm::inverse(Matrix::TRS(transform().position(), transform().rotation(), Vec3::one));
}

Matrix4x4 Camera::projectionMatrix() const {
    if (!m_orthographic) return Matrix::Perspective(m_fieldOfView, aspect(), m_near, m_far);
    // Size 5 at aspect 2 shows x from -10 to 10 and y from -5 to 5.
    const float halfWidth = m_orthographicSize * aspect();
    return Matrix::Ortho(-halfWidth, halfWidth, -m_orthographicSize, m_orthographicSize, m_near, m_far);
}

Ray Camera::ScreenPointToRay(const Vector2& pixel) const {
    const float width = static_cast<float>(std::max(pixelWidth(), 1));
    const float height = static_cast<float>(std::max(pixelHeight(), 1));
    return ViewportPointToRay({pixel.x / width, pixel.y / height});
}

Ray Camera::ViewportPointToRay(const Vector2& viewport) const {
    // Moves 0..1 to -1..1, so the centre (0.5, 0.5) becomes (0, 0).
    const Vector2 centred = viewport * 2.0f - Vector2(1.0f);
    Vector3 origin;
    Vector3 direction;
    if (m_orthographic) {
        // Orthographic rays are parallel: the point moves the origin, not the direction.
        origin = {centred.x * m_orthographicSize * aspect(), centred.y * m_orthographicSize, m_near};
        direction = Vec3::forward;
    } else {
        const float halfHeight = std::tan(m_fieldOfView * 0.5f * Mathf::Deg2Rad);
        direction = Vec3::Normalized({centred.x * halfHeight * aspect(), centred.y * halfHeight, 1.0f});
        // Normalizing makes direction.z less than 1 away from the centre. Dividing by it puts the
        // origin at z = m_near, on the flat near plane rather than on a sphere around the camera.
        origin = direction * (m_near / direction.z);
    }
    const Transform& view = transform();
    return {view.position() + view.rotation() * origin, view.rotation() * direction};
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector3 local = Matrix::MultiplyPoint(worldToCameraMatrix(), world);
    const Vector4 clip = projectionMatrix() * Vector4(local, 1.0f);
    // Keeps the division finite for a point level with the camera, where w is about 0.
    const float w = std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f;
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, local.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector3 viewport = WorldToViewportPoint(world);
    return {viewport.x * static_cast<float>(pixelWidth()), viewport.y * static_cast<float>(pixelHeight()), viewport.z};
}

void Camera::OnEnable() { World::Current().GetSystem<RenderSystem>().AddCamera(*this); }

void Camera::OnDisable() {
    // Looked up with null checks, unlike in OnEnable: if the world or the system is gone, there is
    // no list to leave.
    if (World* world = World::TryCurrent()) {
        if (auto* system = world->FindSystem<RenderSystem>()) system->RemoveCamera(*this);
    }
}

}  // namespace engine
