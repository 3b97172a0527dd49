#include "apps/snowfight/AutoPlayer.h"

#include <algorithm>
#include <utility>

#include "actors/Enemy.h"
#include "actors/Snowball.h"
#include "content/PhysicsLayers.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternions.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/sdk/controllers/TrackedControllerNode.h"
#include "engine/time/Time.h"
#include "game/Game.h"
#include "game/SpawnManager.h"
#include "game/TemplateProbe.h"
#include "player/DaydreamPlayerController.h"

namespace {

using engine::ControllerButton;
using engine::ControllerSlot;
using engine::Vector3;

constexpr auto kClick = static_cast<std::uint32_t>(ControllerButton::Click);
constexpr auto kApp = static_cast<std::uint32_t>(ControllerButton::App);
// Where an enemy ball may end and still be a danger to the head.
constexpr float kThreatRadius = 1.5f;
// How long past its due time a ball of ours may still be on its way.
constexpr float kLateBall = 0.2f;
// A path this much longer than the straight line to its end turns a corner.
constexpr float kStraightPath = 0.3f;
// The run-out of an agent that arrives, in metres.
constexpr float kArrivalRun = 1.0f;
// A runner below this share of its agent's speed is still turning onto its path.
constexpr float kFullSpeed = 0.9f;
// Everything a player's ball may meet on its way, but the balls, the head and the shield.
constexpr int kSceneryLayers = engine::Physics::DefaultRaycastLayers &
                               ~((1 << PhysicsLayers::PlayerSnowball) | (1 << PhysicsLayers::EnemySnowball) |
                                 (1 << PhysicsLayers::PlayerCamera) | (1 << PhysicsLayers::Shield));

// The middle of the enemy's body as its collider stands now (lower while it crouches).
Vector3 BodyMiddle(const Enemy& enemy) {
    const auto* capsule = enemy.GetComponent<engine::CapsuleCollider>();
    const Vector3 centre = capsule ? capsule->center() : Vector3(0.0f, 1.0f, 0.0f);
    return enemy.transform().TransformPoint(centre);
}

bool Moving(const Enemy& enemy) {
    const engine::NavMeshAgent* agent = enemy.m_navAgent.get();
    return agent && !agent->isStopped && agent->hasPath() && glm::length(agent->velocity()) > 0.0f;
}

// The body's middle `seconds` from now: a runner keeps its velocity and stops at its
// destination.
BallisticAim::Motion BodyMotion(const Enemy& enemy) {
    const Vector3 middle = BodyMiddle(enemy);
    if (!Moving(enemy)) return [middle](float) { return middle; };
    const engine::NavMeshAgent& agent = *enemy.m_navAgent;
    const Vector3 velocity = agent.velocity();
    const float remaining = agent.remainingDistance();
    const float speed = glm::length(velocity);
    return [middle, velocity, remaining, speed](float seconds) {
        return middle + velocity * (std::min(speed * seconds, remaining) / speed);
    };
}

// Whether a runner's place `seconds` from now is foreseeable: it runs at full speed, its path
// runs straight to its destination and it is still well short of it then (it slows down to
// arrive).
bool Foreseeable(const Enemy& enemy, float seconds) {
    if (!Moving(enemy)) return enemy.m_state != Enemy::EnemyState::Run;
    const engine::NavMeshAgent& agent = *enemy.m_navAgent;
    if (glm::length(agent.velocity()) < kFullSpeed * agent.speed) return false;
    const float remaining = agent.remainingDistance();
    const float straight = glm::length(agent.destination() - enemy.transform().position());
    const float run = glm::length(BodyMotion(enemy)(seconds) - BodyMiddle(enemy));
    return remaining - straight < kStraightPath && run < remaining - kArrivalRun;
}

// Whether a ball along `path` meets nothing before an enemy: no scenery, no pickup in the way.
bool ClearPath(const std::vector<Vector3>& path, float radius) {
    for (std::size_t i = 1; i < path.size(); ++i) {
        const Vector3 step = path[i] - path[i - 1];
        engine::RaycastHit hit;
        if (!engine::Physics::SphereCast(path[i - 1], radius, step, hit, glm::length(step), kSceneryLayers,
                                         engine::QueryTriggerInteraction::Ignore)) {
            continue;
        }
        return hit.collider && hit.collider->gameObject().GetComponent<Enemy>();
    }
    return true;
}

}  // namespace

ThrowModel AutoPlayer::ThrowOf(const Game& game) {
    ThrowModel model;
    model.force = game.Player() ? game.Player()->ThrowForce() : 0.0f;
    if (game.m_snowball) {
        model.mass = ReadFromTemplate<engine::Rigidbody>(*game.m_snowball, model.mass,
                                                        [](const engine::Rigidbody& body) { return body.mass(); });
        model.drag = ReadFromTemplate<engine::Rigidbody>(*game.m_snowball, model.drag,
                                                        [](const engine::Rigidbody& body) { return body.drag(); });
        model.ballRadius = ReadFromTemplate<engine::SphereCollider>(
            *game.m_snowball, model.ballRadius, [](const engine::SphereCollider& sphere) { return sphere.radius(); });
    }
    model.gravity = engine::Physics::gravity();
    model.step = engine::Time::fixedDeltaTime();
    return model;
}

void AutoPlayer::ReadFrame(std::uint64_t, engine::DeviceState& state) {
    engine::ControllerState& controller = state.Controller(ControllerSlot::Headset);
    controller.connected = true;
    state.handedness = engine::ControllerHandedness::Right;
    const float now = engine::Time::time();
    std::erase_if(m_throws, [now](const Throw& entry) { return !entry.target || now > entry.due + kLateBall; });
    const Game* game = Game::instance.get();
    const auto* rig = game ? dynamic_cast<const DaydreamPlayerController*>(game->Player()) : nullptr;
    if (!rig || !rig->_controller || !game->mainCamera || !game->spawnManager || game->gameState != GameState::Game) {
        controller.buttons &= ~kApp;
        Click(controller, false);
        return;
    }
    const Vector3 head = game->mainCamera->transform().position();
    if (const Snowball* ball = IncomingBall(*game, head)) {
        controller.buttons |= kApp;
        Hold(state, *rig, ball->transform().position() - rig->_controller->transform().position());
        Click(controller, false);
        return;
    }
    controller.buttons &= ~kApp;
    Attack(state, *rig, Targets(*game, head));
}

void AutoPlayer::Attack(engine::DeviceState& state, const DaydreamPlayerController& rig,
                        const std::vector<Enemy*>& targets) {
    engine::ControllerState& controller = state.Controller(ControllerSlot::Headset);
    if (targets.empty()) {
        Click(controller, false);
        return;
    }
    const Vector3 hand = rig._controller->transform().position();
    if (!rig.isThrowing() && !rig.ShieldIsActive()) {
        for (Enemy* target : targets) {
            const Aim aim = AimAt(*target, hand);
            if (!aim.onTarget || !ClearPath(m_aim.Path(hand, aim.direction, aim.flightTime), m_aim.model().ballRadius)) {
                continue;
            }
            Hold(state, rig, aim.direction);
            if (Click(controller, true)) {
                m_throws.push_back({target, engine::Time::time() + ReleaseDelay() + aim.flightTime});
            }
            return;
        }
    }
    // A ball still in the hand leaves along the controller: it stays on that ball's target.
    const Enemy* inHand = m_pressTime && !m_throws.empty() ? m_throws.back().target.get() : nullptr;
    Hold(state, rig, AimAt(inHand ? *inHand : *targets.front(), hand).direction);
    Click(controller, false);
}

Snowball* AutoPlayer::IncomingBall(const Game& game, const Vector3& head) {
    const engine::Transform* balls = game.spawnManager->spawnParentSnowballs.get();
    if (!balls) return nullptr;
    Snowball* soonest = nullptr;
    float soonestLeft = ShieldLead;
    for (Snowball* ball : balls->gameObject().GetComponentsInChildren<Snowball>()) {
        if (!ball->thrownByEnemy || !ball->isParable || ball->reachedTarget || ball->dead()) continue;
        const float left = ball->m_duration - ball->m_timer;
        if (left > soonestLeft || glm::length(ball->m_offsetPos - head) > kThreatRadius) continue;
        soonest = ball;
        soonestLeft = left;
    }
    return soonest;
}

std::vector<Enemy*> AutoPlayer::Targets(const Game& game, const Vector3& from) const {
    std::vector<Enemy*> targets;
    const engine::Transform* enemies = game.spawnManager->spawnParentEnemies.get();
    if (!enemies) return targets;
    for (Enemy* enemy : enemies->gameObject().GetComponentsInChildren<Enemy>()) {
        if (enemy->m_state == Enemy::EnemyState::Dead || enemy->nonShootableNavPoint || AwaitingBall(*enemy)) continue;
        targets.push_back(enemy);
    }
    const auto rank = [&from](const Enemy* enemy) {
        return std::pair(Moving(*enemy), glm::length(BodyMiddle(*enemy) - from));
    };
    std::stable_sort(targets.begin(), targets.end(), [&rank](const Enemy* a, const Enemy* b) { return rank(a) < rank(b); });
    return targets;
}

bool AutoPlayer::AwaitingBall(const Enemy& enemy) const {
    return std::any_of(m_throws.begin(), m_throws.end(), [&enemy](const Throw& entry) { return entry.target == &enemy; });
}

AutoPlayer::Aim AutoPlayer::AimAt(const Enemy& enemy, const Vector3& origin) const {
    const auto solution = m_aim.Solve(origin, BodyMotion(enemy), ReleaseDelay());
    if (!solution) return {glm::normalize(BodyMiddle(enemy) - origin), 0.0f, false};
    const float arrival = ReleaseDelay() + solution->flightTime;
    const bool onTarget = solution->miss < LargestMiss && Foreseeable(enemy, arrival);
    return {solution->direction, solution->flightTime, onTarget};
}

float AutoPlayer::ReleaseDelay() const {
    const float windUp = PlayerController::ThrowWindUp;
    if (!m_pressTime) return windUp;
    return std::max(0.0f, windUp - (engine::Time::time() - *m_pressTime));
}

void AutoPlayer::Hold(engine::DeviceState& state, const DaydreamPlayerController& rig, const Vector3& direction) {
    if (glm::length(direction) <= 0.0f) return;
    const engine::Transform* root = rig._controller->transform().parent();
    const engine::Quaternion rootRotation = root ? root->rotation() : engine::Quat::Identity;
    state.Controller(ControllerSlot::Headset).orientation =
        engine::Quat::Inverse(rootRotation) * engine::Quat::LookRotation(glm::normalize(direction));
}

bool AutoPlayer::Click(engine::ControllerState& controller, bool wanted) {
    const bool press = wanted && !m_clickHeld;
    m_clickHeld = press;
    controller.buttons = press ? controller.buttons | kClick : controller.buttons & ~kClick;
    const float now = engine::Time::time();
    if (press) {
        m_pressTime = now;
    } else if (m_pressTime && now - *m_pressTime > PlayerController::ThrowWindUp) {
        m_pressTime.reset();
    }
    return press;
}
