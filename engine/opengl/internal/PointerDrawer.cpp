/*
 * Builds the pointer's beam and reticle as world-space triangles, sized from their distance to the
 * eye. AddBeam and AddDot only append to the shared m_vertices; Submit draws what has gathered
 * there and empties it. Draw submits after each of the two because they need different depth
 * testing, the beam first so that the dot lies over its end.
 */
#include "engine/opengl/internal/PointerDrawer.h"

#include <cmath>
#include <cstddef>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/opengl/internal/GLProgram.h"
#include "engine/render/Camera.h"
#include "engine/ui/VRPointer.h"
#include "engine/ui/VRPointerInputModule.h"

#include <glm/gtc/type_ptr.hpp>

namespace engine::opengl {

namespace {

// A pointer whose ray starts this close to the eye is the gaze: its beam would be a point.
constexpr float kGazeReach = 0.1f;
constexpr int kDotSegments = 16;
const Color kBeamNear{1.0f, 1.0f, 1.0f, 0.85f};
const Color kBeamFar{1.0f, 1.0f, 1.0f, 0.25f};

// The metres that `degrees` of the view span at `distance` from the eye.
float Span(float degrees, float distance) { return distance * std::tan(degrees * Mathf::Deg2Rad); }

}  // namespace

PointerDrawer::PointerDrawer()
    : m_stream(sizeof(Vertex), {{GLProgram::kPosition, 3, offsetof(Vertex, position)},
                                {GLProgram::kColor, 4, offsetof(Vertex, color)}}) {}

// Adds a flat ribbon of two triangles turned towards the eye. The cross product of the beam with
// the line from the eye to its middle is perpendicular to both, so the ribbon shows its full
// width.
void PointerDrawer::AddBeam(const Vector3& eye, const Vector3& from, const Vector3& to) {
    const Vector3 along = to - from;
    Vector3 across = glm::cross(along, (from + to) * 0.5f - eye);
    // Also catches a beam of zero length; normalizing such a short vector would give unusable
    // numbers.
    if (glm::length(across) < 1e-6f) return;  // seen end on
    across = glm::normalize(across);
    // Each end is widened by its own distance, half the angle to either side: at 2 metres that is
    // about 4.4 mm each way, at 4 metres twice as much.
    const Vector3 nearSide = across * Span(kBeamDegrees * 0.5f, glm::distance(eye, from));
    const Vector3 farSide = across * Span(kBeamDegrees * 0.5f, glm::distance(eye, to));
    const Vertex corners[] = {
        {from - nearSide, kBeamNear}, {from + nearSide, kBeamNear}, {to + farSide, kBeamFar}, {to - farSide, kBeamFar}};
    for (int corner : {0, 1, 2, 0, 2, 3}) m_vertices.push_back(corners[corner]);
}

// Adds a fan of separate triangles around `at`, in the plane of the camera's right and up axes.
// `degrees` is the angular radius, so 0.8 at 2 metres gives a radius of about 28 mm.
void PointerDrawer::AddDot(const Camera& camera, const Vector3& at, float degrees) {
    const float radius = Span(degrees, glm::distance(camera.transform().position(), at));
    const Vector3 right = camera.transform().right() * radius, up = camera.transform().up() * radius;
    const Vertex centre{at, Color::white};
    for (int segment = 0; segment < kDotSegments; ++segment) {
        const float a = 2.0f * Mathf::PI * static_cast<float>(segment) / kDotSegments;
        const float b = 2.0f * Mathf::PI * static_cast<float>(segment + 1) / kDotSegments;
        m_vertices.push_back(centre);
        m_vertices.push_back({at + right * std::cos(a) + up * std::sin(a), Color::white});
        m_vertices.push_back({at + right * std::cos(b) + up * std::sin(b), Color::white});
    }
}

// With nothing gathered it returns before touching the depth test. Clearing afterwards keeps the
// beam from being drawn again with the dot.
void PointerDrawer::Submit(bool depthTested) {
    if (m_vertices.empty()) return;
    depthTested ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
    m_stream.Draw(GL_TRIANGLES, std::as_bytes(std::span(m_vertices)), static_cast<GLsizei>(m_vertices.size()));
    m_vertices.clear();
}

void PointerDrawer::Draw(const Camera& camera, const GLProgram& program) {
    const VRPointer* pointer = VRPointerInputModule::pointer();
    if (!pointer || !pointer->isActiveAndEnabled()) return;
    const Vector3 eye = camera.transform().position();
    const Vector3 origin = pointer->GetRay().origin;
    const Vector3 end = pointer->reticlePosition();
    const Matrix4x4 identity(1.0f);
    glUniformMatrix4fv(program.model, 1, GL_FALSE, glm::value_ptr(identity));
    glUniform4f(program.color, 1.0f, 1.0f, 1.0f, 1.0f);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    if (glm::distance(origin, eye) > kGazeReach) AddBeam(eye, origin, end);
    Submit(true);
    AddDot(camera, end, pointer->isHitting() ? kHittingReticleDegrees : kReticleDegrees);
    Submit(false);
    // The dot's Submit left the depth test off; it is restored here, with depth writes, for
    // whatever draws next.
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
}

}  // namespace engine::opengl
