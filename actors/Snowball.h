#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "engine/time/Routine.h"

namespace engine {
class Rigidbody;
class SphereCollider;
}  // namespace engine

// Every thrown ball of a level: the player's balls and gun bullets fly as physics bodies; enemy
// balls and the boss's boulders fly a scripted arc (Parable) in the fixed step, on a kinematic
// body. Its contacts decide the outcome: a hit on an enemy, a claimed pickup, a ball blocked
// by the shield, a lost life. `size` is the number of hits it takes and its uniform scale. The
// object carries a Rigidbody and a SphereCollider. It lives until it dies or for 10 s of game
// time. Main thread only.
class Snowball : public engine::Component {
public:
    const engine::Template* m_deathEffect = nullptr;
    const engine::Template* m_hitEffect = nullptr;
    int m_hitDamage = 500;
    // An enemy's ball aimed at the player: selects the enemy-ball contact rules.
    bool thrownByEnemy = false;
    int size = 1;
    bool isMachineGunBall = false;  // keeps its template scale
    bool isParable = false;
    bool reachedTarget = false;
    engine::Vector3 m_sourcePosition{0.0f};
    engine::Vector3 m_sourcePos{0.0f};
    engine::Vector3 m_targetPos{0.0f};
    float m_stray = 0.0f;
    float m_duration = 0.0f;
    float m_height = 0.0f;
    float m_timer = 0.0f;
    engine::Vector3 m_deltaPos{0.0f};
    engine::Vector3 m_offsetPos{0.0f};
    engine::Vector3 m_oldDeltaPos{0.0f};
    engine::Vector3 m_velocity{0.0f};  // per fixed step, not per second
    engine::Ref<engine::Rigidbody> m_rigidBody;

    static constexpr float kLifetime = 10.0f;

    // Starts the scripted arc from `source` to `target` (null: the main camera), `height` above
    // the straight line, over `duration` seconds and as long again along its last direction.
    void Parable(engine::GameObject* owner, engine::Transform* source, engine::Transform* target, float stray,
                 float duration, float height);
    // One hit: the ball shrinks by one size with its hit effect, or dies at size 0.
    void Damage();
    // Breaks for good with its death effect; a ball dies once.
    void Die();
    void Instakill() { Die(); }
    // The player loses a life, the kill streak ends and the display flashes the hit's side.
    void SnowballHitPlayer();
    // A straight throw along its own axes that falls by `gravity`; breaks after 3 s.
    void Throw(float speed, float gravity);

    bool dead() const { return m_dead; }

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    void FlyFirstPhase(float dt);
    void FlySecondPhase(float dt);
    void PlaceOnArc(const engine::Vector3& position, float eulerDegrees);
    void EnemyBallStruck(engine::GameObject& struck);
    void PlayerBallStruck(engine::GameObject& struck);
    engine::SphereCollider* Sphere() const;
    engine::Routine Lifetime();
    engine::Routine StraightThrow(float speed, float gravity);

    engine::RoutineHandle m_throwRoutine{};
    bool m_dead = false;
};
