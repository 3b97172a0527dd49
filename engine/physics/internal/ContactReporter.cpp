#include "engine/physics/internal/ContactReporter.h"

#include <algorithm>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/internal/PhysicsEntries.h"
#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// Solid colliders closer than this count as touching (Bullet keeps points a little apart).
constexpr float kContactOffset = 0.01f;

Vector3 VelocityOf(const ColliderEntry& entry) { return entry.body ? entry.body->velocityBeforeStep : Vector3(0.0f); }

bool IsTrigger(const ColliderEntry& first, const ColliderEntry& second) {
    return first.collider->isTrigger() || second.collider->isTrigger();
}

}  // namespace

bool ContactReporter::Touch::operator<(const Touch& other) const {
    return std::tie(idA, idB, trigger) < std::tie(other.idA, other.idB, other.trigger);
}

// --- collecting -------------------------------------------------------------------------------------

void ContactReporter::Collect(btDispatcher& dispatcher, const PhysicsWorld& world) {
    m_current.clear();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) AddManifold(*dispatcher.getManifoldByIndexInternal(i), world);
}

void ContactReporter::AddManifold(const btPersistentManifold& manifold, const PhysicsWorld& world) {
    for (int j = 0; j < manifold.getNumContacts(); ++j) {
        const btManifoldPoint& point = manifold.getContactPoint(j);
        const ColliderEntry* first = world.EntryOf(manifold.getBody0(), point.m_index0);
        const ColliderEntry* second = world.EntryOf(manifold.getBody1(), point.m_index1);
        if (first && second && first != second) AddPoint(*first, *second, point);
    }
}

void ContactReporter::AddPoint(const ColliderEntry& first, const ColliderEntry& second, const btManifoldPoint& point) {
    const bool trigger = IsTrigger(first, second);
    if (point.getDistance() > (trigger ? 0.0f : kContactOffset)) return;
    // Bullet's normal points from the second object toward the first.
    const ContactPoint contact{bullet::ToGlm((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f),
                               bullet::ToGlm(point.m_normalWorldOnB), point.getDistance()};
    AddTouch(first, second, trigger, contact, 1.0f);
}

void ContactReporter::AddCrossing(const ColliderEntry& first, const ColliderEntry& second, const Vector3& point,
                                  const Vector3& normal, float fraction) {
    AddTouch(first, second, IsTrigger(first, second), ContactPoint{point, normal, 0.0f}, fraction);
}

void ContactReporter::AddTouch(const ColliderEntry& first, const ColliderEntry& second, bool trigger,
                               ContactPoint contact, float along) {
    const bool swap = first.instanceId > second.instanceId;
    const ColliderEntry& a = swap ? second : first;
    const ColliderEntry& b = swap ? first : second;
    if (swap) contact.normal = -contact.normal;
    AppendOrMerge(m_current, Touch{a.instanceId, b.instanceId, trigger, a.collider, b.collider, VelocityOf(a),
                                   VelocityOf(b), {contact}, along});
}

void ContactReporter::AppendOrMerge(std::vector<Touch>& touches, Touch&& touch) {
    if (!touches.empty() && touches.back().SamePair(touch)) {
        auto& points = touches.back().points;
        points.insert(points.end(), touch.points.begin(), touch.points.end());
        touches.back().along = std::min(touches.back().along, touch.along);
    } else {
        touches.push_back(std::move(touch));
    }
}

// Points of one pair may come from several manifolds and crossings: one touch per pair, in order.
void ContactReporter::MergeSamePairs() {
    std::stable_sort(m_current.begin(), m_current.end());
    std::vector<Touch> merged;
    for (Touch& touch : m_current) AppendOrMerge(merged, std::move(touch));
    m_current = std::move(merged);
}

// --- delivering -------------------------------------------------------------------------------------

void ContactReporter::Deliver(std::uint64_t destroyMark) {
    MergeSamePairs();
    m_destroyMark = destroyMark;
    const std::vector<Touch> previous = std::exchange(m_previous, m_current);
    for (const Change& change : Changes(previous)) DeliverPair(*change.touch, change.phase);
}

// The pairs that began, went on and ended since the step before, by instance ids; then the
// crossings of swept movers move to the front in the order they were met, so that a ball hears
// the shield it crossed before the head behind it.
std::vector<ContactReporter::Change> ContactReporter::Changes(const std::vector<Touch>& previous) const {
    std::vector<Change> changes;
    auto before = previous.begin();
    auto now = m_current.begin();
    while (before != previous.end() || now != m_current.end()) {
        if (before == previous.end() || (now != m_current.end() && *now < *before)) {
            changes.push_back({&*now++, Phase::Enter});
        } else if (now == m_current.end() || *before < *now) {
            changes.push_back({&*before++, Phase::Exit});
        } else {
            changes.push_back({&*now++, Phase::Stay});
            ++before;
        }
    }
    std::stable_sort(changes.begin(), changes.end(), [](const Change& x, const Change& y) {
        const float alongX = x.phase == Phase::Exit ? 1.0f : x.touch->along;
        const float alongY = y.phase == Phase::Exit ? 1.0f : y.touch->along;
        return alongX < alongY;
    });
    return changes;
}

void ContactReporter::DeliverPair(const Touch& touch, Phase phase) const {
    for (const bool receiverIsA : {true, false}) {
        const Side side{(receiverIsA ? touch.a : touch.b).get(), (receiverIsA ? touch.b : touch.a).get(), receiverIsA};
        if (!side.receiver || !side.other || !Due(side.receiver, side.other, phase)) return;
        DeliverSide(side, touch, phase);
    }
}

// Exit reaches colliders that were switched off; the other phases only live ones. Destruction
// counts from before the delivery began.
bool ContactReporter::Due(const Collider* receiver, const Collider* other, Phase phase) const {
    if (!receiver || !other) return false;
    if (phase == Phase::Exit) return true;
    const auto live = [this](const Collider& collider) {
        return collider.isActiveAndEnabled() && !collider.WasDestroyPendingAt(m_destroyMark) &&
               !collider.gameObject().WasDestroyPendingAt(m_destroyMark);
    };
    return live(*receiver) && live(*other);
}

void ContactReporter::DeliverSide(const Side& side, const Touch& touch, Phase phase) const {
    const Collision collision = touch.trigger ? Collision{} : CollisionFor(side, touch, phase);
    const Ref<Collider> receiver(side.receiver);
    const Ref<Collider> other(side.other);
    for (GameObject* target : Receivers(*side.receiver)) {
        if (!target) continue;
        // Index loop: a callback may add components.
        for (std::size_t i = 0; i < target->components().size(); ++i) {
            if (!Due(receiver.get(), other.get(), phase)) return;
            Component& component = *target->components()[i];
            if (component.WasDestroyPendingAt(m_destroyMark)) continue;
            if (touch.trigger) {
                Call(component, phase, *other);
            } else {
                Call(component, phase, collision);
            }
        }
    }
}

Collision ContactReporter::CollisionFor(const Side& side, const Touch& touch, Phase phase) {
    Collision collision;
    Collider& other = *side.other;
    collision.collider = &other;
    collision.gameObject = &other.gameObject();
    collision.rigidbody = other.attachedRigidbody();
    collision.transform = collision.rigidbody ? &collision.rigidbody->transform() : &other.transform();
    collision.relativeVelocity =
        side.receiverIsA ? touch.velocityB - touch.velocityA : touch.velocityA - touch.velocityB;
    if (phase == Phase::Exit) return collision;
    collision.contacts = touch.points;
    if (!side.receiverIsA) {
        for (ContactPoint& contact : collision.contacts) contact.normal = -contact.normal;
    }
    return collision;
}

// The collider's own object, and the object of the body it belongs to when that is another.
std::array<GameObject*, 2> ContactReporter::Receivers(Collider& receiver) {
    std::array<GameObject*, 2> targets{&receiver.gameObject(), nullptr};
    if (Rigidbody* body = receiver.attachedRigidbody(); body && &body->gameObject() != targets[0]) {
        targets[1] = &body->gameObject();
    }
    return targets;
}

void ContactReporter::Call(Component& component, Phase phase, Collider& other) {
    switch (phase) {
        case Phase::Enter: component.OnTriggerEnter(other); break;
        case Phase::Stay: component.OnTriggerStay(other); break;
        case Phase::Exit: component.OnTriggerExit(other); break;
    }
}

void ContactReporter::Call(Component& component, Phase phase, const Collision& collision) {
    switch (phase) {
        case Phase::Enter: component.OnCollisionEnter(collision); break;
        case Phase::Stay: component.OnCollisionStay(collision); break;
        case Phase::Exit: component.OnCollisionExit(collision); break;
    }
}

}  // namespace engine
