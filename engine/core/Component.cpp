/*
 * Gives a behaviour its coroutines, delayed calls and methods callable by name. The component
 * itself holds just the table of exposed methods and its flags; running routines and pending calls
 * live in the current world's schedulers, filed under this component's address and started with
 * its LifeToken. A method must be exposed before Invoke or CallByName can find it.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/SpareVectors.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"

namespace engine {

// The flag is stored before the world is told, so the world sees the new state; setting the same
// value again notifies nobody.
void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    World::Current().OnComponentEnabledChanged(*this);
}

// Reaching one of these base versions marks the class as not overriding it. An override that calls
// up to the base sets the flag too, and so would be taken for an idle one.
void Component::FixedUpdate() { m_noFixedUpdate = true; }
void Component::Update() { m_noUpdate = true; }
void Component::LateUpdate() { m_noLateUpdate = true; }

// The enabled flag is not looked at: disabling a component does not by itself make it an inactive
// host.
bool Component::IsRoutineHostActive() const { return !m_dead && m_gameObject->activeInHierarchy(); }

RoutineHandle Component::StartCoroutine(Routine routine) {
    if (!m_gameObject->activeInHierarchy() || m_dead) {
        Log::Error("Coroutine couldn't be started because the the game object '" + name() +
                   "' is inactive!");
        return {};
    }
    return World::Current().routines().Start(std::move(routine), this, LifeToken());
}

void Component::StopCoroutine(RoutineHandle handle) { World::Current().routines().Stop(handle); }

void Component::StopAllCoroutines() { World::Current().routines().StopAll(this); }

// The method lists of freed components are kept for the next ones: the prizes and effects of a
// level are made many times a second, each exposing its methods.
Component::~Component() { SpareVectors<ExposedMethod>::Keep(m_methods); }

// Names stay unique: exposing one again replaces its call, so a derived class can substitute its
// own.
void Component::Expose(std::string method, std::function<void()> call) {
    for (auto& [name, existing] : m_methods) {
        if (name == method) {
            existing = std::move(call);
            return;
        }
    }
    SpareVectors<ExposedMethod>::Lend(m_methods);
    m_methods.emplace_back(std::move(method), std::move(call));
}

// The pointer leads into m_methods, so it must not be kept across a later Expose.
const std::function<void()>* Component::FindMethod(const std::string& method) const {
    for (const auto& [name, call] : m_methods) {
        if (name == method) return &call;
    }
    return nullptr;
}

bool Component::HasMethod(const std::string& method) const { return FindMethod(method) != nullptr; }

bool Component::CallByName(const std::string& method) {
    const std::function<void()>* call = FindMethod(method);
    if (!call) return false;
    (*call)();
    return true;
}

// A repeat rate of 0 stands for a single call.
void Component::Invoke(const std::string& method, float delay) { InvokeRepeating(method, delay, 0.0f); }

void Component::InvokeRepeating(const std::string& method, float delay, float repeatRate) {
    const std::function<void()>* call = FindMethod(method);
    if (!call) {
        Log::Error("Trying to Invoke method: " + name() + "." + method + " couldn't be called.");
        return;
    }
    World& world = World::Current();
    // The due time is absolute game time: a delay of 1.5 asked for at 12.0 falls due at 13.5. The
    // name goes along so that CancelInvoke and IsInvoking can match it.
    world.invokes().Schedule(this, LifeToken(), method, *call, world.clock().time + delay, repeatRate);
}

void Component::CancelInvoke(const std::string& method) { World::Current().invokes().Cancel(this, method); }

void Component::CancelInvoke() { World::Current().invokes().CancelAll(this); }

bool Component::IsInvoking(const std::string& method) const {
    return World::Current().invokes().IsPending(this, method);
}

bool Component::IsInvoking() const { return World::Current().invokes().IsAnyPending(this); }

}  // namespace engine
