// One fixed step of N balls in flight (10 to 400) among 30 moving kinematic capsules and 50 static
// boxes: through the engine's physics layer, and the same scene in Bullet alone (met by the same
// collision tests), side by side for each N. "allocs" counts the C++ heap allocations of one step.
#include <benchmark/benchmark.h>
#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"

#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using engine::Vector3;

constexpr int kBallCounts[] = {10, 25, 50, 100, 200, 400};
constexpr int kCapsules = 30;
constexpr int kObstacles = 49;  // plus the floor: 50 static boxes
// Only the Bullet side is given this step; Physics::Simulate is called without one, so the pair is
// comparable only while the layer's own fixed step is the same.
constexpr float kStep = 0.02f;
constexpr float kBallRadius = 0.1f;
constexpr float kBallMass = 0.2f;
constexpr int kStepsPerThrow = 40;  // balls are thrown again after this many steps
constexpr float kSolverResidual = 1e-5f;  // where the layer's contact solver stops iterating

struct Throw {
    Vector3 position;
    Vector3 velocity;
};

// The same throws on every run.
std::vector<Throw> Throws(int balls) {
    std::vector<Throw> throws;
    unsigned seed = 12345;
    auto next = [&] {
        // Unsigned overflow wraps, so the sequence repeats exactly. With 32-bit unsigned the shift
        // leaves 24 bits, which a float holds exactly, so the result lies in [0, 1) and cannot
        // round up to 1.
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < balls; ++i) {
        // Braces evaluate their elements from left to right, so x, y and z draw from the sequence
        // in a fixed order; constructor parentheses would leave that order unspecified.
        const Vector3 position{next() * 30 - 15, 1.5f + next() * 3, next() * 30 - 15};
        const Vector3 velocity{next() * 60 - 30, next() * 6, next() * 60 - 30};
        throws.push_back({position, velocity});
    }
    return throws;
}

// A 7 by 7 grid, 5 m apart, from -15 to 15 on both axes; the integer division picks the row. Box 8
// is column 1, row 1, at (-10, 1, -10). At y = 1 a box 2 m high stands on the floor.
Vector3 ObstaclePosition(int i) { return {(i % 7) * 5.0f - 15, 1, (i / 7) * 5.0f - 15}; }

// Capsule i circles a point midway between four boxes, 0.075 m a step, with i radians as its phase
// so that the capsules don't move in unison. Circle and capsule radius reach 1.5 + 0.4 = 1.9 m
// from that point and the nearest box face is 2 m away, so the capsules meet balls but never the
// boxes.
Vector3 CapsulePosition(int i, int step) {
    const float angle = step * 0.05f + i;
    return {(i % 6) * 5.0f - 12.5f + std::cos(angle) * 1.5f, 1, (i / 6) * 5.0f - 12.5f + std::sin(angle) * 1.5f};
}

btVector3 Bt(const Vector3& v) { return {v.x, v.y, v.z}; }

// Times `step` once per iteration; the balls are thrown again (untimed) every few steps so that
// they stay in flight.
template <class ThrowAll, class Step>
void TimeSteps(benchmark::State& state, ThrowAll throwAll, Step step) {
    throwAll();
    int steps = 0;
    const bench::AllocationProbe allocations;
    for (auto _ : state) {
        // The first throw comes before the loop, so the first flight lasts 39 steps and each later
        // one 40: the new throw happens just before the step that it starts.
        if (++steps % kStepsPerThrow == 0) {
            state.PauseTiming();
            throwAll();
            state.ResumeTiming();
        }
        step();
    }
    allocations.Report(state);
}

// --- through the layer ------------------------------------------------------------------------------

struct CapsuleMover : engine::Component {
    int index = 0;
    int step = 0;
    // The step is raised before use: the capsule was placed at step 0, so the first move goes to
    // step 1, as it does in RawBulletStep. The component lookup is part of the timed step.
    void Move() { GetComponent<engine::Rigidbody>()->MovePosition(CapsulePosition(index, ++step)); }
};

void LayerStep(benchmark::State& state) {
    const int ballCount = static_cast<int>(state.range(0));
    engine::World world;
    engine::GameObject* floor = engine::GameObject::Create("floor");
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<engine::BoxCollider>()->SetSize({40, 1, 40});
    for (int i = 0; i < kObstacles; ++i) {
        engine::GameObject* box = engine::GameObject::Create("box");
        box->transform().SetPosition(ObstaclePosition(i));
        box->AddComponent<engine::BoxCollider>()->SetSize({1, 2, 1});
    }
    std::vector<CapsuleMover*> movers;
    for (int i = 0; i < kCapsules; ++i) {
        engine::GameObject* capsule = engine::GameObject::Create("capsule");
        capsule->transform().SetPosition(CapsulePosition(i, 0));
        auto* shape = capsule->AddComponent<engine::CapsuleCollider>();
        shape->SetRadius(0.4f);
        shape->SetHeight(2.0f);
        capsule->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        movers.push_back(capsule->AddComponent<CapsuleMover>());
        // Must be the same i that placed the capsule, or its first move would jump to another
        // circle.
        movers.back()->index = i;
    }
    const std::vector<Throw> throws = Throws(ballCount);
    std::vector<engine::Rigidbody*> balls;
    for (int i = 0; i < ballCount; ++i) {
        engine::GameObject* ball = engine::GameObject::Create("ball");
        ball->AddComponent<engine::SphereCollider>()->SetRadius(kBallRadius);
        balls.push_back(ball->AddComponent<engine::Rigidbody>());
        balls.back()->SetMass(kBallMass);
    }
    auto throwAll = [&] {
        for (int i = 0; i < ballCount; ++i) {
            balls[i]->transform().SetPosition(throws[i].position);
            balls[i]->SetVelocity(throws[i].velocity);
            balls[i]->SetAngularVelocity({0, 0, 0});
        }
    };
    TimeSteps(state, throwAll, [&] {
        for (CapsuleMover* mover : movers) mover->Move();
        engine::Physics::Simulate();
    });
}

// --- Bullet alone --------------------------------------------------------------------------------------

// Met as the layer meets them: a ball and a box by Bullet's sphere-box test, a ball without the
// gyroscopic term, and a solver that stops at the layer's residual; the layer's leaner broadphase
// walk, its capsule-box test and the sweeps it leaves out are its own.
struct RawScene {
    RawScene() {
        // Lets the solver stop before its iteration limit once the remaining error has fallen this
        // low.
        world.getSolverInfo().m_leastSquaresResidualThreshold = kSolverResidual;
        // Tells this creator that the box comes first in the pair. The algorithm needs to know
        // which body is the sphere, hence one creator for each order.
        boxSphere.m_swapped = true;
        // The dispatcher filled its table from the configuration when it was constructed, so these
        // entries replace the defaults. It keeps the pointers, which is why both creators are
        // members that live as long as the scene.
        dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereBox);
        dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxSphere);
    }

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btSphereBoxCollisionAlgorithm::CreateFunc sphereBox;
    btSphereBoxCollisionAlgorithm::CreateFunc boxSphere;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    // Declared after the four parts it points to, so that it is built last of them and destroyed
    // before them.
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::unique_ptr<btRigidBody>> capsules;
    std::vector<std::unique_ptr<btRigidBody>> balls;
    std::vector<btTransform> poses;  // what a game would read back each step

    // The vectors are declared after the world and so are destroyed before it. Without these
    // removals the world's destructor would walk over freed bodies. The bodies in turn go before
    // the shapes they point to.
    ~RawScene() {
        for (auto& body : balls) world.removeRigidBody(body.get());
        for (auto& body : capsules) world.removeRigidBody(body.get());
        for (auto& object : statics) world.removeCollisionObject(object.get());
    }

    void AddStatic(const Vector3& position, const Vector3& halfExtents) {
        shapes.push_back(std::make_unique<btBoxShape>(Bt(halfExtents)));
        // btBoxShape takes the margin out of its inner extents, so the box keeps its outer size.
        shapes.back()->setMargin(0.01f);
        statics.push_back(std::make_unique<btCollisionObject>());
        statics.back()->setCollisionShape(shapes.back().get());
        statics.back()->setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(position)));
        world.addCollisionObject(statics.back().get());
    }
};

void RawBulletStep(benchmark::State& state) {
    const int ballCount = static_cast<int>(state.range(0));
    RawScene scene;
    scene.world.setGravity(btVector3(0, -9.81f, 0));
    // Half extents here, against the full size of 40 x 1 x 40 that LayerStep sets; the top is at y
    // = 0 in both.
    scene.AddStatic({0, -0.5f, 0}, {20, 0.5f, 20});
    for (int i = 0; i < kObstacles; ++i) scene.AddStatic(ObstaclePosition(i), {0.5f, 1, 0.5f});
    // Bullet's capsule height runs between the centres of the caps: 1.2 + 2 x 0.4 gives the full 2
    // m that LayerStep sets.
    scene.shapes.push_back(std::make_unique<btCapsuleShape>(0.4f, 1.2f));
    // Stays valid when the vector grows, since only the owning pointers move and not the shape.
    // All the capsules share it.
    btCollisionShape* capsuleShape = scene.shapes.back().get();
    for (int i = 0; i < kCapsules; ++i) {
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, capsuleShape);
        auto body = std::make_unique<btRigidBody>(info);
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Bullet derives a kinematic body's velocity from its change of pose only while the body
        // is awake, so a sleeping capsule would push balls as if it stood still.
        body->setActivationState(DISABLE_DEACTIVATION);
        body->setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(CapsulePosition(i, 0))));
        scene.world.addRigidBody(body.get());
        scene.capsules.push_back(std::move(body));
    }
    scene.shapes.push_back(std::make_unique<btSphereShape>(kBallRadius));
    btCollisionShape* ballShape = scene.shapes.back().get();
    btVector3 inertia;
    // For a solid sphere this is 0.4 x mass x radius squared: 0.4 x 0.2 x 0.01 = 0.0008 on each
    // axis. Left out, the balls would not be able to spin.
    ballShape->calculateLocalInertia(kBallMass, inertia);
    for (int i = 0; i < ballCount; ++i) {
        btRigidBody::btRigidBodyConstructionInfo info(kBallMass, nullptr, ballShape, inertia);
        auto body = std::make_unique<btRigidBody>(info);
        body->setDamping(0, 0.05f);
        // Bullet sets this flag on new bodies. A sphere's moments are equal on all axes, so the
        // term would cost time without changing the motion.
        body->setFlags(body->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
        // A ball is swept once it moves more than 0.05 m in a step, which at 0.02 s is 2.5 m/s. A
        // throw of 30 m/s covers 0.6 m a step, three ball diameters.
        body->setCcdMotionThreshold(kBallRadius * 0.5f);
        body->setCcdSweptSphereRadius(kBallRadius * 0.8f);
        scene.world.addRigidBody(body.get());
        scene.balls.push_back(std::move(body));
    }
    // Sized before the timing, so that reading the poses back allocates nothing.
    scene.poses.resize(static_cast<std::size_t>(ballCount));
    const std::vector<Throw> throws = Throws(ballCount);
    auto throwAll = [&] {
        for (int i = 0; i < ballCount; ++i) {
            btRigidBody& body = *scene.balls[i];
            body.setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(throws[i].position)));
            // Bullet stores this pose separately; otherwise it would still be the one from the
            // previous flight.
            body.setInterpolationWorldTransform(body.getWorldTransform());
            body.setLinearVelocity(Bt(throws[i].velocity));
            body.setAngularVelocity(btVector3(0, 0, 0));
            // Setting a pose or a velocity does not wake a body. This does, and it also resets the
            // time the body has counted towards sleep.
            body.activate(true);
        }
    };
    int capsuleStep = 0;
    TimeSteps(state, throwAll, [&] {
        ++capsuleStep;
        for (int i = 0; i < kCapsules; ++i) {
            scene.capsules[i]->setWorldTransform(
                btTransform(btQuaternion::getIdentity(), Bt(CapsulePosition(i, capsuleStep))));
        }
        // With 0 substeps Bullet advances by exactly the time given, in one step. Its accumulator
        // of fixed substeps could, through rounding, run none in some iteration.
        scene.world.stepSimulation(kStep, 0, kStep);
        for (int i = 0; i < ballCount; ++i) scene.poses[i] = scene.balls[i]->getWorldTransform();
        benchmark::DoNotOptimize(scene.poses.data());
    });
}
// Each count through the layer, then through Bullet alone, so that the pairs print together.
const bool kRegistered = [] {
    // Runs during static initialisation, before main starts the benchmarks. The order is
    // LayerStep/10, RawBulletStep/10, LayerStep/25 and so on.
    for (const int balls : kBallCounts) {
        for (const auto& [name, run] : {std::pair{"LayerStep", &LayerStep}, std::pair{"RawBulletStep", &RawBulletStep}}) {
            benchmark::RegisterBenchmark(name, run)
                ->Arg(balls)
                ->Repetitions(9)
                ->ReportAggregatesOnly(true)
                ->Unit(benchmark::kMicrosecond);
        }
    }
    // The value itself carries nothing; it gives the constant an initialiser, and running that
    // does the registering.
    return true;
}();

}  // namespace
