#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/ActivationVersion.h"
#include "engine/core/GameObject.h"
#include "engine/core/HierarchyVersion.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

// The engine's object functions as game code calls them, on the running world.
namespace engine {

// Frees the object (and, for a game object, everything below it) at the end of this frame, or
// after `delay` seconds of game time. Counts and searches made earlier in the frame still see it.
// Inside a physics callback (collision or trigger) it takes effect once every callback of that
// step has been delivered: both sides of the contact and every trigger partner still hear it,
// the destroyed object included; from the next step on it hears nothing more.
// Null and repeated calls are harmless.
inline void Destroy(Object* object, float delay = 0.0f) { World::Current().Destroy(object, delay); }
template <class T>
void Destroy(const Ref<T>& object, float delay = 0.0f) {
    Destroy(static_cast<Object*>(object.get()), delay);
}

// Builds an instance of the template; its components wake before this returns, so the caller's
// field settings come after Awake and before Start.
inline GameObject* Instantiate(const Template& prefab, Transform* parent = nullptr) {
    return World::Current().Instantiate(prefab, parent, std::nullopt);
}
inline GameObject* Instantiate(const Template& prefab, const Vector3& position, const Quaternion& rotation,
                               Transform* parent = nullptr) {
    return World::Current().Instantiate(prefab, parent, std::make_pair(position, rotation));
}
// The instance's component of type T on its root (null when it has none).
template <class T>
T* Instantiate(const Template& prefab, Transform* parent = nullptr) {
    return Instantiate(prefab, parent)->GetComponent<T>();
}
template <class T>
T* Instantiate(const Template& prefab, const Vector3& position, const Quaternion& rotation,
               Transform* parent = nullptr) {
    return Instantiate(prefab, position, rotation, parent)->GetComponent<T>();
}

// Fills a pooled template's pool up to `count` kept instances (see World::FillPool).
inline void FillPool(const Template& prefab, std::size_t count) { World::Current().FillPool(prefab, count); }

// Keeps the object's root across scene loads.
inline void DontDestroyOnLoad(GameObject& object) { World::Current().DontDestroyOnLoad(object); }

namespace detail {

// Puts components in the order of their objects' creation and, on one object, of their attaching.
void SortByCreation(std::vector<Component*>& components);

}  // namespace detail

// Components of type T on live objects active in the hierarchy, in creation order. The answer is
// kept (per T and thread) and searched again only once the world, its structure (see
// HierarchyVersion) or what is active changed, so a caller may ask each frame; a search looks at
// the components of T's classes only.
template <class T>
std::vector<T*> FindObjectsOfType() {
    struct Found {
        const World* world = nullptr;
        std::uint64_t structure = 0;
        std::uint64_t activation = 0;
        // Class numbers are the process's (see ComponentTypeIndex), so what is known of them
        // holds in every world: those that are T, and those not told yet, which had no live
        // component to ask when last looked at.
        std::vector<std::uint32_t> classesOfT;
        std::vector<std::uint32_t> untold;
        std::size_t classesSeen = 0;
        std::vector<Component*> matches;
        std::vector<T*> components;
    };
    thread_local Found kept;
    const World& world = World::Current();
    const std::uint64_t structure = HierarchyVersion::Current();
    const std::uint64_t activation = ActivationVersion::Current();
    if (kept.world != &world || kept.structure != structure || kept.activation != activation) {
        const std::vector<std::vector<Component*>>& byClass = world.componentsByClass();
        for (; kept.classesSeen < byClass.size(); ++kept.classesSeen) {
            kept.untold.push_back(static_cast<std::uint32_t>(kept.classesSeen));
        }
        std::vector<std::uint32_t>& classesOfT = kept.classesOfT;
        std::erase_if(kept.untold, [&byClass, &classesOfT](std::uint32_t index) {
            if (index >= byClass.size() || byClass[index].empty()) return false;
            // One class gives one answer.
            if (byClass[index].front()->template As<T>()) classesOfT.push_back(index);
            return true;
        });
        kept.matches.clear();
        for (const std::uint32_t index : kept.classesOfT) {
            if (index >= byClass.size()) continue;
            for (Component* component : byClass[index]) {
                if (component->gameObject().activeInHierarchy()) kept.matches.push_back(component);
            }
        }
        detail::SortByCreation(kept.matches);
        kept.components.clear();
        for (Component* match : kept.matches) kept.components.push_back(match->template As<T>());
        kept.world = &world;
        kept.structure = structure;
        kept.activation = activation;
    }
    return kept.components;
}
template <class T>
T* FindObjectOfType() {
    for (const auto& object : World::Current().objects()) {
        if (!object->activeInHierarchy()) continue;
        if (T* match = object->template GetComponent<T>()) return match;
    }
    return nullptr;
}

}  // namespace engine
