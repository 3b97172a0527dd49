#include "content/SpritePictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>

#include "engine/math/Mathf.h"
#include "engine/math/Vector.h"
#include "engine/render/Sprites.h"
#include "engine/render/Texture.h"

namespace {

using engine::Color;
using engine::Vector2;

constexpr int kSize = 128;
constexpr int kSamples = 4;  // per side of a pixel, for smooth edges

// The colour of a picture at a point from (-1, -1) at the bottom left to (1, 1) at the top right.
using Shade = std::function<Color(Vector2 at)>;

// Where sample (sx, sy) of pixel (x, y) lies in a picture's square.
Vector2 SamplePoint(int x, int y, float sx, float sy) {
    constexpr auto size = static_cast<float>(kSize);
    return Vector2(2.0f * (static_cast<float>(x) + sx) / size - 1.0f, 1.0f - 2.0f * (static_cast<float>(y) + sy) / size);
}

// The shade of one pixel, averaged over kSamples x kSamples points. A pixel nothing covers keeps
// the shade's colour at its centre, so that filtering never darkens an edge.
Color PixelOf(const Shade& shade, int x, int y) {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
    for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
            const float offset = 1.0f / (2.0f * kSamples);
            const Color c = shade(SamplePoint(x, y, static_cast<float>(sx) / kSamples + offset,
                                              static_cast<float>(sy) / kSamples + offset));
            r += c.r * c.a;
            g += c.g * c.a;
            b += c.b * c.a;
            a += c.a;
        }
    }
    if (a > 0.0f) return Color(r / a, g / a, b / a, a / (kSamples * kSamples));
    Color centre = shade(SamplePoint(x, y, 0.5f, 0.5f));
    centre.a = 0.0f;
    return centre;
}

std::shared_ptr<engine::Texture> Paint(const Shade& shade) {
    auto picture = std::make_shared<engine::Texture2D>(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) picture->SetPixel(x, y, PixelOf(shade, x, y));
    }
    return picture;
}

Color Fade(Color color, float alpha) {
    color.a = std::clamp(alpha, 0.0f, 1.0f) * color.a;
    return color;
}

bool InsidePolygon(Vector2 at, const std::array<Vector2, 10>& corners) {
    bool inside = false;
    for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
        const Vector2 a = corners[i], b = corners[j];
        if ((a.y > at.y) != (b.y > at.y) && at.x < (b.x - a.x) * (at.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

const Color kHitRed{0.85f, 0.05f, 0.05f, 1.0f};

// Red from the edges inward, clear in the middle.
Color HitAll(Vector2 at) { return Fade(kHitRed, (glm::length(at) - 0.55f) / 0.45f); }
// Red from one side: -1 the left edge, 1 the right.
Color HitSide(Vector2 at, float side) { return Fade(kHitRed, 0.8f * (at.x * side * 0.5f + 0.5f) * (at.x * side * 0.5f + 0.5f)); }

Color Heart(Vector2 at) {
    const float x = at.x * 1.2f, y = at.y * 1.3f + 0.15f;
    const float curve = std::pow(x * x + y * y - 1.0f, 3.0f) - x * x * y * y * y;
    return Fade(Color(0.86f, 0.1f, 0.16f, 1.0f), curve <= 0.0f ? 1.0f : 0.0f);
}

// Dark at the outer edge of the bar, fading toward the view.
Color FrameBar(Vector2 at, float outward) { return Fade(Color(0.05f, 0.08f, 0.12f, 1.0f), 0.55f * (at.y * outward * 0.5f + 0.5f)); }

Color Vignette(Vector2 at) { return Fade(Color::black, (glm::length(at) - 0.45f) / 0.5f); }

Color Star(Vector2 at) {
    std::array<Vector2, 10> corners{};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const float angle = engine::Mathf::PI * 0.5f + static_cast<float>(i) * engine::Mathf::PI / 5.0f;
        const float radius = i % 2 == 0 ? 0.95f : 0.4f;
        corners[i] = Vector2(std::cos(angle), std::sin(angle)) * radius;
    }
    return Fade(Color(1.0f, 0.82f, 0.2f, 1.0f), InsidePolygon(at, corners) ? 1.0f : 0.0f);
}

// Eight segments of alternating colours inside a white rim.
Color Wheel(Vector2 at) {
    const float radius = glm::length(at);
    if (radius > 1.0f) return Fade(Color::white, 0.0f);
    if (radius > 0.92f || radius < 0.1f) return Color::white;
    static constexpr std::array<Color, 4> kSegments{Color(0.85f, 0.2f, 0.2f, 1.0f), Color(0.95f, 0.8f, 0.25f, 1.0f),
                                                    Color(0.25f, 0.55f, 0.85f, 1.0f), Color(0.3f, 0.7f, 0.35f, 1.0f)};
    const float turn = (std::atan2(at.y, at.x) + engine::Mathf::PI) / (2.0f * engine::Mathf::PI);
    return kSegments[static_cast<std::size_t>(turn * 8.0f) % kSegments.size()];
}

Color Ring(Vector2 at) {
    const float radius = glm::length(at);
    return Fade(Color(1.0f, 1.0f, 0.7f, 1.0f), radius > 0.7f && radius < 0.95f ? 1.0f : 0.0f);
}

// A pointer pointing down.
Color Pin(Vector2 at) {
    const float halfWidth = (at.y + 1.0f) * 0.5f * 0.9f;
    return Fade(Color(0.8f, 0.1f, 0.1f, 1.0f), std::abs(at.x) <= halfWidth ? 1.0f : 0.0f);
}

// Distance outside a rectangle of half size `half` with corners rounded by `radius`; negative
// inside.
float RoundedBox(Vector2 at, Vector2 half, float radius) {
    const Vector2 outside = glm::max(glm::abs(at) - half + Vector2(radius), Vector2(0.0f));
    const Vector2 inside = glm::abs(at) - half + Vector2(radius);
    return glm::length(outside) + std::min(std::max(inside.x, inside.y), 0.0f) - radius;
}

// A level's tile: a translucent blue panel inside a white border.
Color LevelFrame(Vector2 at) {
    const float edge = RoundedBox(at, Vector2(0.96f), 0.2f);
    if (edge > 0.0f) return Fade(Color::white, 0.0f);
    return edge > -0.1f ? Color::white : Color(0.1f, 0.2f, 0.35f, 0.75f);
}

// A padlock: a shackle over a gold body with a keyhole.
Color Lock(Vector2 at) {
    const Color body(0.95f, 0.75f, 0.25f, 1.0f);
    const bool keyhole = glm::length(at - Vector2(0.0f, -0.2f)) < 0.14f || (std::abs(at.x) < 0.06f && at.y < -0.2f && at.y > -0.5f);
    if (RoundedBox(at - Vector2(0.0f, -0.3f), Vector2(0.75f, 0.6f), 0.15f) <= 0.0f) return keyhole ? Color(0.2f, 0.15f, 0.05f, 1.0f) : body;
    const float shackle = glm::length(at - Vector2(0.0f, 0.35f));
    const bool onShackle = at.y >= 0.2f && shackle > 0.38f && shackle < 0.55f;
    return Fade(Color(0.7f, 0.72f, 0.75f, 1.0f), onShackle ? 1.0f : 0.0f);
}

// A soft panel behind a row of text.
Color Panel(Vector2 at) { return Fade(Color::white, RoundedBox(at, Vector2(0.98f), 0.3f) <= 0.0f ? 0.6f : 0.0f); }

Color Disc(Vector2 at) { return Fade(Color::white, glm::length(at) <= 1.0f ? 1.0f : 0.0f); }

void Add(const char* name, const Shade& shade) {
    engine::Sprites::Register(name, [shade] { return Paint(shade); });
}

}  // namespace

void SpritePictures::Register() {
    Add("HitCenter", HitAll);
    Add("HitLeft", [](Vector2 at) { return HitSide(at, -1.0f); });
    Add("HitRight", [](Vector2 at) { return HitSide(at, 1.0f); });
    Add("Heart", Heart);
    Add("FrameTop", [](Vector2 at) { return FrameBar(at, 1.0f); });
    Add("FrameBottom", [](Vector2 at) { return FrameBar(at, -1.0f); });
    Add("Vignette", Vignette);
    Add("Star", Star);
    Add("Wheel", Wheel);
    Add("Highlight", Ring);
    Add("Pin", Pin);
    Add("GazeMarker", Disc);
    Add("LevelFrame", LevelFrame);
    Add("Lock", Lock);
    Add("Background", Panel);
}
