/*
 * Combines the canvas groups from an object up through its parents into one alpha, interaction or
 * raycast answer. The static queries walk the hierarchy anew on each call through VisitGroups,
 * while CanvasGroupChain keeps the groups it found and repeats only the flag checks. Both walks
 * must follow the same rules for disabled groups and for groups that ignore their parents.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <vector>

#include "engine/core/HierarchyVersion.h"

namespace engine {

namespace {
// Calls visit on each enabled group from `object` upward, stopping after the object whose
// group ignores its parents, or when visit returns false. Selectables ask every frame: the list
// of one object's groups keeps its storage.
template <class Visit>
void VisitGroups(const GameObject& object, Visit visit) {
    // A visit must not start the same walk again, as that would refill the list being looped over.
    thread_local std::vector<CanvasGroup*> groups;
    for (const GameObject* node = &object; node; node = node->ParentObject()) {
        bool stop = false;
        node->GetComponents(groups);
        for (CanvasGroup* group : groups) {
            // A disabled group is passed over entirely, so its ignoreParentGroups does not end the
            // walk either.
            if (!group->enabled()) continue;
            if (!visit(*group)) return;
            // Only noted here: the object's remaining groups still count before the walk ends.
            stop = stop || group->ignoreParentGroups();
        }
        if (stop) return;
    }
}
}  // namespace

void CanvasGroup::SetAlpha(float alpha) { m_alpha = std::clamp(alpha, 0.0f, 1.0f); }

float CanvasGroup::GetEffectiveAlpha() const { return AlphaAt(gameObject()); }

float CanvasGroup::AlphaAt(const GameObject& object) {
    float alpha = 1.0f;
    VisitGroups(object, [&alpha](const CanvasGroup& g) {
        // Nested groups of 0.5 and 0.5 give 0.25.
        alpha *= g.alpha();
        return true;
    });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    bool allowed = true;
    // The assignment is also the return value, so the first group that is not interactable both
    // sets the answer and ends the walk.
    VisitGroups(object, [&allowed](const CanvasGroup& g) { return allowed = g.interactable(); });
    return allowed;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject& object) {
    bool blocks = true;
    VisitGroups(object, [&blocks](const CanvasGroup& g) { return blocks = g.blocksRaycasts(); });
    return blocks;
}

bool CanvasGroupChain::AllowsInteraction(const GameObject& object) {
    // Another object or a moved structure version makes the stored links unusable, so they are
    // rebuilt before any is read.
    if (m_object != &object || m_version != HierarchyVersion::Current()) Refresh(object);
    // VisitGroups' walk over the groups found, with AllowsInteraction's visit.
    bool allowed = true;
    bool stop = false;
    for (const Link& link : m_links) {
        const CanvasGroup& group = *link.group;
        if (group.enabled()) {
            allowed = group.interactable();
            if (!allowed) return false;
            stop = stop || group.ignoreParentGroups();
        }
        // Waiting for the object's last link lets a sibling group after the one that ignores its
        // parents still refuse.
        if (link.lastOfItsObject && stop) return allowed;
    }
    return allowed;
}

void CanvasGroupChain::Refresh(const GameObject& object) {
    m_object = &object;
    m_version = HierarchyVersion::Current();
    m_links.clear();
    thread_local std::vector<CanvasGroup*> groups;
    for (const GameObject* node = &object; node; node = node->ParentObject()) {
        node->GetComponents(groups);
        // Disabled groups are stored as well, since enabling one later need not move the structure
        // version.
        for (CanvasGroup* group : groups) m_links.push_back({group, false});
        if (!groups.empty()) m_links.back().lastOfItsObject = true;
    }
}

}  // namespace engine
