#pragma once

#include "engine/math/Vector.h"

namespace engine {

enum class GLMode { Lines, Triangles, Quads };

// Immediate-mode drawing, as a camera's post-render callback uses it for screen overlays. Each
// Begin ... End makes one draw command with the material of the last Material::SetPass and the
// matrices current at End; the render system keeps the commands of the frame for the renderer.
// Without a renderer, quads drawn under LoadOrtho are filled into the camera's target. Main
// thread only.
class GL {
public:
    static constexpr GLMode QUADS = GLMode::Quads;
    static constexpr GLMode TRIANGLES = GLMode::Triangles;
    static constexpr GLMode LINES = GLMode::Lines;

    static void PushMatrix();
    // An unmatched pop logs an error and keeps the matrices.
    static void PopMatrix();
    // Projection spanning 0..1 in x and y (origin bottom left), identity model-view.
    static void LoadOrtho();
    static void LoadIdentity();
    static void Begin(GLMode mode);
    static void Color(const engine::Color& color);
    static void Vertex3(float x, float y, float z);
    static void Vertex(const Vector3& position) { Vertex3(position.x, position.y, position.z); }
    static void End();
};

}  // namespace engine
