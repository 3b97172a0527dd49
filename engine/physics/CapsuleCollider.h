#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule around `center` (local frame) along the local axis `direction` (0 X, 1 Y, 2 Z):
// `height` is its full length, caps included (never shorter than two radii).
class CapsuleCollider final : public Collider {
public:
    Vector3 center() const { return m_center; }
    void SetCenter(const Vector3& center);
    float radius() const { return m_radius; }
    void SetRadius(float radius);
    float height() const { return m_height; }
    void SetHeight(float height);
    int direction() const { return m_direction; }
    // Values outside 0..2 are refused.
    void SetDirection(int direction);

    Vector3 ShapeCenter(const Vector3& lossyScale) const override;
    void DescribeShape(ShapeBuilder& builder, const Vector3& lossyScale) const override;

protected:
    Bounds ScaledLocalBounds(const Vector3& lossyScale) const override;
    Vector3 ScaledLocalClosestPoint(const Vector3& point, const Vector3& lossyScale) const override;

private:
    struct Scaled {
        float radius;
        float halfSegment;  // half the length of the straight part
    };
    Scaled ScaledSize(const Vector3& lossyScale) const;
    Vector3 Axis() const;

    Vector3 m_center{0.0f};
    float m_radius = 0.5f;
    float m_height = 2.0f;
    int m_direction = 1;
};

}  // namespace engine
