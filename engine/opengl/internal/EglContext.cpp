/*
 * Creates an OpenGL 3.3 core context on Mesa's surfaceless EGL platform and keeps it current with
 * no window or surface. Create returns either a context that is already current or null with the
 * reason. With no surface there is no default framebuffer to draw into, so the user of the context
 * brings its own.
 */
#include "engine/opengl/internal/EglContext.h"

#include <epoxy/egl.h>

namespace engine::opengl {

namespace {

// The checks go from the library to the platform to the display, since each needs the one before.
// The extension is asked of EGL_NO_DISPLAY because it belongs to the client library, not to a
// display.
EGLDisplay OpenSurfaceless(std::string& error) {
    if (!epoxy_has_egl()) {
        error = "no EGL: libEGL is not installed (Debian: libegl1 libegl-mesa0)";
        return EGL_NO_DISPLAY;
    }
    if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless")) {
        error = "no EGL surfaceless platform: Mesa's EGL driver is missing (Debian: libegl-mesa0)";
        return EGL_NO_DISPLAY;
    }
    EGLDisplay display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    // Initialising a display that is already initialised succeeds and changes nothing, so a second
    // context can pass through here.
    if (display == EGL_NO_DISPLAY || eglInitialize(display, &major, &minor) == EGL_FALSE) {
        error = "no EGL display: the EGL driver did not start";
        return EGL_NO_DISPLAY;
    }
    return display;
}

}  // namespace

std::unique_ptr<EglContext> EglContext::Create(std::string& error) {
    EGLDisplay display = OpenSurfaceless(error);
    if (display == EGL_NO_DISPLAY) return nullptr;
    const EGLint configWanted[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    const EGLint contextWanted[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                                    EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
    EGLContext context = EGL_NO_CONTEXT;
    // EGL creates OpenGL ES contexts unless the API is bound first. eglChooseConfig can also
    // succeed with no match, hence the test of `configs`.
    if (eglBindAPI(EGL_OPENGL_API) == EGL_TRUE && eglChooseConfig(display, configWanted, &config, 1, &configs) == EGL_TRUE &&
        configs > 0) {
        context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextWanted);
    }
    // One path handles failure at either stage; a context that was created but could not be made
    // current is destroyed here.
    if (context == EGL_NO_CONTEXT || eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context) == EGL_FALSE) {
        if (context != EGL_NO_CONTEXT) eglDestroyContext(display, context);
        error = "no OpenGL 3.3: neither a GPU driver nor Mesa's software rasteriser (Debian: libgl1-mesa-dri) "
                "gave a 3.3 core context";
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot reach it.
    return std::unique_ptr<EglContext>(new EglContext(display, context));
}

void EglContext::MakeCurrent() {
    if (eglGetCurrentContext() != m_context) eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, m_context);
}

// The display stays initialised for the program's life: the next renderer gets the same one
// back, and terminating it would unload and reload the driver each time.
EglContext::~EglContext() {
    // Released first, because destroying a context that is still current only marks it for
    // deletion.
    eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(m_display, m_context);
}

}  // namespace engine::opengl
