/*
 * Owns one vertex array and one buffer: the constructor records the attribute layout once, and
 * each Draw replaces the buffer's contents and draws from it.
 */
#include "engine/opengl/internal/StreamedVertices.h"

#include "engine/opengl/internal/GLProgram.h"

namespace engine::opengl {

StreamedVertices::StreamedVertices(GLsizei stride, std::initializer_list<Attribute> attributes) {
    glGenVertexArrays(1, &m_array);
    glGenBuffers(1, &m_buffer);
    glBindVertexArray(m_array);
    glBindBuffer(GL_ARRAY_BUFFER, m_buffer);
    for (const Attribute& attribute : attributes) GLProgram::Attribute(attribute.slot, attribute.components, stride, attribute.offset);
    glBindVertexArray(0);
}

StreamedVertices::~StreamedVertices() {
    glDeleteBuffers(1, &m_buffer);
    glDeleteVertexArrays(1, &m_array);
}

void StreamedVertices::Draw(GLenum mode, std::span<const std::byte> vertices, GLsizei count) {
    glBindVertexArray(m_array);
    // The vertex array does not remember this binding, and glBufferData fills whichever buffer is
    // bound. Passing the whole size anew lets the driver supply fresh storage instead of waiting
    // for earlier draws.
    glBindBuffer(GL_ARRAY_BUFFER, m_buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size()), vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(mode, 0, count);
    glBindVertexArray(0);
}

}  // namespace engine::opengl
