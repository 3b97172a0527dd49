/*
 * Bakes a font file into a square RGBA atlas and lays out lines of text as quads that point into
 * it. The constructor runs Bake, which fills the pixels, the glyph table and the line measures,
 * and then AddSolidCorner; after that LayOutLine only reads. If Bake fails, the default line
 * measures stay and each character except a space becomes a solid box.
 */
#include "engine/opengl/internal/FontAtlas.h"

#include <stb/stb_truetype.h>

#include <fstream>
#include <iterator>

#include "engine/platform/Log.h"

namespace engine::opengl {

namespace {

constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int kSolid = 4;  // side of the covered corner, in atlas pixels

// The next code point of UTF-8 text; malformed bytes read as '?'.
char32_t NextCodePoint(std::string_view text, std::size_t& at) {
    // `at` must be inside the text. It moves on by at least one byte, so a loop over malformed
    // text still ends.
    const auto lead = static_cast<unsigned char>(text[at++]);
    if (lead < 0x80) return lead;
    const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0) return U'?';
    // Keeps the lead byte's own bits: five, four or three for one, two or three further bytes. C3
    // A9 gives 3, then 3 x 64 + 0x29 = 0xE9.
    char32_t code = lead & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
        // The byte that breaks a sequence is not consumed; the next call reads it as a new start.
        if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) return U'?';
        code = (code << 6) | (static_cast<unsigned char>(text[at++]) & 0x3F);
    }
    return code;
}

}  // namespace

FontAtlas::FontAtlas() : m_rgba(static_cast<std::size_t>(kSize) * kSize * 4, 0) {
    m_hasFont = Bake();
    if (!m_hasFont) Log::Error(std::string("Font not loaded from ") + kFontPath + "; text shows as boxes (Debian: fonts-dejavu-core)");
    // After Bake, which writes every pixel when it succeeds, and also without a font, since boxes
    // and plain rectangles need the corner.
    AddSolidCorner();
}

bool FontAtlas::Bake() {
    std::ifstream file(kFontPath, std::ios::binary);
    const std::vector<unsigned char> font{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    stbtt_fontinfo info;
    if (font.empty() || stbtt_InitFont(&info, font.data(), stbtt_GetFontOffsetForIndex(font.data(), 0)) == 0) return false;
    std::vector<unsigned char> coverage(static_cast<std::size_t>(kSize) * kSize);
    std::vector<stbtt_bakedchar> baked(kCount);
    // The result is positive only when all glyphs fit the atlas, so a partly filled one counts as
    // failure.
    if (stbtt_BakeFontBitmap(font.data(), 0, kBakedPixels, coverage.data(), kSize, kSize, kFirst, kCount, baked.data()) <= 0) {
        return false;
    }
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    // Turns font units into a share of the font size. Descent is negative: ascent 900, descent
    // -300 and gap 0 give an ascent of 0.75 and a line height of 1.
    const float scale = stbtt_ScaleForPixelHeight(&info, kBakedPixels) / kBakedPixels;
    m_ascent = static_cast<float>(ascent) * scale;
    m_lineHeight = static_cast<float>(ascent - descent + gap) * scale;
    for (const stbtt_bakedchar& glyph : baked) {
        const auto at = [](unsigned short pixel) { return static_cast<float>(pixel); };
        m_glyphs.push_back({at(glyph.x0), at(glyph.y0), at(glyph.x1), at(glyph.y1), glyph.xoff, glyph.yoff, glyph.xadvance});
    }
    // OpenGL's first row is the bottom one.
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const std::size_t to = (static_cast<std::size_t>(kSize - 1 - y) * kSize + x) * 4;
            m_rgba[to] = m_rgba[to + 1] = m_rgba[to + 2] = 255;
            m_rgba[to + 3] = coverage[static_cast<std::size_t>(y) * kSize + x];
        }
    }
    return true;
}

// The baker fills the atlas from the top, so the bottom right corner stays free.
void FontAtlas::AddSolidCorner() {
    for (int y = 0; y < kSolid; ++y) {
        for (int x = kSize - kSolid; x < kSize; ++x) {
            const std::size_t at = (static_cast<std::size_t>(y) * kSize + x) * 4;
            m_rgba[at] = m_rgba[at + 1] = m_rgba[at + 2] = m_rgba[at + 3] = 255;
        }
    }
    // The middle of the corner, two pixels from its edges, so mixing with a neighbouring pixel
    // still meets full coverage.
    const float centre = static_cast<float>(kSize) - kSolid * 0.5f;
    m_solidUv = Vector2(centre / kSize, (kSolid * 0.5f) / kSize);
}

void FontAtlas::LayOutLine(std::string_view line, float size, std::vector<GlyphQuad>& out) const {
    const float scale = size / kBakedPixels;
    float pen = 0.0f;
    for (std::size_t at = 0; at < line.size();) {
        const char32_t code = NextCodePoint(line, at);
        const bool known = m_hasFont && code >= kFirst && code < kFirst + kCount;
        if (!known) {
            // A box the size of a capital, so missing glyphs and a missing font still show.
            if (code != U' ') out.push_back({{pen + size * 0.05f, 0.0f}, {pen + size * 0.5f, size * 0.7f}, m_solidUv, m_solidUv});
            // At size 20 the box runs from 1 to 10 past the pen, 14 high, and the pen moves 12. A
            // space only moves the pen.
            pen += size * 0.6f;
            continue;
        }
        const Baked& glyph = m_glyphs[code - kFirst];
        // yoff counts downwards from the baseline. With yoff -30, 40 rows and scale 0.5, the quad
        // runs from -5 to 15.
        const Vector2 low(pen + glyph.xoff * scale, -(glyph.yoff + (glyph.y1 - glyph.y0)) * scale);
        const Vector2 high(low.x + (glyph.x1 - glyph.x0) * scale, -glyph.yoff * scale);
        const float invSize = 1.0f / kSize;
        // Atlas rows count from the top and texture coordinates from the bottom, so the lower edge
        // y1 gives the lower one: row 256 becomes 0.75.
        out.push_back({low, high, {glyph.x0 * invSize, 1.0f - glyph.y1 * invSize}, {glyph.x1 * invSize, 1.0f - glyph.y0 * invSize}});
        pen += glyph.advance * scale;
    }
}

}  // namespace engine::opengl
