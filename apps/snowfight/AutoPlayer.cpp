#include "apps/snowfight/AutoPlayer.h"

#include <algorithm>
#include <limits>

#include "actors/Enemy.h"
#include "actors/Snowball.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternions.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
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

// The body's middle `seconds` from now: a runner keeps its speed toward its destination and
// stops there.
BallisticAim::Motion BodyMotion(const Enemy& enemy) {
    const Vector3 middle = BodyMiddle(enemy);
    if (!Moving(enemy)) return [middle](float) { return middle; };
    const engine::NavMeshAgent& agent = *enemy.m_navAgent;
    const Vector3 velocity = agent.velocity();
    const float speed = glm::length(velocity);
    const float remaining = agent.remainingDistance();
    const Vector3 raise = middle - enemy.transform().position();
    const Vector3 destination = agent.destination() + raise;
    return [middle, velocity, speed, remaining, destination](float seconds) {
        return speed * seconds < remaining ? middle + velocity * seconds : destination;
    };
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
    const Vector3 hand = rig->_controller->transform().position();
    if (const Snowball* ball = IncomingBall(*game, head)) {
        controller.buttons |= kApp;
        Hold(state, *rig, ball->transform().position() - hand);
        Click(controller, false);
        return;
    }
    controller.buttons &= ~kApp;
    Enemy* target = ChooseTarget(*game, head);
    if (!target) {
        Click(controller, false);
        return;
    }
    const Aim aim = AimAt(*target, hand);
    Hold(state, *rig, aim.direction);
    if (Click(controller, aim.onTarget && !rig->isThrowing() && !rig->ShieldIsActive())) {
        m_throws.push_back({target, now + ReleaseDelay() + aim.flightTime});
    }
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

Enemy* AutoPlayer::ChooseTarget(const Game& game, const Vector3& from) const {
    const engine::Transform* enemies = game.spawnManager->spawnParentEnemies.get();
    if (!enemies) return nullptr;
    Enemy* best = nullptr;
    bool bestMoving = true;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (Enemy* enemy : enemies->gameObject().GetComponentsInChildren<Enemy>()) {
        if (enemy->m_state == Enemy::EnemyState::Dead || enemy->nonShootableNavPoint || AwaitingBall(*enemy)) continue;
        const bool moving = Moving(*enemy);
        const float distance = glm::length(BodyMiddle(*enemy) - from);
        if (moving > bestMoving || (moving == bestMoving && distance >= bestDistance)) continue;
        best = enemy;
        bestMoving = moving;
        bestDistance = distance;
    }
    return best;
}

bool AutoPlayer::AwaitingBall(const Enemy& enemy) const {
    return std::any_of(m_throws.begin(), m_throws.end(), [&enemy](const Throw& entry) { return entry.target == &enemy; });
}

AutoPlayer::Aim AutoPlayer::AimAt(const Enemy& enemy, const Vector3& origin) const {
    const auto solution = m_aim.Solve(origin, BodyMotion(enemy), ReleaseDelay());
    if (!solution) return {glm::normalize(BodyMiddle(enemy) - origin), 0.0f, false};
    return {solution->direction, solution->flightTime, solution->miss < LargestMiss};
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
