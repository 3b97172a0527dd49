#include "engine/animation/AnimatorSystem.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "engine/core/SpareList.h"
#include "engine/time/Time.h"

namespace engine {

void AnimatorSystem::OnAfterUpdate() {
    // Events and IK callbacks may enable, disable or destroy animators.
    SpareList<Ref<Animator>> running(m_running);
    running->assign(m_animators.begin(), m_animators.end());
    const float gameDelta = Time::deltaTime();
    const float unscaledDelta = Time::unscaledDeltaTime();
    for (const Ref<Animator>& animator : *running) {
        if (animator && animator->isActiveAndEnabled()) animator->Advance(gameDelta, unscaledDelta);
    }
}

void AnimatorSystem::Add(Animator& animator) {
    if (std::find(m_animators.begin(), m_animators.end(), &animator) == m_animators.end()) m_animators.push_back(&animator);
}

void AnimatorSystem::Remove(Animator& animator) { std::erase(m_animators, &animator); }

}  // namespace engine
