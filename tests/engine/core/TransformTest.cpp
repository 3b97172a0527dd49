/*
 * Checks poses, kept world values, pose versions and hierarchy queries of Transform. The fixture's
 * parent stands at (10, 0, 0), is turned 90 degrees about y and is scaled by 2; the child starts
 * as a root at (0, 0, 1), and tests attach it as they need. With that turn the parent's local z
 * points along world x, which explains most expected numbers. World values are kept between reads,
 * so several tests read, change something above and read again, in an order that matters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "engine/core/Objects.h"
#include "engine/math/Quaternions.h"

namespace engine {
namespace {

// Compares each component on its own, with room for the rounding that sines and cosines of the
// rotations bring in.
void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// The world is declared first because members are initialised in order, and both Create calls need
// it to exist.
struct TransformFixture : ::testing::Test {
    World world;
    Transform& parent = GameObject::Create("parent")->transform();
    Transform& child = GameObject::Create("child")->transform();
    void SetUp() override {
        parent.SetPosition({10, 0, 0});
        parent.SetRotation(Quat::Euler(0, 90, 0));
        parent.SetLocalScale({2, 2, 2});
        child.SetPosition({0, 0, 1});
    }
};

TEST_F(TransformFixture, SetParentKeepsTheWorldPoseOrTheLocalOne) {
    // Keeping the world pose rewrites the local one: a world scale of 1 under a parent scaled by 2
    // means a local scale of 0.5.
    child.SetParent(&parent, true);
    ExpectNear(child.position(), {0, 0, 1});
    ExpectNear(child.lossyScale(), {1, 1, 1});
    // Detached with its world pose kept, the child has local position (0, 0, 1) again, which the
    // second way of attaching then leaves alone.
    child.SetParent(nullptr, true);
    child.SetParent(&parent, false);
    ExpectNear(child.localPosition(), {0, 0, 1});
    ExpectNear(child.position(), {12, 0, 0});  // forward of a parent turned right, scaled 2
}

// World values are kept between reads; every change above a node must reach it.
TEST_F(TransformFixture, WorldValuesFollowEveryChangeAboveAfterBeingRead) {
    child.SetParent(&parent, false);
    Transform& grandchild = GameObject::Create("grandchild", &child)->transform();
    grandchild.SetLocalPosition({0, 0, 1});
    // Local offsets of 1 and 1 add up to 2 along the parent's z, doubled by its scale and turned
    // onto x: 10 + 2 * 2 = 14.
    ExpectNear(grandchild.position(), {14, 0, 0});
    ExpectNear(grandchild.lossyScale(), {2, 2, 2});
    parent.SetPosition({0, 5, 0});
    // The parent's x of 10 is gone and its y is 5, while the offset of 4 stays.
    ExpectNear(grandchild.position(), {4, 5, 0});
    parent.SetLocalScale({1, 1, 1});
    ExpectNear(grandchild.position(), {2, 5, 0});
    ExpectNear(grandchild.lossyScale(), {1, 1, 1});
    parent.SetRotation(Quat::Identity);
    // Without the turn, the offset of 2 lies along z again.
    ExpectNear(grandchild.position(), {0, 5, 2});
    ExpectNear(grandchild.forward(), {0, 0, 1});
    ExpectNear(grandchild.InverseTransformPoint({0, 5, 3}), {0, 0, 1});
    child.SetParent(nullptr, false);
    // The child keeps its local (0, 0, 1) as a root, so the grandchild two levels down must drop
    // the old parent's height of 5 as well.
    ExpectNear(grandchild.position(), {0, 0, 2});
    child.SetParent(&parent, false);
    ExpectNear(grandchild.TransformPoint({1, 0, 0}), {1, 5, 2});
    child.SetLocalEulerAngles({0, 90, 0});
    // Turning the child swings the grandchild's own offset from z to x about the child at (0, 5,
    // 1).
    ExpectNear(grandchild.position(), {1, 5, 1});
}

// The pose version moves with every change at or above a node, read or not in between, and
// stays while nothing there changes (what moves elsewhere does not count).
// The chain of local matrices from the root down, in the order the kept values are made in.
Matrix4x4 UncachedLocalToWorld(const Transform& t) {
    const Matrix4x4 local = Matrix::TRS(t.localPosition(), t.localRotation(), t.localScale());
    // Floating-point products depend on how they are grouped, so the parent's whole product is
    // made first and the local matrix multiplied on its right; another grouping could differ in
    // the last bits and fail the exact comparisons.
    return t.parent() ? UncachedLocalToWorld(*t.parent()) * local : local;
}

// A node's local matrix is kept while its own values stand (a move above reuses it); each of its
// own changes must make it anew, so that reads match an uncached walk bit for bit.
TEST_F(TransformFixture, OwnChangesAfterAMoveAboveMatchAnUncachedWalk) {
    child.SetParent(&parent, false);
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"SetLocalPosition", [&] { child.SetLocalPosition({1, 2, 3}); }},
        {"SetLocalRotation", [&] { child.SetLocalRotation(Quat::Euler(10, 20, 30)); }},
        {"SetLocalScale", [&] { child.SetLocalScale({3, 1, 2}); }},
        {"SetLocalEulerAngles", [&] { child.SetLocalEulerAngles({0, 45, 0}); }},
        {"SetPosition", [&] { child.SetPosition({5, 5, 5}); }},
        {"SetRotation", [&] { child.SetRotation(Quat::Euler(0, 0, 30)); }},
        {"SetParent keeping the world pose", [&] {
             // The parent is rescaled while the child is detached, so keeping the world pose on
             // return forces new local values instead of restoring the old ones.
             child.SetParent(nullptr, true);
             parent.SetLocalScale({4, 1, 1});
             child.SetParent(&parent, true);
         }},
    };
    float height = 0.0f;
    // Each round reads the matrix so that it is kept, moves the parent, compares, changes the
    // child and compares again. The changes pile up from one round to the next.
    for (const auto& [name, change] : changes) {
        (void)child.localToWorldMatrix();
        // A new height each round makes this a real move, not a repeat of the same position.
        parent.SetPosition({0, height += 1.0f, 0});
        EXPECT_TRUE(child.localToWorldMatrix() == UncachedLocalToWorld(child)) << "after the move, before " << name;
        change();
        EXPECT_TRUE(child.localToWorldMatrix() == UncachedLocalToWorld(child)) << name;
    }
}

TEST_F(TransformFixture, PoseVersionMovesWithEveryChangeAtOrAboveANode) {
    child.SetParent(&parent, false);
    Transform& grandchild = GameObject::Create("grandchild", &child)->transform();
    Transform& other = GameObject::Create("other")->transform();
    // Compares for inequality alone; nothing here relies on how far or in which direction the
    // version goes.
    const auto moved = [&](auto change) {
        const std::uint64_t before = grandchild.poseVersion();
        change();
        return grandchild.poseVersion() != before;
    };
    EXPECT_TRUE(moved([&] { parent.SetPosition({0, 5, 0}); }));
    EXPECT_TRUE(moved([&] { parent.SetPosition({0, 6, 0}); }));  // twice without a read
    // The grandchild sits on the child, one unit along the parent's z, so x is 2 * 1. This read
    // comes between changes, to cover both read and unread values.
    ExpectNear(grandchild.position(), {2, 6, 0});
    EXPECT_TRUE(moved([&] { child.SetLocalScale({3, 3, 3}); }));
    EXPECT_TRUE(moved([&] { parent.SetRotation(Quat::Identity); }));
    EXPECT_TRUE(moved([&] { grandchild.SetLocalEulerAngles({0, 45, 0}); }));
    EXPECT_TRUE(moved([&] { child.SetParent(nullptr, false); }));
    // A new parent counts as a change even though the world pose is kept.
    EXPECT_TRUE(moved([&] { child.SetParent(&other, true); }));
    // The old parent is no longer above the grandchild, so its move must leave the version alone.
    EXPECT_FALSE(moved([&] { parent.SetPosition({1, 1, 1}); }));
    EXPECT_FALSE(moved([&] { (void)grandchild.position(); }));
}

TEST_F(TransformFixture, PointsAndDirectionsRoundTrip) {
    const Vector3 point{3, -2, 5};
    ExpectNear(parent.InverseTransformPoint(parent.TransformPoint(point)), point);
    // A direction takes the rotation only and stays of length 1, while the vector below is scaled
    // as well and comes out with length 2.
    ExpectNear(parent.TransformDirection({0, 0, 1}), {1, 0, 0});
    ExpectNear(parent.InverseTransformDirection({1, 0, 0}), {0, 0, 1});
    ExpectNear(parent.TransformVector({0, 0, 1}), {2, 0, 0});
    ExpectNear(parent.forward(), {1, 0, 0});
    ExpectNear(parent.right(), {0, 0, -1});
}

TEST_F(TransformFixture, LookAtTurnsForwardToTheTarget) {
    child.LookAt(Vector3(0, 0, 1) + Vector3(0, 5, 0));
    ExpectNear(child.forward(), {0, 1, 0});
    child.LookAt(parent);
    // From the child at (0, 0, 1) to the parent at (10, 0, 0) is (10, 0, -1).
    ExpectNear(child.forward(), glm::normalize(Vector3(10, 0, -1)));
}

TEST_F(TransformFixture, RotateInSelfAndWorldSpace) {
    child.SetRotation(Quat::Euler(0, 90, 0));
    child.Rotate(Vector3(90, 0, 0), Space::Self);  // pitch about its own right: looks down
    ExpectNear(child.forward(), {0, -1, 0});
    child.SetRotation(Quat::Euler(0, 90, 0));
    child.Rotate(Vector3(0, 90, 0), Space::World);
    // Two quarter turns about y make a half turn, so forward goes from z to -z.
    ExpectNear(child.forward(), {0, 0, -1});
}

TEST_F(TransformFixture, HierarchyQueriesAndSiblingOrder) {
    Transform& a = GameObject::Create("a", &parent)->transform();
    Transform& b = GameObject::Create("b", &parent)->transform();
    GameObject::Create("deep", &b);
    EXPECT_EQ(parent.childCount(), 2);
    EXPECT_EQ(parent.GetChild(1), &b);
    // An index past the last child gives null, so callers can test the result.
    EXPECT_EQ(parent.GetChild(2), nullptr);
    b.SetAsFirstSibling();
    EXPECT_EQ(parent.GetChild(0), &b);
    EXPECT_EQ(a.GetSiblingIndex(), 1);
    EXPECT_NE(parent.Find("b/deep"), nullptr);
    EXPECT_EQ(parent.Find("a/deep"), nullptr);
    parent.SetParent(&b);  // under its own child: refused
    // The refused call leaves the parent a root; accepting it would have closed the hierarchy into
    // a loop.
    EXPECT_EQ(parent.parent(), nullptr);
}

TEST_F(TransformFixture, ComponentSearchSkipsInactiveUnlessAsked) {
    struct Marker : Component {};
    GameObject& hidden = *GameObject::Create("hidden", &parent);
    hidden.AddComponent<Marker>();
    GameObject::Create("shown", &parent)->AddComponent<Marker>();
    hidden.SetActive(false);
    EXPECT_EQ(parent.gameObject().GetComponentsInChildren<Marker>().size(), 1u);
    EXPECT_EQ(parent.gameObject().GetComponentsInChildren<Marker>(true).size(), 2u);
    // The search over the whole world skips inactive objects as well.
    EXPECT_EQ(FindObjectsOfType<Marker>().size(), 1u);
    EXPECT_NE(hidden.GetComponentInParent<Transform>(), nullptr);
}

}  // namespace
}  // namespace engine
