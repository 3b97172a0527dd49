#include "engine/math/RandomGenerator.h"

namespace engine {
namespace {

constexpr uint32_t kMantissaMask = 0x7FFFFFu;

// The 32-bit finaliser of MurmurHash3: every input bit affects every output bit.
uint32_t Mix(uint32_t h) {
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
    return h;
}

}  // namespace

RandomGenerator::RandomGenerator(uint32_t seed) { Seed(seed); }

// Each state word is a distinct input through a bijective mixer, so no two words can both be zero
// (xorshift could never leave an all-zero state) and nearby seeds start far apart.
void RandomGenerator::Seed(uint32_t seed) {
    m_x = Mix(seed + 0x9E3779B9u);
    m_y = Mix(seed + 2u * 0x9E3779B9u);
    m_z = Mix(seed + 3u * 0x9E3779B9u);
    m_w = Mix(seed + 4u * 0x9E3779B9u);
}

uint32_t RandomGenerator::NextUInt() {
    const uint32_t t = m_x ^ (m_x << 11);
    m_x = m_y;
    m_y = m_z;
    m_z = m_w;
    m_w = m_w ^ (m_w >> 19) ^ t ^ (t >> 8);
    return m_w;
}

// Rejecting the top sliver of outputs that would wrap unevenly keeps every value equally likely.
int RandomGenerator::Range(int min, int max) {
    if (max <= min) {
        return min;
    }
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
    const uint32_t rejectBelow = (0u - span) % span;
    uint32_t raw = NextUInt();
    while (raw < rejectBelow) {
        raw = NextUInt();
    }
    return static_cast<int>(static_cast<int64_t>(min) + raw % span);
}

float RandomGenerator::Range(float min, float max) {
    const float t = Value();
    return min * (1.0f - t) + max * t;
}

float RandomGenerator::Value() {
    return static_cast<float>(NextUInt() & kMantissaMask) / static_cast<float>(kMantissaMask);
}

Vector3 RandomGenerator::InsideUnitSphere() {
    for (;;) {
        const Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) {
            return p;
        }
    }
}

// Points too near the centre are rejected so that the direction is well defined.
Vector3 RandomGenerator::OnUnitSphere() {
    for (;;) {
        const Vector3 p = InsideUnitSphere();
        const float sqrLength = glm::dot(p, p);
        if (sqrLength > 1e-6f) {
            return p / std::sqrt(sqrLength);
        }
    }
}

Vector2 RandomGenerator::InsideUnitCircle() {
    for (;;) {
        const Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) {
            return p;
        }
    }
}

}  // namespace engine
