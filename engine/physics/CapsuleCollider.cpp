/*
 * Describes a capsule as a straight segment with a radius around it. ScaledSize reduces radius,
 * height and scale to those two numbers, and the physics shape, the bounds and the closest point
 * are all derived from them, so they agree under any scale.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/physics/internal/ShapeBuilder.h"
#include "engine/platform/Log.h"

namespace engine {

void CapsuleCollider::SetCenter(const Vector3& center) {
    m_center = center;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    m_radius = std::abs(radius);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    m_height = std::abs(height);
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
    if (direction < 0 || direction > 2) {
        Log::Error("CapsuleCollider direction must be 0, 1 or 2, not " + std::to_string(direction));
        return;
    }
    m_direction = direction;
    ShapeChanged();
}

Vector3 CapsuleCollider::Axis() const {
    Vector3 axis(0.0f);
    axis[m_direction] = 1.0f;
    return axis;
}

// A capsule's section stays round, so the larger of the two scales across the axis sets the
// radius. With the default sizes and a scale of (1, 2, 3), the radius is 1.5 and the half segment
// 2 - 1.5 = 0.5. When the caps take up the whole height the segment is held at 0, leaving a
// sphere.
CapsuleCollider::Scaled CapsuleCollider::ScaledSize(const Vector3& lossyScale) const {
    const Vector3 scale = glm::abs(lossyScale);
    const float along = scale[m_direction];
    const float across = std::max(scale[(m_direction + 1) % 3], scale[(m_direction + 2) % 3]);
    const float radius = m_radius * across;
    return {radius, std::max(m_height * along * 0.5f - radius, 0.0f)};
}

Vector3 CapsuleCollider::ShapeCenter(const Vector3& lossyScale) const { return m_center * lossyScale; }

void CapsuleCollider::DescribeShape(ShapeBuilder& builder, const Vector3& lossyScale) const {
    const Scaled size = ScaledSize(lossyScale);
    builder.Capsule(m_direction, size.radius, size.halfSegment * 2.0f);
}

Bounds CapsuleCollider::ScaledLocalBounds(const Vector3& lossyScale) const {
    const Scaled size = ScaledSize(lossyScale);
    // Centre and half extents: the radius on every axis, plus the half segment along the capsule's
    // own.
    return {ShapeCenter(lossyScale), Vector3(size.radius) + Axis() * size.halfSegment};
}

Vector3 CapsuleCollider::ScaledLocalClosestPoint(const Vector3& point, const Vector3& lossyScale) const {
    const Scaled size = ScaledSize(lossyScale);
    const Vector3 center = ShapeCenter(lossyScale);
    const Vector3 axis = Axis();
    // Finds the nearest point of the inner segment; the clamp puts points beyond its ends onto the
    // cap centres.
    const float along = std::clamp(glm::dot(point - center, axis), -size.halfSegment, size.halfSegment);
    const Vector3 spine = center + axis * along;
    const Vector3 offset = point - spine;
    const float distance = glm::length(offset);
    // A distance of 0 takes the first branch, so the division is reached only with a positive
    // distance.
    return distance <= size.radius ? point : spine + offset * (size.radius / distance);
}

}  // namespace engine
