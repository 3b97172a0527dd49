/*
 * Runs the state machine on a current state and an unwrapped time: Enter replaces both, and
 * RunClip moves the time on. Advance takes at most one triggered transition, gives the step to
 * RunClip, which fires events and chains exit states, and ends with the IK pass. Event handlers
 * may switch the state in the middle of this, so RunClip and FireEvents compare m_state with the
 * state they began with. Bone lookups rest on caches that hold for one subtreeVersion.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/animation/AnimatorSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/SpareList.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Quaternions.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

// Bounds the work of one frame: loops wrapped and exit states chained within a single step.
constexpr int kMaxLoopsPerStep = 64;
// Without this bound, non-looping states of length 0 that exit into each other would pass the same
// step around for ever.
constexpr int kMaxExitsPerStep = 16;

// The name's letters and digits, lower case (ASCII, as the program runs in the "C" locale).
void BoneKey(const std::string& name, std::string& key) {
    // Clearing keeps the string's storage for the next name. "Left_Arm.01" becomes "leftarm01".
    key.clear();
    for (const char c : name) {
        if (c >= 'A' && c <= 'Z') {
            key += static_cast<char>(c - 'A' + 'a');
        } else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
            key += c;
        }
    }
}

// Matching the ending lets a rig's prefix pass: "rig_LeftFoot" has the key "rigleftfoot", which
// ends with a candidate such as "leftfoot". A candidate with capitals or separators could not
// match.
bool MatchesBone(const std::string& key, HumanBodyBones bone) {
    return std::ranges::any_of(BoneNameCandidates(bone), [&](std::string_view candidate) { return key.ends_with(candidate); });
}

bool HasReceiver(const GameObject& object, const std::string& method) {
    return std::ranges::any_of(object.components(), [&](const auto& component) { return component->HasMethod(method); });
}

// Reads without inserting, so asking for an unknown name leaves the map as it was.
template <class Map, class Value>
Value FindOr(const Map& map, const std::string& name, Value otherwise) {
    const auto found = map.find(name);
    return found == map.end() ? otherwise : found->second;
}

}  // namespace

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    m_controller = std::move(controller);
    // The triggers its transitions use are known from the start, unset, so that setting one the
    // first time, however late in play, adds nothing.
    if (m_controller) {
        for (const AnimatorTransition& transition : m_controller->transitions) {
            if (!transition.trigger.empty()) m_triggers.try_emplace(transition.trigger, false);
        }
    }
    // Without a controller the state becomes null, which stops Advance at its first check.
    // Parameters and triggers set earlier are kept.
    Enter(m_controller ? m_controller->entryState() : nullptr, 0.0f);
}

float Animator::GetFloat(const std::string& name) const { return FindOr(m_floats, name, 0.0f); }
bool Animator::GetBool(const std::string& name) const { return FindOr(m_bools, name, false); }
int Animator::GetInteger(const std::string& name) const { return FindOr(m_ints, name, 0); }

void Animator::Play(const std::string& stateName, float normalizedTime) {
    const AnimatorState* state = m_controller ? m_controller->FindState(stateName) : nullptr;
    if (!state) {
        Log::Warning("Animator.Play: state '" + stateName + "' not found on '" + name() + "'");
        return;
    }
    // The time is not wrapped: 1.5 on a looping clip of 2 seconds starts at second 3, halfway
    // through its second loop.
    Enter(state, normalizedTime * state->clip.length);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int /*layer*/) const {
    if (!m_state) return {};
    const float length = m_state->clip.length;
    // A clip without length reads as finished, which also avoids dividing by zero.
    return {m_state->name, length > 0.0f ? m_time / length : 1.0f, length, m_state->clip.loop};
}

void Animator::SetLookAtWeight(float weight, float bodyWeight, float headWeight, float eyesWeight, float clampWeight) {
    m_lookAt.weight = Mathf::Clamp01(weight);
    m_lookAt.body = Mathf::Clamp01(bodyWeight);
    m_lookAt.head = Mathf::Clamp01(headWeight);
    m_lookAt.eyes = Mathf::Clamp01(eyesWeight);
    m_lookAt.clamp = Mathf::Clamp01(clampWeight);
}

// Goals and weights outlast the pass: a weight left at 1 keeps pulling its bone every frame until
// it is set to 0.
void Animator::SetIKPosition(AvatarIKGoal goal, const Vector3& position) { Goal(goal).position = position; }
void Animator::SetIKRotation(AvatarIKGoal goal, const Quaternion& rotation) { Goal(goal).rotation = rotation; }
void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) { Goal(goal).positionWeight = Mathf::Clamp01(weight); }
void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) { Goal(goal).rotationWeight = Mathf::Clamp01(weight); }

Transform* Animator::GetBoneTransform(HumanBodyBones bone) const {
    // A map entry whose node is null does not count, and the search by name takes over.
    if (const auto mapped = m_boneMap.find(bone); mapped != m_boneMap.end() && mapped->second) return mapped->second.get();
    FoundBone& found = m_foundBones[static_cast<std::size_t>(bone)];
    if (const std::uint64_t version = transform().subtreeVersion(); found.version != version) {
        found.node = SearchBone(bone);
        found.version = version;
    }
    return found.node.get();
}

Transform* Animator::SearchBone(HumanBodyBones bone) const {
    for (const NodeKey& entry : NodeKeys()) {
        if (MatchesBone(entry.key, bone)) return entry.node;
    }
    return nullptr;
}

const std::vector<Animator::NodeKey>& Animator::NodeKeys() const {
    const std::uint64_t version = transform().subtreeVersion();
    // The list holds plain pointers, so it may be used only while the structure it was made from
    // stands.
    if (m_nodeKeysVersion == version) return m_nodeKeys;
    thread_local std::vector<Transform*> spare;
    SpareList<Transform*> nodes(spare);
    transform().Walk(true, *nodes);
    // The entries' strings are kept for their storage.
    std::size_t count = 0;
    for (Transform* node : *nodes) {
        // The walk yields the object itself as well, but only nodes below it can be bones.
        if (node == &transform()) continue;
        if (count == m_nodeKeys.size()) m_nodeKeys.emplace_back();
        NodeKey& entry = m_nodeKeys[count++];
        entry.node = node;
        BoneKey(node->gameObject().name(), entry.key);
    }
    // Cuts off what a larger structure left behind: going from 40 nodes to 30 drops 10 outdated
    // pointers.
    m_nodeKeys.resize(count);
    m_nodeKeysVersion = version;
    return m_nodeKeys;
}

void Animator::SetBoneTransform(HumanBodyBones bone, Transform* node) { m_boneMap[bone] = node; }

void Animator::OnEnable() { World::Current().GetSystem<AnimatorSystem>().Add(*this); }

void Animator::OnDisable() {
    // With no current world, or no animator system in it, there is no list to leave, so neither is
    // demanded here.
    if (World* world = World::TryCurrent()) {
        if (auto* system = world->FindSystem<AnimatorSystem>()) system->Remove(*this);
    }
}

void Animator::Advance(float gameDelta, float unscaledDelta) {
    if (!m_state) return;
    const float frame = m_updateMode == AnimatorUpdateMode::UnscaledTime ? unscaledDelta : gameDelta;
    const float delta = frame * m_speed;
    // Written this way round, the test also stops a NaN. A speed of 0 or below freezes the
    // machine, IK pass included, and never plays it backwards.
    if (!(delta > 0.0f)) return;
    // Taken before the clip runs, so that the new state gets the whole step and its events at time
    // 0 fire in this same frame.
    TakeTriggeredTransition();
    RunClip(delta);
    if (m_controller && m_controller->ikPass) RunIKPass();
}

void Animator::Enter(const AnimatorState* state, float time) {
    m_state = state;
    m_time = time;
    // Lets FireEvents include an event lying exactly on the entry time, which it otherwise leaves
    // out as already fired.
    m_freshState = true;
}

void Animator::SetTrigger(std::string_view name) {
    const auto trigger = m_triggers.find(name);
    if (trigger == m_triggers.end()) {
        m_triggers.emplace(std::string(name), true);
        ++m_setTriggers;
    } else if (!std::exchange(trigger->second, true)) {
        ++m_setTriggers;
    }
}

void Animator::ResetTrigger(std::string_view name) {
    const auto trigger = m_triggers.find(name);
    if (trigger != m_triggers.end() && std::exchange(trigger->second, false)) --m_setTriggers;
}

bool Animator::IsTriggerSet(std::string_view name) const {
    const auto trigger = m_triggers.find(name);
    return trigger != m_triggers.end() && trigger->second;
}

bool Animator::TakeTriggeredTransition() {
    // Most frames no trigger is set: the transitions are not walked for nothing.
    if (m_setTriggers == 0) return false;
    // The first usable transition in list order wins; triggers of the others stay set for later
    // frames. Advance has already made sure of a current state, and with it a controller.
    for (const AnimatorTransition& transition : m_controller->transitions) {
        if (!transition.from.empty() && transition.from != m_state->name) continue;
        const auto trigger = m_triggers.find(transition.trigger);
        if (trigger == m_triggers.end() || !trigger->second) continue;
        const AnimatorState* target = m_controller->FindState(transition.to);
        // An unknown target does not use up the trigger, so a later transition may still take it.
        if (!target) continue;
        trigger->second = false;
        --m_setTriggers;
        Enter(target, 0.0f);
        return true;
    }
    return false;
}

void Animator::RunClip(float delta) {
    for (int exits = 0; exits < kMaxExitsPerStep && m_state; ++exits) {
        const AnimatorState* state = m_state;
        const float step = delta * state->speed;
        const float length = state->clip.length;
        const bool exitsHere = !state->clip.loop && !state->exitState.empty() && m_time + step >= length;
        // The step is cut at the clip's end and the rest goes to the next state. With length 1,
        // time 0.9, speed 2 and delta 0.3, the step is 0.6 and stops at 1.0; (0.9 + 0.6 - 1) / 2
        // leaves 0.25 seconds, which the next state plays at its own speed.
        const float to = exitsHere ? length : m_time + step;
        // Handlers run before m_time moves, so one that asks for the state info sees the time at
        // which this step began.
        FireEvents(m_time, to);
        if (m_state != state) return;  // an event chose another state
        m_freshState = false;
        if (!exitsHere) {
            m_time = to;
            return;
        }
        const AnimatorState* next = m_controller->FindState(state->exitState);
        if (!next) {
            Log::Warning("Animator: exit state '" + state->exitState + "' not found on '" + name() + "'");
            // The time runs on from the end, so later steps start at or past it and the clip's
            // events do not fire again.
            m_time += step;
            return;
        }
        // At speed 0 a state entered at its end still exits, with nothing left over and no
        // division by zero.
        delta = state->speed > 0.0f ? (m_time + step - length) / state->speed : 0.0f;
        Enter(next, 0.0f);
    }
}

void Animator::FireEvents(float from, float to) {
    const AnimationClip& clip = m_state->clip;
    if (clip.events.empty()) return;
    // Every animator with events asks each frame: one list's storage serves them all.
    thread_local std::vector<std::pair<float, const AnimationEvent*>> spare;
    SpareList<std::pair<float, const AnimationEvent*>> due(spare);
    const float length = clip.length > 0.0f ? clip.length : 1.0f;
    // Loops are numbered from the unwrapped time. With length 2, a step from 3.5 to 4.5 covers
    // loops 1 and 2, so an event at 0.25 is tried at 2.25 and 4.25, and only the latter is due.
    // Past the loop limit events are dropped, though the time still advances.
    const int firstLoop = clip.loop ? static_cast<int>(std::floor(from / length)) : 0;
    const int lastLoop = clip.loop ? std::min(static_cast<int>(std::floor(to / length)), firstLoop + kMaxLoopsPerStep) : 0;
    for (int loop = firstLoop; loop <= lastLoop; ++loop) {
        for (const AnimationEvent& event : clip.events) {
            const float at = static_cast<float>(loop) * length + event.time;
            // The start is excluded and the end included, so neighbouring steps share a bound
            // without firing twice: an event at 0.5 belongs to the step from 0.4 to 0.5, not to
            // the one after it.
            const bool afterStart = m_freshState ? at >= from : at > from;
            if (afterStart && at <= to) due->emplace_back(at, &event);
        }
    }
    // By time, equal times as listed: the few due are sorted in place, without stable_sort's buffer.
    const auto earlier = [](const auto& a, const auto& b) { return a.first < b.first; };
    for (auto next = due->begin(); next != due->end(); ++next) {
        std::rotate(std::upper_bound(due->begin(), next, *next, earlier), next, next + 1);
    }
    const AnimatorState* state = m_state;
    for (const auto& [at, event] : *due) {
        // An earlier handler switched the state, so the remaining events belong to a clip that no
        // longer plays.
        if (m_state != state) return;
        if (!HasReceiver(gameObject(), event->functionName)) {
            Log::Error("AnimationEvent '" + event->functionName + "' on clip '" + clip.name + "' of '" + name() +
                       "' has no receiver");
            continue;
        }
        gameObject().SendMessage(event->functionName, false);
    }
}

void Animator::RunIKPass() {
    // Comes before the callbacks, so that they read bones free of the last pass's result.
    RestoreRestPose();
    // The list's storage is kept for the next pass; taken out while in use, so that a listener
    // that runs another animator's pass gets a list of its own.
    thread_local std::vector<Ref<Component>> spare;
    std::vector<Ref<Component>> listeners = std::move(spare);
    listeners.clear();
    // Gathered before any is called, because a callback may change the object's components; each
    // is checked again when its turn comes.
    for (const auto& component : gameObject().components()) {
        if (component->HearsAnimatorIK()) listeners.emplace_back(component.get());
    }
    for (const Ref<Component>& listener : listeners) {
        if (listener && listener->enabled()) listener->OnAnimatorIK(0);
    }
    listeners.clear();
    spare = std::move(listeners);
    ApplyLookAt();
    // Goals follow the look-at because turning the chest carries along the bones below it, which
    // would pull a limb off a goal already applied.
    ApplyGoals();
}

void Animator::ApplyLookAt() {
    if (m_lookAt.weight <= 0.0f) return;
    const std::pair<HumanBodyBones, float> parts[] = {{HumanBodyBones::Chest, m_lookAt.body},
                                                      {HumanBodyBones::Head, m_lookAt.head},
                                                      {HumanBodyBones::LeftEye, m_lookAt.eyes},
                                                      {HumanBodyBones::RightEye, m_lookAt.eyes}};
    // The chest goes before the head and eyes, so each later part aims from where the earlier
    // turns have put it. The weights multiply: 0.5 overall and 0.8 for the head turn it 0.4 of the
    // way.
    for (const auto& [bone, partWeight] : parts) {
        Transform* node = partWeight > 0.0f ? GetBoneTransform(bone) : nullptr;
        const Vector3 toTarget = node ? m_lookAt.position - node->position() : Vec3::zero;
        // Covers a missing bone, a part without weight and a target on the bone itself, which
        // gives no direction to look in.
        if (Vec3::SqrMagnitude(toTarget) < 1e-8f) continue;
        RememberRestPose(node);
        node->SetRotation(Quat::Slerp(node->rotation(), Quat::LookRotation(toTarget), m_lookAt.weight * partWeight));
    }
}

void Animator::ApplyGoals() {
    for (std::size_t i = 0; i < m_goals.size(); ++i) {
        const IKGoal& goal = m_goals[i];
        if (goal.positionWeight <= 0.0f && goal.rotationWeight <= 0.0f) continue;
        // The position in m_goals is the goal's enum value, as in Goal().
        Transform* node = GetBoneTransform(BoneOfGoal(static_cast<AvatarIKGoal>(i)));
        if (!node) continue;
        RememberRestPose(node);
        if (goal.positionWeight > 0.0f) node->SetPosition(Vec3::Lerp(node->position(), goal.position, goal.positionWeight));
        if (goal.rotationWeight > 0.0f) node->SetRotation(Quat::Slerp(node->rotation(), goal.rotation, goal.rotationWeight));
    }
}

// The IK result replaces the pose each frame instead of adding to the last frame's result.
void Animator::RestoreRestPose() {
    for (const RestPose& pose : m_restPose) {
        // A bone may have been destroyed since its pose was recorded.
        if (!pose.bone) continue;
        pose.bone->SetLocalPosition(pose.localPosition);
        pose.bone->SetLocalRotation(pose.localRotation);
    }
}

void Animator::RememberRestPose(Transform* bone) {
    for (const RestPose& pose : m_restPose) {
        // The first record stands. A bone moved by both the look-at and a goal comes here twice in
        // a pass, and the second time it is already turned.
        if (pose.bone == bone) return;
    }
    m_restPose.push_back({bone, bone->localPosition(), bone->localRotation()});
}

}  // namespace engine
