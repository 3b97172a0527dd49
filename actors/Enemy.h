#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "actors/NavigationArea.h"
#include "actors/NavigationPoint.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "engine/time/Routine.h"

namespace engine {
class Animator;
class AudioSource;
class NavMeshAgent;
class Slider;
class Text;
}  // namespace engine

// Every enemy of a level or survival scene: throwers, snowgun shooters, gingerbread soldiers
// and the Santa boss, told apart by the switches its template sets. The spawner creates it at a
// waypoint area and sets TimeBeforeFirstAction, navPoints, navDestination and isStationary
// between its wake-up and its start. From then on it stands, crouches or runs to another
// waypoint, driven by delayed calls of "UpdateStates" (game time), arrival checks each frame and
// the "Throw" clip's event. Its object carries a NavMeshAgent, an Animator, a CapsuleCollider
// and an AudioSource for footsteps; it wakes after them. Main thread only.
class Enemy : public engine::Component {
public:
    enum class EnemyState { Crouch = 0, Stand = 1, Run = 2, Dead = 3, Frozen = 4 };
    enum class WeaponState { Tutorial = 0, Snowball = 1, Snowgun = 2 };

    bool useDebugCanvas = false;
    const engine::Template* debugCanvas = nullptr;
    engine::Ref<engine::GameObject> debugCanvasInstance;
    engine::Ref<engine::Text> debugText;
    bool useHealthBar = false;
    const engine::Template* healthBar = nullptr;
    engine::Ref<engine::GameObject> healthBarInstance;
    engine::Ref<engine::Slider> healthBarSlider;
    int m_health = 100;
    int m_startHealth = 0;
    bool useHealthStates = false;
    std::vector<engine::Ref<engine::GameObject>> healthStates;
    bool useHelmet = false;
    const engine::Template* helmet = nullptr;
    const engine::Template* helmetRagdoll = nullptr;
    engine::Ref<engine::GameObject> helmetInstance;
    const engine::Template* audioAttack = nullptr;
    const engine::Template* audioTaunt = nullptr;
    const engine::Template* audioHit = nullptr;
    const engine::Template* audioDie = nullptr;
    bool finishLevelOnDie = false;
    int score = 500;
    bool canSwitchWeapons = false;
    const engine::Template* m_ragdoll = nullptr;
    engine::Ref<engine::Transform> m_headJoint;
    engine::Ref<engine::Transform> m_weaponTransform;
    const engine::Template* m_deathEffect = nullptr;
    const engine::Template* m_teleportFX = nullptr;
    WeaponState m_weaponState = WeaponState::Snowball;
    EnemyState m_state = EnemyState::Crouch;
    // Left empty by the template: the player camera's node.
    engine::Ref<engine::Transform> m_aimTarget;
    bool isTraitor = false;
    float crouchTime = 3.0f;  // 0 skips the crouch
    float standTime = 3.0f;   // 0 skips the stand
    float collRadius = 0.0f;
    const engine::Template* m_snowBall = nullptr;
    const engine::Template* m_snowGun = nullptr;
    const engine::Template* m_snowGunFireFX = nullptr;
    float weaponFireInterval = 2.0f;
    float throwParableHeight = 2.0f;
    float throwDuration = 1.0f;
    float throwStray = 1.0f;
    bool isSanta = false;
    const engine::Template* m_snowBoulder = nullptr;
    float boulderFireInterval = 5.0f;
    float boulderDuration = 1.0f;
    float waitBeforeTeleportTime = 3.0f;  // its absolute value is used
    float m_waitTimer = 0.0f;
    bool m_hasWaited = false;
    bool nonShootableNavPoint = false;
    engine::Ref<NavigationPoint> navDestination;
    // The waypoints it may run to: its own list until the spawner hands it its area's, which it
    // then shares with the area's other enemies.
    std::shared_ptr<NavigationArea::PointList> navPoints = std::make_shared<NavigationArea::PointList>();
    engine::Ref<engine::NavMeshAgent> m_navAgent;
    NavigationArea::PointList navPointsAvailable;
    bool isStationary = false;
    bool isFiringWeapon = false;
    engine::Ref<engine::Animator> m_anim;
    engine::Ref<engine::AudioSource> m_audioSource;
    engine::Ref<engine::GameObject> survivalParent;
    bool isGingerbreadSoldier = false;
    bool runTowardsPlayer = false;

    Enemy();

    engine::Transform* HeadJoint() const { return m_headJoint.get(); }
    float TimeBeforeFirstAction() const { return m_timeBeforeFirstAction; }
    void SetTimeBeforeFirstAction(float seconds) { m_timeBeforeFirstAction = seconds; }

    // One state decision. A decision that must repeat at once (a zero stand or crouch time, a
    // stationary enemy's run, a run with nowhere to go) repeats at once only the first time in a
    // frame; a further repeat waits for the next frame.
    void UpdateStates();
    void SwitchWeapon();
    // Waits 0.01 s of game time, then decides; the caller starts the routine.
    engine::Routine DelayUpdateStates();

    // Damage from a ball, rocket or effect: takes health, peels one body part, knocks off a worn
    // helmet (+200) and kills at 0. force and pos have no effect. A dead enemy takes no more hits.
    void Hit(int damage, const engine::Vector3& force, const engine::Vector3& pos);
    // The ice gun's ray: at most 50 damage, the ice look, and a shatter 0.5 s of game time later.
    void Freeze();
    // Kill with the ice effect; nothing once dead.
    void Shatter();
    // Kill with a ragdoll of loose bodies; nothing once dead.
    void Die();
    // The kill's bookkeeping (streak, score, enemies left, the level's end) and removal.
    void Dead();
    // The "Throw" clip's event: a ball, the boss's boulder, or the soldier's strike.
    void ThrowEvent();
    // One throw (the "Throw" clip's event releases the ball) or one snowgun shot, then the wait
    // of `duration` seconds of game time until the enemy stands; the per-frame step starts them.
    engine::Routine ThrowSnowball(float duration);
    engine::Routine ShootSnowgun(float duration);
    // The boss moves to another of its waypoints, with the teleport effect at both ends, and
    // decides again.
    void Teleport();
    void PlayTeleportFX();
    // The soldier's strike: the player loses a life and the streak, the display flashes the side.
    void GingerbreadSoldierHitPlayer();

    // The health bar (child of the enemy, a Slider at m_health / m_startHealth) and the debug
    // panel (a Canvas with a Text, facing the player camera).
    void HealthBarEnable();
    void UpdateHealthBar();
    void DebugCanvasEnable();
    void DrawDebugInfo();

    // The head bone: the last node at or below the object, in hierarchy order, whose name
    // contains "head" or "Head"; null without one.
    static engine::Transform* FindHead(engine::GameObject& root);
    static const char* StateName(EnemyState state);

    int ExecutionOrder() const override { return 10; }
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnAnimatorIK(int layerIndex) override;

private:
    void Enter(EnemyState state);
    void EnterStand();
    void EnterCrouch();
    void EnterRun();
    void RepeatDecision();
    void HoldStill(const engine::Vector3& capsuleCenter, float capsuleRadius);
    // navPointsAvailable: navPoints without the current waypoint (and without destroyed points).
    void CollectAvailableWaypoints();
    // A uniformly random entry of a non-empty navPointsAvailable.
    NavigationPoint* RandomAvailableWaypoint() const;
    void Move();
    void SetLocomotion(float ratio);
    float BlendRatio() const;
    bool CurrentWaypointNonShootable() const;
    void FacePlayer();
    // A traitor with no enemy to aim at takes the last loyal one under the enemy parent.
    void UpdateTraitorAim();
    // The per-frame step's firing: starts a throw or shot once the first-action wait is over.
    void UpdateFiring();
    void PeelHealthState();
    void KnockOffHelmet();
    void SpawnRagdoll();
    void CountKill();
    engine::Routine WaitToFireAgain(float duration);
    // A copy of `ball` at the weapon node, flying its arc at the aim target.
    void ReleaseBall(const engine::Template& ball, float stray, float duration, bool underSnowballs);
    void AttachSnowgun();

    float m_timeBeforeFirstAction = 0.0f;
    std::uint64_t m_repeatFrame = UINT64_MAX;
    bool m_repeatPending = false;
};
