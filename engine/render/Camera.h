#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Matrix.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector.h"

namespace engine {

class RenderTexture;

// What a camera does to its target before drawing: draw the sky, fill with the background
// colour, clear depth only, or keep what is there ("don't clear").
enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

// A view of the scene. Enabled cameras on active objects take part in the frame, in order of
// depth. Screen points are in pixels from the bottom left; viewport points run from (0,0) at the
// bottom left to (1,1) at the top right. Main thread only.
class Camera final : public Component {
public:
    // The first enabled camera tagged "MainCamera", else the first enabled camera; null when none.
    static Camera* main();
    // Enabled cameras on active objects, in order of depth, then of enabling.
    static std::vector<Camera*> allCameras();
    // The same into `out` (cleared first), so that a caller asking each frame reuses its storage.
    static void allCameras(std::vector<Camera*>& out);

    float fieldOfView() const { return m_fieldOfView; }
    void SetFieldOfView(float degrees) { m_fieldOfView = degrees; }
    bool orthographic() const { return m_orthographic; }
    void SetOrthographic(bool orthographic) { m_orthographic = orthographic; }
    // Half the height of the view, in world units, when orthographic.
    float orthographicSize() const { return m_orthographicSize; }
    void SetOrthographicSize(float size) { m_orthographicSize = size; }
    float nearClipPlane() const { return m_near; }
    void SetNearClipPlane(float distance) { m_near = distance; }
    float farClipPlane() const { return m_far; }
    void SetFarClipPlane(float distance) { m_far = distance; }
    float depth() const { return m_depth; }
    void SetDepth(float depth) { m_depth = depth; }

    CameraClearFlags clearFlags() const { return m_clearFlags; }
    void SetClearFlags(CameraClearFlags flags) { m_clearFlags = flags; }
    Color backgroundColor() const { return m_backgroundColor; }
    void SetBackgroundColor(const Color& color) { m_backgroundColor = color; }
    // Bit n set: objects on layer n are drawn.
    int cullingMask() const { return m_cullingMask; }
    void SetCullingMask(int mask) { m_cullingMask = mask; }
    bool SeesLayer(int layer) const;

    // Null: the camera draws to the screen. The camera shares ownership of the texture.
    const std::shared_ptr<RenderTexture>& targetTexture() const { return m_targetTexture; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { m_targetTexture = std::move(texture); }

    // Size of the target: the target texture's, else the screen's.
    int pixelWidth() const;
    int pixelHeight() const;
    // Width over height; follows the target until set, and again after ResetAspect.
    float aspect() const;
    void SetAspect(float aspect) { m_aspect = aspect; }
    void ResetAspect() { m_aspect = 0.0f; }

    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;

    // A ray from the near plane through the point, in world space.
    Ray ScreenPointToRay(const Vector2& pixel) const;
    Ray ViewportPointToRay(const Vector2& viewport) const;
    // x, y in pixels; z is the distance in front of the camera in world units (negative behind).
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    float m_fieldOfView = 60.0f;
    bool m_orthographic = false;
    float m_orthographicSize = 5.0f;
    float m_near = 0.3f;
    float m_far = 1000.0f;
    float m_depth = 0.0f;
    float m_aspect = 0.0f;  // 0: from the target
    CameraClearFlags m_clearFlags = CameraClearFlags::Skybox;
    Color m_backgroundColor{0.19f, 0.30f, 0.47f, 0.0f};
    int m_cullingMask = -1;
    std::shared_ptr<RenderTexture> m_targetTexture;
};

}  // namespace engine
