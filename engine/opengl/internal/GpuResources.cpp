/*
 * Keeps graphics card copies of meshes, textures and render textures in maps keyed by the asset's
 * address. Each lookup finds the entry, drops it if its asset has died, and creates a copy if none
 * is left. Entries hold weak pointers, so the cache never keeps an asset alive, and an expired one
 * reveals that an address has been reused. Sweep clears dead entries that no lookup touches.
 * Creating a copy changes OpenGL's current bindings.
 */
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
        // Missing normals become straight up and missing uvs zero, so every vertex fills the eight
        // floats that kStride promises.
        const Vector3 normal = i < mesh.normals.size() ? mesh.normals[i] : Vector3(0.0f, 1.0f, 0.0f);
        const Vector2 uv = i < mesh.uv.size() ? mesh.uv[i] : Vector2(0.0f);
        const Vector3& at = mesh.vertices[i];
        interleaved.insert(interleaved.end(), {at.x, at.y, at.z, normal.x, normal.y, normal.z, uv.x, uv.y});
    }
    GpuMesh gpu;
    glGenVertexArrays(1, &gpu.vertexArray);
    // The vertex array must be bound first, because it records the index buffer binding and the
    // attribute layout made below.
    glBindVertexArray(gpu.vertexArray);
    glGenBuffers(1, &gpu.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)), interleaved.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &gpu.indices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.triangles.size() * sizeof(std::uint32_t)),
                 mesh.triangles.data(), GL_STATIC_DRAW);
    // This counts indices, not triangles: a quad of two triangles gives 6.
    gpu.indexCount = static_cast<GLsizei>(mesh.triangles.size());
    // Normals start at byte 12 and uvs at byte 24 of each 32-byte vertex. Slot kColor stays
    // disabled, so shaders read the context's current value for that attribute instead of one per
    // vertex.
    GLProgram::Attribute(GLProgram::kPosition, 3, kStride, 0);
    GLProgram::Attribute(GLProgram::kNormal, 3, kStride, 3 * sizeof(float));
    GLProgram::Attribute(GLProgram::kUv, 2, kStride, 6 * sizeof(float));
    // Unbinding keeps a later index buffer binding from replacing the one recorded in this mesh.
    glBindVertexArray(0);
    return gpu;
}

GLuint Upload(const Texture& texture) {
    // Images keep their rows from the top; OpenGL's first row is the bottom one.
    const FrameTarget& image = texture.image();
    const std::size_t row = static_cast<std::size_t>(image.width()) * 4;
    std::vector<std::uint8_t> flipped(image.pixels().size());
    for (int y = 0; y < image.height(); ++y) {
        // In an image 2 wide and 3 high a row is 8 bytes, and the top row, bytes 0 to 7, lands at
        // bytes 16 to 23.
        std::copy_n(image.pixels().begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)), row,
                    flipped.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(image.height() - 1 - y)));
    }
    return UploadTexture(image.width(), image.height(), flipped.data());
}

// Sizes are raised to at least 1, since a framebuffer attachment without area is incomplete. The
// new framebuffer is still bound on return.
GpuTarget MakeTarget(const RenderTexture& texture) {
    GpuTarget target;
    const int width = std::max(texture.width(), 1), height = std::max(texture.height(), 1);
    glGenTextures(1, &target.colour);
    glBindTexture(GL_TEXTURE_2D, target.colour);
    // Null pixels reserve storage with undefined contents, which is why the target is cleared
    // below.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps; with only level 0 present the texture would be
    // incomplete and could not be sampled properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &target.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.colour, 0);
    // Any positive depth gets a 24-bit buffer. Otherwise the name stays 0, which Free may still
    // pass on because OpenGL ignores deleting 0.
    if (texture.depth() > 0) {
        glGenRenderbuffers(1, &target.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depth);
    }
    // A new target starts transparent black, as a new render texture does.
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return target;
}

// Drops the entry whose asset is gone, so that a new asset at the same address gets its own.
template <class Map, class Freer>
void DropExpired(Map& map, typename Map::iterator& found, Freer free) {
    // Resetting `found` to end() makes the caller's next check take the same path as for an asset
    // never seen before.
    if (found == map.end() || !found->second.asset.expired()) return;
    free(found->second.copy);
    map.erase(found);
    found = map.end();
}

template <class Map, class Freer>
void SweepExpired(Map& map, Freer free) {
    for (auto it = map.begin(); it != map.end();) {
        if (!it->second.asset.expired()) {
            ++it;
            continue;
        }
        free(it->second.copy);
        // Erasing invalidates the current iterator, so the loop goes on from the one erase
        // returns.
        it = map.erase(it);
    }
}

}  // namespace

GLuint UploadTexture(int width, int height, const std::uint8_t* rgba) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Reads width * height * 4 bytes from `rgba`. The texture stays bound and belongs to the
    // caller, who must delete it.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

// Frees every copy, whether or not its asset is still alive. GLBackend declares m_offscreen before
// m_resources, so member destruction reaches the copies before that context.
GpuResources::~GpuResources() {
    for (auto& [key, entry] : m_meshes) Free(entry.copy);
    for (auto& [key, entry] : m_textures) glDeleteTextures(1, &entry.copy);
    for (auto& [key, entry] : m_targets) Free(entry.copy);
}

void GpuResources::Free(GpuTarget& target) {
    glDeleteFramebuffers(1, &target.framebuffer);
    glDeleteTextures(1, &target.colour);
    glDeleteRenderbuffers(1, &target.depth);
}

void GpuResources::Free(GpuMesh& mesh) {
    glDeleteBuffers(1, &mesh.vertices);
    glDeleteBuffers(1, &mesh.indices);
    glDeleteVertexArrays(1, &mesh.vertexArray);
}

// `mesh` must not be null, as Upload reads through it. The returned reference survives later
// insertions, since unordered_map does not move its elements, but ends once the entry is erased.
const GpuMesh& GpuResources::MeshOf(const std::shared_ptr<const Mesh>& mesh) {
    auto found = m_meshes.find(mesh.get());
    DropExpired(m_meshes, found, [](GpuMesh& copy) { Free(copy); });
    if (found == m_meshes.end()) found = m_meshes.emplace(mesh.get(), Entry<const Mesh, GpuMesh>{mesh, Upload(*mesh)}).first;
    return found->second.copy;
}

GLuint GpuResources::TextureOf(const std::shared_ptr<Texture>& texture) {
    // A render texture resolves to the colour texture its cameras draw into, so it never gets an
    // entry in m_textures. If no camera has drawn into it yet, the target is made here and reads
    // as transparent black.
    if (auto target = std::dynamic_pointer_cast<RenderTexture>(texture)) return TargetOf(target).colour;
    auto found = m_textures.find(texture.get());
    DropExpired(m_textures, found, [](GLuint& copy) { glDeleteTextures(1, &copy); });
    if (found == m_textures.end()) {
        found = m_textures.emplace(texture.get(), Entry<Texture, GLuint>{texture, Upload(*texture)}).first;
    }
    return found->second.copy;
}

const GpuTarget& GpuResources::TargetOf(const std::shared_ptr<RenderTexture>& texture) {
    auto found = m_targets.find(texture.get());
    DropExpired(m_targets, found, [](GpuTarget& copy) { Free(copy); });
    if (found == m_targets.end()) {
        found = m_targets.emplace(texture.get(), Entry<RenderTexture, GpuTarget>{texture, MakeTarget(*texture)}).first;
    }
    return found->second.copy;
}

// Lookups only drop a dead entry when its address is asked for again; without this pass the others
// would hold graphics memory until destruction.
void GpuResources::Sweep() {
    SweepExpired(m_meshes, [](GpuMesh& copy) { Free(copy); });
    SweepExpired(m_textures, [](GLuint& copy) { glDeleteTextures(1, &copy); });
    SweepExpired(m_targets, [](GpuTarget& copy) { Free(copy); });
}

}  // namespace engine::opengl
