/*
 * Maps each humanoid bone to the name endings that identify its node, and each IK goal to the bone
 * that carries it. Both lookups are plain switches over constant tables, with no state and no
 * order of calls.
 */
#include "engine/animation/HumanBodyBones.h"

#include <array>

namespace engine {

namespace {

using Names = std::span<const std::string_view>;

constexpr std::array<std::string_view, 1> kHips{"hips"};
constexpr std::array<std::string_view, 2> kSpine{"spine", "spine1"};
// "spine2" belongs to the chest and "spine1" to the spine. As names match by their ending,
// "Spine2" cannot match plain "spine".
constexpr std::array<std::string_view, 2> kChest{"chest", "spine2"};
constexpr std::array<std::string_view, 1> kNeck{"neck"};
constexpr std::array<std::string_view, 1> kHead{"head"};
// Three spellings of a side, after reduction to lower-case letters and digits: "LeftEye", "Eye_L"
// (eyel) and "L_Eye" (leye). The hands and feet follow the same pattern.
constexpr std::array<std::string_view, 3> kLeftEye{"lefteye", "eyel", "leye"};
constexpr std::array<std::string_view, 3> kRightEye{"righteye", "eyer", "reye"};
constexpr std::array<std::string_view, 3> kLeftHand{"lefthand", "handl", "lhand"};
constexpr std::array<std::string_view, 3> kRightHand{"righthand", "handr", "rhand"};
constexpr std::array<std::string_view, 3> kLeftFoot{"leftfoot", "footl", "lfoot"};
constexpr std::array<std::string_view, 3> kRightFoot{"rightfoot", "footr", "rfoot"};

}  // namespace

// The spans point into the constant arrays above, which live as long as the program, so callers
// may keep them.
std::span<const std::string_view> BoneNameCandidates(HumanBodyBones bone) {
    switch (bone) {
        case HumanBodyBones::Hips: return Names(kHips);
        case HumanBodyBones::Spine: return Names(kSpine);
        case HumanBodyBones::Chest: return Names(kChest);
        case HumanBodyBones::Neck: return Names(kNeck);
        case HumanBodyBones::Head: return Names(kHead);
        case HumanBodyBones::LeftEye: return Names(kLeftEye);
        case HumanBodyBones::RightEye: return Names(kRightEye);
        case HumanBodyBones::LeftHand: return Names(kLeftHand);
        case HumanBodyBones::RightHand: return Names(kRightHand);
        case HumanBodyBones::LeftFoot: return Names(kLeftFoot);
        case HumanBodyBones::RightFoot: return Names(kRightFoot);
    }
    // Reached only by a value outside the enum; the empty span matches no node.
    return {};
}

HumanBodyBones BoneOfGoal(AvatarIKGoal goal) {
    switch (goal) {
        case AvatarIKGoal::LeftFoot: return HumanBodyBones::LeftFoot;
        case AvatarIKGoal::RightFoot: return HumanBodyBones::RightFoot;
        case AvatarIKGoal::LeftHand: return HumanBodyBones::LeftHand;
        case AvatarIKGoal::RightHand: return HumanBodyBones::RightHand;
    }
    return HumanBodyBones::Hips;
}

}  // namespace engine
