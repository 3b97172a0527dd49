#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleSystem;
}

// A figure that bursts and goes: particleTime seconds of game time after it was made it plays
// the first particle system among its children and hides its mesh (a plain mesh renderer's object
// when it has one, else a skinned one's), and destroyTime seconds after it was made it removes
// its object.
class DestroyWithParticles : public engine::Component {
public:
    float particleTime = 0.0f;
    float destroyTime = 0.0f;
    engine::Ref<engine::ParticleSystem> particles;
    engine::Ref<engine::GameObject> characterRoot;

    void PlayParticles();
    void DestroyThis();

    void Awake() override;
    void Start() override;
};
