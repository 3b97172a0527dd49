#pragma once

#include <cstdint>
#include <vector>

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

// The canvas groups on an object and its parents, for a control that asks each frame: they are
// looked for again only once the scene's structure changed (HierarchyVersion moves when a
// component is attached or destroyed, before any is freed, and when a node is reparented), while
// the groups' flags are read as they stand at each question.
class CanvasGroupChain {
public:
    // As CanvasGroup::AllowsInteraction.
    bool AllowsInteraction(const GameObject& object);

private:
    struct Link {
        CanvasGroup* group;
        bool lastOfItsObject;
    };

    void Refresh(const GameObject& object);

    std::vector<Link> m_links;  // nearest object first, each object's groups in their order
    const GameObject* m_object = nullptr;
    std::uint64_t m_version = 0;
};

}  // namespace engine
