#pragma once

#include <epoxy/gl.h>

#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "engine/math/Matrix.h"
#include "engine/opengl/internal/FontAtlas.h"
#include "engine/opengl/internal/StreamedVertices.h"

namespace engine {
class Camera;
class Canvas;
class Graphic;
class Image;
}  // namespace engine

namespace engine::opengl {

class GLProgram;
class GpuResources;

// Draws the interface's canvases: images as their sprite's picture tinted by their colour, or
// a rectangle of their colour without a sprite (and, logged once per name, for a sprite that is
// not registered), filled from the left by their fill amount; texts in the interface font from
// the top left of their rectangle; both with the alpha of their canvas groups. World-space
// canvases stand in the scene behind nearer surfaces; overlay canvases cover the screen. A
// canvas is one draw per run of elements on the same texture (the font atlas or a picture).
// Needs the renderer's context current.
class CanvasDrawer {
public:
    // Pictures come from `resources`, which outlives the drawer.
    explicit CanvasDrawer(GpuResources& resources);
    CanvasDrawer(const CanvasDrawer&) = delete;
    CanvasDrawer& operator=(const CanvasDrawer&) = delete;
    ~CanvasDrawer();

    // After the scene's meshes of a camera that sees the canvases' layers.
    void DrawWorldSpace(const Camera& camera, const Matrix4x4& viewProjection, const GLProgram& program);
    // Once a frame, over everything the cameras drew.
    void DrawOverlays(int screenWidth, int screenHeight, const GLProgram& program);

private:
    struct Vertex {
        Vector3 position;
        Vector2 uv;
        Color color;
    };
    // Vertices [first, first + count) drawn from one texture.
    struct Batch {
        GLuint texture;
        std::size_t first;
        std::size_t count;
    };

    static std::vector<Canvas*> RootCanvases(bool worldSpace);
    void Build(Canvas& canvas);
    void AddGraphic(Graphic& graphic);
    void AddImage(Image& image, const Matrix4x4& toWorld, const Color& color);
    void UseTexture(GLuint texture);
    void AddQuad(const Matrix4x4& toWorld, Vector2 low, Vector2 high, Vector2 uvLow, Vector2 uvHigh, const Color& color);
    void Submit(const Matrix4x4& viewProjection, const GLProgram& program);

    GpuResources& m_resources;
    FontAtlas m_font;
    GLuint m_texture;
    StreamedVertices m_stream;
    std::vector<Vertex> m_vertices;
    std::vector<Batch> m_batches;
    std::vector<GlyphQuad> m_glyphs;
    std::set<std::string, std::less<>> m_missingSprites;  // reported once each
};

}  // namespace engine::opengl
