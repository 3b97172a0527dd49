#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Matrix.h"
#include "engine/math/Vector.h"

namespace engine {

enum class Space { World, Self };

// Position, rotation and scale of a game object, relative to its parent. Euler angles are in
// degrees, applied Z, then X, then Y; Y is up, Z forward, X right. World values are computed
// from the parents when first read after a change to this node or one above it, then kept.
class Transform final : public Component {
public:
    Vector3 localPosition() const { return m_localPosition; }
    void SetLocalPosition(const Vector3& position);
    Quaternion localRotation() const { return m_localRotation; }
    void SetLocalRotation(const Quaternion& rotation);
    Vector3 localScale() const { return m_localScale; }
    void SetLocalScale(const Vector3& scale);
    Vector3 localEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& degrees);

    Vector3 position() const;
    void SetPosition(const Vector3& position);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& rotation);
    Vector3 eulerAngles() const;
    void SetEulerAngles(const Vector3& degrees);
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
    Vector3 lossyScale() const;

    Vector3 forward() const;
    Vector3 right() const;
    Vector3 up() const;
    void SetForward(const Vector3& direction);

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& point) const;
    Vector3 InverseTransformPoint(const Vector3& point) const;
    Vector3 TransformDirection(const Vector3& direction) const;
    Vector3 InverseTransformDirection(const Vector3& direction) const;
    Vector3 TransformVector(const Vector3& vector) const;
    Vector3 InverseTransformVector(const Vector3& vector) const;

    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3(0, 1, 0));
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3(0, 1, 0));
    void Rotate(const Vector3& eulerDegrees, Space space = Space::Self);
    void Rotate(const Vector3& axis, float degrees, Space space = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    void Translate(const Vector3& offset, Space space = Space::Self);

    Transform* parent() const { return m_parent; }
    // With `worldPositionStays` the world pose is kept and the local one recomputed; without it
    // the local pose is kept. A parent that is this transform or below it is refused.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    // Room for `count` children, so that a parent of many made in play (the balls in flight) does
    // not grow its list then.
    void ReserveChildren(std::size_t count) { m_children.reserve(count); }
    Transform& root();
    int childCount() const { return static_cast<int>(m_children.size()); }
    // Null when the index is out of range.
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return m_children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& ancestor) const;
    // A descendant by name or by a "a/b/c" path of names; null when absent.
    Transform* Find(std::string_view path) const;
    void DetachChildren();

    // Transforms of this object and everything below, depth first, parents before children.
    void Walk(bool includeInactive, std::vector<Transform*>& out);
    // Moves, to a value it never had, whenever a node at or below this one is renamed, added,
    // removed, reordered or freed; lookups by name below a node keep their answer while it stays.
    std::uint64_t subtreeVersion() const { return m_subtreeVersion; }
    // Grows whenever this node's world pose or scale may have changed: its own local values or
    // parent, or those of a node above it. Equal to a value read before, nothing moved since. A
    // walk up the parents; counted per thread, so read it on the thread that moves the node.
    std::uint64_t poseVersion() const {
        std::uint64_t version = m_poseStamp;
        for (const Transform* node = m_parent; node; node = node->m_parent) {
            version = version > node->m_poseStamp ? version : node->m_poseStamp;
        }
        return version;
    }

private:
    friend class GameObject;
    friend class World;
    void DetachFromParent();
    // A structural change at this node: it and every node above it get a new subtree version.
    void MarkSubtreeChanged();
    // Marks this node's world values, and those of everything below it, for recomputing. A
    // node marked stale has every node below it marked too (a node is refreshed only after its
    // parent), so marking stops at the first stale node.
    void MarkWorldStale();
    // This node's own position, rotation or scale changed: its local matrix too, and every world value below.
    void MarkLocalChanged();
    void RefreshWorld() const;
    const Matrix4x4& CachedLocalToWorld() const;

    Vector3 m_localPosition{0.0f};
    Quaternion m_localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 m_localScale{1.0f};
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
    std::uint64_t m_subtreeVersion = 1;
    // The pose count when this node's own local values or parent last changed (see poseVersion).
    std::uint64_t m_poseStamp = 0;

    // Computed exactly as the chain of parents gives them, so reads match an uncached walk.
    mutable Matrix4x4 m_local{1.0f};  // of the local values, while m_localStale is false
    mutable Matrix4x4 m_localToWorld{1.0f};
    mutable Matrix4x4 m_worldToLocal{1.0f};
    mutable Quaternion m_worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable Vector3 m_worldScale{1.0f};
    mutable bool m_localStale = true;
    mutable bool m_worldStale = true;
    mutable bool m_inverseStale = true;
};

}  // namespace engine
