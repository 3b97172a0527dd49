/*
 * Keeps an object's name, layer, active state and component list, and passes changes on to the
 * world and the version counters. Attach fills in a component and hands it to the world; Retire
 * takes the components down again but keeps reusable storage, which TakeRecycledStorage gives out
 * in the same order. The active state and the hierarchy walks go through m_transform, so a
 * Transform must be attached before they are used.
 */
#include "engine/core/GameObject.h"

#include <mutex>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

#include "engine/core/ActivationVersion.h"
#include "engine/core/HierarchyVersion.h"
#include "engine/core/PoseVersion.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"

namespace engine {

namespace detail {

std::uint32_t ComponentTypeIndex(const std::type_info& type) {
    // Each thread keeps the answers it was given, so that only a class's first component on a
    // thread takes the lock.
    thread_local std::unordered_map<const std::type_info*, std::uint32_t> given;
    // The cache goes by address, the shared table by type_index, which compares the types
    // themselves: two type_info objects for one class still get the same index.
    if (const auto found = given.find(&type); found != given.end()) return found->second;
    static std::mutex guard;
    static std::unordered_map<std::type_index, std::uint32_t> indices;
    const std::lock_guard lock(guard);
    // The size is read before the insertion, so the first class gets 0 and the next 1; a class
    // already present keeps its number.
    const std::uint32_t index = indices.try_emplace(type, static_cast<std::uint32_t>(indices.size())).first->second;
    given.emplace(&type, index);
    return index;
}

}  // namespace detail

GameObject::GameObject(std::string name) : m_name(std::move(name)) {}

GameObject::~GameObject() {
    m_recycledNext = 0;
    EndRecycling();
}

void GameObject::SetName(std::string name) {
    // Copied into the storage held: a pooled object renamed each time keeps its buffer.
    m_name.assign(name);
    // A name may be set before the transform is attached.
    if (m_transform) m_transform->MarkSubtreeChanged();
    HierarchyVersion::Bump();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return World::Current().CreateGameObject(std::move(name), parent);
}

GameObject* GameObject::Find(std::string_view name) {
    // Slots of the world's list can be null. With duplicate names the first active object in list
    // order wins.
    for (const auto& object : World::Current().objects()) {
        if (object && object->activeInHierarchy() && object->name() == name) return object.get();
    }
    return nullptr;
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer >= 32) {
        Log::Error("There is no layer " + std::to_string(layer) + "; layers are 0 to 31");
        return;
    }
    m_layer = layer;
    PoseVersion::Bump();
}

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    const bool wasActive = m_activeInHierarchy;
    // The whole subtree is brought up to date before the world hears of it. Under an inactive
    // parent, SetActive(true) changes m_activeSelf alone: the state in the hierarchy stays false
    // and neither call below is made.
    RefreshActiveInHierarchy();
    if (wasActive && !m_activeInHierarchy) World::Current().OnDeactivated(*this);
    if (!wasActive && m_activeInHierarchy) World::Current().OnActivated(*this);
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = m_transform->parent();
    const bool active = m_activeSelf && (!parent || parent->gameObject().m_activeInHierarchy);
    if (active != m_activeInHierarchy) ActivationVersion::Bump();
    m_activeInHierarchy = active;
    // Children come after this object's own flag is stored, because each reads its parent's flag.
    for (Transform* child : m_transform->children()) child->gameObject().RefreshActiveInHierarchy();
}

void GameObject::Attach(std::unique_ptr<Component> component, std::uint32_t typeIndex, std::uint8_t deafTo,
                        bool hearsAnimatorIK, bool hearsPostRender, std::uint8_t skippedLoops, bool reusable) {
    Component& raw = *component;
    raw.m_reusable = reusable;
    // Known before its first frame, so the world's loops never hold it for nothing.
    raw.m_noFixedUpdate = (skippedLoops & detail::kFixedUpdateLoop) != 0;
    raw.m_noUpdate = (skippedLoops & detail::kUpdateLoop) != 0;
    raw.m_noLateUpdate = (skippedLoops & detail::kLateUpdateLoop) != 0;
    raw.m_gameObject = this;
    // Component is polymorphic, so this is the type of the whole object, not Component.
    raw.m_type = &typeid(raw);
    raw.m_typeIndex = typeIndex;
    raw.m_deafTo = deafTo;
    raw.m_hearsAnimatorIK = hearsAnimatorIK;
    raw.m_hearsPostRender = hearsPostRender;
    m_components.push_back(std::move(component));
    HierarchyVersion::Bump();
    // Transform is final: of its class exactly, or no transform at all.
    static_assert(std::is_final_v<Transform>);
    if (!m_transform && *raw.m_type == typeid(Transform)) m_transform = static_cast<Transform*>(&raw);
    // Last, so that the world meets a component with its fields set, already in the list and, if
    // it is the Transform, reachable through m_transform.
    World::Current().OnComponentAttached(raw);
}

// Empties the object so that it can be built again. Each component leaves one entry, in order of
// attachment; one that is not reusable leaves a null, which keeps later entries in their places.
void GameObject::Retire() {
    EndRecycling();
    for (std::unique_ptr<Component>& slot : m_components) {
        Component* component = slot.release();
        const std::type_info* type = component->m_type;
        if (component->m_reusable) {
            // Must come before the destructor, while the dynamic type is intact. It gives the
            // start of the complete object, the address to build at or free, which can differ from
            // the Component pointer.
            void* storage = dynamic_cast<void*>(component);
            component->~Component();
            m_recycled.push_back({type, storage});
        } else {
            delete component;
            m_recycled.push_back({type, nullptr});
        }
    }
    m_components.clear();
    m_transform = nullptr;
}

// Hands back raw memory for the next component, provided the rebuild follows the old order. If
// three components were retired and the third now asked for has another type, the first two get
// their old storage, the rest is freed and later requests get null. Null can also mean that the
// old component was not reusable, so the caller must then allocate.
void* GameObject::TakeRecycledStorage(const std::type_info& type) {
    if (m_recycledNext >= m_recycled.size()) return nullptr;
    const RecycledComponent next = m_recycled[m_recycledNext];
    if (*next.type != type) {
        EndRecycling();
        return nullptr;
    }
    ++m_recycledNext;
    return next.storage;
}

void GameObject::EndRecycling() {
    // Starts at m_recycledNext because earlier entries have been handed out. Deleting a null entry
    // does nothing.
    for (std::size_t i = m_recycledNext; i < m_recycled.size(); ++i) ::operator delete(m_recycled[i].storage);
    m_recycled.clear();
    m_recycledNext = 0;
}

void GameObject::SendMessage(const std::string& method, bool requireReceiver) {
    bool received = false;
    // Index loop: a receiver may add components.
    for (std::size_t i = 0; i < m_components.size(); ++i) {
        Component* component = m_components[i].get();
        // Does not stop at the first receiver: each live component that exposes the method is
        // called.
        if (!component->m_dead && component->CallByName(method)) received = true;
    }
    if (!received && requireReceiver) Log::Error("SendMessage " + method + " has no receiver!");
}

std::vector<GameObject*> GameObject::Hierarchy(bool includeInactive) const {
    std::vector<GameObject*> objects;
    AppendHierarchy(includeInactive, objects);
    return objects;
}

void GameObject::AppendHierarchy(bool includeInactive, std::vector<GameObject*>& out) const {
    // Cuts off the whole branch, since nothing below an inactive object is active in the
    // hierarchy.
    if (!includeInactive && !m_activeInHierarchy) return;
    // Reached through the transform because this method is const and the list needs a non-const
    // pointer. Parents come before their children.
    out.push_back(&m_transform->gameObject());
    for (const Transform* child : m_transform->children()) child->gameObject().AppendHierarchy(includeInactive, out);
}

// The root's flag decides for the whole tree; a flag set on a child has no effect here.
bool GameObject::IsPersistent() const {
    const Transform* t = m_transform;
    while (t->parent()) t = t->parent();
    return t->gameObject().m_persistent;
}

GameObject* GameObject::ParentObject() const {
    Transform* parent = m_transform->parent();
    return parent ? &parent->gameObject() : nullptr;
}

}  // namespace engine
