#pragma once

#include <epoxy/gl.h>

#include <cstddef>
#include <initializer_list>
#include <span>

namespace engine::opengl {

// A vertex array over one buffer refilled for every draw, as immediate-mode commands and
// canvases need. Needs the renderer's context current.
class StreamedVertices {
public:
    struct Attribute {
        GLuint slot;
        GLint components;  // floats
        std::size_t offset;
    };

    StreamedVertices(GLsizei stride, std::initializer_list<Attribute> attributes);
    StreamedVertices(const StreamedVertices&) = delete;
    StreamedVertices& operator=(const StreamedVertices&) = delete;
    ~StreamedVertices();

    // Fills the buffer with the vertices and draws them; leaves no vertex array bound.
    void Draw(GLenum mode, std::span<const std::byte> vertices, GLsizei count);

private:
    GLuint m_array = 0;
    GLuint m_buffer = 0;
};

}  // namespace engine::opengl
