#pragma once

#include <epoxy/gl.h>

#include <vector>

#include "engine/math/Matrix.h"
#include "engine/opengl/internal/FontAtlas.h"
#include "engine/opengl/internal/StreamedVertices.h"

namespace engine {
class Camera;
class Canvas;
class Graphic;
}  // namespace engine

namespace engine::opengl {

class GLProgram;

// Draws the interface's canvases: images as rectangles of their colour (filled from the left by
// their fill amount), texts in the interface font from the top left of their rectangle, both
// with the alpha of their canvas groups. World-space canvases stand in the scene behind nearer
// surfaces; overlay canvases cover the screen. Everything of one canvas is one draw from the
// font atlas. Needs the renderer's context current.
class CanvasDrawer {
public:
    CanvasDrawer();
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

    static std::vector<Canvas*> RootCanvases(bool worldSpace);
    void Build(Canvas& canvas);
    void AddGraphic(Graphic& graphic);
    void AddQuad(const Matrix4x4& toWorld, Vector2 low, Vector2 high, Vector2 uvLow, Vector2 uvHigh, const Color& color);
    void Submit(const Matrix4x4& viewProjection, const GLProgram& program);

    FontAtlas m_font;
    GLuint m_texture;
    StreamedVertices m_stream;
    std::vector<Vertex> m_vertices;
    std::vector<GlyphQuad> m_glyphs;
};

}  // namespace engine::opengl
