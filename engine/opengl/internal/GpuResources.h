#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace engine {
class Mesh;
class RenderTexture;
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

// A render texture on the graphics card: a framebuffer drawing into a colour texture (and a
// depth buffer when the render texture has depth bits).
struct GpuTarget {
    GLuint framebuffer = 0;
    GLuint colour = 0;
    GLuint depth = 0;
};

// The graphics card's copies of the meshes and textures the scene draws, made on first use and
// freed once their asset is gone. Meshes never change once built; a texture is uploaded once,
// so later pixel changes to it are not seen. A render texture is no upload but a target that
// cameras draw into and materials read, its pixels staying on the card. Needs the renderer's
// context current.
class GpuResources {
public:
    GpuResources() = default;
    GpuResources(const GpuResources&) = delete;
    GpuResources& operator=(const GpuResources&) = delete;
    ~GpuResources();

    const GpuMesh& MeshOf(const std::shared_ptr<const Mesh>& mesh);
    GLuint TextureOf(const std::shared_ptr<Texture>& texture);
    const GpuTarget& TargetOf(const std::shared_ptr<RenderTexture>& texture);
    // Frees the copies of assets nobody holds any more.
    void Sweep();

private:
    template <class Asset, class Copy>
    struct Entry {
        std::weak_ptr<Asset> asset;
        Copy copy;
    };

    static void Free(GpuMesh& mesh);
    static void Free(GpuTarget& target);

    std::unordered_map<const Mesh*, Entry<const Mesh, GpuMesh>> m_meshes;
    std::unordered_map<const Texture*, Entry<Texture, GLuint>> m_textures;
    std::unordered_map<const RenderTexture*, Entry<RenderTexture, GpuTarget>> m_targets;
};

}  // namespace engine::opengl
