/*
 * Turns a canvas's elements into one list of world-space triangles, split into batches by texture,
 * and draws it. For each root canvas Build refills m_vertices and m_batches, then Submit sends
 * them to the GPU, so the two run in pairs. Text and plain rectangles both use the font atlas and
 * can share a batch.
 */
#include "engine/opengl/internal/CanvasDrawer.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/opengl/internal/GLProgram.h"
#include "engine/opengl/internal/GpuResources.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprites.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace engine::opengl {

namespace {

// Depth of an overlay canvas's projection: its elements may be moved off its plane.
constexpr float kOverlayDepth = 10000.0f;

}  // namespace

// m_font is declared before m_texture, so the atlas is baked by the time its pixels are uploaded
// here. Swapping the two members would upload from an unbuilt atlas.
CanvasDrawer::CanvasDrawer(GpuResources& resources)
    : m_resources(resources),
      m_texture(UploadTexture(FontAtlas::kSize, FontAtlas::kSize, m_font.rgba().data())),
      m_stream(sizeof(Vertex), {{GLProgram::kPosition, 3, offsetof(Vertex, position)},
                                {GLProgram::kUv, 2, offsetof(Vertex, uv)},
                                {GLProgram::kColor, 4, offsetof(Vertex, color)}}) {}

CanvasDrawer::~CanvasDrawer() { glDeleteTextures(1, &m_texture); }

// Canvases inside another canvas are drawn as part of it.
std::vector<Canvas*> CanvasDrawer::RootCanvases(bool worldSpace) {
    std::vector<Canvas*> roots;
    for (Canvas* canvas : FindObjectsOfType<Canvas>()) {
        if (!canvas->isActiveAndEnabled() || (canvas->renderMode() == RenderMode::WorldSpace) != worldSpace) continue;
        // The search starts at the parent, so a canvas cannot find itself and be taken for a
        // nested one.
        const Transform* parent = canvas->transform().parent();
        if (parent && parent->gameObject().GetComponentInParent<Canvas>()) continue;
        roots.push_back(canvas);
    }
    // Stable, so canvases with equal sorting orders keep the order in which they were found.
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
    return roots;
}

// Adds two triangles, 0-1-2 and 0-2-3, as six vertices. UseTexture must have run since the last
// Build began, because the count goes to the last batch and there has to be one.
void CanvasDrawer::AddQuad(const Matrix4x4& toWorld, Vector2 low, Vector2 high, Vector2 uvLow, Vector2 uvHigh,
                           const Color& color) {
    // Corners are moved to world space here, on the CPU, so elements with different transforms can
    // share one draw call.
    const auto at = [&toWorld](float x, float y) { return Vector3(toWorld * Vector4(x, y, 0.0f, 1.0f)); };
    const Vertex corners[] = {{at(low.x, low.y), uvLow, color},
                              {at(high.x, low.y), {uvHigh.x, uvLow.y}, color},
                              {at(high.x, high.y), uvHigh, color},
                              {at(low.x, high.y), {uvLow.x, uvHigh.y}, color}};
    for (int corner : {0, 1, 2, 0, 2, 3}) m_vertices.push_back(corners[corner]);
    m_batches.back().count += 6;
}

void CanvasDrawer::UseTexture(GLuint texture) {
    // Only the last batch is compared, which keeps the painting order: elements on textures A, B,
    // A make three batches, not two.
    if (!m_batches.empty() && m_batches.back().texture == texture) return;
    m_batches.push_back({texture, m_vertices.size(), 0});
}

void CanvasDrawer::AddImage(Image& image, const Matrix4x4& toWorld, const Color& color) {
    const Rect rect = image.rectTransform().rect();
    // The fill cuts the picture instead of squeezing it: at 0.25 a rectangle 200 wide gives a quad
    // 50 wide that shows the left quarter of the texture.
    const float fill = image.fillAmount();
    const Vector2 low(rect.xMin(), rect.yMin()), high(rect.xMin() + rect.width * fill, rect.yMax());
    const std::shared_ptr<Texture> picture = image.sprite().empty() ? nullptr : Sprites::Find(image.sprite());
    if (picture) {
        UseTexture(m_resources.TextureOf(picture));
        AddQuad(toWorld, low, high, Vector2(0.0f), Vector2(fill, 1.0f), color);
        return;
    }
    if (!image.sprite().empty() && m_missingSprites.insert(image.sprite()).second) {
        Log::Warning("Sprite '" + image.sprite() + "' has no picture; its images show as rectangles of their colour");
    }
    // Both texture corners are the same fully covered point of the atlas, so the quad shows the
    // plain colour.
    UseTexture(m_texture);
    AddQuad(toWorld, low, high, m_font.solidUv(), m_font.solidUv(), color);
}

void CanvasDrawer::AddGraphic(Graphic& graphic) {
    const Color color = graphic.renderedColor();
    if (color.a <= 0.0f) return;
    const Rect rect = graphic.rectTransform().rect();
    const Matrix4x4 toWorld = graphic.transform().localToWorldMatrix();
    std::string_view text;
    float size = 0.0f;
    // Only these three kinds of element are drawn; another Graphic adds nothing.
    if (auto* label = dynamic_cast<Text*>(&graphic)) {
        text = label->text();
        size = static_cast<float>(label->fontSize());
    } else if (auto* rich = dynamic_cast<RichText*>(&graphic)) {
        text = rich->displayedText();
        size = rich->fontSize();
    } else if (auto* image = dynamic_cast<Image*>(&graphic)) {
        AddImage(*image, toWorld, color);
        return;
    } else {
        return;
    }
    UseTexture(m_texture);
    // With the rectangle's top at 100, size 20 and ascent 0.8, the first baseline is at 84.
    float baseline = rect.yMax() - m_font.ascent() * size;
    // `start` may equal the size, so a text ending in a newline gets a last empty line. Without a
    // further newline `end` is clamped to the size, and `start` then passes it and ends the loop.
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        m_glyphs.clear();
        m_font.LayOutLine(text.substr(start, end - start), size, m_glyphs);
        for (const GlyphQuad& glyph : m_glyphs) {
            const Vector2 origin(rect.xMin(), baseline);
            AddQuad(toWorld, origin + glyph.low, origin + glyph.high, glyph.uvLow, glyph.uvHigh, color);
        }
        baseline -= m_font.lineHeight() * size;
        start = end + 1;
    }
}

// Elements are added in the order the search returns them, and later ones blend over earlier ones.
// Clearing the vectors keeps their memory for the next canvas.
void CanvasDrawer::Build(Canvas& canvas) {
    m_vertices.clear();
    m_batches.clear();
    for (Graphic* graphic : canvas.gameObject().GetComponentsInChildren<Graphic>()) {
        if (graphic->isActiveAndEnabled()) AddGraphic(*graphic);
    }
}

// Expects `program` to be in use already. It overwrites the program's view-projection, which is
// why GLBackend sets sceneStamp to 0 after the canvases are drawn.
void CanvasDrawer::Submit(const Matrix4x4& viewProjection, const GLProgram& program) {
    if (m_vertices.empty()) return;
    // The vertices are in world space already, so the model matrix must not move them again.
    const Matrix4x4 identity(1.0f);
    glUniformMatrix4fv(program.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniformMatrix4fv(program.model, 1, GL_FALSE, glm::value_ptr(identity));
    glUniform4f(program.color, 1.0f, 1.0f, 1.0f, 1.0f);
    glActiveTexture(GL_TEXTURE0);
    for (const Batch& batch : m_batches) {
        if (batch.count == 0) continue;
        glBindTexture(GL_TEXTURE_2D, batch.texture);
        const std::span<const Vertex> vertices(m_vertices.data() + batch.first, batch.count);
        m_stream.Draw(GL_TRIANGLES, std::as_bytes(vertices), static_cast<GLsizei>(batch.count));
    }
}

void CanvasDrawer::DrawWorldSpace(const Camera& camera, const Matrix4x4& viewProjection, const GLProgram& program) {
    std::vector<Canvas*> canvases = RootCanvases(true);
    std::erase_if(canvases, [&camera](const Canvas* canvas) { return !camera.SeesLayer(canvas->gameObject().layer()); });
    // Equal sorting orders: the farther canvas first, so a nearer one blends over it.
    const Vector3 eye = camera.transform().position();
    std::stable_sort(canvases.begin(), canvases.end(), [&eye](const Canvas* a, const Canvas* b) {
        // Sorting order wins over distance: a canvas of order 1 is drawn after one of order 0 even
        // when it is farther away.
        if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
        return glm::distance(a->transform().position(), eye) > glm::distance(b->transform().position(), eye);
    });
    glEnable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    // Nearer surfaces still hide a canvas through the depth test, but canvases write no depth, so
    // elements on the same plane cannot hide each other.
    glDepthMask(GL_FALSE);
    for (Canvas* canvas : canvases) {
        Build(*canvas);
        Submit(viewProjection, program);
    }
    glDepthMask(GL_TRUE);
}

void CanvasDrawer::DrawOverlays(int screenWidth, int screenHeight, const GLProgram& program) {
    const std::vector<Canvas*> canvases = RootCanvases(false);
    if (canvases.empty()) return;
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    const float halfWidth = static_cast<float>(screenWidth) * 0.5f, halfHeight = static_cast<float>(screenHeight) * 0.5f;
    // A 1920 x 1080 screen spans -960 to 960 across and -540 to 540 up, with the origin in the
    // middle.
    const Matrix4x4 pixels = glm::ortho(-halfWidth, halfWidth, -halfHeight, halfHeight, -kOverlayDepth, kOverlayDepth);
    for (Canvas* canvas : canvases) {
        // Before Build, which copies the transforms into the vertices as they stand at that
        // moment.
        canvas->FitToScreen();
        Build(*canvas);
        // The canvas's own space is screen pixels around the screen's centre.
        Submit(pixels * canvas->transform().worldToLocalMatrix(), program);
    }
    glEnable(GL_DEPTH_TEST);
}

}  // namespace engine::opengl
