#pragma once

#include <memory>
#include <vector>

#include "engine/math/Vector.h"

class btCollisionShape;

namespace engine {

// Makes the Bullet shape a collider describes to it (see Collider::DescribeShape), already sized
// by the object's scale and centred on the origin. A collider that describes nothing leaves no
// shape. Internal to the physics library.
class ShapeBuilder {
public:
    // `meshAsHull`: a mesh collides as the convex hull of its vertices (on a dynamic body).
    explicit ShapeBuilder(bool meshAsHull);
    ~ShapeBuilder();

    void Box(const Vector3& halfExtents);
    void Sphere(float radius);
    // `direction` is the local axis (0 X, 1 Y, 2 Z); `segment` the length of the straight part.
    void Capsule(int direction, float radius, float segment);
    // Local vertices scaled by `scale`; `indices` hold three vertex numbers per triangle.
    void Mesh(const std::vector<Vector3>& vertices, const std::vector<int>& indices, const Vector3& scale);

    // The shape described, or null when none was.
    std::unique_ptr<btCollisionShape> Take();

private:
    bool m_meshAsHull;
    std::unique_ptr<btCollisionShape> m_shape;
};

}  // namespace engine
