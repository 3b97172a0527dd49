#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

// An RGBA image of 8 bits per channel, rows from the top. It stands for the frame a camera
// draws into: without a renderer the render system only clears it and paints screen quads. A
// fill and the rectangles painted after it are kept pending and written out only when a pixel
// is read or set, so headless frames that nobody looks at cost nothing (a full-screen fade
// would otherwise blend two million pixels a frame).
class FrameTarget {
public:
    FrameTarget() = default;
    FrameTarget(int width, int height);

    int width() const { return m_width; }
    int height() const { return m_height; }
    // Changes the size; the content becomes transparent black.
    void Resize(int width, int height);
    void Fill(const Color& color);
    // Paints columns [left, right) of rows [top, bottom), clipped to the image; `blend` mixes
    // the colour over what is there by its alpha, else the colour replaces it.
    void FillRect(int left, int top, int right, int bottom, const Color& color, bool blend);
    // The colour at a pixel (x from the left, y from the top); clear outside the image.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& color);
    const std::vector<std::uint8_t>& pixels() const;
    // RGBA rows from the top, for copying a whole image in; any pending fill is dropped.
    std::span<std::uint8_t> WritablePixels();

private:
    struct PendingRect {
        int left, top, right, bottom;
        Color color;
        bool blend;
    };

    void ApplyPending() const;
    void ApplyPendingFill() const;
    void WriteRect(const PendingRect& rect) const;

    int m_width = 0;
    int m_height = 0;
    mutable std::vector<std::uint8_t> m_pixels;
    mutable std::optional<std::array<std::uint8_t, 4>> m_pendingFill;
    mutable std::vector<PendingRect> m_pendingRects;
    // The colour of the last Fill and its bytes.
    Color m_fillColor = Color::clear;
    std::array<std::uint8_t, 4> m_fillBytes{};
};

}  // namespace engine
