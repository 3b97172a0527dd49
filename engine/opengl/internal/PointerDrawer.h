#pragma once

#include <vector>

#include "engine/math/Vector.h"
#include "engine/opengl/internal/StreamedVertices.h"

namespace engine {
class Camera;
class VRPointer;
}  // namespace engine

namespace engine::opengl {

class GLProgram;

// Draws the interface's live VR pointer: its reticle, a white dot at the point the pointer
// meets (larger over the interface than in the open), over every surface; and, for a pointer
// held away from the eye (a controller's), the laser beam from the controller to the reticle,
// behind nearer surfaces. Both keep their size on the screen whatever their distance. A gaze
// pointer shows the reticle alone. Needs the renderer's context current.
class PointerDrawer {
public:
    PointerDrawer();

    // After the scene and its canvases, with `program` bound and holding the camera's view.
    void Draw(const Camera& camera, const GLProgram& program);

    // Angular radii of the reticle's dot, degrees.
    static constexpr float kReticleDegrees = 0.35f;
    static constexpr float kHittingReticleDegrees = 0.8f;
    // Angular width of the beam, degrees.
    static constexpr float kBeamDegrees = 0.25f;

private:
    struct Vertex {
        Vector3 position;
        Color color;
    };

    void AddBeam(const Vector3& eye, const Vector3& from, const Vector3& to);
    void AddDot(const Camera& camera, const Vector3& at, float degrees);
    void Submit(bool depthTested);

    StreamedVertices m_stream;
    std::vector<Vertex> m_vertices;
};

}  // namespace engine::opengl
