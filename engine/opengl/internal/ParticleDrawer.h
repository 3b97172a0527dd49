#pragma once

#include <vector>

#include "engine/math/Vector.h"
#include "engine/opengl/internal/StreamedVertices.h"

namespace engine {
class Camera;
}

namespace engine::opengl {

class GLProgram;

// Draws the live particles of every playing particle system as small snow flakes: squares
// facing the camera, fading out over their lifetime. Needs the renderer's context current.
class ParticleDrawer {
public:
    ParticleDrawer();

    // After the scene's opaque meshes, with `program` bound and holding the camera's view;
    // blends over them without hiding what is behind.
    void Draw(const Camera& camera, const GLProgram& program);

    // Side of a flake, metres.
    static constexpr float kFlakeSize = 0.08f;

private:
    struct Vertex {
        Vector3 position;
        Color color;
    };

    StreamedVertices m_stream;
    std::vector<Vertex> m_vertices;
};

}  // namespace engine::opengl
