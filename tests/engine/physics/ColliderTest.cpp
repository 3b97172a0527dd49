/*
 * Checks what a collider reports about its own shape and how changes to it reach a running
 * simulation. The geometry tests ask for bounds and closest points without stepping the World, so
 * the answers have to come straight from the current settings and transform. The simulation tests
 * step until a body rests, change a collider, then step again and look at where the body went.
 */
#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "engine/math/Quaternions.h"

namespace engine::test {
namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(Colliders, BoundsFollowCentreScaleAndRotation) {
    World world;
    GameObject* object = Box("box", {1, 2, 3}, {2, 1, 1});
    auto* box = object->GetComponent<BoxCollider>();
    box->SetCenter({1, 0, 0});
    object->transform().SetLocalScale({2, 2, 2});
    object->transform().SetRotation(Quat::Euler(0, 90, 0));
    const Bounds bounds = box->bounds();
    ExpectNear(bounds.center, {1, 2, 1});  // the centre (2,0,0) scaled, turned onto -Z
    // The size (2,1,1) doubles to (4,2,2), so the half sizes are (2,1,1); the quarter turn about Y
    // swaps X and Z.
    ExpectNear(bounds.extents, {1, 1, 2});
}

TEST(Colliders, ClosestPointOfEachShape) {
    World world;
    auto* box = Box("box", {0, 0, 0}, {2, 2, 2})->GetComponent<BoxCollider>();
    ExpectNear(box->ClosestPoint({5, 0.5f, 0}), {1, 0.5f, 0});
    // A point inside the box is its own closest point and is not pushed to a face.
    ExpectNear(box->ClosestPoint({0.2f, 0.1f, 0}), {0.2f, 0.1f, 0});
    auto* sphere = Ball("ball", {0, 5, 0}, 1.0f)->GetComponent<SphereCollider>();
    ExpectNear(sphere->ClosestPoint({0, 5, 4}), {0, 5, 1});
    GameObject* pole = GameObject::Create("pole");
    auto* capsule = pole->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.5f);
    capsule->SetHeight(4.0f);
    capsule->SetDirection(0);
    ExpectNear(capsule->ClosestPoint({1, 3, 0}), {1, 0.5f, 0});
    // Height includes the round ends: 4 long with radius 0.5 leaves a core from x -1.5 to 1.5, and
    // the tip is at 2.
    ExpectNear(capsule->ClosestPoint({5, 0, 0}), {2, 0, 0});
}

TEST(Colliders, SettingsChangedAtRunTimeReshapeTheSimulation) {
    World world;
    Box("ground", {0, 0, 0}, {10, 1, 10});
    GameObject* object = GameObject::Create("pill");
    object->transform().SetPosition({0, 3, 0});
    auto* capsule = object->AddComponent<CapsuleCollider>();
    AddBody(object);
    StepFrames(world, 100);
    EXPECT_NEAR(object->transform().position().y, 1.5f, 0.05f);  // standing: half height 1 above 0.5
    // Raising the shape by 1 puts its lower tip at the object's origin, so the object itself must
    // sink to the ground's top at 0.5.
    capsule->SetCenter({0, 1, 0});
    StepFrames(world, 100);
    EXPECT_NEAR(object->transform().position().y, 0.5f, 0.05f);
}

TEST(Colliders, AStaticColliderMovesWithItsTransform) {
    World world;
    GameObject* lift = Box("lift", {0, 0, 0}, {4, 1, 4});
    Rigidbody* ball = AddBody(Ball("ball", {0, 1.0f, 0}, 0.5f));
    StepFrames(world, 20);
    lift->transform().SetPosition({0, -10, 0});
    StepFrames(world, 20);
    EXPECT_LT(ball->transform().position().y, 0.5f);
}

TEST(Colliders, MeshRefusesBadIndices) {
    World world;
    auto* mesh = GameObject::Create("mesh")->AddComponent<MeshCollider>();
    mesh->SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2});
    // Indices 1 and 2 have no vertex here, and the next call's two indices make no whole triangle.
    // Both calls must leave the first mesh in place.
    mesh->SetMesh({{0, 0, 0}}, {0, 1, 2});
    mesh->SetMesh({{0, 0, 0}, {1, 0, 0}}, {0, 1});
    EXPECT_EQ(mesh->vertices().size(), 3u);
    EXPECT_EQ(mesh->indices(), (std::vector<int>{0, 1, 2}));
}

}  // namespace
}  // namespace engine::test
