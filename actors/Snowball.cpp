/*
 * Moves a ball and settles what its contacts cost. Parable prepares an arc that FixedUpdate flies
 * in two phases, to the offset target and then straight on, while Throw runs a coroutine per frame
 * instead. Collisions branch on thrownByEnemy, and most outcomes pass through Damage, which takes
 * one size and hands over to Die at zero. m_dead guards these paths, so contacts after the death
 * change nothing.
 */
#include "actors/Snowball.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "actors/AudioManager.h"
#include "actors/Enemy.h"
#include "actors/Pickup.h"
#include "actors/PlayerHit.h"
#include "actors/Scores.h"
#include "actors/Shield.h"
#include "engine/core/Objects.h"
#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/Game.h"
#include "player/PlayerController.h"

namespace {

constexpr float kColliderOnFraction = 0.25f;
constexpr float kStraightThrowSeconds = 3.0f;
constexpr const char* kShieldCollision = "ShieldCollision";
constexpr const char* kSnowmanHat = "snowmanhat";

engine::Transform* MainCameraTransform() {
    const Game* game = Game::instance.get();
    return game && game->mainCamera ? &game->mainCamera->transform() : nullptr;
}

float RangeBetween(float a, float b) { return engine::Random::Range(std::min(a, b), std::max(a, b)); }

}  // namespace

void Snowball::Awake() {
    m_rigidBody = GetComponent<engine::Rigidbody>();
    if (!isMachineGunBall) transform().SetLocalScale(engine::Vector3(static_cast<float>(size)));
}

void Snowball::Start() { StartCoroutine(Lifetime()); }

engine::Routine Snowball::Lifetime() {
    float elapsed = 0.0f;
    while (elapsed < kLifetime) {
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
    // A ball that times out is removed directly, without Die and so without the death effect.
    engine::Destroy(&gameObject());
}

engine::SphereCollider* Snowball::Sphere() const { return GetComponent<engine::SphereCollider>(); }

void Snowball::Parable(engine::GameObject* owner, engine::Transform* source, engine::Transform* target, float stray,
                       float duration, float height) {
    engine::Transform* camera = MainCameraTransform();
    // The camera stands in before the null check, so a call with no target fails only when there
    // is no main camera. A failed call leaves the ball as it was.
    if (!target) target = camera;
    if (!source || !target) return;
    m_sourcePos = source->position();
    m_targetPos = target->position();
    m_stray = stray;
    m_duration = duration;
    m_height = height;
    isParable = true;
    if (engine::SphereCollider* sphere = Sphere()) sphere->SetEnabled(false);
    // Both conditions count: an enemy's ball sent at something other than the camera follows the
    // player-ball contact rules. Passing the camera explicitly works like passing null.
    thrownByEnemy = owner && owner->GetComponent<Enemy>() && target == camera;
    transform().LookAt(m_targetPos);
    m_deltaPos = m_sourcePos;
    m_oldDeltaPos = m_sourcePos;
    const float x = engine::Random::Range(-stray, stray);
    // The aim point is lowered, never raised, for a stray of zero or more: 0.5 gives -1 to -0.2.
    // With 0.05 the bounds swap, to -0.2 and -0.1, which is why RangeBetween sorts them.
    const float y = RangeBetween(-2.0f * stray, -0.2f);
    const float z = engine::Random::Range(0.0f, stray);
    m_offsetPos = m_targetPos + engine::Vector3(x, y, z);
    m_timer = 0.0f;
    m_sourcePosition = source->position();
}

void Snowball::FixedUpdate() {
    if (!isParable) return;
    const float dt = engine::Time::fixedDeltaTime();
    // The timer test also keeps a zero duration away from the division in FlyFirstPhase.
    if (m_timer < m_duration && !reachedTarget) FlyFirstPhase(dt);
    // When the first phase ends in this step it resets the timer and sets reachedTarget, so the
    // second phase starts in the same step.
    if (m_timer < m_duration && reachedTarget) FlySecondPhase(dt);
}

void Snowball::FlyFirstPhase(float dt) {
    const float t = m_timer / m_duration;
    // The sine adds nothing at either end and the full height halfway: with a height of 2, t =
    // 0.25 lifts the ball about 1.41 above the straight line.
    const engine::Vector3 p =
        m_sourcePos + (m_offsetPos - m_sourcePos) * t + engine::Vector3(0.0f, std::sin(t * engine::Mathf::PI) * m_height, 0.0f);
    m_deltaPos = p;
    // This is the way covered in one step; the last value is kept as the direction and pace of the
    // second phase.
    m_velocity = p - m_oldDeltaPos;
    m_oldDeltaPos = p;
    PlaceOnArc(p, 360.0f * t);
    m_timer += dt;
    // The collider, switched off by Parable, comes back after a quarter of the flight, so the ball
    // touches nothing near its source. For a 2 s duration that is just past 0.5 s.
    if (m_timer > kColliderOnFraction * m_duration) {
        if (engine::SphereCollider* sphere = Sphere()) sphere->SetEnabled(true);
    }
    if (m_timer >= m_duration) {
        m_timer = 0.0f;
        reachedTarget = true;
    }
}

void Snowball::FlySecondPhase(float dt) {
    // The velocity is added without dt because it is already a distance per step. The spin is 180
    // degrees a second here, against one full turn over the first phase.
    PlaceOnArc(transform().position() + m_velocity, m_timer * 0.5f * 360.0f);
    m_timer += dt;
    if (m_timer >= m_duration) Damage();
}

void Snowball::PlaceOnArc(const engine::Vector3& position, float eulerDegrees) {
    transform().SetPosition(position);
    transform().SetLocalEulerAngles(engine::Vector3(eulerDegrees));
    if (m_rigidBody) m_rigidBody->MovePosition(position);
}

// A ball of size 3 shows the hit effect twice, at sizes 2 and 1, and the third hit goes to Die.
void Snowball::Damage() {
    if (m_dead) return;
    size -= 1;
    if (size <= 0) {
        Die();
        return;
    }
    if (m_hitEffect) engine::Instantiate(*m_hitEffect, transform().position(), transform().rotation());
    transform().SetLocalScale(engine::Vector3(static_cast<float>(size)));
}

void Snowball::Die() {
    if (m_dead) return;
    // Set before anything else, so that a repeated call or a later contact returns early and the
    // effect is made once.
    m_dead = true;
    isParable = false;
    if (m_throwRoutine) StopCoroutine(m_throwRoutine);
    if (m_deathEffect) engine::Instantiate(*m_deathEffect, transform().position(), transform().rotation());
    engine::Destroy(&gameObject());
}

void Snowball::Throw(float speed, float gravity) { m_throwRoutine = StartCoroutine(StraightThrow(speed, gravity)); }

engine::Routine Snowball::StraightThrow(float speed, float gravity) {
    float fall = 0.0f;
    float elapsed = 0.0f;
    while (elapsed < kStraightThrowSeconds) {
        const float dt = engine::Time::deltaTime();
        transform().Translate(engine::Vector3(0.0f, -fall * dt, speed * dt));
        // The fall speed grows after the move, so the first frame has no drop: with gravity 10 and
        // frames of 0.1 s the drops are 0, 0.1 and 0.2.
        fall += gravity * dt;
        elapsed += dt;
        co_await engine::NextFrame();
    }
    // The handle is cleared first because Damage may reach Die, which would otherwise stop the
    // very coroutine that is calling it.
    m_throwRoutine = {};
    Damage();
}

void Snowball::SnowballHitPlayer() {
    // The launch position, not the ball's present one, is passed on, so the hit is reported from
    // where the ball was thrown.
    if (Game* game = Game::instance.get()) HitPlayer(*game, m_sourcePosition);
}

void Snowball::OnTriggerEnter(engine::Collider& other) {
    const Game* game = Game::instance.get();
    if (m_dead || !thrownByEnemy || !game || game->gameState != GameState::Game) return;
    const engine::Transform* camera = MainCameraTransform();
    // Just the camera's own object counts as the head; other triggers are ignored.
    if (camera && &other.gameObject() == &camera->gameObject()) SnowballHitPlayer();
}

void Snowball::OnCollisionEnter(const engine::Collision& collision) {
    if (m_dead || !collision.collider) return;
    engine::GameObject& struck = collision.collider->gameObject();
    // The name need only contain the text, and this runs for balls of both sides before their own
    // rules apply.
    if (struck.name().find(kSnowmanHat) != std::string::npos) {
        // A hat without a body is scenery that cannot fall.
        if (auto* hat = struck.GetComponent<engine::Rigidbody>()) hat->SetIsKinematic(false);
    }
    if (thrownByEnemy) {
        EnemyBallStruck(struck);
    } else {
        PlayerBallStruck(struck);
    }
}

// With the shield up, size 1 is blocked and breaks, while size 2 or more goes through and dies at
// once whatever its size. With it down, the shield object counts as an ordinary obstacle and costs
// one size.
void Snowball::EnemyBallStruck(engine::GameObject& struck) {
    Game* game = Game::instance.get();
    PlayerController* player = game ? game->Player() : nullptr;
    if (player && player->ShieldIsActive() && struck.name() == kShieldCollision) {
        if (size < 2) {
            if (Shield* shield = player->GetShield()) shield->Hit();
            Damage();
        } else {
            // A boulder breaks through the shield, but only a running game costs a life.
            if (game->gameState == GameState::Game) SnowballHitPlayer();
            Die();
        }
        return;
    }
    // Contact with an enemy costs an enemy's ball nothing, so it flies on past its own side.
    if (struck.GetComponent<Enemy>()) return;
    Damage();
}

void Snowball::PlayerBallStruck(engine::GameObject& struck) {
    Game* game = Game::instance.get();
    if (auto* enemy = struck.GetComponent<Enemy>()) {
        // As a trigger the ball reports to OnTriggerEnter, which ignores player balls, so one that
        // outlives this hit does not strike again.
        if (engine::SphereCollider* sphere = Sphere()) sphere->SetIsTrigger(true);
        if (game) game->AddHits(1);
        const engine::Vector3 force = m_rigidBody ? m_rigidBody->velocity() : engine::Vector3(0.0f);
        enemy->Hit(m_hitDamage, force, transform().position());
        if (game && game->audioManager) game->audioManager->Play(game->audioManager->hitEnemy);
    } else if (struck.GetComponent<Pickup>() || struck.GetComponent<Scores>()) {
        if (game) game->AddHits(1);
    }
    // Comes last, since the enemy's hit above still reads the ball's position. Plain scenery costs
    // a size too, but adds no hit.
    Damage();
}
