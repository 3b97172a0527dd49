/*
 * Keeps local position, rotation and scale as the source of truth and derives world values from
 * them on demand. Setters write local values, converting world input through the parent, and mark
 * the node and what lies below it stale; getters refresh up the parent chain before reading.
 * Parent links and child lists are changed together, and each structural change also bumps the
 * hierarchy and subtree versions that cached lookups compare. Code that writes a local field
 * directly has to set the stale flags itself.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/HierarchyVersion.h"
#include "engine/core/PoseVersion.h"
#include "engine/core/World.h"
#include "engine/math/Quaternions.h"
#include "engine/platform/Log.h"

namespace engine {

void Transform::MarkWorldStale() {
    // The stamp is taken even when the node is already stale, since poseVersion must grow on a
    // second move with no read in between. Children need no stamp, as poseVersion walks up through
    // this node.
    m_poseStamp = PoseVersion::Bump();
    if (m_worldStale) return;
    m_worldStale = true;
    m_inverseStale = true;
    for (Transform* child : m_children) child->MarkWorldStale();
}

void Transform::MarkLocalChanged() {
    m_localStale = true;
    MarkWorldStale();
}

void Transform::RefreshWorld() const {
    if (!m_worldStale) return;
    // Most refreshes follow a move of a node above, this one's own values unchanged.
    if (m_localStale) {
        m_local = Matrix::TRS(m_localPosition, m_localRotation, m_localScale);
        m_localStale = false;
    }
    const Matrix4x4& local = m_local;
    if (m_parent) {
        // The parent is refreshed first, so a fresh node never sits under a stale one;
        // MarkWorldStale relies on that to stop early.
        m_parent->RefreshWorld();
        m_localToWorld = m_parent->m_localToWorld * local;
        m_worldRotation = m_parent->m_worldRotation * m_localRotation;
        // Scales multiply per component, apart from the matrix, so lossyScale ignores any skew
        // that a rotated child gets from uneven parent scale.
        m_worldScale = m_parent->m_worldScale * m_localScale;
    } else {
        m_localToWorld = local;
        m_worldRotation = m_localRotation;
        m_worldScale = m_localScale;
    }
    m_worldStale = false;
    m_inverseStale = true;
}

const Matrix4x4& Transform::CachedLocalToWorld() const {
    RefreshWorld();
    return m_localToWorld;
}

void Transform::SetLocalPosition(const Vector3& position) {
    m_localPosition = position;
    MarkLocalChanged();
}

void Transform::SetLocalScale(const Vector3& scale) {
    m_localScale = scale;
    MarkLocalChanged();
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
    // Normalizing here keeps rounding from building up over repeated Rotate calls.
    m_localRotation = glm::normalize(rotation);
    MarkLocalChanged();
}

Vector3 Transform::localEulerAngles() const { return Quat::EulerAngles(m_localRotation); }

void Transform::SetLocalEulerAngles(const Vector3& degrees) {
    m_localRotation = Quat::Euler(degrees);
    MarkLocalChanged();
}

Matrix4x4 Transform::localToWorldMatrix() const { return CachedLocalToWorld(); }

Matrix4x4 Transform::worldToLocalMatrix() const {
    RefreshWorld();
    if (m_inverseStale) {
        // The inverse is worked out only when asked for, so nodes that are merely drawn or moved
        // do not pay for it.
        m_worldToLocal = glm::inverse(m_localToWorld);
        m_inverseStale = false;
    }
    return m_worldToLocal;
}

Vector3 Transform::position() const {
    // Needs only the parent's matrix, so this node's own stay stale. With a parent at (10, 0, 0)
    // scaled by 2, local (1, 0, 0) gives (12, 0, 0).
    return m_parent ? Matrix::MultiplyPoint(m_parent->CachedLocalToWorld(), m_localPosition) : m_localPosition;
}

void Transform::SetPosition(const Vector3& position) {
    m_localPosition = m_parent ? m_parent->InverseTransformPoint(position) : position;
    MarkLocalChanged();
}

Quaternion Transform::rotation() const {
    if (!m_parent) return m_localRotation;
    m_parent->RefreshWorld();
    return m_parent->m_worldRotation * m_localRotation;
}

void Transform::SetRotation(const Quaternion& rotation) {
    const Quaternion world = glm::normalize(rotation);
    // Solves parent * local = world for local, hence the inverse on the left.
    m_localRotation = m_parent ? glm::normalize(Quat::Inverse(m_parent->rotation()) * world) : world;
    MarkLocalChanged();
}

Vector3 Transform::eulerAngles() const { return Quat::EulerAngles(rotation()); }

void Transform::SetEulerAngles(const Vector3& degrees) { SetRotation(Quat::Euler(degrees)); }

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    // Either order gives the same result, because each call converts through the parent and not
    // through this node's other values.
    SetPosition(position);
    SetRotation(rotation);
}

Vector3 Transform::lossyScale() const {
    if (!m_parent) return m_localScale;
    m_parent->RefreshWorld();
    return m_parent->m_worldScale * m_localScale;
}

Vector3 Transform::forward() const { return rotation() * Vector3(0, 0, 1); }
Vector3 Transform::right() const { return rotation() * Vector3(1, 0, 0); }
Vector3 Transform::up() const { return rotation() * Vector3(0, 1, 0); }

void Transform::SetForward(const Vector3& direction) { SetRotation(Quat::LookRotation(direction)); }

Vector3 Transform::TransformPoint(const Vector3& point) const {
    return Matrix::MultiplyPoint(CachedLocalToWorld(), point);
}

Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    return Matrix::MultiplyPoint(worldToLocalMatrix(), point);
}

// Uses rotation alone, so the length is kept; TransformVector goes through the matrix and takes
// scale in too.
Vector3 Transform::TransformDirection(const Vector3& direction) const { return rotation() * direction; }

Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
    return Quat::Inverse(rotation()) * direction;
}

Vector3 Transform::TransformVector(const Vector3& vector) const {
    return Matrix::MultiplyVector(CachedLocalToWorld(), vector);
}

Vector3 Transform::InverseTransformVector(const Vector3& vector) const {
    return Matrix::MultiplyVector(worldToLocalMatrix(), vector);
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    const Vector3 direction = worldPosition - position();
    // A target within about 1e-6 units gives no usable direction, so the rotation is left as it
    // is.
    if (glm::dot(direction, direction) < 1e-12f) return;
    SetRotation(Quat::LookRotation(direction, worldUp));
}

void Transform::LookAt(const Transform& target, const Vector3& worldUp) { LookAt(target.position(), worldUp); }

void Transform::Rotate(const Vector3& eulerDegrees, Space space) {
    const Quaternion delta = Quat::Euler(eulerDegrees);
    if (space == Space::Self) {
        // Multiplying on the right turns about the node's own axes; on the left, as below, about
        // the world's.
        SetLocalRotation(m_localRotation * delta);
    } else {
        SetRotation(delta * rotation());
    }
}

void Transform::Rotate(const Vector3& axis, float degrees, Space space) {
    // A Self axis is brought into world space first, so one left multiplication serves both cases.
    const Vector3 worldAxis = space == Space::Self ? TransformDirection(axis) : axis;
    SetRotation(Quat::AngleAxis(degrees, worldAxis) * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    const Quaternion delta = Quat::AngleAxis(degrees, axis);
    // Turns the offset from the point, then adds the point back: from (2, 0, 0) around (1, 0, 0),
    // 180 degrees about Y gives (0, 0, 0).
    SetPosition(point + delta * (position() - point));
    SetRotation(delta * rotation());
}

void Transform::Translate(const Vector3& offset, Space space) {
    // A Self offset is turned but not scaled, so its length is in world units.
    SetPosition(position() + (space == Space::Self ? TransformDirection(offset) : offset));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_parent) return;
    // A cycle would make the walks up to the root and the refreshes endless.
    if (parent && (parent == this || parent->IsChildOf(*this))) {
        Log::Error("Cannot parent '" + name() + "' under its own child '" + parent->name() + "'");
        return;
    }
    // The world pose and active state must be read before relinking, while they still follow the
    // old parent.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();
    const bool wasActive = gameObject().activeInHierarchy();

    DetachFromParent();
    m_parent = parent;
    if (parent) parent->m_children.push_back(this);
    MarkSubtreeChanged();

    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const Vector3 parentScale = parent ? parent->lossyScale() : Vector3(1.0f);
        // Divides the parent's scale out: world 6 under a parent of -2 gives 6 / 2 * -1 = -3. The
        // floor of 1e-12 avoids dividing by zero, and sign 0 then makes that component 0.
        m_localScale = worldScale / glm::max(glm::abs(parentScale), Vector3(1e-12f)) * glm::sign(parentScale);
        // The scale was written directly, so the local matrix is flagged here; the call below
        // flags the world values.
        m_localStale = true;
    }
    MarkWorldStale();
    HierarchyVersion::Bump();
    gameObject().RefreshActiveInHierarchy();
    const bool isActive = gameObject().activeInHierarchy();
    // Callbacks come last, when links, pose and active flags already agree, since they may read or
    // change the hierarchy.
    if (wasActive && !isActive) World::Current().OnDeactivated(gameObject());
    if (!wasActive && isActive) World::Current().OnActivated(gameObject());
}

void Transform::DetachFromParent() {
    if (!m_parent) return;
    auto& siblings = m_parent->m_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // Has to run before the link is cleared, so that the old parent and the nodes above it get the
    // new version.
    m_parent->MarkSubtreeChanged();
    m_parent = nullptr;
    MarkWorldStale();
    HierarchyVersion::Bump();
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->m_parent) t = t->m_parent;
    return *t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return m_children[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!m_parent) return 0;
    const auto& siblings = m_parent->m_children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!m_parent) return;
    auto& siblings = m_parent->m_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // The index counts places after removal: among 4 children, 9 is clamped to 3, the last place,
    // and a negative one to 0.
    const auto at = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(siblings.size())));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(at), this);
    m_parent->MarkSubtreeChanged();
    HierarchyVersion::Bump();
}

// New values come from the shared count, so a node never gets back a value it had.
void Transform::MarkSubtreeChanged() {
    HierarchyVersion::Bump();
    // Read after the bump, so the whole chain up to the root shares one new value.
    const std::uint64_t version = HierarchyVersion::Current();
    for (Transform* node = this; node; node = node->m_parent) node->m_subtreeVersion = version;
}

void Transform::SetAsLastSibling() {
    if (m_parent) SetSiblingIndex(static_cast<int>(m_parent->m_children.size()));
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // Starts at the node itself, so a transform counts as its own child; SetParent still tests
    // that case separately.
    for (const Transform* t = this; t; t = t->m_parent) {
        if (t == &ancestor) return true;
    }
    return false;
}

Transform* Transform::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* child : m_children) {
        if (child->name() != head) continue;
        if (slash == std::string_view::npos) return child;
        // When the rest of the path fails under one child, later siblings of the same name are
        // tried. Each name is matched against direct children only.
        if (Transform* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

void Transform::DetachChildren() {
    // A copy, because SetParent erases each child from m_children during the loop.
    const std::vector<Transform*> children = m_children;
    for (Transform* child : children) child->SetParent(nullptr, true);
}

void Transform::Walk(bool includeInactive, std::vector<Transform*>& out) {
    // Stopping here skips the whole subtree. The list is appended to, not cleared, so a caller can
    // gather several hierarchies.
    if (!includeInactive && !gameObject().activeInHierarchy()) return;
    out.push_back(this);
    for (Transform* child : m_children) child->Walk(includeInactive, out);
}

}  // namespace engine
