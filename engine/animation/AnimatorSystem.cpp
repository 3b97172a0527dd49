#include "engine/animation/AnimatorSystem.h"

#include <algorithm>
#include <utility>

#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "engine/time/Time.h"

namespace engine {

void AnimatorSystem::OnAfterUpdate() {
    // Events and IK callbacks may enable, disable or destroy animators: the pass walks a checked
    // copy, taken out while in use so that a pass run from inside it makes its own.
    std::vector<Ref<Animator>> running = std::move(m_running);
    std::uint64_t madeAt = std::exchange(m_runningMadeAt, kNever);
    if (madeAt != m_changes) {
        running.assign(m_animators.begin(), m_animators.end());
        madeAt = m_changes;
    }
    const float gameDelta = Time::deltaTime();
    const float unscaledDelta = Time::unscaledDeltaTime();
    for (const Ref<Animator>& animator : running) {
        if (animator && animator->isActiveAndEnabled()) animator->Advance(gameDelta, unscaledDelta);
    }
    if (running.capacity() >= m_running.capacity()) {
        m_running = std::move(running);
        m_runningMadeAt = madeAt;
    }
}

void AnimatorSystem::Add(Animator& animator) {
    if (std::find(m_animators.begin(), m_animators.end(), &animator) == m_animators.end()) {
        m_animators.push_back(&animator);
        ++m_changes;
    }
}

void AnimatorSystem::Remove(Animator& animator) {
    if (std::erase(m_animators, &animator) > 0) ++m_changes;
}

}  // namespace engine
