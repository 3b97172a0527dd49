#include "engine/physics/BoxCollider.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include "engine/physics/BulletMath.h"

namespace engine {
namespace {

constexpr float kEdgeRounding = 0.01f;

}  // namespace

void BoxCollider::SetCenter(const Vector3& center) {
    m_center = center;
    ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& size) {
    m_size = glm::abs(size);
    ShapeChanged();
}

Vector3 BoxCollider::ShapeCenter(const Vector3& lossyScale) const { return m_center * lossyScale; }

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const Vector3& lossyScale) const {
    auto shape = std::make_unique<btBoxShape>(bullet::ToBt(m_size * glm::abs(lossyScale) * 0.5f));
    // Bullet rounds box edges by the margin; keep them nearly sharp so casts meet edges where
    // they are, while leaving the contact solver a little room.
    shape->setMargin(std::min(shape->getMargin(), kEdgeRounding));
    return shape;
}

Bounds BoxCollider::ScaledLocalBounds(const Vector3& lossyScale) const {
    return Bounds::FromCenterSize(ShapeCenter(lossyScale), m_size * glm::abs(lossyScale));
}

Vector3 BoxCollider::ScaledLocalClosestPoint(const Vector3& point, const Vector3& lossyScale) const {
    const Bounds box = ScaledLocalBounds(lossyScale);
    return glm::clamp(point, box.min(), box.max());
}

}  // namespace engine
