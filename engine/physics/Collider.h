#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
class ShapeBuilder;

// A solid or trigger volume of a game object. Without a Rigidbody on its object or a parent the
// collider is static scenery that follows its transform; with one it is part of that body.
// Enabling it (and its object being active) puts it in the running world's physics; switching it
// off takes it out at once, and the objects it touched get their Exit callbacks.
// Settings may change at any time; the change applies before the next query or step. The body a
// collider belongs to is found when it is switched on (or its body is added or changed), so a
// collider moved under another body's object should be switched off and on again.
class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger() const { return m_isTrigger; }
    void SetIsTrigger(bool isTrigger);

    // The nearest Rigidbody on this object or a parent, or null for a static collider. The
    // answer is kept until the scene's structure changes (HierarchyVersion).
    Rigidbody* attachedRigidbody() const;

    // World-space box around the collider with the transform's current pose and scale.
    Bounds bounds() const;
    // The point of the collider nearest to `position` (`position` itself when inside).
    Vector3 ClosestPoint(const Vector3& position) const;

    // Engine internals used by PhysicsWorld.
    // Offset of the shape from the object's origin, in the object's unscaled local frame.
    virtual Vector3 ShapeCenter(const Vector3& lossyScale) const = 0;
    // Describes this collider's shape, sized by `lossyScale` and centred on the origin, to the
    // builder; describes nothing while it has nothing to collide with.
    virtual void DescribeShape(ShapeBuilder& builder, const Vector3& lossyScale) const = 0;

protected:
    Collider() = default;
    void OnEnable() override;
    void OnDisable() override;
    // Called by setters that change the size or shape.
    void ShapeChanged();
    // Bounds and closest point in the collider's own frame: centred on ShapeCenter, scaled.
    virtual Bounds ScaledLocalBounds(const Vector3& lossyScale) const = 0;
    virtual Vector3 ScaledLocalClosestPoint(const Vector3& point, const Vector3& lossyScale) const = 0;

private:
    bool m_isTrigger = false;
    bool m_inWorld = false;
    // Destroying a body moves the version before the body is freed, so the pointer is never stale.
    mutable Rigidbody* m_attachedBody = nullptr;
    mutable std::uint64_t m_attachedVersion = 0;
};

}  // namespace engine
