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

bool Live(const Collider& collider) {
    return collider.isActiveAndEnabled() && !collider.IsDestroyPending() &&
           !collider.gameObject().IsDestroyPending();
}

Vector3 VelocityOf(const ColliderEntry& entry) { return entry.body ? entry.body->velocityBeforeStep : Vector3(0.0f); }

}  // namespace

bool ContactReporter::Touch::operator<(const Touch& other) const {
    return std::tie(idA, idB, trigger) < std::tie(other.idA, other.idB, other.trigger);
}

void ContactReporter::Collect(btDispatcher& dispatcher, const PhysicsWorld& world) {
    m_current.clear();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        for (int j = 0; j < manifold->getNumContacts(); ++j) {
            const btManifoldPoint& point = manifold->getContactPoint(j);
            const ColliderEntry* first = world.EntryOf(manifold->getBody0(), point.m_index0);
            const ColliderEntry* second = world.EntryOf(manifold->getBody1(), point.m_index1);
            if (!first || !second || first == second) continue;
            const bool trigger = first->collider->isTrigger() || second->collider->isTrigger();
            if (point.getDistance() > (trigger ? 0.0f : kContactOffset)) continue;
            // Bullet's normal points from the second object toward the first.
            Vector3 normal = bullet::ToGlm(point.m_normalWorldOnB);
            if (first->instanceId > second->instanceId) {
                std::swap(first, second);
                normal = -normal;
            }
            const ContactPoint contact{bullet::ToGlm((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f),
                                       normal, point.getDistance()};
            if (!m_current.empty() && m_current.back().idA == first->instanceId &&
                m_current.back().idB == second->instanceId && m_current.back().trigger == trigger) {
                m_current.back().points.push_back(contact);
                continue;
            }
            m_current.push_back({first->instanceId, second->instanceId, trigger, first->collider, second->collider,
                                 VelocityOf(*first), VelocityOf(*second), {contact}});
        }
    }
    std::stable_sort(m_current.begin(), m_current.end());
    std::vector<Touch> merged;
    for (Touch& touch : m_current) {
        if (!merged.empty() && merged.back().SamePair(touch)) {
            auto& points = merged.back().points;
            points.insert(points.end(), touch.points.begin(), touch.points.end());
        } else {
            merged.push_back(std::move(touch));
        }
    }
    m_current = std::move(merged);
}

void ContactReporter::Deliver() {
    const std::vector<Touch> previous = std::exchange(m_previous, m_current);
    auto before = previous.begin();
    auto now = m_current.begin();
    while (before != previous.end() || now != m_current.end()) {
        if (before == previous.end() || (now != m_current.end() && *now < *before)) {
            DeliverPair(*now++, Phase::Enter);
        } else if (now == m_current.end() || *before < *now) {
            DeliverPair(*before++, Phase::Exit);
        } else {
            DeliverPair(*now++, Phase::Stay);
            ++before;
        }
    }
}

void ContactReporter::DeliverPair(const Touch& touch, Phase phase) {
    for (const bool receiverIsA : {true, false}) {
        Collider* receiver = (receiverIsA ? touch.a : touch.b).get();
        Collider* other = (receiverIsA ? touch.b : touch.a).get();
        if (!receiver || !other) return;
        if (phase != Phase::Exit && (!Live(*receiver) || !Live(*other))) return;
        DeliverSide(*receiver, *other, touch, receiverIsA, phase);
    }
}

void ContactReporter::DeliverSide(Collider& receiver, Collider& other, const Touch& touch, bool receiverIsA,
                                  Phase phase) {
    Collision collision;
    if (!touch.trigger) {
        collision.collider = &other;
        collision.gameObject = &other.gameObject();
        collision.rigidbody = other.attachedRigidbody();
        collision.transform = collision.rigidbody ? &collision.rigidbody->transform() : &other.transform();
        collision.relativeVelocity = receiverIsA ? touch.velocityB - touch.velocityA : touch.velocityA - touch.velocityB;
        if (phase != Phase::Exit) {
            collision.contacts = touch.points;
            if (!receiverIsA) {
                for (ContactPoint& contact : collision.contacts) contact.normal = -contact.normal;
            }
        }
    }
    const Ref<Collider> receiverRef(&receiver);
    const Ref<Collider> otherRef(&other);
    const auto stillDue = [&] {
        return receiverRef && otherRef && (phase == Phase::Exit || (Live(*receiverRef) && Live(*otherRef)));
    };
    GameObject* targets[2] = {&receiver.gameObject(), nullptr};
    if (Rigidbody* body = receiver.attachedRigidbody(); body && &body->gameObject() != targets[0]) {
        targets[1] = &body->gameObject();
    }
    for (GameObject* target : targets) {
        if (!target) continue;
        // Index loop: a callback may add components.
        for (std::size_t i = 0; i < target->components().size(); ++i) {
            if (!stillDue()) return;
            Component& component = *target->components()[i];
            if (component.IsDestroyPending()) continue;
            if (touch.trigger) {
                if (phase == Phase::Enter) component.OnTriggerEnter(other);
                if (phase == Phase::Stay) component.OnTriggerStay(other);
                if (phase == Phase::Exit) component.OnTriggerExit(other);
            } else {
                if (phase == Phase::Enter) component.OnCollisionEnter(collision);
                if (phase == Phase::Stay) component.OnCollisionStay(collision);
                if (phase == Phase::Exit) component.OnCollisionExit(collision);
            }
        }
    }
}

}  // namespace engine
