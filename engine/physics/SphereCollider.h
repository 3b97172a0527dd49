#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A ball of `radius` around `center` (local frame); the radius scales with the largest axis of
// the object's scale.
class SphereCollider final : public Collider {
public:
    Vector3 center() const { return m_center; }
    void SetCenter(const Vector3& center);
    float radius() const { return m_radius; }
    void SetRadius(float radius);

    Vector3 ShapeCenter(const Vector3& lossyScale) const override;
    void DescribeShape(ShapeBuilder& builder, const Vector3& lossyScale) const override;

protected:
    Bounds ScaledLocalBounds(const Vector3& lossyScale) const override;
    Vector3 ScaledLocalClosestPoint(const Vector3& point, const Vector3& lossyScale) const override;

private:
    float ScaledRadius(const Vector3& lossyScale) const;

    Vector3 m_center{0.0f};
    float m_radius = 0.5f;
};

}  // namespace engine
