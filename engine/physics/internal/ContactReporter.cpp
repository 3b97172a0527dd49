#include "engine/physics/internal/ContactReporter.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/HierarchyVersion.h"
#include "engine/core/Transform.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/internal/PhysicsEntries.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// Solid colliders closer than this count as touching (Bullet keeps points a little apart).
constexpr float kContactOffset = 0.01f;

Vector3 VelocityOf(const ColliderEntry& entry) { return entry.body ? entry.body->velocityBeforeStep : Vector3(0.0f); }

constexpr auto kCollisionCallbacks = static_cast<std::uint8_t>(ContactCallback::CollisionEnter) |
                                     static_cast<std::uint8_t>(ContactCallback::CollisionStay) |
                                     static_cast<std::uint8_t>(ContactCallback::CollisionExit);
constexpr auto kTriggerCallbacks = static_cast<std::uint8_t>(ContactCallback::TriggerEnter) |
                                   static_cast<std::uint8_t>(ContactCallback::TriggerStay) |
                                   static_cast<std::uint8_t>(ContactCallback::TriggerExit);

// The touching pairs and points of a step, with room to spare over the busiest level with
// its ragdolls (a few dozen pairs); the points of one pair that a callback receives.
constexpr std::size_t kPairRoom = 128;
constexpr std::size_t kPointRoom = 512;
constexpr std::size_t kPairPointRoom = 16;

bool IsTrigger(const ColliderEntry& first, const ColliderEntry& second) { return first.trigger || second.trigger; }

}  // namespace

ContactReporter::ContactReporter() {
    for (Touches* touches : {&m_previous, &m_current, &m_merged}) touches->reserve(kPairRoom, kPointRoom);
    // A pair can change once a step at most: as many changes as pairs, and those gone.
    m_changes.reserve(2 * kPairRoom);
    m_collision.contacts.reserve(kPairPointRoom);
}

bool ContactReporter::Touch::operator<(const Touch& other) const {
    if (idA != other.idA) return idA < other.idA;
    if (idB != other.idB) return idB < other.idB;
    return trigger < other.trigger;
}

// By pair, then in the order found: a stable sort that needs no scratch memory.
bool ContactReporter::Touch::FoundBefore(const Touch& other) const {
    return SamePair(other) ? order < other.order : *this < other;
}

// --- collecting -------------------------------------------------------------------------------------

// Collecting calls no game code and leaves the dispatcher's list of manifolds as it is.
void ContactReporter::Collect(btDispatcher& dispatcher) {
    m_current.clear();
    const int count = dispatcher.getNumManifolds();
    btPersistentManifold* const* manifolds = dispatcher.getInternalManifoldPointer();
    for (int i = 0; i < count; ++i) AddManifold(*manifolds[i]);
}

// Bullet leaves the manifold of two objects that are both asleep or static as it was; nobody
// hearing it, its pair lies dormant, and once the pair is found its other points are not read.
void ContactReporter::AddManifold(const btPersistentManifold& manifold) {
    const bool resting = !manifold.getBody0()->isActive() && !manifold.getBody1()->isActive();
    std::pair<const ColliderEntry*, const ColliderEntry*> dormant{nullptr, nullptr};
    for (int j = 0; j < manifold.getNumContacts(); ++j) {
        const btManifoldPoint& point = manifold.getContactPoint(j);
        const ColliderEntry* first = EntryOf(*manifold.getBody0(), point.m_index0);
        const ColliderEntry* second = EntryOf(*manifold.getBody1(), point.m_index1);
        if (!first || !second || first == second || dormant == std::pair{first, second}) continue;
        if (AddPoint(*first, *second, point, resting)) dormant = {first, second};
    }
}

// Whether the point made or joined a dormant touch.
bool ContactReporter::AddPoint(const ColliderEntry& first, const ColliderEntry& second, const btManifoldPoint& point,
                               bool resting) {
    const bool trigger = IsTrigger(first, second);
    if (point.getDistance() > (trigger ? 0.0f : kContactOffset)) return false;
    if (Unheard(first, second, trigger)) {
        AddTouch(first, second, trigger, nullptr, 1.0f, resting);
        return resting;
    }
    // Bullet's normal points from the second object toward the first.
    const ContactPoint contact{bullet::ToGlm((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f),
                               bullet::ToGlm(point.m_normalWorldOnB), point.getDistance()};
    AddTouch(first, second, trigger, &contact, 1.0f, false);
    return false;
}

void ContactReporter::AddCrossing(const ColliderEntry& first, const ColliderEntry& second, const Vector3& point,
                                  const Vector3& normal, float fraction) {
    const bool trigger = IsTrigger(first, second);
    const ContactPoint contact{point, normal, 0.0f};
    AddTouch(first, second, trigger, Unheard(first, second, trigger) ? nullptr : &contact, fraction, false);
}

// A pair nobody hears (no `contact`) keeps its place among the touching pairs, so that a
// behaviour added while it lasts hears it go on (Stay) rather than begin, but it keeps no points.
void ContactReporter::AddTouch(const ColliderEntry& first, const ColliderEntry& second, bool trigger,
                               const ContactPoint* contact, float along, bool dormant) {
    const bool swap = first.instanceId > second.instanceId;
    const ColliderEntry& a = swap ? second : first;
    const ColliderEntry& b = swap ? first : second;
    // Points of one pair in a row (one manifold) join the pair before them without a new touch.
    Touches& touches = m_current;
    if (touches.pairs.empty() || touches.pairs.back().idA != a.instanceId ||
        touches.pairs.back().idB != b.instanceId || touches.pairs.back().trigger != trigger) {
        touches.pairs.push_back(Touch{a.instanceId, b.instanceId, trigger, a.collider, b.collider, VelocityOf(a),
                                      VelocityOf(b), touches.points.size(), 0, along, touches.pairs.size(), dormant});
    }
    Touch& touch = touches.pairs.back();
    touch.along = std::min(touch.along, along);
    touch.dormant = touch.dormant && dormant;
    touch.unheard = touch.unheard && !contact;
    if (!contact) return;
    touches.points.push_back(*contact);
    if (swap) touches.points.back().normal = -contact->normal;
    touch.pointCount += 1;
}

// Nobody would hear the pair's callbacks of any phase on either side.
bool ContactReporter::Unheard(const ColliderEntry& first, const ColliderEntry& second, bool trigger) const {
    return Deaf(first, trigger) && Deaf(second, trigger);
}

void ContactReporter::BeginStep() { m_hierarchy = HierarchyVersion::Current(); }

// Worked out again once the scene's structure moved: a component's class tells what it hears
// when it is attached, and the components on either object come and go only with the version
// (a destroyed one leaves its object's list within the same end of frame that counted it).
bool ContactReporter::Deaf(const ColliderEntry& entry, bool trigger) const {
    if (entry.deafVersion != m_hierarchy) LearnDeafness(entry);
    return trigger ? entry.deafToTriggers : entry.deafToCollisions;
}

void ContactReporter::LearnDeafness(const ColliderEntry& entry) const {
    entry.deafVersion = m_hierarchy;
    const std::uint8_t heard = HeardBy(Receivers(*entry.collider));
    entry.deafToCollisions = (heard & kCollisionCallbacks) == 0;
    entry.deafToTriggers = (heard & kTriggerCallbacks) == 0;
}

void ContactReporter::AppendOrMerge(Touches& touches, Touch&& touch, const ContactPoint* points) {
    const ContactPoint* run = points + touch.firstPoint;
    const std::size_t count = touch.pointCount;
    if (!touches.pairs.empty() && touches.pairs.back().SamePair(touch)) {
        touches.pairs.back().pointCount += count;
        touches.pairs.back().along = std::min(touches.pairs.back().along, touch.along);
        touches.pairs.back().dormant = touches.pairs.back().dormant && touch.dormant;
        touches.pairs.back().unheard = touches.pairs.back().unheard && touch.unheard;
    } else {
        touches.pairs.push_back(std::move(touch));
        touches.pairs.back().firstPoint = touches.points.size();
    }
    touches.points.insert(touches.points.end(), run, run + count);
}

// Points of one pair may come from several manifolds and crossings: one touch per pair, in order.
// Most steps have none such, and each touch keeps its own run of the step's points.
void ContactReporter::MergeSamePairs() {
    std::vector<Touch>& pairs = m_current.pairs;
    std::sort(pairs.begin(), pairs.end(), [](const Touch& x, const Touch& y) { return x.FoundBefore(y); });
    const auto same = [](const Touch& x, const Touch& y) { return x.SamePair(y); };
    if (std::adjacent_find(pairs.begin(), pairs.end(), same) == pairs.end()) return;
    m_merged.clear();
    for (Touch& touch : pairs) AppendOrMerge(m_merged, std::move(touch), m_current.points.data());
    std::swap(m_current, m_merged);
}

// --- delivering -------------------------------------------------------------------------------------

void ContactReporter::Deliver(std::uint64_t destroyMark) {
    MergeSamePairs();
    m_destroyMark = destroyMark;
    FindChanges();
    for (const Change& change : m_changes) {
        const Touches& touches = change.phase == Phase::Exit ? m_previous : m_current;
        const Touch& touch = touches.pairs[change.index];
        if (change.phase != Phase::Exit) {
            // A dormant pair goes on or begins for nobody; its end is told to whoever hears it then.
            if (touch.dormant) continue;
            // Nobody heard it when it was collected, and while no component came or went since
            // (a callback of this delivery may add one), nobody hears it now.
            if (touch.unheard && HierarchyVersion::Current() == m_hierarchy) continue;
        }
        DeliverPair(touch, touches.sides[change.index], change.phase);
    }
    // This step's pairs are the next step's previous ones; the old ones' storage is reused.
    std::swap(m_previous, m_current);
}

// The pairs that began, went on and ended since the step before, by instance ids; then the
// crossings of swept movers move to the front in the order they were met, so that a ball hears
// the shield it crossed before the head behind it.
// Each of this step's pairs takes its Sides here, in order, so that they line up with the pairs.
void ContactReporter::FindChanges() {
    m_changes.clear();
    m_current.sides.clear();
    if (SamePairsAsBefore()) {
        GoOn();
    } else {
        MatchPairs();
    }
    const auto sooner = [](const Change& x, const Change& y) {
        return std::tie(x.along, x.order) < std::tie(y.along, y.order);
    };
    if (!std::is_sorted(m_changes.begin(), m_changes.end(), sooner)) {
        std::sort(m_changes.begin(), m_changes.end(), sooner);
    }
}

bool ContactReporter::SamePairsAsBefore() const {
    const std::vector<Touch>& previous = m_previous.pairs;
    const std::vector<Touch>& current = m_current.pairs;
    return previous.size() == current.size() &&
           std::equal(previous.begin(), previous.end(), current.begin(),
                      [](const Touch& x, const Touch& y) { return x.SamePair(y); });
}

// Every pair of the step before goes on, in the same order: the Sides of the step before are
// this step's, each kept where it still reads its collider (as TakeSides keeps it).
void ContactReporter::GoOn() {
    std::swap(m_current.sides, m_previous.sides);
    for (std::size_t now = 0; now < m_current.pairs.size(); ++now) {
        const Touch& touch = m_current.pairs[now];
        Sides& sides = m_current.sides[now];
        if (sides.a.get() != touch.colliderA) sides.a = Ref<Collider>(touch.colliderA);
        if (sides.b.get() != touch.colliderB) sides.b = Ref<Collider>(touch.colliderB);
        m_changes.push_back({now, touch.along, Phase::Stay, now});
    }
}

void ContactReporter::MatchPairs() {
    const std::vector<Touch>& previous = m_previous.pairs;
    const std::vector<Touch>& current = m_current.pairs;
    std::size_t before = 0;
    std::size_t now = 0;
    while (before < previous.size() || now < current.size()) {
        const std::size_t order = m_changes.size();
        if (before == previous.size() || (now < current.size() && current[now] < previous[before])) {
            TakeSides(current[now], nullptr);
            m_changes.push_back({now, current[now].along, Phase::Enter, order});
            ++now;
        } else if (now == current.size() || previous[before] < current[now]) {
            m_changes.push_back({before, 1.0f, Phase::Exit, order});
            ++before;
        } else {
            TakeSides(current[now], &m_previous.sides[before]);
            m_changes.push_back({now, current[now].along, Phase::Stay, order});
            ++now;
            ++before;
        }
    }
}

// A pair that goes on keeps the references its touch took the step before: the same instance
// ids name the same colliders. One that no longer reads its collider is taken anew.
void ContactReporter::TakeSides(const Touch& touch, Sides* before) {
    Sides& sides = m_current.sides.emplace_back();
    const auto take = [](Ref<Collider>& side, Ref<Collider>* kept, Collider* collider) {
        if (kept && kept->get() == collider) {
            side = std::move(*kept);
        } else {
            side = Ref<Collider>(collider);
        }
    };
    take(sides.a, before ? &before->a : nullptr, touch.colliderA);
    take(sides.b, before ? &before->b : nullptr, touch.colliderB);
}

void ContactReporter::DeliverPair(const Touch& touch, const Sides& sides, Phase phase) {
    for (const bool receiverIsA : {true, false}) {
        const Side side{(receiverIsA ? sides.a : sides.b).get(), (receiverIsA ? sides.b : sides.a).get(), receiverIsA};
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

// Only the behaviours that override the phase's callback are called; the others' own versions
// do nothing.
void ContactReporter::DeliverSide(const Side& side, const Touch& touch, Phase phase) {
    const ContactCallback callback = CallbackOf(touch.trigger, phase);
    const std::array<GameObject*, 2> targets = Receivers(*side.receiver);
    if (!AnyHears(targets, callback)) return;
    if (!touch.trigger) FillCollision(side, touch, phase);
    const Ref<Collider> receiver(side.receiver);
    const Ref<Collider> other(side.other);
    for (GameObject* target : targets) {
        if (!target) continue;
        // Index loop: a callback may add components.
        for (std::size_t i = 0; i < target->components().size(); ++i) {
            if (!Due(receiver.get(), other.get(), phase)) return;
            Component& component = *target->components()[i];
            if (component.WasDestroyPendingAt(m_destroyMark) || !component.Hears(callback)) continue;
            if (touch.trigger) {
                Call(component, phase, *other);
            } else {
                Call(component, phase, m_collision);
            }
        }
    }
}

void ContactReporter::FillCollision(const Side& side, const Touch& touch, Phase phase) {
    Collision& collision = m_collision;
    Collider& other = *side.other;
    collision.collider = &other;
    collision.gameObject = &other.gameObject();
    collision.rigidbody = other.attachedRigidbody();
    collision.transform = collision.rigidbody ? &collision.rigidbody->transform() : &other.transform();
    collision.relativeVelocity =
        side.receiverIsA ? touch.velocityB - touch.velocityA : touch.velocityA - touch.velocityB;
    collision.contacts.clear();
    if (phase == Phase::Exit) return;
    const ContactPoint* points = m_current.points.data() + touch.firstPoint;
    collision.contacts.assign(points, points + touch.pointCount);
    if (!side.receiverIsA) {
        for (ContactPoint& contact : collision.contacts) contact.normal = -contact.normal;
    }
}

// The collider's own object, and the object of the body it belongs to when that is another.
std::array<GameObject*, 2> ContactReporter::Receivers(Collider& receiver) {
    std::array<GameObject*, 2> targets{&receiver.gameObject(), nullptr};
    if (Rigidbody* body = receiver.attachedRigidbody(); body && &body->gameObject() != targets[0]) {
        targets[1] = &body->gameObject();
    }
    return targets;
}

std::uint8_t ContactReporter::HeardBy(const std::array<GameObject*, 2>& targets) {
    std::uint8_t heard = 0;
    for (const GameObject* target : targets) {
        if (!target) continue;
        for (const auto& component : target->components()) heard |= component->HeardCallbacks();
    }
    return heard;
}

bool ContactReporter::AnyHears(const std::array<GameObject*, 2>& targets, ContactCallback callback) {
    for (const GameObject* target : targets) {
        if (!target) continue;
        for (const auto& component : target->components()) {
            if (component->Hears(callback)) return true;
        }
    }
    return false;
}

ContactCallback ContactReporter::CallbackOf(bool trigger, Phase phase) {
    switch (phase) {
        case Phase::Enter: return trigger ? ContactCallback::TriggerEnter : ContactCallback::CollisionEnter;
        case Phase::Stay: return trigger ? ContactCallback::TriggerStay : ContactCallback::CollisionStay;
        case Phase::Exit: break;
    }
    return trigger ? ContactCallback::TriggerExit : ContactCallback::CollisionExit;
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
