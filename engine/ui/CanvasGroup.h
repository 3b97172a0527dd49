#pragma once

#include "engine/core/Component.h"

namespace engine {

// Fades and gates a whole branch of an interface. Groups nest: the alphas of the enabled groups
// from an element up to the first group that ignores its parents multiply, and any of them that
// is not interactable or does not block raycasts switches that off for the branch.
class CanvasGroup final : public Component {
public:
    float alpha() const { return m_alpha; }
    // Clamped to 0..1.
    void SetAlpha(float alpha);
    bool interactable() const { return m_interactable; }
    void SetInteractable(bool interactable) { m_interactable = interactable; }
    // False lets pointer rays pass through the branch to whatever lies behind it.
    bool blocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { m_blocksRaycasts = blocks; }
    bool ignoreParentGroups() const { return m_ignoreParentGroups; }
    void SetIgnoreParentGroups(bool ignore) { m_ignoreParentGroups = ignore; }

    // This group's alpha times its parents'.
    float GetEffectiveAlpha() const;

    // The combined alpha, interaction and raycast flags at an object: 1 and true without groups.
    static float AlphaAt(const GameObject& object);
    static bool AllowsInteraction(const GameObject& object);
    static bool BlocksRaycastsAt(const GameObject& object);

private:
    float m_alpha = 1.0f;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
    bool m_ignoreParentGroups = false;
};

}  // namespace engine
