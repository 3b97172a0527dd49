/*
 * Starts a GLBackend either on an EGL context created here or on the window's current one, and
 * reports failure as text in place of a backend. Both paths check the version before they build
 * the backend, because its constructor already makes OpenGL calls.
 */
#include "engine/opengl/OpenGLRenderer.h"

#include <epoxy/gl.h>

#include "engine/opengl/internal/EglContext.h"
#include "engine/opengl/internal/GLBackend.h"

namespace engine {

namespace {

// epoxy reports 10 x major + minor.
constexpr int kNeededVersion = 33;

std::string VersionShortfall() {
    const int version = epoxy_gl_version();
    // Needs a current context. A 3.1 driver gives a text ending in "3.1"; OpenGL ES is refused
    // whatever its number.
    if (version >= kNeededVersion && epoxy_is_desktop_gl()) return {};
    return "no OpenGL 3.3: the driver offers " + std::to_string(version / 10) + "." + std::to_string(version % 10);
}

}  // namespace

OpenGLStart OpenGLRenderer::StartOffscreen(bool stereo, std::string sceneFragment) {
    OpenGLStart start;
    std::unique_ptr<opengl::EglContext> context = opengl::EglContext::Create(start.error);
    if (!context) return start;
    start.error = VersionShortfall();
    if (start.error.empty()) start.backend = std::make_unique<opengl::GLBackend>(std::move(context), nullptr, stereo, std::move(sceneFragment));
    return start;
}

OpenGLStart OpenGLRenderer::StartOnWindow(GLWindowSurface& window, bool stereo) {
    OpenGLStart start;
    start.error = VersionShortfall();
    if (start.error.empty()) start.backend = std::make_unique<opengl::GLBackend>(nullptr, &window, stereo);
    return start;
}

}  // namespace engine
