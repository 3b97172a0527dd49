/*
 * Holds an RGBA image and puts off painting it. Fill and FillRect record one pending fill and the
 * rectangles after it; ApplyPending paints them when pixels are read or set, or when the list
 * grows too long. A new fill before that discards the recorded work unpainted. Since reading can
 * trigger the painting, even const methods change the object.
 */
#include "engine/render/FrameTarget.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A target nobody reads still holds its rectangles only up to here: a camera that never clears
// would otherwise keep every frame's.
constexpr std::size_t kMostPendingRects = 64;

// Clamping first keeps the result within a byte: 1.2 gives 255, and 0.5 gives 127.5, rounded to
// 128.
std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

float FromByte(std::uint8_t channel) { return channel / 255.0f; }

// White at alpha 0.25 over opaque black gives 0.25 grey with alpha 0.25 + 0.75 = 1.
Color Blend(const Color& over, const Color& under) {
    const float keep = 1.0f - over.a;
    return {over.r * over.a + under.r * keep, over.g * over.a + under.g * keep, over.b * over.a + under.b * keep,
            over.a + under.a * keep};
}

}  // namespace

FrameTarget::FrameTarget(int width, int height) { Resize(width, height); }

void FrameTarget::Resize(int width, int height) {
    m_width = std::max(width, 0);
    m_height = std::max(height, 0);
    // Zeroes the image even when the size stays the same. Pending work is dropped, as it was
    // clipped to the old size.
    m_pixels.assign(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height) * 4, 0);
    m_pendingFill.reset();
    m_pendingRects.clear();
}

void FrameTarget::Fill(const Color& color) {
    // A camera clears with the same colour frame after frame: its bytes are worked out once.
    if (!(color == m_fillColor)) {
        m_fillColor = color;
        m_fillBytes = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    }
    // A fill covers the whole image, so the rectangles recorded before it would not show.
    m_pendingFill = m_fillBytes;
    m_pendingRects.clear();
}

void FrameTarget::FillRect(int left, int top, int right, int bottom, const Color& color, bool blend) {
    // Clipping here lets WriteRect index the pixels without checks of its own.
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, m_width);
    bottom = std::min(bottom, m_height);
    if (left >= right || top >= bottom) return;
    // Blending a clear colour leaves every pixel as it was.
    if (blend && color.a <= 0.0f) return;
    const bool wholeImage = left == 0 && top == 0 && right == m_width && bottom == m_height;
    // An opaque colour over the whole image is a fill, whatever was pending under it.
    if (wholeImage && (!blend || color.a == 1.0f)) {
        Fill(color);
        return;
    }
    // Rectangles stay in call order, since a blended one depends on what lies under it. The 65th
    // triggers painting of the whole list.
    m_pendingRects.push_back({left, top, right, bottom, color, blend});
    if (m_pendingRects.size() > kMostPendingRects) ApplyPending();
}

void FrameTarget::ApplyPending() const {
    // The fill goes first: Fill empties the list, so the rectangles in it were recorded later.
    ApplyPendingFill();
    for (const PendingRect& rect : m_pendingRects) WriteRect(rect);
    m_pendingRects.clear();
}

void FrameTarget::WriteRect(const PendingRect& rect) const {
    const std::array<std::uint8_t, 4> opaque{ToByte(rect.color.r), ToByte(rect.color.g), ToByte(rect.color.b),
                                             ToByte(rect.color.a)};
    for (int y = rect.top; y < rect.bottom; ++y) {
        // Four bytes a pixel, row by row: at width 10, top 2 and left 3 start at byte (2 * 10 + 3)
        // * 4 = 92.
        std::uint8_t* pixel = &m_pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) +
                                         static_cast<std::size_t>(rect.left)) * 4];
        for (int x = rect.left; x < rect.right; ++x, pixel += 4) {
            if (!rect.blend) {
                std::copy(opaque.begin(), opaque.end(), pixel);
                continue;
            }
            const Color mixed =
                Blend(rect.color, {FromByte(pixel[0]), FromByte(pixel[1]), FromByte(pixel[2]), FromByte(pixel[3])});
            pixel[0] = ToByte(mixed.r);
            pixel[1] = ToByte(mixed.g);
            pixel[2] = ToByte(mixed.b);
            pixel[3] = ToByte(mixed.a);
        }
    }
}

void FrameTarget::ApplyPendingFill() const {
    if (!m_pendingFill) return;
    // Copied out before reset(), which destroys the stored value.
    const auto rgba = *m_pendingFill;
    m_pendingFill.reset();
    for (std::size_t i = 0; i + 4 <= m_pixels.size(); i += 4) {
        std::copy(rgba.begin(), rgba.end(), m_pixels.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

const std::vector<std::uint8_t>& FrameTarget::pixels() const {
    ApplyPending();
    return m_pixels;
}

// Pending work is dropped, not painted, so a caller that writes just part of the image leaves
// older pixels in the rest. Resize can invalidate the span.
std::span<std::uint8_t> FrameTarget::WritablePixels() {
    m_pendingFill.reset();
    m_pendingRects.clear();
    return m_pixels;
}

Color FrameTarget::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return Color::clear;
    ApplyPending();
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)) * 4;
    return {m_pixels[at] / 255.0f, m_pixels[at + 1] / 255.0f, m_pixels[at + 2] / 255.0f, m_pixels[at + 3] / 255.0f};
}

void FrameTarget::SetPixel(int x, int y, const Color& color) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    // Painted first, or the pending work would later cover this pixel.
    ApplyPending();
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)) * 4;
    m_pixels[at] = ToByte(color.r);
    m_pixels[at + 1] = ToByte(color.g);
    m_pixels[at + 2] = ToByte(color.b);
    m_pixels[at + 3] = ToByte(color.a);
}

}  // namespace engine
