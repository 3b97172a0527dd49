#pragma once

#include <memory>
#include <string>

namespace engine::opengl {

// A surfaceless EGL display with an OpenGL 3.3 core context made current on this thread.
class EglContext {
public:
    // Null with `error` naming what is missing.
    static std::unique_ptr<EglContext> Create(std::string& error);
    ~EglContext();
    EglContext(const EglContext&) = delete;
    EglContext& operator=(const EglContext&) = delete;

    // Makes the context current on this thread again (cheap when it already is).
    void MakeCurrent();

private:
    EglContext(void* display, void* context) : m_display(display), m_context(context) {}

    void* m_display;
    void* m_context;
};

}  // namespace engine::opengl
