#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Vector.h"

namespace engine::opengl {

// One glyph's quad: corners in text units (y up, from the pen on the baseline) and its place
// in the atlas.
struct GlyphQuad {
    Vector2 low, high;
    Vector2 uvLow, uvHigh;
};

// The interface font, DejaVu Sans, baked once into a coverage image for the Latin-1 range.
// Without the font file it logs once and lays text out as solid boxes, so labels still show
// where they are. A corner of the image is kept fully covered for drawing plain rectangles
// with the same texture.
class FontAtlas {
public:
    static constexpr int kSize = 1024;
    // Glyph heights in the atlas; text scales from it.
    static constexpr float kBakedPixels = 48.0f;

    FontAtlas();

    // White, with the coverage as alpha: rows from the bottom, as OpenGL takes them.
    const std::vector<std::uint8_t>& rgba() const { return m_rgba; }
    Vector2 solidUv() const { return m_solidUv; }
    bool hasFont() const { return m_hasFont; }
    // Distance from the top of a line to its baseline, and from line to line, per pixel of
    // font size.
    float ascent() const { return m_ascent; }
    float lineHeight() const { return m_lineHeight; }

    // Appends the quads of one line of UTF-8 text at pixel size `size`, the pen starting at x 0.
    void LayOutLine(std::string_view line, float size, std::vector<GlyphQuad>& out) const;

private:
    struct Baked {
        float x0, y0, x1, y1;  // in the atlas, pixels, rows from the top
        float xoff, yoff, advance;
    };

    static constexpr int kFirst = 32;
    static constexpr int kCount = 224;  // up to U+00FF

    bool Bake();
    void AddSolidCorner();

    std::vector<std::uint8_t> m_rgba;
    std::vector<Baked> m_glyphs;
    Vector2 m_solidUv{0.0f};
    bool m_hasFont = false;
    float m_ascent = 0.8f;
    float m_lineHeight = 1.2f;
};

}  // namespace engine::opengl
