#pragma once

#include "actors/Gun.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {
class Animator;
}  // namespace engine

// A freezing ray from muzzle 0 along the reverse of its forward, with a laser sight that marks
// where it would land. What the ray meets decides its effect (RayEffect).
class Icegun : public Gun {
public:
    // The sight's reach, in metres.
    static constexpr float SightRange = 200.0f;

    engine::Ref<engine::Animator> _animator;  // the object's own, when it has one
    engine::Ref<engine::GameObject> laserSight;  // may be empty
    engine::Vector3 laserSightTarget{0.0f};

    // The first that applies: an enemy freezes (a frozen one shatters), a pickup or a present
    // is claimed, each counting a hit; a ball takes one hit, counting none. An enemy already
    // dying, a claimed pickup and anything else are left alone.
    static void RayEffect(engine::GameObject* struck);

    void Fire() override;
    void Start() override;
    void Update() override;
};
