/*
 * Looks states up in list order, the first match winning. The pointers returned lead into
 * `states`, which must not change while they are held.
 */
#include "engine/animation/AnimatorController.h"

namespace engine {

const AnimatorState* AnimatorController::FindState(std::string_view name) const {
    for (const AnimatorState& state : states) {
        if (state.name == name) return &state;
    }
    return nullptr;
}

const AnimatorState* AnimatorController::entryState() const {
    if (const AnimatorState* named = FindState(defaultState)) return named;
    return states.empty() ? nullptr : &states.front();
}

}  // namespace engine
