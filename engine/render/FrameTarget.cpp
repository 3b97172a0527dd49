#include "engine/render/FrameTarget.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

FrameTarget::FrameTarget(int width, int height) { Resize(width, height); }

void FrameTarget::Resize(int width, int height) {
    m_width = std::max(width, 0);
    m_height = std::max(height, 0);
    m_pixels.assign(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height) * 4, 0);
    m_pendingFill.reset();
}

void FrameTarget::Fill(const Color& color) {
    m_pendingFill = std::array<std::uint8_t, 4>{ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

void FrameTarget::ApplyPendingFill() const {
    if (!m_pendingFill) return;
    const auto rgba = *m_pendingFill;
    m_pendingFill.reset();
    for (std::size_t i = 0; i + 4 <= m_pixels.size(); i += 4) {
        std::copy(rgba.begin(), rgba.end(), m_pixels.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

const std::vector<std::uint8_t>& FrameTarget::pixels() const {
    ApplyPendingFill();
    return m_pixels;
}

std::span<std::uint8_t> FrameTarget::WritablePixels() {
    m_pendingFill.reset();
    return m_pixels;
}

Color FrameTarget::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return Color::clear;
    ApplyPendingFill();
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)) * 4;
    return {m_pixels[at] / 255.0f, m_pixels[at + 1] / 255.0f, m_pixels[at + 2] / 255.0f, m_pixels[at + 3] / 255.0f};
}

void FrameTarget::SetPixel(int x, int y, const Color& color) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    ApplyPendingFill();
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)) * 4;
    m_pixels[at] = ToByte(color.r);
    m_pixels[at + 1] = ToByte(color.g);
    m_pixels[at + 2] = ToByte(color.b);
    m_pixels[at + 3] = ToByte(color.a);
}

}  // namespace engine
