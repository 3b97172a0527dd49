/*
 * Checks rays, sphere casts and overlap queries against one fixed scene, then layer names, masks
 * and the layer collision matrix. The fixture lays its objects out so that a ray along Z from
 * (0,1,0) meets a trigger, a wall and a box on an ignored layer in turn, while a ray along X meets
 * a kinematic body. Many queries run with no step before them, so they must see objects as they
 * are at the moment of the call. The layer tests build what they need themselves and, where
 * contacts matter, step the World.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsScene.h"
#include "engine/physics/LayerMask.h"
#include "tests/engine/platform/TestSupport.h"

namespace engine::test {
namespace {

// ground (top at y 0.5), a trigger ball at z 2, a box at z 5, a box on the "Ignore Raycast"
// layer at z 8, a kinematic ball at x 3 and a one-sided mesh quad facing up at y 3.
class QueryFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The order of creation matters: the overlap test expects its results in this order.
        ground = Box("ground", {0, 0, 0}, {20, 1, 20});
        zone = Ball("zone", {0, 1, 2}, 0.5f, true);
        wall = Box("wall", {0, 1, 5}, {1, 1, 1});
        hidden = Box("hidden", {0, 1, 8}, {1, 1, 1});
        hidden->SetLayer(2);
        target = Ball("target", {3, 1, 0}, 0.5f);
        AddBody(target, true);
        roof = GameObject::Create("roof");
        // The winding makes the quad face up: for the triangle 0, 2, 1 the edges (2,0,2) and
        // (2,0,0) have a cross product along +Y. Swapping two indices of a triangle would turn its
        // face down.
        roof->AddComponent<MeshCollider>()->SetMesh({{-1, 3, 10}, {1, 3, 10}, {1, 3, 12}, {-1, 3, 12}},
                                                    {0, 2, 1, 0, 3, 2});
    }

    // Constructed with the fixture, so it exists before SetUp creates the first object.
    World world;
    GameObject* ground = nullptr;
    GameObject* zone = nullptr;
    GameObject* wall = nullptr;
    GameObject* hidden = nullptr;
    GameObject* target = nullptr;
    GameObject* roof = nullptr;
};

std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> names;
    for (const RaycastHit& hit : hits) names.push_back(hit.collider->gameObject().name());
    return names;
}

std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
    std::vector<std::string> names;
    for (const Collider* collider : colliders) names.push_back(collider->gameObject().name());
    return names;
}

TEST_F(QueryFixture, RaycastReportsTheNearestHit) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, zone->GetComponent<SphereCollider>());
    // The ball's centre is at z 2 and its radius is 0.5, so the ray enters it at 1.5.
    EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 1.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    // The zone has no body, so the hit's transform is that of the collider's own object.
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.transform, &zone->transform());

    // The direction has length 2, yet the distance below is still 4.5 in world units: a query must
    // not measure in multiples of the direction given.
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 2}, hit, Physics::Infinity, Physics::DefaultRaycastLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->gameObject().name(), "wall");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    // The nearest surface is at 1.5, just past this limit of 1.4.
    EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, 1.4f));
}

TEST_F(QueryFixture, RaycastReportsTheBodyOfTheHitCollider) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.rigidbody, target->GetComponent<Rigidbody>());
    EXPECT_EQ(hit.transform, &target->transform());
    EXPECT_NEAR(hit.point.x, 2.5f, 1e-3f);
}

TEST_F(QueryFixture, LayerMasksAndTheIgnoreRaycastLayer) {
    // The default mask leaves out layer 2, so the hidden box appears only when the mask is
    // AllLayers.
    EXPECT_EQ(Names(Physics::RaycastAll({0, 1, 0}, {0, 0, 1})), (std::vector<std::string>{"zone", "wall"}));
    EXPECT_EQ(Names(Physics::RaycastAll({0, 1, 0}, {0, 0, 1}, Physics::Infinity, Physics::AllLayers)),
              (std::vector<std::string>{"zone", "wall", "hidden"}));
    EXPECT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}));
    // The mask ~1 clears bit 0, the layer of the ground, and nothing else lies below this start.
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, Physics::Infinity, ~1));
}

TEST_F(QueryFixture, RaysIgnoreWhatHoldsTheirStartAndTheBackOfMeshes) {
    RaycastHit hit;
    // The ray starts at the wall's centre and must not report the wall. AllLayers is needed
    // because the next box along is on layer 2.
    ASSERT_TRUE(Physics::Raycast({0, 1, 5}, {0, 0, 1}, hit, Physics::Infinity, Physics::AllLayers));
    EXPECT_EQ(hit.collider->gameObject().name(), "hidden");
    ASSERT_TRUE(Physics::Raycast({0, 5, 11}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "roof");
    EXPECT_NEAR(hit.distance, 2.0f, 1e-3f);
    // From y 1 the ray runs up through the quad at y 3, well within its length, but meets it from
    // behind.
    EXPECT_FALSE(Physics::Raycast({0, 1, 11}, {0, 1, 0}, 10.0f));
}

TEST_F(QueryFixture, SphereCastHitsWhatARayMisses) {
    // At x 0.9 a ray passes the wall, whose side is at x 0.5, by 0.4, which is less than the 0.5
    // radius of the ball cast below.
    const Vector3 origin{0.9f, 1, 0};
    EXPECT_FALSE(Physics::Raycast(origin, {0, 0, 1}, Physics::Infinity, Physics::DefaultRaycastLayers,
                                  QueryTriggerInteraction::Ignore));
    RaycastHit hit;
    // Triggers are ignored because the ball would otherwise touch the zone first: their centres
    // pass 0.9 apart and their radii add up to 1. The ball's underside also runs along the
    // ground's top at y 0.5, and that graze must not count as a hit.
    ASSERT_TRUE(Physics::SphereCast(origin, 0.5f, {0, 0, 1}, hit, Physics::Infinity, Physics::DefaultRaycastLayers,
                                    QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->gameObject().name(), "wall");
    // With 0.4 of the radius used sideways, the centre stops sqrt(0.25 - 0.16) = 0.3 short of the
    // face at z 4.5.
    EXPECT_NEAR(hit.distance, 4.2f, 0.02f);  // the ball meets the wall's edge at x 0.5
    EXPECT_NEAR(hit.point.x, 0.5f, 0.02f);
    EXPECT_NEAR(hit.point.z, 4.5f, 0.02f);
}

TEST_F(QueryFixture, OverlapSphereListsCollidersByAge) {
    // The ground comes first although it is 0.5 away and the zone holds the sphere's centre, so
    // the order is not by distance. The target just misses: its centre is about 3.61 away, its
    // surface about 3.11.
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 1, 2}, 3.0f)), (std::vector<std::string>{"ground", "zone", "wall"}));
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 1, 2}, 3.0f, Physics::AllLayers, QueryTriggerInteraction::Ignore)),
              (std::vector<std::string>{"ground", "wall"}));
    Physics::SetQueriesHitTriggers(false);
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 1, 2}, 0.2f)), std::vector<std::string>{});
    // An explicit Collide overrides the global setting, which applies when the caller gives no
    // choice of its own.
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 1, 2}, 0.2f, Physics::AllLayers, QueryTriggerInteraction::Collide)),
              std::vector<std::string>{"zone"});
}

TEST_F(QueryFixture, QueriesSeeMovedAndSwitchedOffColliders) {
    // No step follows this move or the changes below; each query has to pick them up by itself.
    wall->transform().SetPosition({0, 1, 3});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, Physics::Infinity, Physics::DefaultRaycastLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
    wall->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(Names(Physics::RaycastAll({0, 1, 0}, {0, 0, 1})), std::vector<std::string>{"zone"});
    zone->GetComponent<SphereCollider>()->SetRadius(1.0f);
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 1.0f, 1e-3f);
}

// A kinematic body moved by its transform after a step is where the queries look before the next.
TEST_F(QueryFixture, QueriesFindAKinematicBodyMovedSinceTheStep) {
    // The step comes first so that the simulation has already placed the body at its old position
    // when the transform moves it.
    StepFrames(world, 1);
    target->transform().SetPosition({3, 1, -4});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 1, -4}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "target");
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
    EXPECT_EQ(Names(Physics::OverlapSphere({3, 1, -4}, 0.2f)), std::vector<std::string>{"target"});
}

// The wall two levels below a street and the kinematic target below a cart: moving or scaling
// what holds them moves them for the queries, between two queries and across a step.
TEST_F(QueryFixture, QueriesSeeCollidersMovedAndScaledByTheirParents) {
    GameObject* street = GameObject::Create("street");
    GameObject* block = GameObject::Create("block");
    block->transform().SetParent(&street->transform());
    wall->transform().SetParent(&block->transform());
    GameObject* cart = GameObject::Create("cart");
    target->transform().SetParent(&cart->transform());
    // Triggers are ignored because the zone stands in front of the wall. A miss gives -1, which no
    // expected distance comes near, so it fails the check plainly.
    const auto wallDistance = [] {
        RaycastHit hit;
        const bool found = Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, Physics::Infinity, Physics::DefaultRaycastLayers,
                                            QueryTriggerInteraction::Ignore);
        return found ? hit.distance : -1.0f;
    };
    const auto targetDistance = [] {
        RaycastHit hit;
        return Physics::Raycast({0, 1, 0}, {1, 0, 0}, hit) ? hit.distance : -1.0f;
    };
    EXPECT_NEAR(wallDistance(), 4.5f, 1e-3f);
    EXPECT_NEAR(targetDistance(), 2.5f, 1e-3f);

    // The wall goes from z 5 to 3 through two parents, putting its face at 2.5; the target goes
    // from x 3 to 4, putting its near side at 3.5.
    street->transform().SetPosition({0, 0, -2});
    cart->transform().SetPosition({1, 0, 0});
    EXPECT_NEAR(wallDistance(), 2.5f, 1e-3f);
    EXPECT_NEAR(targetDistance(), 3.5f, 1e-3f);

    StepFrames(world, 1);
    street->transform().SetPosition({0, 0, 0});
    EXPECT_NEAR(wallDistance(), 4.5f, 1e-3f);
    StepFrames(world, 1);
    cart->transform().SetPosition({0, 0, 0});
    // This time a step runs between the parent's move and the query. If the step put the kinematic
    // body back at its old place, the distance would still be 3.5.
    StepFrames(world, 1);
    EXPECT_NEAR(targetDistance(), 2.5f, 1e-3f);

    // Twice as deep about the street's origin: the wall's middle at z 10, its face at z 9.
    block->transform().SetLocalScale({1, 1, 2});
    StepFrames(world, 1);
    // The hidden box, with its face at z 7.5, now stands before the wall, but the default mask
    // lets the ray pass it.
    EXPECT_NEAR(wallDistance(), 9.0f, 1e-3f);
}

TEST(Layers, NamesAndMasks) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("Nothing"), -1);
    LayerMask::SetLayerName(9, "Enemy");
    EXPECT_EQ(LayerMask::LayerToName(9), "Enemy");
    // An unknown name adds no bit to the mask, though NameToLayer gives -1 for it. The known ones
    // give 1 + 16 + 512 = 529.
    EXPECT_EQ(LayerMask::GetMask({"Default", "Water", "Enemy", "Nothing"}), (1 | 1 << 4 | 1 << 9));
}

TEST(Layers, CollisionMatrixIsSymmetricAndChangesLiveScenes) {
    World world;
    Physics::IgnoreLayerCollision(3, 7);
    // Asked with the layers the other way round, to show that one call sets both directions.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(7, 3));
    GameObject* ground = Box("ground", {0, 0, 0}, {10, 1, 10});
    ground->SetLayer(3);
    GameObject* ball = Ball("ball", {0, 1.0f, 0}, 0.5f);
    ball->SetLayer(7);
    AddBody(ball);
    StepFrames(world, 5);
    // The ball starts just touching the ground's top, so any drop below 1.0 means the ground did
    // not hold it.
    EXPECT_LT(ball->transform().position().y, 1.0f);
    // Lifted clear of the ground before the pair is switched on again, so that it lands from above
    // instead of starting inside the box.
    ball->transform().SetPosition({0, 2, 0});
    Physics::IgnoreLayerCollision(3, 7, false);
    StepFrames(world, 60);
    EXPECT_NEAR(ball->transform().position().y, 1.0f, 0.05f);
}

TEST(Layers, LayersOutsideTheThirtyTwoAreRefusedWithAnError) {
    World world;
    LogCapture log;
    GameObject* box = Box("box", {0, 0, 0}, {1, 1, 1});
    box->SetLayer(5);
    box->SetLayer(32);
    box->SetLayer(-1);
    // A refused layer leaves the last valid one in place.
    EXPECT_EQ(box->layer(), 5);
    Physics::IgnoreLayerCollision(3, 32);
    Physics::IgnoreLayerCollision(-1, 3);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(40, 3));
    const auto errors = std::count_if(log.messages().begin(), log.messages().end(),
                                      [](const LogMessage& m) { return m.type == LogType::Error; });
    // Two from SetLayer, two from IgnoreLayerCollision and one from GetIgnoreLayerCollision, which
    // also reports an error besides returning false.
    EXPECT_EQ(errors, 5);
}

}  // namespace
}  // namespace engine::test
