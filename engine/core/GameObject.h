#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/ContactDeafness.h"
#include "engine/core/Object.h"
#include "engine/core/OverriddenCallbacks.h"
#include "engine/core/SpareList.h"

namespace engine {

class Component;
class Transform;
class World;
struct Template;

namespace detail {

// A small number of its own for each component class, given the first time a component of the
// class is attached (any thread), so that what is known per class is kept in a plain array.
std::uint32_t ComponentTypeIndex(const std::type_info& type);
// The same for T, asked once: components are added in play.
template <class T>
std::uint32_t ComponentTypeIndexOf() {
    static const std::uint32_t index = ComponentTypeIndex(typeid(T));
    return index;
}

}  // namespace detail

// A scene node: a name, a layer, an active flag, its Transform and its components, which it owns.
// Created with GameObject::Create or Instantiate; freed by Destroy at the end of a frame.
class GameObject final : public Object {
public:
    // Creates an empty object in the running world, under `parent` when given.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    // The first active object of that name, or null.
    static GameObject* Find(std::string_view name);

    ~GameObject() override;

    const std::string& name() const { return m_name; }
    void SetName(std::string name);
    // One of the 32 layers, 0 to 31; any other number is refused with a logged error.
    int layer() const { return m_layer; }
    void SetLayer(int layer);
    const std::string& tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }

    Transform& transform() const { return *m_transform; }

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    // Deactivation calls OnDisable on every enabled component below and stops their routines;
    // activation wakes components that never woke and calls OnEnable.
    void SetActive(bool active);

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        // Storage from `new T` can be built into again; an over-aligned class's is not kept.
        constexpr bool reusable = alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__;
        std::unique_ptr<T> component;
        if (void* storage = TakeRecycledStorage(typeid(T))) {
            component.reset(BuildInto<T>(storage, std::forward<Args>(args)...));
        } else {
            component = std::make_unique<T>(std::forward<Args>(args)...);
        }
        T* raw = component.get();
        Attach(std::move(component), detail::ComponentTypeIndexOf<T>(), detail::ContactDeafnessOf<T>(),
               detail::OverridesAnimatorIK<T>(), detail::OverridesPostRender<T>(), detail::FrameLoopsSkippedBy<T>(),
               reusable);
        return raw;
    }
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // The same into `out` (cleared first), so that a caller asking each frame reuses its storage.
    template <class T>
    void GetComponents(std::vector<T*>& out) const;
    // Depth first from this object; inactive objects are skipped unless asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // The same into `out` (cleared first), for a caller asking each frame.
    template <class T>
    void GetComponentsInChildren(bool includeInactive, std::vector<T*>& out) const;
    template <class T>
    T* GetComponentInParent() const;

    // Calls the method of that name registered by any of the components; logs an error when
    // `requireReceiver` and none has it.
    void SendMessage(const std::string& method, bool requireReceiver = true);

    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }
    // This object and everything below it, depth first, parents before children.
    std::vector<GameObject*> Hierarchy(bool includeInactive) const;
    // The same appended to `out`, so that a caller walking each frame reuses its storage.
    void AppendHierarchy(bool includeInactive, std::vector<GameObject*>& out) const;
    bool IsPersistent() const;
    GameObject* ParentObject() const;

private:
    friend class World;
    friend class Transform;
    // The storage of a pooled root's former component, kept to build the same class into.
    struct RecycledComponent {
        const std::type_info* type;
        void* storage;  // null: that component's storage was not kept
    };

    explicit GameObject(std::string name);
    // GetComponents without clearing `out` first.
    template <class T>
    void AppendComponents(std::vector<T*>& out) const;
    // `deafTo`: the contact callbacks its class does not override (see ContactDeafnessOf);
    // `hearsAnimatorIK`, `hearsPostRender`: whether it overrides OnAnimatorIK, OnPostRender;
    // `skippedLoops`: the frame loops it
    // keeps Component's callback for (see FrameLoopsSkippedBy); `reusable`: whether its storage
    // may be built into again once it is destroyed.
    // `component` is exactly of the class numbered `typeIndex`.
    void Attach(std::unique_ptr<Component> component, std::uint32_t typeIndex, std::uint8_t deafTo,
                bool hearsAnimatorIK, bool hearsPostRender, std::uint8_t skippedLoops, bool reusable);
    void RefreshActiveInHierarchy();
    // World's pooling (see Template::poolSize). Retire destroys every component (as freeing the
    // object would) and keeps their storage in order; a rebuild of the template then takes, for
    // each component it adds, the next kept storage when it is of the same class. The first one
    // of another class ends the reuse (the rest is freed), and EndRecycling frees what was left.
    void Retire();
    void* TakeRecycledStorage(const std::type_info& type);
    void EndRecycling();
    template <class T, class... Args>
    static T* BuildInto(void* storage, Args&&... args) {
        try {
            return ::new (storage) T(std::forward<Args>(args)...);
        } catch (...) {
            ::operator delete(storage);
            throw;
        }
    }

    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;  // read by every frame loop: kept at the front
    bool m_persistent = false;
    bool m_freeing = false;  // in the destroy batch being freed
    int m_layer = 0;
    std::string m_name;
    std::string m_tag = "Untagged";
    Transform* m_transform = nullptr;
    std::vector<std::unique_ptr<Component>> m_components;
    std::vector<RecycledComponent> m_recycled;
    std::size_t m_recycledNext = 0;
    const Template* m_pooledFrom = nullptr;  // the pooled template it was instantiated from
};

namespace detail {

// The T within a component, told by the component's dynamic type (read once, when it is
// attached): a component class of exactly that type is a plain cast (and a final one nothing
// else); any other type is asked of dynamic_cast the first time it is met on this thread, and
// its answer (the offset of T in it, or none) is kept by the type's index. T may also be an
// interface that is no component.
template <class T>
class ComponentCast {
public:
    template <class Base>
    static T* From(Base* component, const std::type_info* type, std::uint32_t typeIndex) {
        if constexpr (std::is_base_of_v<Base, T>) {
            if (type == &typeid(T)) return static_cast<T*>(component);
        }
        if constexpr (std::is_base_of_v<Base, T> && std::is_final_v<T>) {
            return nullptr;
        } else {
            thread_local std::vector<Known> known;
            if (typeIndex >= known.size()) known.resize(typeIndex + 1);
            Known& entry = known[typeIndex];
            if (!entry.asked) {
                T* match = dynamic_cast<T*>(component);
                entry.asked = true;
                entry.isT = match != nullptr;
                entry.offset = match ? reinterpret_cast<char*>(match) - reinterpret_cast<char*>(component) : 0;
            }
            return entry.isT ? Shifted(component, entry.offset) : nullptr;
        }
    }

private:
    struct Known {
        bool asked = false;
        bool isT = false;
        std::ptrdiff_t offset = 0;
    };
    template <class Base>
    static T* Shifted(Base* component, std::ptrdiff_t offset) {
        return reinterpret_cast<T*>(reinterpret_cast<char*>(component) + offset);
    }
};

}  // namespace detail

// The templates below reach Component only through T, a complete component class wherever they
// are used, so this header needs no more of Component than its name.
template <class T>
T* GameObject::GetComponent() const {
    using Base = std::conditional_t<true, Component, T>;  // complete where T is
    for (const auto& component : m_components) {
        Base* base = component.get();
        T* match = detail::ComponentCast<T>::From(base, base->m_type, base->m_typeIndex);
        if (match && !base->m_dead) return match;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    GetComponents(found);
    return found;
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const {
    out.clear();
    AppendComponents(out);
}

template <class T>
void GameObject::AppendComponents(std::vector<T*>& out) const {
    using Base = std::conditional_t<true, Component, T>;
    for (const auto& component : m_components) {
        Base* base = component.get();
        T* match = detail::ComponentCast<T>::From(base, base->m_type, base->m_typeIndex);
        if (match && !base->m_dead) out.push_back(match);
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    for (GameObject* object : Hierarchy(includeInactive)) {
        if (T* match = object->GetComponent<T>()) return match;
    }
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* object = this; object; object = object->ParentObject()) {
        if (T* match = object->GetComponent<T>()) return match;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    GetComponentsInChildren(includeInactive, found);
    return found;
}

template <class T>
void GameObject::GetComponentsInChildren(bool includeInactive, std::vector<T*>& out) const {
    thread_local std::vector<GameObject*> spare;
    SpareList<GameObject*> objects(spare);
    AppendHierarchy(includeInactive, *objects);
    out.clear();
    for (const GameObject* object : *objects) object->AppendComponents(out);
}

}  // namespace engine
