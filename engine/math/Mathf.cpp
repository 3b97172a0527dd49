#include "engine/math/Mathf.h"

#include <cstdint>

namespace engine::Mathf {
namespace {

constexpr int kPeriod = 256;

// Lattice coordinate of the cell holding v, wrapped into [0,kPeriod) without overflowing an int.
int LatticeCell(float v) {
    return static_cast<int>(std::fmod(std::floor(v), static_cast<float>(kPeriod))) & (kPeriod - 1);
}

// Dot product of the pseudo-random gradient at lattice point (ix, iy) with the offset (dx, dy).
float Gradient(int ix, int iy, float dx, float dy) {
    uint32_t h = static_cast<uint32_t>(ix) * 374761393u + static_cast<uint32_t>(iy) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    switch (h & 7u) {
        case 0:
            return dx + dy;
        case 1:
            return -dx + dy;
        case 2:
            return dx - dy;
        case 3:
            return -dx - dy;
        case 4:
            return dx;
        case 5:
            return -dx;
        case 6:
            return dy;
        default:
            return -dy;
    }
}

float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

}  // namespace

float PerlinNoise(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) {
        return 0.5f;
    }
    const int x0 = LatticeCell(x);
    const int y0 = LatticeCell(y);
    const int x1 = (x0 + 1) & (kPeriod - 1);
    const int y1 = (y0 + 1) & (kPeriod - 1);
    const float dx = x - std::floor(x);
    const float dy = y - std::floor(y);
    const float u = Fade(dx);
    const float v = Fade(dy);
    const float bottom =
        LerpUnclamped(Gradient(x0, y0, dx, dy), Gradient(x1, y0, dx - 1.0f, dy), u);
    const float top =
        LerpUnclamped(Gradient(x0, y1, dx, dy - 1.0f), Gradient(x1, y1, dx - 1.0f, dy - 1.0f), u);
    return Clamp01(0.5f + 0.5f * LerpUnclamped(bottom, top, v));
}

}  // namespace engine::Mathf
