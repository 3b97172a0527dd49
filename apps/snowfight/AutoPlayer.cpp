#include "apps/snowfight/AutoPlayer.h"

#include <algorithm>
#include <utility>

#include "actors/Enemy.h"
#include "actors/Gun.h"
#include "actors/Icegun.h"
#include "actors/Pickup.h"
#include "actors/Rocketgun.h"
#include "actors/Scores.h"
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
#include "engine/ui/Button.h"
#include "game/Game.h"
#include "game/SpawnManager.h"
#include "game/TemplateProbe.h"
#include "player/PlayerController.h"

namespace {

using engine::ControllerSlot;
using engine::Vector3;

// Where an enemy ball may end and still be a danger to the head.
constexpr float kThreatRadius = 1.5f;
// How long past its due time a ball of ours may still be on its way.
constexpr float kLateBall = 0.2f;
// Frames the laser rests on an offered checkpoint's button before the press.
constexpr int kOfferAimFrames = 10;
// The farthest prize worth a shot, in metres.
constexpr float kPrizeReach = 20.0f;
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

// From the body's middle to the top of its head, less the head's roundness.
float BodyHeight(const Enemy& enemy) {
    const auto* capsule = enemy.GetComponent<engine::CapsuleCollider>();
    return capsule ? std::max(0.0f, capsule->height() * 0.5f - capsule->radius()) : 0.0f;
}

bool Moving(const Enemy& enemy) {
    const engine::NavMeshAgent* agent = enemy.m_navAgent.get();
    return agent && !agent->isStopped && agent->hasPath() && glm::length(agent->velocity()) > 0.0f;
}

// The body's middle (at `middle` now) `seconds` from now: a runner keeps its velocity and stops
// at its destination.
TargetMotion BodyMotion(const Enemy& enemy, const Vector3& middle) {
    if (!Moving(enemy)) return {TargetMotion::Still{middle}};
    const engine::NavMeshAgent& agent = *enemy.m_navAgent;
    const Vector3 velocity = agent.velocity();
    return {TargetMotion::Run{middle, velocity, agent.remainingDistance(), glm::length(velocity)}};
}

// Whether a runner's place `seconds` from now, along its `motion` of this frame, is
// foreseeable: it runs at full speed, its path runs straight to its destination and it is still
// well short of it then (it slows down to arrive).
bool Foreseeable(const Enemy& enemy, const TargetMotion& motion, float seconds) {
    if (!Moving(enemy)) return enemy.m_state != Enemy::EnemyState::Run;
    const engine::NavMeshAgent& agent = *enemy.m_navAgent;
    if (glm::length(agent.velocity()) < kFullSpeed * agent.speed) return false;
    const float remaining = agent.remainingDistance();
    const float straight = glm::length(agent.destination() - enemy.transform().position());
    const float run = glm::length(motion(seconds) - std::get<TargetMotion::Run>(motion.way).middle);
    return remaining - straight < kStraightPath && run < remaining - kArrivalRun;
}

// Sorts keeping the order of equals, as std::stable_sort does, without its scratch buffer: the
// lists sorted each frame hold a few entries.
template <class T, class Before>
void StableSort(std::vector<T>& list, Before before) {
    for (std::size_t i = 1; i < list.size(); ++i) {
        T entry = std::move(list[i]);
        std::size_t at = i;
        for (; at > 0 && before(entry, list[at - 1]); --at) list[at] = std::move(list[at - 1]);
        list[at] = std::move(entry);
    }
}

// Whether a ball along `path` meets nothing before an enemy (or the prize aimed at): no scenery,
// no other prize in the way.
bool ClearPath(const std::vector<Vector3>& path, float radius, const engine::GameObject& target) {
    for (std::size_t i = 1; i < path.size(); ++i) {
        const Vector3 step = path[i] - path[i - 1];
        engine::RaycastHit hit;
        if (!engine::Physics::SphereCast(path[i - 1], radius, step, hit, glm::length(step), kSceneryLayers,
                                         engine::QueryTriggerInteraction::Ignore)) {
            continue;
        }
        return hit.collider && (&hit.collider->gameObject() == &target || hit.collider->gameObject().GetComponent<Enemy>());
    }
    return true;
}

// Whether the ice ray from `origin` toward `point` meets the target first.
bool RayReaches(const Vector3& origin, const Vector3& point, const engine::GameObject& target) {
    engine::RaycastHit hit;
    if (!engine::Physics::SphereCast(origin, Gun::RayRadius, point - origin, hit)) return false;
    return hit.collider && &hit.collider->gameObject() == &target;
}

bool IsShootable(const Enemy& enemy) { return enemy.m_state != Enemy::EnemyState::Dead && !enemy.nonShootableNavPoint; }

// An enemy ball on its arc toward the head: the shield stops it unless it is a boulder.
bool Incoming(const Snowball& ball, const Vector3& head) {
    return ball.thrownByEnemy && ball.isParable && !ball.reachedTarget && !ball.dead() &&
           glm::length(ball.m_offsetPos - head) <= kThreatRadius;
}

bool IsBoulder(const Snowball& ball) { return ball.size > 1; }

// The arc's parameter `seconds` from now: the fixed step places the ball, then advances its timer.
float ArcTime(const Snowball& ball, float seconds) {
    return (ball.m_timer - engine::Time::fixedDeltaTime() + seconds) / ball.m_duration;
}

// The ball's middle `seconds` from now, along its arc.
TargetMotion ArcMotion(const Snowball& ball) {
    return {TargetMotion::Arc{ball.m_sourcePos, ball.m_offsetPos, ball.m_height, ArcTime(ball, 0.0f), ball.m_duration}};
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
    state.Controller(ControllerSlot::Headset).connected = true;
    state.handedness = engine::ControllerHandedness::Right;
    const float now = engine::Time::time();
    std::erase_if(m_throws, [now](const Throw& entry) { return !entry.target || now > entry.due + kLateBall; });
    const Game* game = Game::instance.get();
    const PlayerController* rig = game ? game->Player() : nullptr;
    const engine::Transform* thrower = rig ? m_hands->Thrower(*rig) : nullptr;
    if (thrower && game->inCheckpointMode && game->gameState == GameState::Menu) {
        m_hands->Shield(state, false);
        PressOfferedCheckpoint(state, *game, *rig, *thrower);
        return;
    }
    if (!thrower || !game->mainCamera || !game->spawnManager || game->gameState != GameState::Game) {
        m_hands->Shield(state, false);
        Click(state, false);
        return;
    }
    if (m_popups.Step(state, *m_hands)) {
        m_clickHeld = false;
        return;
    }
    const Vector3 head = game->mainCamera->transform().position();
    const std::vector<Snowball*>& balls = BallsOf(*game);
    if (const Snowball* ball = IncomingBall(balls, head)) {
        m_hands->Shield(state, true);
        m_hands->Aim(state, *rig, ball->transform().position() - thrower->position());
        Click(state, false);
        return;
    }
    m_hands->Shield(state, false);
    Attack(state, *rig, *thrower, Targets(*game, *rig, balls, head));
}

// Points the laser at the offered checkpoint's button for a few frames, so that the pointer
// rests on it, then presses once.
void AutoPlayer::PressOfferedCheckpoint(engine::DeviceState& state, const Game& game, const PlayerController& rig,
                                        const engine::Transform& thrower) {
    const int offered = game.currentCheckpoint + 1;
    engine::Transform* checkpoint = game.checkpoints ? game.checkpoints->GetChild(offered) : nullptr;
    engine::Transform* marker = checkpoint ? checkpoint->GetChild(0) : nullptr;
    auto* button = marker ? marker->gameObject().GetComponentInChildren<engine::Button>() : nullptr;
    if (!button || m_pressedOffer == offered) {
        Click(state, false);
        return;
    }
    if (m_offer != offered) {
        m_offer = offered;
        m_offerAimFrames = 0;
    }
    m_hands->Aim(state, rig, button->transform().position() - thrower.position());
    if (++m_offerAimFrames < kOfferAimFrames) {
        Click(state, false);
        return;
    }
    if (Click(state, true)) m_pressedOffer = offered;
}

AutoPlayer::Shooter AutoPlayer::ShooterOf(const PlayerController& rig, const engine::Transform& thrower) {
    Shooter shooter;
    const Gun* gun = rig.ActiveGun();
    const engine::Transform* muzzle = gun && !gun->m_bulletTransforms.empty() ? gun->m_bulletTransforms.front().get() : nullptr;
    if (!gun || !muzzle) {
        shooter.origin = thrower.position();
        shooter.aim = &m_aim;
        shooter.releaseDelay = ReleaseDelay();
        shooter.ready = !rig.isThrowing() && !rig.ShieldIsActive();
        return shooter;
    }
    shooter.origin = muzzle->position();
    shooter.aim = KindOf(*gun).ice || !gun->m_bullet ? nullptr : &BulletAim(*gun);
    shooter.ready = !rig.ShieldIsActive();
    return shooter;
}

const AutoPlayer::GunKind& AutoPlayer::KindOf(const Gun& gun) {
    if (m_gunKind.gun != &gun) {
        m_gunKind = {&gun, dynamic_cast<const Icegun*>(&gun) != nullptr, dynamic_cast<const Rocketgun*>(&gun) != nullptr};
    }
    return m_gunKind;
}

const BallisticAim& AutoPlayer::BulletAim(const Gun& gun) {
    auto found = m_bulletAims.find(gun.m_bullet);
    if (found != m_bulletAims.end()) return found->second;
    ThrowModel model = m_aim.model();
    model.force = gun.m_bulletSpeed;
    model.mass = ReadFromTemplate<engine::Rigidbody>(*gun.m_bullet, model.mass, [](const engine::Rigidbody& b) { return b.mass(); });
    model.drag = ReadFromTemplate<engine::Rigidbody>(*gun.m_bullet, model.drag, [](const engine::Rigidbody& b) { return b.drag(); });
    model.ballRadius = ReadFromTemplate<engine::SphereCollider>(*gun.m_bullet, model.ballRadius,
                                                                [](const engine::SphereCollider& s) { return s.radius(); });
    return m_bulletAims.emplace(gun.m_bullet, BallisticAim(model)).first->second;
}

void AutoPlayer::Attack(engine::DeviceState& state, const PlayerController& rig, const engine::Transform& thrower,
                        const std::vector<Target>& targets) {
    if (targets.empty()) {
        Click(state, false);
        return;
    }
    const Shooter shooter = ShooterOf(rig, thrower);
    // The first target's aim, when the search below has taken it already.
    std::optional<Aim> first;
    if (shooter.ready) {
        for (const Target& target : targets) {
            const Aim aim = AimAt(target, shooter);
            if (!first) first = aim;
            if (!aim.onTarget) continue;
            if (shooter.aim) {
                shooter.aim->Path(shooter.origin, aim.direction, aim.flightTime, m_path);
                if (!ClearPath(m_path, shooter.aim->model().ballRadius, *target.object)) continue;
            }
            m_hands->Aim(state, rig, aim.direction);
            if (Click(state, m_hands->Aimed(rig, aim.direction))) {
                m_throws.push_back({target.object, engine::Time::time() + shooter.releaseDelay + aim.flightTime});
            }
            return;
        }
    }
    // A ball still in the hand leaves along the controller: it stays where its throw aimed.
    if (!m_pressTime) m_hands->Aim(state, rig, (first ? *first : AimAt(targets.front(), shooter)).direction);
    Click(state, false);
}

const std::vector<Snowball*>& AutoPlayer::BallsOf(const Game& game) {
    RootsUnder(game.spawnManager->spawnParentSnowballs.get(), m_balls);
    return m_balls;
}

// The spawner puts each ball and enemy right under its parent, with the component on the
// instance's root: its bones and trails need no walk.
template <class T>
void AutoPlayer::RootsUnder(const engine::Transform* parent, std::vector<T*>& out) {
    out.clear();
    if (!parent || !parent->gameObject().activeInHierarchy()) return;
    for (const engine::Transform* child : parent->children()) {
        if (!child->gameObject().activeInHierarchy()) continue;
        if (T* found = child->gameObject().GetComponent<T>()) out.push_back(found);
    }
}

Snowball* AutoPlayer::IncomingBall(const std::vector<Snowball*>& balls, const Vector3& head) {
    Snowball* soonest = nullptr;
    float soonestLeft = ShieldLead;
    for (Snowball* ball : balls) {
        // A boulder breaks through the shield: it is shot down instead.
        if (!Incoming(*ball, head) || IsBoulder(*ball)) continue;
        const float left = ball->m_duration - ball->m_timer;
        if (left > soonestLeft) continue;
        soonest = ball;
        soonestLeft = left;
    }
    return soonest;
}

bool AutoPlayer::Target::Foreseeable(float seconds) const {
    if (enemy) return ::Foreseeable(*enemy, motion, seconds);
    if (const auto* arc = std::get_if<TargetMotion::Arc>(&motion.way)) return arc->now + seconds / arc->duration < 1.0f;
    return true;
}

void AutoPlayer::AddBoulders(const std::vector<Snowball*>& balls, const Vector3& head, std::vector<Target>& targets) {
    m_boulders.clear();
    for (Snowball* ball : balls) {
        if (Incoming(*ball, head) && IsBoulder(*ball) && BallsAwaited(ball->gameObject()) < ball->size) {
            m_boulders.push_back(ball);
        }
    }
    StableSort(m_boulders,
               [](const Snowball* a, const Snowball* b) { return a->m_timer / a->m_duration > b->m_timer / b->m_duration; });
    for (Snowball* ball : m_boulders) targets.push_back({&ball->gameObject(), ArcMotion(*ball)});
}

const std::vector<AutoPlayer::Target>& AutoPlayer::Targets(const Game& game, const PlayerController& rig,
                                                           const std::vector<Snowball*>& balls, const Vector3& from) {
    m_targets.clear();
    AddBoulders(balls, from, m_targets);
    RootsUnder(game.spawnManager->spawnParentEnemies.get(), m_enemies);
    // Each enemy's rank, taken once: whether it runs, then how far its middle is.
    m_ranked.clear();
    for (Enemy* enemy : m_enemies) {
        if (!IsShootable(*enemy) || AwaitingBall(enemy->gameObject())) continue;
        const Vector3 middle = BodyMiddle(*enemy);
        m_ranked.push_back({{Moving(*enemy), glm::length(middle - from)}, enemy, middle});
    }
    StableSort(m_ranked, [](const RankedEnemy& a, const RankedEnemy& b) { return a.rank < b.rank; });
    for (const RankedEnemy& ranked : m_ranked) {
        const Enemy& enemy = *ranked.enemy;
        m_targets.push_back({&enemy.gameObject(), BodyMotion(enemy, ranked.middle), &enemy, BodyHeight(enemy)});
    }
    m_prizes.clear();
    for (const Pickup* pickup : m_pickups.Get()) {
        if (!pickup->m_isClaimed) m_prizes.push_back(&pickup->gameObject());
    }
    // Only a ball claims a present: a rocket bursts on it and leaves it standing.
    std::optional<bool> presents;
    for (const Scores* present : m_presents.Get()) {
        if (!presents) presents = !rig.ActiveGun() || !KindOf(*rig.ActiveGun()).rocket;
        if (*presents && !present->claimed()) m_prizes.push_back(&present->gameObject());
    }
    for (engine::GameObject* prize : m_prizes) {
        const Vector3 at = prize->transform().position();
        if (glm::length(at - from) > kPrizeReach || AwaitingBall(*prize)) continue;
        m_targets.push_back({prize, {TargetMotion::Still{at}}});
    }
    return m_targets;
}

bool AutoPlayer::AwaitingBall(const engine::GameObject& target) const { return BallsAwaited(target) > 0; }

int AutoPlayer::BallsAwaited(const engine::GameObject& target) const {
    return static_cast<int>(
        std::count_if(m_throws.begin(), m_throws.end(), [&target](const Throw& entry) { return entry.target == &target; }));
}

AutoPlayer::Aim AutoPlayer::AimAt(const Target& target, const Shooter& shooter) const {
    const Vector3 middle = target.motion(0.0f);
    if (!shooter.aim) {
        for (const float up : {0.0f, 0.5f, 1.0f}) {
            const Vector3 point = middle + Vector3(0.0f, up * target.height, 0.0f);
            if (RayReaches(shooter.origin, point, *target.object)) return {glm::normalize(point - shooter.origin), 0.0f, true};
        }
        return {glm::normalize(middle - shooter.origin), 0.0f, false};
    }
    const auto solution = shooter.aim->Solve(shooter.origin, target.motion, shooter.releaseDelay);
    if (!solution) return {glm::normalize(middle - shooter.origin), 0.0f, false};
    const float arrival = shooter.releaseDelay + solution->flightTime;
    const bool onTarget = solution->miss < LargestMiss && target.Foreseeable(arrival);
    return {solution->direction, solution->flightTime, onTarget};
}

float AutoPlayer::ReleaseDelay() const {
    const float windUp = PlayerController::ThrowWindUp + m_hands->FireLag();
    if (!m_pressTime) return windUp;
    return std::max(0.0f, windUp - (engine::Time::time() - *m_pressTime));
}

bool AutoPlayer::Click(engine::DeviceState& state, bool wanted) {
    const bool press = wanted && !m_clickHeld;
    m_clickHeld = press;
    m_hands->Fire(state, press);
    const float now = engine::Time::time();
    if (press) {
        m_pressTime = now;
    } else if (m_pressTime && now - *m_pressTime > PlayerController::ThrowWindUp + m_hands->FireLag()) {
        m_pressTime.reset();
    }
    return press;
}
