/*
 * Builds, tests and grows axis-aligned boxes stored as a centre and half the size.
 */
#include "engine/math/Bounds.h"

namespace engine {

Bounds Bounds::FromCenterSize(const Vector3& center, const Vector3& size) {
    return {center, size * 0.5f};
}

// Corners (0, 0, 0) and (4, 2, 2) give centre (2, 1, 1) and half size (2, 1, 1).
Bounds Bounds::FromMinMax(const Vector3& min, const Vector3& max) {
    return {(min + max) * 0.5f, (max - min) * 0.5f};
}

bool Bounds::Contains(const Vector3& point) const {
    return glm::all(glm::greaterThanEqual(point, min())) &&
           glm::all(glm::lessThanEqual(point, max()));
}

// The boxes must overlap on every axis; merely touching faces count.
bool Bounds::Intersects(const Bounds& other) const {
    return glm::all(glm::lessThanEqual(min(), other.max())) &&
           glm::all(glm::greaterThanEqual(max(), other.min()));
}

// Only sides the point lies beyond move, which also shifts the centre.
void Bounds::Encapsulate(const Vector3& point) {
    *this = FromMinMax(glm::min(min(), point), glm::max(max(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
    *this = FromMinMax(glm::min(min(), other.min()), glm::max(max(), other.max()));
}

}  // namespace engine
