#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace engine {
class Mesh;
class Texture;
}  // namespace engine

namespace engine::opengl {

// A new texture of RGBA pixels, rows from the bottom, filtered linearly and clamped at its edges.
GLuint UploadTexture(int width, int height, const std::uint8_t* rgba);

// A mesh's copy on the graphics card.
struct GpuMesh {
    GLuint vertexArray = 0;
    GLuint vertices = 0;
    GLuint indices = 0;
    GLsizei indexCount = 0;
};

// The graphics card's copies of the meshes and textures the scene draws, made on first use and
// freed once their asset is gone. Meshes never change once built; a texture is uploaded once,
// so later pixel changes to it are not seen. Needs the renderer's context current.
class GpuResources {
public:
    GpuResources() = default;
    GpuResources(const GpuResources&) = delete;
    GpuResources& operator=(const GpuResources&) = delete;
    ~GpuResources();

    const GpuMesh& MeshOf(const std::shared_ptr<const Mesh>& mesh);
    GLuint TextureOf(const std::shared_ptr<Texture>& texture);
    // Frees the copies of assets nobody holds any more.
    void Sweep();

private:
    template <class Asset, class Copy>
    struct Entry {
        std::weak_ptr<Asset> asset;
        Copy copy;
    };

    static void Free(GpuMesh& mesh);

    std::unordered_map<const Mesh*, Entry<const Mesh, GpuMesh>> m_meshes;
    std::unordered_map<const Texture*, Entry<Texture, GLuint>> m_textures;
};

}  // namespace engine::opengl
