#pragma once

// Rotations of the engine, on glm quaternions. The frame is Y up, Z forward, X right; angles are
// in degrees. A positive angle about an axis follows the usual quaternion formula, so +90 about
// up turns forward (0,0,1) to right (1,0,0), and +90 about right tilts forward down to (0,-1,0).
//
// Rotating a vector is glm's `rotation * vector`; combining is `outer * inner` (inner applies
// first). Euler angles (x, y, z) apply z about forward first, then x about right, then y about up:
//     Euler(x, y, z) == AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z, forward).

#include "engine/math/Vector.h"

namespace engine::Quat {

inline constexpr Quaternion Identity{1.0f, 0.0f, 0.0f, 0.0f};

Quaternion Euler(float x, float y, float z);
Quaternion Euler(const Vector3& degrees);
// Euler angles of q, each in [0,360). At x = 90 or 270 (looking straight down or up) only y - z
// or y + z is defined; z is read back as 0 there.
Vector3 EulerAngles(const Quaternion& q);

// Rotation by degrees about axis (any length; a zero axis gives Identity).
Quaternion AngleAxis(float degrees, const Vector3& axis);

// The rotation whose +Z points along forward and whose +Y is as near up as possible. A zero
// forward gives Identity; a forward parallel to up gives the shortest turn from +Z to forward.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vec3::up);

// The shortest rotation taking direction from onto direction to (Identity if either is zero).
// Opposite directions turn 180 degrees about an axis at right angles to from, about up when
// from is horizontal.
Quaternion FromToRotation(const Vector3& from, const Vector3& to);

// Spherical interpolation the short way round; Slerp clamps t to [0,1].
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
// Normalised linear interpolation the short way round; cheaper than Slerp, not constant speed.
// t is clamped to [0,1]. Nlerp is the same function.
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion Nlerp(const Quaternion& a, const Quaternion& b, float t);

// Angle in degrees, in [0,180], of the rotation taking a to b.
float Angle(const Quaternion& a, const Quaternion& b);
// Turns from towards to by at most maxDegrees and returns to itself once within reach (a
// negative step turns away).
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);

Quaternion Inverse(const Quaternion& q);

}  // namespace engine::Quat
