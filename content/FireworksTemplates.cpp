/*
 * Builds rockets and the burst they end in. A rocket is a fixed node with a Fireworks component,
 * plus a child body that does the flying; the component is handed the body, its wobble and both
 * spark objects, which all wait switched off or held still. The burst is loaded by path when a
 * rocket is built, so it must be registered by then.
 */
#include "content/FireworksTemplates.h"

#include "actors/DestroyAfterTime.h"
#include "actors/Fireworks.h"
#include "content/Looks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/TweenRotation.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Shared by the registration and the rockets' lookup, so that the two cannot drift apart.
constexpr const char* kBurst = "FX/FireworkBurst";
// Beyond the far end of the street, so that the rockets climb in the player's view.
constexpr Vector3 kLevelGroup(0.0f, 0.0f, 40.0f);
constexpr float kRocketSpacing = 6.0f;
constexpr float kLaunchStagger = 0.5f;
// Thrust against gravity: about 9 m/s2 upward, some 40 m of climb before the burst.
constexpr float kThrust = 19.0f;
constexpr float kRocketMass = 0.5f;
constexpr float kWobbleDegrees = 6.0f;
constexpr float kBurstSeconds = 2.0f;

// Some rate * 0.4 particles are alive at once: 12 for the fuse's rate of 30, 24 for the rocket's
// 60.
engine::ParticleSystem& Sparks(GameObject& parent, const char* name, float rate, float speed) {
    GameObject* object = GameObject::Create(name, &parent.transform());
    auto* sparks = object->AddComponent<engine::ParticleSystem>();
    sparks->SetLoop(true);
    sparks->SetStartLifetime(0.4f);
    sparks->SetStartSpeed(speed);
    sparks->SetEmissionRate(rate);
    // Inactive from the start, so no sparks show before the rocket is lit.
    object->SetActive(false);
    return *sparks;
}

// A rocket of the group: the body that flies, with its sparks, wobble and the burst's place.
Fireworks& Rocket(GameObject& group, const Vector3& at, float waitForLaunch) {
    GameObject* rocket = GameObject::Create("Rocket", &group.transform());
    rocket->transform().SetLocalPosition(at);
    GameObject* body = GameObject::Create("Body", &rocket->transform());
    auto* rigidBody = body->AddComponent<engine::Rigidbody>();
    rigidBody->SetMass(kRocketMass);
    // Keeps gravity from pulling the rocket down while it waits for its launch.
    rigidBody->SetIsKinematic(true);
    static const auto paper = Looks::Lit("FireworkRocket", engine::Color(0.8f, 0.1f, 0.1f, 1.0f));
    Looks::Show(*body, engine::Mesh::Box(Vector3(0.15f, 0.6f, 0.15f)), paper);
    auto* wobble = body->AddComponent<engine::TweenRotation>();
    wobble->from = Vector3(-kWobbleDegrees, 0.0f, 0.0f);
    wobble->to = Vector3(kWobbleDegrees, 0.0f, 0.0f);
    wobble->duration = 0.4f;
    wobble->style = engine::UITweener::Style::PingPong;
    // The swing between -6 and 6 degrees must not run while the rocket stands on the ground.
    wobble->SetEnabled(false);
    auto* fireworks = rocket->AddComponent<Fireworks>();
    fireworks->m_rocketForce = kThrust;
    fireworks->m_waitForLaunch = waitForLaunch;
    // The fuse sparks hang on the fixed node and stay at the launch place, while the rocket sparks
    // hang on the body and fly with it.
    fireworks->m_fxFuseSparks = &Sparks(*rocket, "FuseSparks", 30.0f, 0.5f).gameObject();
    fireworks->m_fxRocketSparks = &Sparks(*body, "RocketSparks", 60.0f, 2.0f).gameObject();
    fireworks->m_fxExplosion = engine::Resources::Load(kBurst);
    fireworks->m_rocketRootTransform = &body->transform();
    fireworks->m_rocketTween = wobble;
    return *fireworks;
}

void LevelFireworks(GameObject& root) {
    root.transform().SetPosition(kLevelGroup);
    for (int i = 0; i < 4; ++i) {
        // Centres the row on the group: x is -9, -3, 3 and 9, with launch waits of 0, 0.5, 1 and
        // 1.5 s from left to right.
        const float x = (static_cast<float>(i) - 1.5f) * kRocketSpacing;
        Rocket(root, Vector3(x, 0.0f, 0.0f), kLaunchStagger * static_cast<float>(i));
    }
}

// Sets no position of its own, so the rocket stands where the group is placed.
void SurvivalFireworks(GameObject& root) { Rocket(root, Vector3(0.0f), 0.0f).playOnAwake = true; }

void Burst(GameObject& root) {
    auto* burst = root.AddComponent<engine::ParticleSystem>();
    burst->SetLoop(false);
    burst->SetDuration(0.2f);
    burst->SetStartLifetime(1.5f);
    burst->SetStartSpeed(9.0f);
    burst->SetEmissionRate(0.0f);
    burst->SetBursts({{0.0f, 120}});
    // The sparks come at time 0 and live 1.5 s, so the object outlasts them by half a second.
    root.AddComponent<DestroyAfterTime>()->destroyTime = kBurstSeconds;
}

}  // namespace

void FireworksTemplates::Register() {
    engine::Resources::Register(kBurst, Burst);
    engine::Resources::Register(LevelPath, LevelFireworks);
    engine::Resources::Register(SurvivalPath, SurvivalFireworks);
}
