#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"

namespace engine {
class Rigidbody;
class TweenRotation;
}  // namespace engine

// One firework rocket of a fireworks group; the group's root is the rocket's parent. Asleep, the
// rocket's body is kinematic. Lit (UpdateState(1)) its fuse burns for m_waitForLaunch + 0.8 s,
// then it flies under its own thrust with exhaust sparks and a wobble for m_detonationTime s,
// bursts, and removes the whole group 4 s after the burst. Its timers are delayed calls in game
// time. Every reference may be empty (then that part of the show is missing). Main thread only.
class Fireworks : public engine::Component {
public:
    enum class State { Sleeping = 0, Ready = 1, Away = 2 };

    State m_state = State::Sleeping;
    int stateIndex = 0;
    float m_rocketForce = 0.0f;    // upward thrust, as an acceleration along the body's own y
    float m_waitForLaunch = 0.0f;  // seconds beyond the fixed fuse
    float m_detonationTime = 3.0f;
    engine::Ref<engine::GameObject> m_fxFuseSparks;
    engine::Ref<engine::GameObject> m_fxRocketSparks;
    const engine::Template* m_fxExplosion = nullptr;
    engine::Ref<engine::Transform> m_rocketRootTransform;
    engine::Ref<engine::TweenRotation> m_rocketTween;
    engine::Ref<engine::Rigidbody> m_rigidBody;  // found among its children at wake-up
    bool playOnAwake = false;

    static constexpr float kFuseSeconds = 0.8f;
    static constexpr float kGroupLingerSeconds = 4.0f;
    // The thrust's sideways wander, drawn each frame in [-kWander, kWander] on x and z.
    static constexpr float kWander = 20.0f;

    // 0 puts the rocket to sleep, 1 lights its fuse, 2 only records that it is away.
    void UpdateState(int stateIndex);
    void NextState();
    void Away();
    void Detonate();
    void Die();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void SetActive(const engine::Ref<engine::GameObject>& object, bool active);
};
