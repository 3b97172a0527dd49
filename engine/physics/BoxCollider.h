#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box of `size` around `center`, both in the object's local frame (scaled by its transform).
class BoxCollider final : public Collider {
public:
    Vector3 center() const { return m_center; }
    void SetCenter(const Vector3& center);
    Vector3 size() const { return m_size; }
    void SetSize(const Vector3& size);

    Vector3 ShapeCenter(const Vector3& lossyScale) const override;
    void DescribeShape(ShapeBuilder& builder, const Vector3& lossyScale) const override;

protected:
    Bounds ScaledLocalBounds(const Vector3& lossyScale) const override;
    Vector3 ScaledLocalClosestPoint(const Vector3& point, const Vector3& lossyScale) const override;

private:
    Vector3 m_center{0.0f};
    Vector3 m_size{1.0f};
};

}  // namespace engine
