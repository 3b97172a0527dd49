/*
 * Checks the vector and colour helpers against values worked out by hand, with attention to inputs
 * that could divide by zero or run past an end. Zero vectors, parallel or opposite directions and
 * blend factors outside 0 to 1 have a defined result here. Most comparisons allow a tolerance;
 * exact equality is used where a clamped or simple blend has to give the value itself.
 */
#include "engine/math/Vector.h"

#include <gtest/gtest.h>

#include "tests/engine/math/MathExpect.h"

namespace engine {
namespace {

using test::Near;

TEST(Vector, DirectionsOfTheEngineFrame) {
    EXPECT_TRUE(Near(Vec3::Cross(Vec3::up, Vec3::forward), Vec3::right));
    EXPECT_TRUE(Near(Vec3::up + Vec3::down + Vec3::left + Vec3::right + Vec3::forward + Vec3::back,
                     Vec3::zero));
    EXPECT_TRUE(Near(Vector3{}, Vec3::zero));
}

TEST(Vector, NormalizedKeepsZeroAtZero) {
    EXPECT_TRUE(Near(Vec3::Normalized({3, 0, 4}), {0.6f, 0, 0.8f}));
    EXPECT_TRUE(Near(Vec3::Normalized(Vec3::zero), Vec3::zero));
    // A length this small counts as zero instead of being blown up to a unit vector.
    EXPECT_TRUE(Near(Vec3::Normalized({1e-7f, 0, 0}), Vec3::zero));
}

TEST(Vector, AnglesInDegrees) {
    // The last pair is so nearly parallel that an arccosine of a float dot product would miss
    // 0.0572958 by more than the tolerance.
    const std::tuple<Vector3, Vector3, float> cases[] = {
        {Vec3::forward, Vec3::right, 90}, {Vec3::forward, {1, 0, 1}, 45},
        {Vec3::up, Vec3::down, 180},      {{2, 0, 0}, {5, 0, 0}, 0},
        {Vec3::zero, Vec3::up, 0},        {Vec3::forward, {0.001f, 0, 1}, 0.0572958f},
    };
    for (const auto& [from, to, degrees] : cases) {
        EXPECT_NEAR(Vec3::Angle(from, to), degrees, 1e-4f);
    }
    EXPECT_NEAR(Vec3::SignedAngle(Vec3::forward, Vec3::right, Vec3::up), 90, 1e-4f);
    EXPECT_NEAR(Vec3::SignedAngle(Vec3::forward, Vec3::left, Vec3::up), -90, 1e-4f);
}

TEST(Vector, MoveTowardsNeverOvershoots) {
    const std::tuple<Vector3, Vector3, float, Vector3> cases[] = {
        {{0, 0, 0}, {10, 0, 0}, 3, {3, 0, 0}},
        {{0, 0, 0}, {0, 3, 4}, 10, {0, 3, 4}},
        {{1, 1, 1}, {1, 1, 1}, 1, {1, 1, 1}},
        {{0, 0, 0}, {0, 3, 4}, 2.5f, {0, 1.5f, 2}},
    };
    for (const auto& [current, target, step, expected] : cases) {
        EXPECT_TRUE(Near(Vec3::MoveTowards(current, target, step), expected));
        // Vector2 takes x and y only. The 2D version is checked by its rules, not by fixed
        // results: it moves no farther than the step and does not end farther from the target.
        const Vector2 moved2 = Vec2::MoveTowards(Vector2(current), Vector2(target), step);
        EXPECT_LE(Vec2::Distance(moved2, Vector2(current)), step + 1e-5f);
        EXPECT_LE(Vec2::Distance(moved2, Vector2(target)),
                  Vec2::Distance(Vector2(current), Vector2(target)));
    }
}

TEST(Vector, PlaneClampAndReflect) {
    // The normal need not have unit length: the part removed is (10 / 25) * (0, 5, 0) = (0, 2, 0).
    EXPECT_TRUE(Near(Vec3::ProjectOnPlane({1, 2, 3}, {0, 5, 0}), {1, 0, 3}));
    // A zero normal defines no plane and leaves the vector as it is.
    EXPECT_TRUE(Near(Vec3::ProjectOnPlane({1, 2, 3}, Vec3::zero), {1, 2, 3}));
    EXPECT_TRUE(Near(Vec3::ClampMagnitude({0, 6, 8}, 5), {0, 3, 4}));
    EXPECT_TRUE(Near(Vec3::ClampMagnitude({0, 3, 0}, 5), {0, 3, 0}));
    EXPECT_TRUE(Near(Vec3::Reflect({1, -1, 0}, Vec3::up), {1, 1, 0}));
    EXPECT_TRUE(Near(Vec3::Scale({1, 2, 3}, {4, 5, 6}), {4, 10, 18}));
}

TEST(Vector, LerpClampsButLerpUnclampedExtrapolates) {
    EXPECT_TRUE(Near(Vec3::Lerp({0, 0, 0}, {2, 4, 6}, 0.5f), {1, 2, 3}));
    EXPECT_TRUE(Near(Vec3::Lerp({0, 0, 0}, {2, 4, 6}, 3), {2, 4, 6}));
    EXPECT_TRUE(Near(Vec3::LerpUnclamped({0, 0, 0}, {2, 4, 6}, -1), {-2, -4, -6}));
    EXPECT_EQ(Vec2::Lerp({0, 0}, {2, 4}, -1), Vec2::zero);
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 0.5f), (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(Color::Lerp(Color::clear, Color::red, 2), Color::red);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(Vector, SlerpTurnsAlongTheArcAndScalesTheLength) {
    // Length and direction blend separately: 1 and 2 give 1.5, and half of the 90 degree turn is
    // 45.
    const Vector3 half = Vec3::Slerp(Vector3(1.0f, 0.0f, 0.0f), Vector3(0.0f, 2.0f, 0.0f), 0.5f);
    EXPECT_NEAR(Vec3::Magnitude(half), 1.5f, 1e-5f);
    EXPECT_NEAR(Vec3::Angle(half, Vector3(1.0f, 0.0f, 0.0f)), 45.0f, 1e-3f);
    EXPECT_EQ(Vec3::Slerp(Vector3(1.0f, 0.0f, 0.0f), Vector3(0.0f, 2.0f, 0.0f), 2.0f), Vector3(0.0f, 2.0f, 0.0f));
    // The angle between these two is 0, so blend weights divided by its sine would break down.
    const Vector3 same = Vec3::Slerp(Vector3(-900.0f, 0.0f, 0.0f), Vector3(-1800.0f, 0.0f, 0.0f), 0.5f);
    EXPECT_NEAR(same.x, -1350.0f, 1e-2f) << "one direction: the length alone changes";
    EXPECT_EQ(Vec3::Slerp(Vector3(0.0f), Vector3(0.0f, 0.0f, 4.0f), 0.25f), Vector3(0.0f, 0.0f, 1.0f))
        << "from zero, linear";
    const Vector3 opposite = Vec3::Slerp(Vector3(1.0f, 0.0f, 0.0f), Vector3(-1.0f, 0.0f, 0.0f), 0.5f);
    EXPECT_NEAR(Vec3::Magnitude(opposite), 1.0f, 1e-5f) << "opposite ends turn about some square axis";
    EXPECT_NEAR(opposite.x, 0.0f, 1e-5f);
}

}  // namespace
}  // namespace engine
