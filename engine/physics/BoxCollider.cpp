/*
 * Supplies the box's scaled geometry to the physics builder and to Collider's world-space queries;
 * setters report each change through ShapeChanged.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/internal/ShapeBuilder.h"

namespace engine {

void BoxCollider::SetCenter(const Vector3& center) {
    m_center = center;
    ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& size) {
    m_size = glm::abs(size);
    ShapeChanged();
}

Vector3 BoxCollider::ShapeCenter(const Vector3& lossyScale) const { return m_center * lossyScale; }

void BoxCollider::DescribeShape(ShapeBuilder& builder, const Vector3& lossyScale) const {
    // The builder gets half extents. The absolute value keeps them positive under a mirroring
    // scale: size 2 at scale -3 gives 3, while ShapeCenter keeps the sign.
    builder.Box(m_size * glm::abs(lossyScale) * 0.5f);
}

Bounds BoxCollider::ScaledLocalBounds(const Vector3& lossyScale) const {
    return Bounds::FromCenterSize(ShapeCenter(lossyScale), m_size * glm::abs(lossyScale));
}

Vector3 BoxCollider::ScaledLocalClosestPoint(const Vector3& point, const Vector3& lossyScale) const {
    const Bounds box = ScaledLocalBounds(lossyScale);
    return glm::clamp(point, box.min(), box.max());
}

}  // namespace engine
