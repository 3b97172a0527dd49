/*
 * Steps particle systems through a World in fixed frames and checks their state, their particle
 * counts and the moment an effect removes itself. Burst builds the systems, with a single burst of
 * 20 as their source, so counts come in multiples of 20. StepFor turns a span of seconds into
 * whole frames. Two tables of cases cover the life of a one-shot system and the removal of
 * effects, and the other tests cover looping, children and activation.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Objects.h"
#include "engine/core/Resources.h"
#include "engine/particles/AutoDestroyEffect.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/time/Time.h"
#include "tests/support/TestNames.h"

namespace engine {
namespace {

// A sixteenth is exact in binary, so frame times add up without rounding error and the cycle ends
// fall on whole frames.
constexpr float kFrame = 1.0f / 16.0f;

// A system that sends 20 particles at the start of each cycle. On an active object it has already
// started (with the defaults) when AddComponent returns, so it is stopped again after setup.
ParticleSystem* Burst(GameObject& object, float duration, float lifetime, bool loop) {
    auto* system = object.AddComponent<ParticleSystem>();
    system->SetDuration(duration);
    system->SetStartLifetime(lifetime);
    system->SetLoop(loop);
    system->SetEmissionRate(0.0f);
    system->SetBursts({{0.0f, 20}});
    // Clearing drops whatever the default settings sent out, so that later counts come from the
    // burst alone.
    if (!World::Current().IsBuilding()) system->Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
    return system;
}

void StepFor(World& world, float seconds) {
    // Adding 0.5 before the cast rounds to the nearest frame: 0.25 s gives 4.5, cut to 4 frames.
    for (int frame = 0; frame < static_cast<int>(seconds / kFrame + 0.5f); ++frame) world.Step(kFrame);
}

struct LifeCase {
    const char* name;
    float timeScale;
    // Seconds before the time scale applies: 1.75 at a scale of 0.25 is 0.4375 s of game time,
    // still inside the 0.5 s lifetime.
    float realSeconds;
    bool emitting;
    bool playing;
    int particles;
};

class ParticleLifecycle : public ::testing::TestWithParam<LifeCase> {};

TEST_P(ParticleLifecycle, OneShotBurstEmitsThenPlaysOutInGameTime) {
    const LifeCase& c = GetParam();
    World world;
    Time::SetTimeScale(c.timeScale);
    ParticleSystem* system = Burst(*GameObject::Create("fx"), 1.0f, 0.5f, false);
    system->Play();  // the burst at 0 goes out at once
    StepFor(world, c.realSeconds);
    EXPECT_EQ(system->isEmitting(), c.emitting) << c.name;
    EXPECT_EQ(system->isPlaying(), c.playing) << c.name;
    EXPECT_EQ(system->particleCount(), c.particles) << c.name;
}

// The cycle lasts 1 s and a particle 0.5 s. At 0.75 s the particles are gone but the cycle still
// counts as playing; at 1.25 s both are over. At a scale of 0 even 5 s leave the burst untouched.
INSTANTIATE_TEST_SUITE_P(Cases, ParticleLifecycle,
                         ::testing::Values(LifeCase{"just_started", 1.0f, 0.25f, true, true, 20},
                                           LifeCase{"particles_gone_cycle_running", 1.0f, 0.75f, true, true, 0},
                                           LifeCase{"cycle_over", 1.0f, 1.25f, false, false, 0},
                                           LifeCase{"slow_motion_still_alive", 0.25f, 1.75f, true, true, 20},
                                           LifeCase{"frozen", 0.0f, 5.0f, true, true, 20}),
                         test_support::CaseName());

TEST(ParticleSystem, LoopRepeatsItsBurstsUntilStoppedAndStopLetsParticlesDie) {
    World world;
    ParticleSystem* system = Burst(*GameObject::Create("snow"), 0.5f, 2.0f, true);
    system->Play();
    StepFor(world, 1.25f);  // cycles start at 0, 0.5 and 1.0
    // Three bursts of 20, the oldest 1.25 s old and so short of the 2 s lifetime.
    EXPECT_EQ(system->particleCount(), 60);
    system->Stop();
    EXPECT_FALSE(system->isPlaying());
    EXPECT_EQ(system->particleCount(), 60);
    // The last burst went out at 1.0 and dies at 3.0; this runs to 3.25.
    StepFor(world, 2.0f);
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_TRUE(system->isStopped());
    // A stopped system still accepts particles by hand, which gives the clearing stop something to
    // remove.
    system->Emit(3);
    system->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(system->particleCount(), 0);
}

TEST(ParticleSystem, PlayWithChildrenReachesEverySystemBelow) {
    World world;
    GameObject* root = GameObject::Create("firework");
    ParticleSystem* rocket = Burst(*root, 1.0f, 1.0f, false);
    GameObject* child = GameObject::Create("sparks", &root->transform());
    ParticleSystem* sparks = Burst(*child, 1.0f, 1.0f, false);
    rocket->Play();
    EXPECT_TRUE(sparks->isPlaying());
    rocket->Pause();
    EXPECT_TRUE(sparks->isPaused());
    // Passing false keeps the call to this system, so the child still holds the 20 particles that
    // Play sent out.
    rocket->Clear(false);
    EXPECT_EQ(rocket->particleCount(), 0);
    EXPECT_EQ(sparks->particleCount(), 20);
}

TEST(ParticleSystem, PlayOnAwakeStartsOnActivationAndDeactivationClears) {
    World world;
    GameObject* object = GameObject::Create("fx");
    // Deactivated before the system is added, so that its start can be seen to come from SetActive
    // below.
    object->SetActive(false);
    ParticleSystem* system = Burst(*object, 1.0f, 1.0f, false);
    EXPECT_FALSE(system->isPlaying());
    object->SetActive(true);
    EXPECT_TRUE(system->isPlaying());
    // The burst at time 0 goes out during activation itself, as no frame has been stepped yet.
    EXPECT_EQ(system->particleCount(), 20);
    object->SetActive(false);
    EXPECT_TRUE(system->isStopped());
}

struct RemovalCase {
    const char* name;
    // A negative value leaves the effect to work out its own end from its particles and sound.
    float explicitLifetime;
    float soundSeconds;
    float soundPitch;
    float expectedSeconds;
};

class EffectRemoval : public ::testing::TestWithParam<RemovalCase> {};

TEST_P(EffectRemoval, EffectTemplatesRemoveThemselvesAfterPlayingOut) {
    const RemovalCase& c = GetParam();
    World world;
    const Template& prefab = Resources::Register(std::string("Tests/Effect/") + c.name, [&c](GameObject& root) {
        Burst(root, 1.0f, 0.5f, false);
        auto* sound = GameObject::Create("sound", &root.transform())->AddComponent<AudioSource>();
        // The clip has 1000 samples a second and one channel, so 1.5 s takes 1500 samples.
        const auto samples = static_cast<std::size_t>(c.soundSeconds * 1000.0f);
        sound->SetClip(std::make_shared<AudioClip>("sfx", 1000, 1, std::vector<float>(samples, 0.1f)));
        sound->SetPitch(c.soundPitch);
        root.AddComponent<AutoDestroyEffect>()->SetLifetime(c.explicitLifetime);
    });
    // The Ref turns false once the object is destroyed, which a plain pointer could not show.
    Ref<GameObject> effect = Instantiate(prefab);
    world.Step(kFrame);  // the first frame starts the count
    // Brackets the removal: for 1.5 s, or 24 frames, the effect must be there after 1 + 22 frames
    // and gone after 25.
    StepFor(world, c.expectedSeconds - 2.0f * kFrame);
    EXPECT_TRUE(effect) << c.name;
    StepFor(world, 2.0f * kFrame);
    EXPECT_FALSE(effect) << c.name;
}

// Particles need 1.0 + 0.5 = 1.5 s, longer than the 0.5 s sound. At half pitch a 1.5 s sound takes
// 3 s and wins. A lifetime of 0.5 overrides both.
INSTANTIATE_TEST_SUITE_P(Cases, EffectRemoval,
                         ::testing::Values(RemovalCase{"particles_last_longest", -1.0f, 0.5f, 1.0f, 1.5f},
                                           RemovalCase{"sound_lasts_longest", -1.0f, 1.5f, 0.5f, 3.0f},
                                           RemovalCase{"explicit_lifetime", 0.5f, 3.0f, 1.0f, 0.5f}),
                         test_support::CaseName());

TEST(EffectRemoval, LoopingEffectIsKeptWithAWarning) {
    World world;
    GameObject* object = GameObject::Create("snowfall");
    Burst(*object, 1.0f, 1.0f, true);
    auto* remover = object->AddComponent<AutoDestroyEffect>();
    // A negative time stands for an effect that never plays out.
    EXPECT_LT(remover->PlayedOutAfter(), 0.0f);
    Ref<GameObject> kept = object;
    StepFor(world, 10.0f);
    EXPECT_TRUE(kept);
}

}  // namespace
}  // namespace engine
