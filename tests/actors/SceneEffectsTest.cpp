/*
 * Tests components that run on timers or shake an object: fireworks, delayed destruction and the
 * shaker. Each test builds its objects in a bare world, sets the fields before the first step,
 * then steps 0.02 s at a time. Checks usually stand in pairs, just before and just after a moment
 * at which something must change, so a changed duration in a component shows up as a failure on
 * one side.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "actors/DestroyAfterTime.h"
#include "actors/DestroyWithParticles.h"
#include "actors/Fireworks.h"
#include "actors/Shaker.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenRotation.h"
#include "engine/ui/RectTransform.h"

namespace {

class SceneEffects : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.02f;

    void Seconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) world.Step(kFrame);
    }

    engine::World world;
};

// A group of one rocket as the scenes build it: body, sparks, wobble and a burst that is counted.
struct FireworksGroup {
    engine::Ref<engine::GameObject> group;
    Fireworks* rocket = nullptr;
    engine::Rigidbody* body = nullptr;
    engine::GameObject* fuse = nullptr;
    engine::GameObject* exhaust = nullptr;
    engine::TweenRotation* wobble = nullptr;

    // The fuse hangs on the rocket object and the exhaust on the body, so only the exhaust travels
    // with the body in flight. The wobble starts disabled so that the launch can be seen to enable
    // it.
    FireworksGroup() {
        group = engine::GameObject::Create("Fireworks");
        engine::GameObject* object = engine::GameObject::Create("Rocket", &group->transform());
        engine::GameObject* bodyObject = engine::GameObject::Create("Body", &object->transform());
        body = bodyObject->AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        wobble = bodyObject->AddComponent<engine::TweenRotation>();
        wobble->SetEnabled(false);
        fuse = engine::GameObject::Create("Fuse", &object->transform());
        exhaust = engine::GameObject::Create("Exhaust", &bodyObject->transform());
        rocket = object->AddComponent<Fireworks>();
        rocket->m_rocketForce = 10.0f;
        rocket->m_waitForLaunch = 1.0f;
        rocket->m_fxFuseSparks = fuse;
        rocket->m_fxRocketSparks = exhaust;
        rocket->m_fxExplosion = &engine::Resources::Register("Test/Burst", [](engine::GameObject& root) {
            // Far longer than the test runs, so that a burst stays in the count once it has
            // appeared.
            root.AddComponent<DestroyAfterTime>()->destroyTime = 100.0f;
        });
        rocket->m_rocketRootTransform = &bodyObject->transform();
        rocket->m_rocketTween = wobble;
    }

    // Counts DestroyAfterTime components, which in this group only the burst template carries.
    static int Bursts() { return static_cast<int>(engine::FindObjectsOfType<DestroyAfterTime>().size()); }
};

TEST_F(SceneEffects, ALitFireworkLaunchesAfterItsFuseBurstsAfterItsFlightAndRemovesItsGroup) {
    FireworksGroup show;
    // The first step puts the rocket to rest: body kinematic, fuse sparks off.
    world.Step(kFrame);
    EXPECT_TRUE(show.body->isKinematic());
    EXPECT_FALSE(show.fuse->activeSelf());
    show.rocket->UpdateState(1);
    EXPECT_TRUE(show.fuse->activeSelf());
    Seconds(1.78f);
    EXPECT_TRUE(show.body->isKinematic()) << "1 s of waiting and the fixed 0.8 s fuse";
    // The launch is due 1.8 s after lighting, so it falls between the checks at 1.78 s and 1.82 s.
    Seconds(0.04f);
    EXPECT_FALSE(show.body->isKinematic());
    EXPECT_FALSE(show.fuse->activeSelf());
    EXPECT_TRUE(show.exhaust->activeSelf());
    EXPECT_TRUE(show.wobble->enabled());
    Seconds(0.5f);
    EXPECT_GT(show.body->velocity().y, 0.0f) << "the thrust lifts the rocket";
    // Ends 2.98 s, near enough the full flight, after the launch was seen: 4.78 s from lighting,
    // with the burst due by 4.82 s.
    Seconds(2.46f);
    EXPECT_EQ(FireworksGroup::Bursts(), 0);
    Seconds(0.04f);
    EXPECT_EQ(FireworksGroup::Bursts(), 1);
    // The group outlives the burst by about 4 s: still there at 8.78 s from lighting, gone by 8.82
    // s.
    Seconds(3.96f);
    EXPECT_TRUE(show.group);
    Seconds(0.04f);
    EXPECT_FALSE(show.group);
}

TEST_F(SceneEffects, AFireworkThatPlaysOnAwakeLightsItselfAndItsStateCounterWraps) {
    FireworksGroup show;
    // Set before the first step, which is when the rocket acts on it.
    show.rocket->playOnAwake = true;
    world.Step(kFrame);
    EXPECT_EQ(show.rocket->m_state, Fireworks::State::Ready);
    EXPECT_EQ(show.rocket->stateIndex, 1);
    // Goes from index 1 to 2; the next call wraps to 0.
    show.rocket->NextState();
    show.rocket->NextState();
    EXPECT_EQ(show.rocket->m_state, Fireworks::State::Sleeping) << "the state counter wraps from 2 to 0";
}

TEST_F(SceneEffects, AnObjectWithDestroyAfterTimeGoesAfterItsTimeInGameTime) {
    engine::GameObject* object = engine::GameObject::Create("Smoke");
    object->AddComponent<DestroyAfterTime>()->destroyTime = 1.0f;
    engine::Ref<engine::GameObject> alive = object;
    engine::Time::SetTimeScale(0.5f);
    // At half speed 1.9 s of steps are 0.95 s of game time, and the 0.2 s below bring it to 1.05
    // s, past the limit of 1 s.
    Seconds(1.9f);
    EXPECT_TRUE(alive);
    Seconds(0.2f);
    EXPECT_FALSE(alive);
}

TEST_F(SceneEffects, DestroyWithParticlesHidesThePlainMeshBeforeTheSkinnedOneAndBurstsThenGoes) {
    engine::GameObject* object = engine::GameObject::Create("Figure");
    // The skinned mesh is made first, so picking the plain one cannot come from the order of the
    // children.
    engine::GameObject* skinned = engine::GameObject::Create("Skin", &object->transform());
    skinned->AddComponent<engine::SkinnedMeshRenderer>();
    engine::GameObject* plain = engine::GameObject::Create("Mesh", &object->transform());
    plain->AddComponent<engine::MeshRenderer>();
    auto* particles = engine::GameObject::Create("Burst", &object->transform())->AddComponent<engine::ParticleSystem>();
    // Off, so that a playing system can only have been started by the effect.
    particles->SetPlayOnAwake(false);
    auto* effect = object->AddComponent<DestroyWithParticles>();
    effect->particleTime = 0.5f;
    effect->destroyTime = 1.0f;
    engine::Ref<engine::GameObject> alive = object;
    // 0.6 s lies between the particle time of 0.5 s and the destroy time of 1 s; the second wait
    // ends at 1.1 s.
    Seconds(0.6f);
    EXPECT_FALSE(plain->activeSelf());
    EXPECT_TRUE(skinned->activeSelf());
    EXPECT_TRUE(particles->isPlaying());
    Seconds(0.5f);
    EXPECT_FALSE(alive);
}

TEST_F(SceneEffects, AShakerOffAndWithoutAShakeSettlesAtItsStartAndSwitchesItselfOff) {
    engine::GameObject* object = engine::GameObject::Create("Sign");
    object->transform().SetLocalPosition(engine::Vector3(1.0f, 2.0f, 3.0f));
    auto* shaker = object->AddComponent<Shaker>();
    shaker->m_alwaysOn = false;
    // With no shake asked for, one step is enough for the shaker to settle and disable itself.
    world.Step(kFrame);
    EXPECT_EQ(object->transform().localPosition(), engine::Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_FALSE(shaker->enabled());
    // Also has to enable the component again, as a disabled one gets no updates.
    shaker->StartShake();
    Seconds(0.5f);
    EXPECT_TRUE(shaker->enabled());
    EXPECT_GT(shaker->m_shakeBlend, 0.0f);
    EXPECT_NE(object->transform().localPosition(), engine::Vector3(1.0f, 2.0f, 3.0f));
    Seconds(3.0f);
    EXPECT_FALSE(shaker->enabled()) << "1 s of swell at 2 a second, then 0.5 a second down to rest";
    // Compared without a tolerance: the shaker must restore the stored start, not merely come
    // close to it.
    EXPECT_EQ(object->transform().localPosition(), engine::Vector3(1.0f, 2.0f, 3.0f));
}

TEST_F(SceneEffects, AShakerOnAnInterfaceElementMovesItsAnchoredPositionNotItsLocalPosition) {
    engine::GameObject* object = engine::GameObject::Create("Panel");
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->SetAnchoredPosition(engine::Vector2(10.0f, 20.0f));
    object->transform().SetLocalPosition(engine::Vector3(10.0f, 20.0f, 5.0f));
    auto* shaker = object->AddComponent<Shaker>();
    // A peak of 4 allows 2 to either side, which gives the bounds of 2.0 on each axis below.
    shaker->m_peakAmplitude = 4.0f;
    Seconds(0.33f);
    const engine::Vector2 anchored = rect->anchoredPosition();
    EXPECT_NE(anchored, engine::Vector2(10.0f, 20.0f));
    EXPECT_LE(std::abs(anchored.x - 10.0f), 2.0f);
    EXPECT_LE(std::abs(anchored.y - 20.0f), 2.0f);
    EXPECT_EQ(object->transform().localPosition().z, 5.0f) << "the anchored position has no depth to shake";
}

}  // namespace
