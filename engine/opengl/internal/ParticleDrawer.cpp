/*
 * Turns live particles into camera-facing squares on the CPU and sends them all to the GPU in one
 * draw call. Draw refills m_vertices with two triangles per particle, then passes the bytes to
 * m_stream, whose attribute layout the constructor takes from Vertex. The corners are already in
 * world space, so the model matrix is the identity.
 */
#include "engine/opengl/internal/ParticleDrawer.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/opengl/internal/GLProgram.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"

#include <glm/gtc/type_ptr.hpp>

namespace engine::opengl {

ParticleDrawer::ParticleDrawer()
    : m_stream(sizeof(Vertex), {{GLProgram::kPosition, 3, offsetof(Vertex, position)},
                                {GLProgram::kColor, 4, offsetof(Vertex, color)}}) {}

void ParticleDrawer::Draw(const Camera& camera, const GLProgram& program) {
    m_vertices.clear();
    const Vector3 right = camera.transform().right() * (kFlakeSize * 0.5f);
    const Vector3 up = camera.transform().up() * (kFlakeSize * 0.5f);
    for (const ParticleSystem* system : FindObjectsOfType<ParticleSystem>()) {
        if (!system->isActiveAndEnabled() || !camera.SeesLayer(system->gameObject().layer())) continue;
        // Keeps the division below valid for a start lifetime of zero or less. With a lifetime of
        // 2 seconds, a particle aged 0.5 gets alpha 0.75.
        const float lifetime = std::max(system->startLifetime(), 1e-3f);
        for (const ParticleSystem::Particle& particle : system->particles()) {
            const Color color{1.0f, 1.0f, 1.0f, std::clamp(1.0f - particle.age / lifetime, 0.0f, 1.0f)};
            const Vector3& at = particle.position;
            const Vertex corners[] = {{at - right - up, color}, {at + right - up, color}, {at + right + up, color}, {at - right + up, color}};
            for (int corner : {0, 1, 2, 0, 2, 3}) m_vertices.push_back(corners[corner]);
        }
    }
    if (m_vertices.empty()) return;
    const Matrix4x4 identity(1.0f);
    glUniformMatrix4fv(program.model, 1, GL_FALSE, glm::value_ptr(identity));
    glUniform4f(program.color, 1.0f, 1.0f, 1.0f, 1.0f);
    glEnable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    // The squares are not sorted by distance; if they wrote depth, a near one drawn first would
    // cut out those behind it.
    glDepthMask(GL_FALSE);
    m_stream.Draw(GL_TRIANGLES, std::as_bytes(std::span(m_vertices)), static_cast<GLsizei>(m_vertices.size()));
    glDepthMask(GL_TRUE);
}

}  // namespace engine::opengl
