#pragma once

#include <string>
#include <vector>

#include "engine/math/Matrix.h"
#include "engine/math/Vector.h"
#include "engine/render/GL.h"

namespace engine {

class Material;

struct GLVertex {
    Vector3 position;
    Color color;
};

// One Begin ... End of immediate-mode drawing, with a copy of the state it was drawn with.
struct GLDrawCommand {
    GLMode mode = GLMode::Quads;
    std::string shaderName;
    bool transparent = false;
    Color materialColor = Color::white;
    Matrix4x4 projection{1.0f};
    Matrix4x4 modelView{1.0f};
    bool orthographic = false;  // drawn under LoadOrtho
    std::vector<GLVertex> vertices;
};

// The state behind GL: matrix stack, current colour and pass, the open primitive and the
// frame's commands.
class ImmediateMode {
public:
    void SetMaterial(const Material& material);
    void PushMatrix();
    void PopMatrix();
    void LoadOrtho();
    void LoadIdentity();
    void Begin(GLMode mode);
    void SetColor(const Color& color) { m_color = color; }
    void Vertex(const Vector3& position);
    void End();

    const std::vector<GLDrawCommand>& commands() const { return m_commands; }
    // At the start of each frame; an unclosed Begin is dropped with a warning.
    void BeginFrame();

private:
    struct Matrices {
        Matrix4x4 projection{1.0f};
        Matrix4x4 modelView{1.0f};
        bool orthographic = false;
    };

    Matrices m_matrices;
    std::vector<Matrices> m_stack;
    Color m_color = Color::white;
    GLDrawCommand m_pass;  // shader and colour of the last SetPass
    bool m_open = false;
    GLDrawCommand m_building;
    std::vector<GLDrawCommand> m_commands;
};

}  // namespace engine
