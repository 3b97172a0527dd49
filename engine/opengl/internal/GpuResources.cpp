#include "engine/opengl/internal/GpuResources.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/opengl/internal/GLProgram.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace engine::opengl {

namespace {

constexpr GLsizei kStride = 8 * sizeof(float);  // position, normal, uv

GpuMesh Upload(const Mesh& mesh) {
    std::vector<float> interleaved;
    interleaved.reserve(mesh.vertices.size() * 8);
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        const Vector3 normal = i < mesh.normals.size() ? mesh.normals[i] : Vector3(0.0f, 1.0f, 0.0f);
        const Vector2 uv = i < mesh.uv.size() ? mesh.uv[i] : Vector2(0.0f);
        const Vector3& at = mesh.vertices[i];
        interleaved.insert(interleaved.end(), {at.x, at.y, at.z, normal.x, normal.y, normal.z, uv.x, uv.y});
    }
    GpuMesh gpu;
    glGenVertexArrays(1, &gpu.vertexArray);
    glBindVertexArray(gpu.vertexArray);
    glGenBuffers(1, &gpu.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)), interleaved.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &gpu.indices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.triangles.size() * sizeof(std::uint32_t)),
                 mesh.triangles.data(), GL_STATIC_DRAW);
    gpu.indexCount = static_cast<GLsizei>(mesh.triangles.size());
    GLProgram::Attribute(GLProgram::kPosition, 3, kStride, 0);
    GLProgram::Attribute(GLProgram::kNormal, 3, kStride, 3 * sizeof(float));
    GLProgram::Attribute(GLProgram::kUv, 2, kStride, 6 * sizeof(float));
    glBindVertexArray(0);
    return gpu;
}

GLuint Upload(const Texture& texture) {
    // Images keep their rows from the top; OpenGL's first row is the bottom one.
    const FrameTarget& image = texture.image();
    const std::size_t row = static_cast<std::size_t>(image.width()) * 4;
    std::vector<std::uint8_t> flipped(image.pixels().size());
    for (int y = 0; y < image.height(); ++y) {
        std::copy_n(image.pixels().begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)), row,
                    flipped.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(image.height() - 1 - y)));
    }
    return UploadTexture(image.width(), image.height(), flipped.data());
}

}  // namespace

GLuint UploadTexture(int width, int height, const std::uint8_t* rgba) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

GpuResources::~GpuResources() {
    for (auto& [key, entry] : m_meshes) Free(entry.copy);
    for (auto& [key, entry] : m_textures) glDeleteTextures(1, &entry.copy);
}

void GpuResources::Free(GpuMesh& mesh) {
    glDeleteBuffers(1, &mesh.vertices);
    glDeleteBuffers(1, &mesh.indices);
    glDeleteVertexArrays(1, &mesh.vertexArray);
}

const GpuMesh& GpuResources::MeshOf(const std::shared_ptr<const Mesh>& mesh) {
    auto found = m_meshes.find(mesh.get());
    // An expired entry under the same address belongs to a mesh that is gone.
    if (found != m_meshes.end() && found->second.asset.expired()) {
        Free(found->second.copy);
        m_meshes.erase(found);
        found = m_meshes.end();
    }
    if (found == m_meshes.end()) found = m_meshes.emplace(mesh.get(), Entry<const Mesh, GpuMesh>{mesh, Upload(*mesh)}).first;
    return found->second.copy;
}

GLuint GpuResources::TextureOf(const std::shared_ptr<Texture>& texture) {
    auto found = m_textures.find(texture.get());
    if (found != m_textures.end() && found->second.asset.expired()) {
        glDeleteTextures(1, &found->second.copy);
        m_textures.erase(found);
        found = m_textures.end();
    }
    if (found == m_textures.end()) {
        found = m_textures.emplace(texture.get(), Entry<Texture, GLuint>{texture, Upload(*texture)}).first;
    }
    return found->second.copy;
}

void GpuResources::Sweep() {
    for (auto it = m_meshes.begin(); it != m_meshes.end();) {
        if (!it->second.asset.expired()) {
            ++it;
            continue;
        }
        Free(it->second.copy);
        it = m_meshes.erase(it);
    }
    std::erase_if(m_textures, [](const auto& item) {
        if (!item.second.asset.expired()) return false;
        glDeleteTextures(1, &item.second.copy);
        return true;
    });
}

}  // namespace engine::opengl
