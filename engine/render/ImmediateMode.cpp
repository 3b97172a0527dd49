/*
 * Records immediate-mode drawing as a list of commands instead of drawing it. SetMaterial fills a
 * template pass, Begin copies it into the open primitive, Vertex appends to that, and End adds the
 * matrices and moves it into the frame's commands. BeginFrame must run before each frame's
 * drawing, or the commands pile up.
 */
#include "engine/render/ImmediateMode.h"

#include "engine/platform/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

namespace engine {

void ImmediateMode::SetMaterial(const Material& material) {
    m_pass.shaderName = material.shader().name();
    m_pass.transparent = material.shader().transparent();
    m_pass.materialColor = material.color();
}

void ImmediateMode::PushMatrix() { m_stack.push_back(m_matrices); }

void ImmediateMode::PopMatrix() {
    if (m_stack.empty()) {
        Log::Error("GL.PopMatrix without a matching GL.PushMatrix");
        return;
    }
    m_matrices = m_stack.back();
    m_stack.pop_back();
}

void ImmediateMode::LoadOrtho() {
    m_matrices.projection = Matrix::Ortho(0.0f, 1.0f, 0.0f, 1.0f, -100.0f, 100.0f);
    m_matrices.modelView = Matrix4x4(1.0f);
    m_matrices.orthographic = true;
}

void ImmediateMode::LoadIdentity() {
    // The projection and the orthographic flag stay, so drawing after LoadOrtho and LoadIdentity
    // still counts as orthographic.
    m_matrices.modelView = Matrix4x4(1.0f);
}

void ImmediateMode::Begin(GLMode mode) {
    if (m_open) Log::Warning("GL.Begin inside GL.Begin: the open primitive is dropped");
    // A copy, so a SetMaterial between Begin and End affects only later primitives.
    m_building = m_pass;
    m_building.mode = mode;
    m_building.vertices.clear();
    m_open = true;
}

void ImmediateMode::Vertex(const Vector3& position) {
    if (!m_open) {
        Log::Error("GL.Vertex outside GL.Begin / GL.End");
        return;
    }
    m_building.vertices.push_back({position, m_color});
}

void ImmediateMode::End() {
    if (!m_open) {
        Log::Error("GL.End without GL.Begin");
        return;
    }
    m_open = false;
    // Matrices are read here, not in Begin, so the ones current now apply to all the primitive's
    // vertices.
    m_building.projection = m_matrices.projection;
    m_building.modelView = m_matrices.modelView;
    m_building.orthographic = m_matrices.orthographic;
    m_commands.push_back(std::move(m_building));
    m_building = {};
}

void ImmediateMode::BeginFrame() {
    if (m_open) Log::Warning("GL.Begin without GL.End in the last frame: the primitive is dropped");
    m_open = false;
    m_commands.clear();
    // Unmatched pushes do not leak into the new frame; the colour and the pass carry over.
    m_stack.clear();
    m_matrices = {};
}

}  // namespace engine
