/*
 * Runs the rocket as a chain of delayed calls: the Ready state schedules Away, Away schedules
 * Detonate, and Detonate schedules Die. The body's kinematic flag links the chain to Update, which
 * applies thrust only after Away has cleared it. Awake must run first, since it finds the body and
 * exposes the method names used by the delayed calls.
 */
#include "actors/Fireworks.h"

#include "engine/core/Objects.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/TweenRotation.h"

void Fireworks::Awake() {
    m_rigidBody = GetComponentInChildren<engine::Rigidbody>();
    Expose("Away", [this] { Away(); });
    Expose("Detonate", [this] { Detonate(); });
    Expose("Die", [this] { Die(); });
}

void Fireworks::Start() {
    UpdateState(0);
    if (playOnAwake) NextState();
}

void Fireworks::UpdateState(int index) {
    m_state = static_cast<State>(index);
    switch (m_state) {
        case State::Sleeping:
            SetActive(m_fxFuseSparks, false);
            SetActive(m_fxRocketSparks, false);
            if (m_rigidBody) m_rigidBody->SetIsKinematic(true);
            break;
        case State::Ready:
            SetActive(m_fxFuseSparks, true);
            // A wait of 2 s launches after 2.8 s.
            Invoke("Away", m_waitForLaunch + kFuseSeconds);
            break;
        case State::Away: break;
    }
}

void Fireworks::NextState() {
    // Cycles 0, 1, 2 and back to 0. A direct UpdateState call does not move stateIndex, so the
    // next step still counts from the old value.
    stateIndex = (stateIndex + 1) % 3;
    UpdateState(stateIndex);
}

void Fireworks::Away() {
    SetActive(m_fxFuseSparks, false);
    SetActive(m_fxRocketSparks, true);
    if (m_rocketTween) m_rocketTween->SetEnabled(true);
    if (m_rigidBody) m_rigidBody->SetIsKinematic(false);
    Invoke("Detonate", m_detonationTime);
}

void Fireworks::Detonate() {
    if (m_fxExplosion) {
        const engine::Transform& at = m_rocketRootTransform ? *m_rocketRootTransform : transform();
        engine::Instantiate(*m_fxExplosion, at.position(), at.rotation());
    }
    Invoke("Die", kGroupLingerSeconds);
}

void Fireworks::Die() {
    engine::Transform* group = transform().parent();
    // A rocket without a parent removes only itself.
    engine::Destroy(group ? &group->gameObject() : &gameObject());
}

void Fireworks::Update() {
    // Only a flying rocket draws its wander: a sleeping one would take numbers from the world's
    // generator for nothing, and the enemies' play would depend on how many rockets stand ready.
    if (!m_rigidBody || m_rigidBody->isKinematic()) return;
    const float x = engine::Random::Range(-kWander, kWander);
    const float z = engine::Random::Range(-kWander, kWander);
    // The force is relative to the body, so the thrust tilts along with the rocket.
    m_rigidBody->AddRelativeForce(engine::Vector3(x, m_rocketForce, z), engine::ForceMode::Acceleration);
}

void Fireworks::SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}
