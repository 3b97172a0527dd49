/*
 * Builds navigation meshes straight from hand-made input, without scene objects, and checks
 * building, point sampling and path finding. Each test first makes a World, then fills a
 * NavMeshBuildInput with ground and blocks, calls the static NavMesh::Build and queries the result
 * through the same class. Queries speak of the mesh built last, so a build has to come before
 * them.
 */
#include <gtest/gtest.h>

#include "Scenery.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMesh.h"

namespace engine {
namespace {

using test::AddBlock;
using test::AddGround;

// 40 m square ground with a wall across the middle: x in [-0.5, 0.5], z in [-6, 6].
NavMeshBuildInput GroundWithWall() {
    NavMeshBuildInput input;
    AddGround(input, 20.0f);
    AddBlock(input, Vector2(0.0f, 0.0f), Vector2(1.0f, 12.0f));
    return input;
}

// The failing builds come first, so that isBuilt can show that they left no mesh. Sampling without
// a mesh answers false, and a later build with ground still succeeds.
TEST(NavMeshBuild, NeedsWalkableGround) {
    World world;
    NavMeshBuildInput onlyObstacles;
    AddBlock(onlyObstacles, Vector2(0.0f), Vector2(4.0f));
    EXPECT_FALSE(NavMesh::Build(NavMeshBuildInput{}));
    EXPECT_FALSE(NavMesh::Build(onlyObstacles));
    EXPECT_FALSE(NavMesh::isBuilt());
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition(Vector3(0.0f), 10.0f, hit));
    EXPECT_TRUE(NavMesh::Build(GroundWithWall()));
    EXPECT_TRUE(NavMesh::isBuilt());
}

TEST(NavMeshBuild, SamplePositionFindsTheNearestWalkablePoint) {
    World world;
    ASSERT_TRUE(NavMesh::Build(GroundWithWall()));
    // The mesh ends one agent radius short of walls and outer edges, so the expected positions are
    // worked out from the setting.
    const float radius = NavMesh::buildSettings().agentRadius;
    struct Case {
        const char* what;
        Vector3 point;
        float maxDistance;
        bool found;
        float expectedX;  // of the hit, when found
    };
    // From x = 0.2 the wall's face at 0.5 is nearer than the one at -0.5, so the hit lies on the
    // positive side. From x = 23 the mesh edge is 3 m plus the radius away: a reach of 4 finds it,
    // a reach of 1 does not. The wall's top is at y = 3, and obstacle tops are not walkable.
    const Case cases[] = {
        {"open ground", {5.0f, 0.0f, 3.0f}, 0.5f, true, 5.0f},
        {"above the ground", {5.0f, 1.0f, 3.0f}, 1.5f, true, 5.0f},
        {"inside the wall, pushed out of it", {0.2f, 0.0f, 0.0f}, 2.0f, true, 0.5f + radius},
        {"beyond the edge", {23.0f, 0.0f, 0.0f}, 4.0f, true, 20.0f - radius},
        {"beyond the edge, out of reach", {23.0f, 0.0f, 0.0f}, 1.0f, false, 0.0f},
        {"on top of the wall", {0.0f, 3.0f, 0.0f}, 0.5f, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NavMeshHit hit;
        EXPECT_EQ(NavMesh::SamplePosition(c.point, c.maxDistance, hit), c.found);
        // The hit's own flag must agree with the return value on failure too.
        EXPECT_EQ(hit.hit, c.found);
        if (!c.found) continue;
        EXPECT_NEAR(hit.position.x, c.expectedX, 0.4f);  // the mesh edge lies on the voxel grid
        EXPECT_NEAR(hit.position.y, 0.0f, 0.25f);
        // The distance includes height: the point 1 m above the ground is about 1 m from its hit.
        EXPECT_NEAR(hit.distance, Vec3::Distance(c.point, hit.position), 1e-4f);
    }
}

TEST(NavMeshBuild, TheGroundInsideAnObstacleIsNotWalkable) {
    World world;
    NavMeshBuildInput input;
    AddGround(input, 20.0f);
    // The block covers 7 to 13 in x and z, so its centre is 3 m from each side and a walkable
    // point must be farther away than that.
    AddBlock(input, Vector2(10.0f, 10.0f), Vector2(6.0f, 6.0f));  // 3 m high, room enough inside
    ASSERT_TRUE(NavMesh::Build(input));
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition(Vector3(10.0f, 0.0f, 10.0f), 8.0f, hit));
    EXPECT_GT(glm::length(Vector2(hit.position.x - 10.0f, hit.position.z - 10.0f)), 3.0f);
    EXPECT_FALSE(NavMesh::SamplePosition(Vector3(10.0f, 3.0f, 10.0f), 1.0f, hit));  // nor its roof
}

TEST(NavMeshBuild, PathsGoAroundObstacles) {
    World world;
    ASSERT_TRUE(NavMesh::Build(GroundWithWall()));
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath(Vector3(-5.0f, 0.0f, 0.0f), Vector3(5.0f, 0.0f, 0.0f), path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
    // Start, turn and goal make three corners; a straight line through the wall would have two.
    ASSERT_GE(path.corners.size(), 3u);  // at least one turn at an end of the wall
    EXPECT_NEAR(path.corners.back().x, 5.0f, 0.1f);
    // Around an end of the wall: the straight legs to (0, +-6.5) and on are about 2 x 8.2 m.
    EXPECT_GT(path.Length(), 16.0f);
    EXPECT_LT(path.Length(), 18.0f);
    // No corner may lie within the wall's footprint.
    for (const Vector3& corner : path.corners) EXPECT_FALSE(std::abs(corner.x) < 0.5f && std::abs(corner.z) < 6.0f);
}

TEST(NavMeshBuild, UnreachableGoalGivesAPartialPath) {
    World world;
    NavMeshBuildInput input;
    AddGround(input, 20.0f);
    // 40 m long on a 40 m ground, the block reaches from edge to edge and leaves no way round.
    AddBlock(input, Vector2(0.0f, 0.0f), Vector2(1.0f, 40.0f));  // cuts the ground in two
    ASSERT_TRUE(NavMesh::Build(input));
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath(Vector3(-5.0f, 0.0f, 0.0f), Vector3(5.0f, 0.0f, 0.0f), path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Partial);
    // A partial path still counts as found, but its last corner stays on the starting side.
    EXPECT_LT(path.corners.back().x, 0.0f);
    // The goal hangs 10 m above the ground, away from the mesh. The same path object is passed
    // again, so its status has to change from Partial to Invalid.
    EXPECT_FALSE(NavMesh::CalculatePath(Vector3(-5.0f, 0.0f, 0.0f), Vector3(5.0f, 10.0f, 0.0f), path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Invalid);
}

}  // namespace
}  // namespace engine
