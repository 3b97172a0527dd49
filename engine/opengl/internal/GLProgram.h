#pragma once

#include <epoxy/gl.h>

#include <cstddef>
#include <memory>
#include <string>

namespace engine::opengl {

// One linked shader program with the uniforms the scene drawer sets. A uniform the program
// lacks has location -1, which OpenGL ignores, so the plain program takes the same calls.
class GLProgram {
public:
    // The scene's lit, textured, fogged program; when it does not compile or link, the
    // compiler's output is logged once and the plain program is used instead.
    static std::unique_ptr<GLProgram> Scene();
    GLProgram(const GLProgram&) = delete;
    GLProgram& operator=(const GLProgram&) = delete;
    ~GLProgram();

    GLuint id() const { return m_id; }
    GLint model = -1, viewProjection = -1, normalMatrix = -1, color = -1, texture = -1, textured = -1, lit = -1,
          lightDirection = -1, lightColor = -1, ambient = -1, fog = -1, fogColor = -1, fogStart = -1, fogEnd = -1,
          eye = -1;

    // Attribute slots shared by every program and vertex layout.
    static constexpr GLuint kPosition = 0, kNormal = 1, kUv = 2, kColor = 3;
    // Feeds `slot` from `components` floats at `offset` bytes into each vertex of the bound
    // vertex buffer.
    static void Attribute(GLuint slot, GLint components, GLsizei stride, std::size_t offset);

private:
    explicit GLProgram(GLuint id);
    // 0 with the compiler's or linker's output in `log` when building failed.
    static GLuint Build(const char* vertex, const char* fragment, std::string& log);

    GLuint m_id;
};

}  // namespace engine::opengl
