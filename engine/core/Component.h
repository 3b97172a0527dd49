#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/ContactDeafness.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"
#include "engine/time/RoutineScheduler.h"

namespace engine {

class Transform;
class Collider;
struct Collision;

// A behaviour attached to a game object. The object owns it; the world calls it in the engine's
// order: Awake (inside the Instantiate or scene build that created it, after the template set its
// fields), OnEnable, Start (before its first Update, after the caller set its fields),
// FixedUpdate, Update, LateUpdate, OnDisable, OnDestroy. All on the main thread.
class Component : public Object, public RoutineHost {
public:
    ~Component() override;

    GameObject& gameObject() const { return *m_gameObject; }
    Transform& transform() const { return m_gameObject->transform(); }
    const std::string& name() const { return m_gameObject->name(); }

    bool enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return m_enabled && m_gameObject->activeInHierarchy(); }

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Timed routines hosted here end when this component is freed or its object deactivated.
    // Starting one on an inactive object is refused with a logged error.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    // Delayed calls of a method registered with Expose(), in game time. An unknown name logs an
    // error and does nothing. Calls end with this component.
    void Invoke(const std::string& method, float delay);
    void InvokeRepeating(const std::string& method, float delay, float repeatRate);
    void CancelInvoke(const std::string& method);
    void CancelInvoke();
    bool IsInvoking(const std::string& method) const;
    bool IsInvoking() const;

    // Calls a method registered with Expose() at once; false when there is none of that name.
    [[nodiscard]] bool CallByName(const std::string& method);
    bool HasMethod(const std::string& method) const;

    // Engine callbacks; override what the behaviour needs.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // A behaviour that does not override one of these three is taken off that loop after its
    // first call, so idle callbacks cost nothing per frame.
    virtual void FixedUpdate();
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    // A class that does not override one of these six (in public) is never called for it, and
    // physics skips contacts that no behaviour on either side hears (see ContactDeafnessOf).
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnAnimatorIK(int /*layerIndex*/) {}
    virtual void OnPostRender() {}

    // Components of a lower order wake, start and update before those of a higher one; equal
    // orders go by creation.
    virtual int ExecutionOrder() const { return 0; }

    // Engine internals used by physics: false when the component's class does not override the
    // callback, so reporting skips it.
    bool Hears(ContactCallback callback) const { return (m_deafTo & static_cast<std::uint8_t>(callback)) == 0; }
    // False when the component's class does not override OnAnimatorIK (OnPostRender).
    bool HearsAnimatorIK() const { return m_hearsAnimatorIK; }
    bool HearsPostRender() const { return m_hearsPostRender; }
    std::uint8_t HeardCallbacks() const { return static_cast<std::uint8_t>(~m_deafTo & kAllContactCallbacks); }
    // This component as a T (its own class, a base or an interface of it), or null.
    template <class T>
    T* As() {
        return detail::ComponentCast<T>::From(this, m_type, m_typeIndex);
    }

protected:
    Component() = default;
    // Registers a method that Invoke, SendMessage and animation events may call by name.
    void Expose(std::string method, std::function<void()> call);

private:
    friend class GameObject;
    friend class World;
    using ExposedMethod = std::pair<std::string, std::function<void()>>;
    bool IsRoutineHostActive() const override;
    const std::function<void()>* FindMethod(const std::string& method) const;

    // The flags the frame loops read come first, next to the object pointer, in one cache line.
    GameObject* m_gameObject = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_enableDelivered = false;
    bool m_started = false;
    bool m_dead = false;
    bool m_registered = false;
    bool m_noFixedUpdate = false;
    bool m_noUpdate = false;
    bool m_noLateUpdate = false;
    bool m_hearsAnimatorIK = true;
    bool m_hearsPostRender = true;
    bool m_reusable = false;  // its storage may be built into again (see GameObject::Retire)
    std::uint8_t m_deafTo = 0;  // ContactCallback bits of the callbacks its class does not override
    // The frame loops (detail::FrameLoop bits) that found it disabled or inactive: those that take
    // it out at the end of their pass, and those it is out of until it is enabled and active.
    std::uint8_t m_leavingLoops = 0;
    std::uint8_t m_outOfLoops = 0;
    // Awake, not started and unable to start at the end of a start pass: it waits out of the
    // pending list, at this place of the world's parked list, until it is enabled and active.
    bool m_startParked = false;
    std::uint32_t m_parkedAt = 0;
    std::uint64_t m_sequence = 0;
    const std::type_info* m_type = nullptr;  // the dynamic type, for GetComponent
    std::uint32_t m_typeIndex = 0;           // its detail::ComponentTypeIndex
    std::size_t m_classSlot = 0;             // its place in the world's list of its class
    std::vector<ExposedMethod> m_methods;
};

template <class T>
T* Component::GetComponent() const {
    return m_gameObject->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return m_gameObject->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return m_gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return m_gameObject->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return m_gameObject->GetComponentInParent<T>();
}

}  // namespace engine
