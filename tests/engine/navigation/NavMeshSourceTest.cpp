/*
 * Loads scenes whose objects carry colliders and NavMeshSource marks, and checks which of them end
 * up in the navigation mesh. BuildTown sets up one example of each kind of collider, and the first
 * test probes the mesh at a point chosen for each. The second test switches between that scene and
 * one without marks, to see the mesh go and come back with the scenery.
 */
#include <gtest/gtest.h>

#include "engine/core/Objects.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {
namespace {

// Without a parent the object is a root of the scene. The box gets no mark of its own: the caller
// adds a NavMeshSource or relies on one further up.
GameObject* BoxAt(const std::string& name, const Vector3& position, const Vector3& size, Transform* parent = nullptr) {
    GameObject* object = GameObject::Create(name, parent);
    object->transform().SetPosition(position);
    object->AddComponent<BoxCollider>()->SetSize(size);
    return object;
}

// A 40 m ground; under a "Town" marked as obstacles: a house, a rotated and scaled shed, a
// round well; a raised walkable deck (a mesh); and colliders that are no scenery: a trigger
// and a loose crate with a Rigidbody.
void BuildTown() {
    BoxAt("Ground", Vector3(0.0f, -0.25f, 0.0f), Vector3(40.0f, 0.5f, 40.0f))->AddComponent<NavMeshSource>();
    GameObject* town = GameObject::Create("Town");
    // The only obstacle mark in the scene: house, shed and well carry none themselves and are
    // obstacles through their parent.
    town->AddComponent<NavMeshSource>(NavMeshArea::Obstacle);
    BoxAt("House", Vector3(-10.0f, 2.0f, 0.0f), Vector3(4.0f, 4.0f, 4.0f), &town->transform());
    GameObject* shed = BoxAt("Shed", Vector3(10.0f, 1.0f, 0.0f), Vector3(1.0f, 1.0f, 1.0f), &town->transform());
    // The unit box becomes 2 x 2 x 6 m, and the quarter turn lays its long side along x: it covers
    // x from 7 to 13 and z from -1 to 1.
    shed->transform().SetLocalScale(Vector3(2.0f, 2.0f, 6.0f));
    shed->transform().SetEulerAngles(Vector3(0.0f, 90.0f, 0.0f));  // 6 m long along x
    GameObject* well = GameObject::Create("Well", &town->transform());
    // The sphere's centre is 1 m up, so at ground level the well is a circle of radius sqrt(1.5 *
    // 1.5 - 1) = 1.12 m.
    well->transform().SetPosition(Vector3(0.0f, 1.0f, 10.0f));
    well->AddComponent<SphereCollider>()->SetRadius(1.5f);

    GameObject* deck = GameObject::Create("Deck");
    deck->transform().SetPosition(Vector3(0.0f, 0.3f, -10.0f));
    // A 6 x 6 m square of two triangles, whose corners are ordered so that the cross product of
    // their edges points up.
    deck->AddComponent<MeshCollider>()->SetMesh(
        {{-3.0f, 0.0f, -3.0f}, {-3.0f, 0.0f, 3.0f}, {3.0f, 0.0f, 3.0f}, {3.0f, 0.0f, -3.0f}}, {0, 1, 2, 0, 2, 3});
    deck->AddComponent<NavMeshSource>();

    GameObject* trigger = BoxAt("Trigger", Vector3(10.0f, 1.0f, 10.0f), Vector3(3.0f, 2.0f, 3.0f), &town->transform());
    // Trigger and crate are children of the town as well, so only the trigger flag and the
    // Rigidbody can keep them out of the obstacles.
    trigger->GetComponent<BoxCollider>()->SetIsTrigger(true);
    GameObject* crate = BoxAt("Crate", Vector3(-10.0f, 1.0f, 10.0f), Vector3(3.0f, 2.0f, 3.0f), &town->transform());
    crate->AddComponent<Rigidbody>()->SetIsKinematic(true);

    GameObject* walker = GameObject::Create("Walker");
    walker->transform().SetPosition(Vector3(-15.0f, 0.0f, -15.0f));
    walker->AddComponent<NavMeshAgent>();
}

TEST(NavMeshSource, SceneLoadBuildsTheMeshFromMarkedStaticColliders) {
    World world;
    world.RegisterScene(1, "Town", BuildTown);
    world.LoadSceneNow(1);
    ASSERT_TRUE(NavMesh::isBuilt());
    struct Case {
        const char* what;
        Vector3 point;
        bool walkable;  // the point itself is on the mesh (else the nearest mesh point is well away)
        float height;
    };
    // The shed's point at x = 12.5 is covered only if both scale and rotation count: unturned, the
    // shed would end at x = 11. Its nearest side is 0.5 m away, and the mesh keeps a further
    // distance from it.
    const Case cases[] = {
        {"open ground", {5.0f, 0.0f, -5.0f}, true, 0.0f},
        {"inside the house", {-10.0f, 0.0f, 0.0f}, false, 0.0f},
        {"inside the shed's long side", {12.5f, 0.0f, 0.0f}, false, 0.0f},
        {"inside the well", {0.0f, 0.0f, 10.0f}, false, 0.0f},
        {"on the deck", {0.0f, 0.3f, -10.0f}, true, 0.3f},
        {"under the trigger", {10.0f, 0.0f, 10.0f}, true, 0.0f},
        {"under the loose crate", {-10.0f, 0.0f, 10.0f}, true, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NavMeshHit hit;
        ASSERT_TRUE(NavMesh::SamplePosition(c.point, 5.0f, hit));
        const float across = glm::length(Vector2(hit.position.x - c.point.x, hit.position.z - c.point.z));
        if (c.walkable) {
            EXPECT_LT(across, 0.05f);
            // The tolerance still tells deck from ground: 0.3 +- 0.2 leaves out a hit at y = 0.
            EXPECT_NEAR(hit.position.y, c.height, 0.2f);
        } else {
            EXPECT_GT(across, 0.5f);
        }
    }
    // The agent is created by BuildTown along with the colliders, yet has to be on the mesh once
    // the load is done.
    NavMeshAgent* walker = FindObjectOfType<NavMeshAgent>();
    ASSERT_NE(walker, nullptr);
    EXPECT_TRUE(walker->isOnNavMesh());
}

TEST(NavMeshSource, SceneWithoutSceneryLeavesNoMesh) {
    World world;
    world.RegisterScene(1, "Town", BuildTown);
    // As large as the town's ground but without a NavMeshSource, so the load has nothing to build
    // from and the town's mesh must not stay behind.
    world.RegisterScene(2, "Empty", [] { BoxAt("Unmarked", Vector3(0.0f), Vector3(40.0f, 0.5f, 40.0f)); });
    world.LoadSceneNow(1);
    ASSERT_TRUE(NavMesh::isBuilt());
    world.LoadSceneNow(2);
    EXPECT_FALSE(NavMesh::isBuilt());
    world.LoadSceneNow(1);
    EXPECT_TRUE(NavMesh::isBuilt());
}

}  // namespace
}  // namespace engine
