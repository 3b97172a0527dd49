#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {
class NavMeshAgent;
class Rigidbody;
}  // namespace engine

// The dog power-up: it runs to an enemy and kills it on touch. It picks a new enemy only while
// the run counts more than one enemy left, so it never takes the last one. Main thread only.
class Doggie : public engine::Component {
public:
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::NavMeshAgent> m_agent;
    engine::Ref<engine::Rigidbody> rigidBody;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
};
