#pragma once

#include <span>
#include <string_view>

namespace engine {

enum class HumanBodyBones { Hips, Spine, Chest, Neck, Head, LeftEye, RightEye, LeftHand, RightHand, LeftFoot, RightFoot };

enum class AvatarIKGoal { LeftFoot, RightFoot, LeftHand, RightHand };

// The bone names an animator recognises for a bone when it has no bone map entry: a node
// matches when its name, reduced to lower-case letters and digits, ends with one of them
// ("Head", "head", "Rig:Head" all match "head").
std::span<const std::string_view> BoneNameCandidates(HumanBodyBones bone);

// The bone that carries an IK goal.
HumanBodyBones BoneOfGoal(AvatarIKGoal goal);

}  // namespace engine
