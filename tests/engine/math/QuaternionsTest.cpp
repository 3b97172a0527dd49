/*
 * Pins down the rotation conventions of the engine and the edge cases of the quaternion functions.
 * The tests turn angles or directions into a quaternion, then rotate known vectors with it or
 * compare it with another one. Expected rotations are often built with Quat::Euler and
 * Quat::AngleAxis, so the first test, which ties those two to plain vectors, has to hold before
 * the others mean much. A quaternion and its negative turn vectors alike, which matters wherever
 * two of them are blended or compared.
 */
#include "engine/math/Quaternions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <utility>

#include "tests/engine/math/MathExpect.h"

namespace engine {
namespace {

using test::Near;
using test::SameRotation;

struct RotateCase {
    Vector3 euler;
    Vector3 input;
    Vector3 expected;
};

// Pairs that tell apart each order of application and each sign of rotation.
TEST(Quaternions, EulerFollowsTheEngineFrameAndOrder) {
    // The order is z, then x, then y. For (30, 90, 0) forward first pitches to (0, -0.5, 0.866),
    // then the turn about y carries z into x and gives (0.866, -0.5, 0).
    const RotateCase cases[] = {
        {{0, 90, 0}, Vec3::forward, Vec3::right},
        {{90, 0, 0}, Vec3::forward, Vec3::down},
        {{0, 0, 90}, Vec3::right, Vec3::up},
        {{30, 90, 0}, Vec3::forward, {0.8660254f, -0.5f, 0}},  // x before y
        {{0, 90, 90}, Vec3::right, Vec3::up},                  // z before y
        {{90, 0, 90}, Vec3::right, Vec3::forward},             // z before x
        {{0, -90, 0}, Vec3::forward, Vec3::left},
    };
    for (const RotateCase& c : cases) {
        EXPECT_TRUE(Near(Quat::Euler(c.euler) * c.input, c.expected))
            << "Euler(" << c.euler.x << ", " << c.euler.y << ", " << c.euler.z << ")";
    }
    EXPECT_TRUE(Near(Quat::AngleAxis(90, Vec3::up) * Vec3::forward, Vec3::right));
    // A zero axis gives nothing to turn about, so the angle is ignored.
    EXPECT_TRUE(SameRotation(Quat::AngleAxis(45, Vec3::zero), Quat::Identity));
}

struct EulerCase {
    Vector3 input;
    Vector3 readBack;
};

TEST(Quaternions, EulerAnglesReadBackInRangeAndRebuildTheRotation) {
    // The x angle reads back within 90 degrees of level, so 120 becomes 60 with y and z both
    // turned by 180. At x = 90 only y - z matters: (90, 0, 45) reads back y = -45, that is 315,
    // and z = 0. At 270 it is y + z: 0 + 30 = 30.
    const EulerCase cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{30, 45, 60}, {30, 45, 60}},
        {{-30, -45, -60}, {330, 315, 300}},
        {{10, 370, 0}, {10, 10, 0}},
        {{89, 10, 20}, {89, 10, 20}},
        {{120, 0, 0}, {60, 180, 180}},
        {{180, 0, 0}, {0, 180, 180}},
        {{90, 30, 0}, {90, 30, 0}},  // looking straight down: z folds into y
        {{90, 0, 45}, {90, 315, 0}},
        {{-90, 20, 0}, {270, 20, 0}},
        {{270, 0, 30}, {270, 30, 0}},
    };
    for (const EulerCase& c : cases) {
        const Quaternion q = Quat::Euler(c.input);
        const Vector3 e = Quat::EulerAngles(q);
        SCOPED_TRACE(testing::Message()
                     << "Euler(" << c.input.x << ", " << c.input.y << ", " << c.input.z
                     << ") read back (" << e.x << ", " << e.y << ", " << e.z << ")");
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(e[axis], 0.0f);
            EXPECT_LT(e[axis], 360.0f);
            // Compares round the circle, so 359.9999 and 0 count as close.
            EXPECT_NEAR(Mathf::DeltaAngle(e[axis], c.readBack[axis]), 0.0f, 1e-3f);
        }
        EXPECT_TRUE(SameRotation(Quat::Euler(e), q));
    }
}

struct LookCase {
    Vector3 forward;
    Vector3 up;
    Vector3 expectedEuler;
};

TEST(Quaternions, LookRotationPointsForwardWithUpAsNearAsPossible) {
    // Neither vector needs unit length, and up need not be square to forward: it only settles the
    // roll. With Vec3::right as up, the roll that carries up onto right is 270. When forward is
    // parallel to up the roll is open, and the expected result has y and z at 0.
    const LookCase cases[] = {
        {{0, 0, 1}, Vec3::up, {0, 0, 0}},    {{1, 0, 0}, Vec3::up, {0, 90, 0}},
        {{0, 0, -1}, Vec3::up, {0, 180, 0}}, {{0, -1, 1}, Vec3::up, {45, 0, 0}},
        {{0, 0, 5}, {0, 3, 0}, {0, 0, 0}},   {{0, 0, 1}, Vec3::right, {0, 0, 270}},
        {{0, 0, 1}, {0, 1, 1}, {0, 0, 0}},   {{0, -1, 0}, Vec3::up, {90, 0, 0}},  // parallel to up
        {{0, 1, 0}, Vec3::up, {270, 0, 0}},
    };
    for (const LookCase& c : cases) {
        const Quaternion q = Quat::LookRotation(c.forward, c.up);
        SCOPED_TRACE(testing::Message() << "forward (" << c.forward.x << ", " << c.forward.y << ", "
                                        << c.forward.z << ")");
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
        EXPECT_TRUE(Near(q * Vec3::forward, Vec3::Normalized(c.forward)));
        EXPECT_TRUE(SameRotation(q, Quat::Euler(c.expectedEuler)));
    }
    EXPECT_TRUE(SameRotation(Quat::LookRotation(Vec3::zero), Quat::Identity));
}

TEST(Quaternions, FromToRotationTurnsOneDirectionOntoTheOther) {
    // The third pair is nearly parallel, where the cross product is tiny. The last three are
    // opposite, where it is zero and gives no axis at all.
    const std::pair<Vector3, Vector3> cases[] = {
        {Vec3::right, Vec3::up},     {{1, 2, 3}, {-2, 0.5f, 1}}, {Vec3::up, {0, 1.0f, 1e-4f}},
        {Vec3::forward, Vec3::back}, {Vec3::up, Vec3::down},     {{1, 1, 0}, {-2, -2, 0}},
    };
    for (const auto& [from, to] : cases) {
        const Quaternion q = Quat::FromToRotation(from, to);
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
        EXPECT_TRUE(Near(q * Vec3::Normalized(from), Vec3::Normalized(to), 1e-4f));
    }
    // Turning round from a level direction is a turn about up, not a roll onto the back.
    EXPECT_TRUE(Near(Quat::FromToRotation(Vec3::forward, Vec3::back) * Vec3::up, Vec3::up));
    EXPECT_TRUE(SameRotation(Quat::FromToRotation(Vec3::zero, Vec3::up), Quat::Identity));
}

TEST(Quaternions, InterpolationsHitTheEndsClampAndTakeTheShortWay) {
    const Quaternion a = Quat::Euler(10, 20, 30);
    const Quaternion b = Quat::Euler(-40, 100, 5);
    const float whole = Quat::Angle(a, b);
    for (auto interpolate : {&Quat::Slerp, &Quat::Lerp, &Quat::Nlerp}) {
        // b and -b are the same rotation, but blending from a toward one of them goes the long way
        // round unless a sign is flipped, and the halves below would then not come out at whole /
        // 2.
        for (const Quaternion& target : {b, -b}) {
            EXPECT_TRUE(SameRotation(interpolate(a, target, 0), a));
            EXPECT_TRUE(SameRotation(interpolate(a, target, 1), b));
            EXPECT_TRUE(SameRotation(interpolate(a, target, -1), a));
            EXPECT_TRUE(SameRotation(interpolate(a, target, 2), b));
            const Quaternion mid = interpolate(a, target, 0.5f);
            EXPECT_NEAR(glm::length(mid), 1.0f, 1e-5f);
            EXPECT_NEAR(Quat::Angle(a, mid), whole / 2, 0.01f);
            EXPECT_NEAR(Quat::Angle(mid, b), whole / 2, 0.01f);
        }
    }
    // Only the spherical form is held to a quarter of the angle: normalized linear blending meets
    // the midpoint by symmetry but does not turn evenly elsewhere.
    EXPECT_NEAR(Quat::Angle(a, Quat::Slerp(a, b, 0.25f)), whole / 4, 0.01f);
    EXPECT_TRUE(SameRotation(Quat::SlerpUnclamped(Quat::Identity, Quat::AngleAxis(40, Vec3::up), 2),
                             Quat::AngleAxis(80, Vec3::up)));
}

TEST(Quaternions, AngleIsTheSmallestTurnBetween) {
    const Quaternion q = Quat::Euler(20, 30, 40);
    // A turn of 270 is 90 the other way. At 0.01 degrees the cosine rounds to 1 in float, so an
    // arccosine alone would give 0 and miss the tolerance. The factor 3 shows that the length must
    // not count.
    const std::tuple<Quaternion, Quaternion, float> cases[] = {
        {Quat::Identity, Quat::AngleAxis(90, Vec3::up), 90.0f},
        {Quat::Identity, Quat::AngleAxis(270, Vec3::up), 90.0f},
        {Quat::Identity, Quat::AngleAxis(180, Vec3::forward), 180.0f},
        {q, -q, 0.0f},
        {q, q * Quat::AngleAxis(0.01f, Vec3::right), 0.01f},
        {q * 3.0f, q * Quat::AngleAxis(60, {1, 1, 1}), 60.0f},
    };
    for (const auto& [a, b, degrees] : cases) {
        EXPECT_NEAR(Quat::Angle(a, b), degrees, 1e-3f);
    }
}

TEST(Quaternions, RotateTowardsStepsWithoutOvershooting) {
    const Quaternion target = Quat::AngleAxis(90, Vec3::up);
    EXPECT_TRUE(SameRotation(Quat::RotateTowards(Quat::Identity, target, 30),
                             Quat::AngleAxis(30, Vec3::up)));
    // A step past the end must return the target exactly, not a blend close to it.
    EXPECT_EQ(Quat::RotateTowards(Quat::Identity, target, 200), target);
    EXPECT_EQ(Quat::RotateTowards(target, target, -5), target);
    Quaternion current = Quat::Identity;
    for (int step = 0; step < 5; ++step) {
        current = Quat::RotateTowards(current, target, 25);
        // Steps of 25 leave 65, 40, 15, 0 and 0 degrees.
        EXPECT_NEAR(Quat::Angle(current, target), std::max(0.0f, 90.0f - 25.0f * (step + 1)),
                    1e-3f);
    }
}

TEST(Quaternions, InverseUndoesTheRotation) {
    const Quaternion q = Quat::Euler(15, -70, 120);
    const Vector3 v{1, -2, 3};
    EXPECT_TRUE(Near(Quat::Inverse(q) * (q * v), v, 1e-5f));
    EXPECT_TRUE(SameRotation(q * Quat::Inverse(q), Quat::Identity));
}

}  // namespace
}  // namespace engine
