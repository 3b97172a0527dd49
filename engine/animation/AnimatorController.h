#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Calls the method `functionName` (registered with Component::Expose) on the animated object
// when the clip's local time passes `time` seconds.
struct AnimationEvent {
    float time = 0.0f;
    std::string functionName;
};

struct AnimationClip {
    std::string name;
    float length = 1.0f;  // seconds at speed 1
    bool loop = false;
    std::vector<AnimationEvent> events;
};

// One state of the machine: the clip it plays and, for a clip that does not loop, the state
// that follows when it ends (empty: it holds its last pose).
struct AnimatorState {
    std::string name;
    AnimationClip clip;
    float speed = 1.0f;
    std::string exitState;
};

// A jump to `to` when `trigger` is set while the machine is in `from` (empty: any state).
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::string trigger;
};

// The data of an animator: its states (the first is the entry state unless `defaultState`
// names another) and the transitions triggers cause. Shared, read-only, by every animator that
// uses it.
struct AnimatorController {
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;
    // Whether the inverse-kinematics pass runs (and OnAnimatorIK is delivered).
    bool ikPass = true;

    const AnimatorState* FindState(std::string_view name) const;
    const AnimatorState* entryState() const;
};

}  // namespace engine
