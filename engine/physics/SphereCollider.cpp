/*
 * Turns a stored centre and radius into a scaled ball; shape, bounds and closest point share the
 * same two scaling helpers, so they agree.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/physics/internal/ShapeBuilder.h"

namespace engine {

void SphereCollider::SetCenter(const Vector3& center) {
    m_center = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    m_radius = std::abs(radius);
    ShapeChanged();
}

float SphereCollider::ScaledRadius(const Vector3& lossyScale) const {
    // Mirrored axes count by size: radius 0.5 at scale (1, -3, 2) gives 1.5.
    const Vector3 scale = glm::abs(lossyScale);
    return m_radius * std::max({scale.x, scale.y, scale.z});
}

// Scales per axis and keeps signs, unlike the radius.
Vector3 SphereCollider::ShapeCenter(const Vector3& lossyScale) const { return m_center * lossyScale; }

void SphereCollider::DescribeShape(ShapeBuilder& builder, const Vector3& lossyScale) const {
    builder.Sphere(ScaledRadius(lossyScale));
}

Bounds SphereCollider::ScaledLocalBounds(const Vector3& lossyScale) const {
    return {ShapeCenter(lossyScale), Vector3(ScaledRadius(lossyScale))};
}

Vector3 SphereCollider::ScaledLocalClosestPoint(const Vector3& point, const Vector3& lossyScale) const {
    const Vector3 center = ShapeCenter(lossyScale);
    const float radius = ScaledRadius(lossyScale);
    const Vector3 offset = point - center;
    const float distance = glm::length(offset);
    // Inside points return unchanged, so a zero distance never divides, as the radius is never
    // negative. Radius 2, offset (4, 0, 0): factor 0.5, giving (2, 0, 0).
    return distance <= radius ? point : center + offset * (radius / distance);
}

}  // namespace engine
