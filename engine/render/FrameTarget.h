#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

// An RGBA image of 8 bits per channel, rows from the top. It stands for the frame a camera
// draws into: without a renderer the render system only clears it.
class FrameTarget {
public:
    FrameTarget() = default;
    FrameTarget(int width, int height);

    int width() const { return m_width; }
    int height() const { return m_height; }
    // Changes the size; the content becomes transparent black.
    void Resize(int width, int height);
    void Fill(const Color& color);
    // The colour at a pixel (x from the left, y from the top); clear outside the image.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& color);
    const std::vector<std::uint8_t>& pixels() const { return m_pixels; }

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint8_t> m_pixels;
};

}  // namespace engine
