/*
 * Builds and drives the scenes of the physics tests and records what the simulation reports. An
 * object from Box or Ball has a collider but no body, so it stays static until AddBody gives it
 * one. StepFrames then advances the World, during which Mover pushes its kinematic body along and
 * ContactLog writes down the callbacks that reach its object. Tests read the log after stepping.
 */
#pragma once

// Small scene builders shared by the physics tests.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/time/Time.h"

namespace engine::test {

// A test that needs two fixed steps within one frame passes twice this to World::Step.
constexpr float kFrame = 0.02f;  // one frame is one fixed step

// The size is the full edge lengths, so a ground of height 1 centred at y 0 has its top at 0.5.
inline GameObject* Box(const std::string& name, const Vector3& position, const Vector3& size, bool trigger = false) {
    GameObject* object = GameObject::Create(name);
    object->transform().SetPosition(position);
    auto* box = object->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return object;
}

inline GameObject* Ball(const std::string& name, const Vector3& position, float radius, bool trigger = false) {
    GameObject* object = GameObject::Create(name);
    object->transform().SetPosition(position);
    auto* sphere = object->AddComponent<SphereCollider>();
    sphere->SetRadius(radius);
    sphere->SetIsTrigger(trigger);
    return object;
}

// Kinematic bodies are placed by the test or by a Mover; the default is a dynamic body that falls.
inline Rigidbody* AddBody(GameObject* object, bool kinematic = false, bool gravity = true) {
    auto* body = object->AddComponent<Rigidbody>();
    body->SetIsKinematic(kinematic);
    body->SetUseGravity(gravity);
    return body;
}

inline void StepFrames(World& world, int frames) {
    for (int i = 0; i < frames; ++i) world.Step(kFrame);
}

// Writes every physics callback it receives as "<Callback> <other object's name>".
struct ContactLog : Component {
    // Holds names as text, so an entry stays readable after the other object is destroyed.
    std::vector<std::string> events;
    // Copies of the enter collisions, kept so that a test can check contacts and relative velocity
    // once stepping is over.
    std::vector<Collision> enters;
    void OnCollisionEnter(const Collision& c) override {
        events.push_back("CollisionEnter " + c.gameObject->name());
        enters.push_back(c);
    }
    void OnCollisionStay(const Collision& c) override { events.push_back("CollisionStay " + c.gameObject->name()); }
    void OnCollisionExit(const Collision& c) override { events.push_back("CollisionExit " + c.gameObject->name()); }
    void OnTriggerEnter(Collider& other) override { events.push_back("TriggerEnter " + other.gameObject().name()); }
    void OnTriggerStay(Collider& other) override { events.push_back("TriggerStay " + other.gameObject().name()); }
    void OnTriggerExit(Collider& other) override { events.push_back("TriggerExit " + other.gameObject().name()); }

    // Each distinct event once, in the order it first came.
    std::vector<std::string> Distinct() const {
        std::vector<std::string> distinct;
        for (const std::string& event : events) {
            // A contact that lasts adds a Stay entry at step after step; skipping known entries
            // makes the result independent of how many steps it lasted.
            if (std::find(distinct.begin(), distinct.end(), event) == distinct.end()) distinct.push_back(event);
        }
        return distinct;
    }
    long Count(const std::string& event) const { return std::count(events.begin(), events.end(), event); }
};

// Moves its kinematic body by MovePosition every fixed step.
struct Mover : Component {
    Vector3 velocity{0.0f};
    void FixedUpdate() override {
        // The object must already have its Rigidbody when the first fixed step comes, as the
        // result is used unchecked.
        auto* body = GetComponent<Rigidbody>();
        // At velocity 5 and a fixed step of 0.02 the body advances 0.1 per step.
        body->MovePosition(body->position() + velocity * Time::fixedDeltaTime());
    }
};

}  // namespace engine::test
