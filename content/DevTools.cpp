/*
 * Assembles small test objects, most of them by placing a named root and hanging a tool component
 * or a character on it. The functions return the tool component, so that a caller can adjust or
 * drive it. The character template is loaded by path, so Content::Register must have run before a
 * tool that uses it is placed.
 */
#include "content/DevTools.h"

#include "actors/Enemy.h"
#include "actors/ReplaceSkeletonNames.h"
#include "actors/SpinTest.h"
#include "actors/Test.h"
#include "actors/TestRagdoll.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr const char* kCharacter = "Enemies/Thrower";
// The push and spin below are tuned to this mass: over a 0.02 s step the push gives 4400 * 0.02 /
// 20 = 4.4 m/s before gravity.
constexpr float kCrateMass = 20.0f;
// Over one fixed step: the crate leaves at about 4 m/s upwards, turning about once a second.
constexpr Vector3 kCratePush(0.0f, 4400.0f, 0.0f);
constexpr Vector3 kCrateSpin(0.0f, 2100.0f, 0.0f);

GameObject* Place(const char* name, const Vector3& at) {
    GameObject* node = GameObject::Create(name);
    node->transform().SetPosition(at);
    return node;
}

GameObject& Character(GameObject& parent) {
    return *engine::Instantiate(*engine::Resources::Load(kCharacter), &parent.transform());
}

}  // namespace

Test& DevTools::PlaceAnimationTest(const Vector3& at) {
    GameObject* root = Place("Test", at);
    GameObject& character = Character(*root);
    // Only the Enemy component is switched off; the animator beside it stays enabled for the tool
    // to drive.
    character.GetComponent<Enemy>()->SetEnabled(false);
    auto* test = root->AddComponent<Test>();
    test->anim = character.GetComponent<engine::Animator>();
    return *test;
}

TestRagdoll& DevTools::PlaceRagdollTest(const Vector3& at) {
    auto* test = Place("TestRagdoll", at)->AddComponent<TestRagdoll>();
    // The tool gets the template itself, so no character exists yet when this returns.
    test->character = engine::Resources::Load(kCharacter);
    return *test;
}

SpinTest& DevTools::PlaceSpinTest(const Vector3& at) {
    GameObject* crate = Place("SpinTest", at);
    crate->AddComponent<engine::BoxCollider>()->SetSize(Vector3(1.0f));
    crate->AddComponent<engine::Rigidbody>()->SetMass(kCrateMass);
    auto* spin = crate->AddComponent<SpinTest>();
    spin->force = kCratePush;
    spin->torque = kCrateSpin;
    return *spin;
}

ReplaceSkeletonNames& DevTools::PlaceSkeletonRename(const Vector3& at) {
    GameObject* root = Place("Skeleton", at);
    // The renamer goes on the character, not on the "Skeleton" root above it.
    return *Character(*root).AddComponent<ReplaceSkeletonNames>();
}
