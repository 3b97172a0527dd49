#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/HumanBodyBones.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {

class Transform;

struct AnimatorStateInfo {
    std::string name;
    // Time in the state over the clip's length: the integer part counts completed loops; a clip
    // that does not loop holds at its end with values of 1 and more.
    float normalizedTime = 0.0f;
    float length = 0.0f;
    bool loop = false;
    bool IsName(std::string_view stateName) const { return name == stateName; }
};

enum class AnimatorUpdateMode { Normal, UnscaledTime };

// Plays a state machine described by an AnimatorController on its object. Each frame, after
// Update (and the delayed calls and routines), in game time × `speed` (unscaled time in
// UnscaledTime mode): pending triggers take their transitions, the state's time advances, the
// clip's events call their methods by name on the object (GameObject::SendMessage), finished
// clips move to their exit state, then the IK pass delivers OnAnimatorIK(0) to the enabled
// components of the object and applies the goals to the bones. When no time passes (time scale
// 0) nothing happens: triggers stay pending. Bones are the scene nodes below the object.
// Main thread only.
class Animator final : public Component {
public:
    const std::shared_ptr<const AnimatorController>& controller() const { return m_controller; }
    // Enters the controller's entry state.
    void SetController(std::shared_ptr<const AnimatorController> controller);

    float speed() const { return m_speed; }
    void SetSpeed(float speed) { m_speed = speed; }
    AnimatorUpdateMode updateMode() const { return m_updateMode; }
    void SetUpdateMode(AnimatorUpdateMode mode) { m_updateMode = mode; }

    // Parameters by name. Unknown names read as 0 / false; a trigger stays set until a
    // transition uses it or ResetTrigger clears it.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    void SetFloat(const std::string& name, float value) { m_floats[name] = value; }
    float GetFloat(const std::string& name) const;
    void SetBool(const std::string& name, bool value) { m_bools[name] = value; }
    bool GetBool(const std::string& name) const;
    void SetInteger(const std::string& name, int value) { m_ints[name] = value; }
    int GetInteger(const std::string& name) const;

    // Jumps to the state at once; an unknown state logs a warning and changes nothing.
    void Play(const std::string& stateName, float normalizedTime = 0.0f);
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;

    // Inverse kinematics, set from OnAnimatorIK. Weights are clamped to [0,1].
    void SetLookAtPosition(const Vector3& position) { m_lookAt.position = position; }
    void SetLookAtWeight(float weight, float bodyWeight = 0.0f, float headWeight = 1.0f, float eyesWeight = 0.0f,
                         float clampWeight = 0.5f);
    void SetIKPosition(AvatarIKGoal goal, const Vector3& position);
    void SetIKRotation(AvatarIKGoal goal, const Quaternion& rotation);
    void SetIKPositionWeight(AvatarIKGoal goal, float weight);
    void SetIKRotationWeight(AvatarIKGoal goal, float weight);
    Vector3 GetIKPosition(AvatarIKGoal goal) const { return Goal(goal).position; }
    float GetIKPositionWeight(AvatarIKGoal goal) const { return Goal(goal).positionWeight; }
    float lookAtWeight() const { return m_lookAt.weight; }

    // The scene node of a bone: the bone map's entry, else the first node below the object
    // whose name matches (see BoneNameCandidates); null when there is none. The search's answer,
    // a miss included, is kept until the structure below the object changes (subtreeVersion).
    Transform* GetBoneTransform(HumanBodyBones bone) const;
    void SetBoneTransform(HumanBodyBones bone, Transform* node);

    void OnEnable() override;
    void OnDisable() override;

    // One frame of the machine; the animation system calls it.
    void Advance(float gameDelta, float unscaledDelta);

private:
    struct LookAt {
        Vector3 position;
        float weight = 0.0f, body = 0.0f, head = 1.0f, eyes = 0.0f, clamp = 0.5f;
    };
    struct IKGoal {
        Vector3 position;
        Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
        float positionWeight = 0.0f;
        float rotationWeight = 0.0f;
    };
    struct FoundBone {
        Ref<Transform> node;
        std::uint64_t version = 0;  // the object's subtreeVersion it was found at; 0: never searched
    };
    // A node below the object with its name as bones are matched (see BoneKey).
    struct NodeKey {
        Transform* node = nullptr;
        std::string key;
    };
    struct RestPose {
        Ref<Transform> bone;
        Vector3 localPosition;
        Quaternion localRotation;
    };

    void Enter(const AnimatorState* state, float time);
    bool TakeTriggeredTransition();
    void RunClip(float delta);
    void FireEvents(float from, float to);
    void RunIKPass();
    void ApplyLookAt();
    void ApplyGoals();
    void RestoreRestPose();
    void RememberRestPose(Transform* bone);
    Transform* SearchBone(HumanBodyBones bone) const;
    // The nodes below the object in walk order with their keys, made again once the structure
    // below it changes: the bones asked for after a change search one list, not a walk each.
    const std::vector<NodeKey>& NodeKeys() const;
    const IKGoal& Goal(AvatarIKGoal goal) const { return m_goals[static_cast<std::size_t>(goal)]; }
    IKGoal& Goal(AvatarIKGoal goal) { return m_goals[static_cast<std::size_t>(goal)]; }

    std::shared_ptr<const AnimatorController> m_controller;
    const AnimatorState* m_state = nullptr;
    float m_time = 0.0f;  // seconds in the current state, not wrapped
    bool m_freshState = false;
    float m_speed = 1.0f;
    AnimatorUpdateMode m_updateMode = AnimatorUpdateMode::Normal;
    // A trigger once named keeps its entry, cleared rather than erased, so that an enemy's
    // state changes set and use their triggers without allocating each time.
    std::map<std::string, bool, std::less<>> m_triggers;
    int m_setTriggers = 0;  // how many of m_triggers are set
    std::map<std::string, float, std::less<>> m_floats;
    std::map<std::string, bool, std::less<>> m_bools;
    std::map<std::string, int, std::less<>> m_ints;
    LookAt m_lookAt;
    std::array<IKGoal, 4> m_goals{};
    std::map<HumanBodyBones, Ref<Transform>> m_boneMap;
    mutable std::array<FoundBone, static_cast<std::size_t>(HumanBodyBones::RightFoot) + 1> m_foundBones{};
    mutable std::vector<NodeKey> m_nodeKeys;
    mutable std::uint64_t m_nodeKeysVersion = 0;  // the subtreeVersion m_nodeKeys was made at; 0: never
    std::vector<RestPose> m_restPose;
};

}  // namespace engine
