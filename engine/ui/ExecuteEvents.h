#pragma once

#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

// Delivery of pointer events to the handler interfaces of an object's active, enabled components.
namespace ExecuteEvents {

template <class Handler>
std::vector<Handler*> HandlersOn(const GameObject& object) {
    std::vector<Handler*> handlers;
    if (!object.activeInHierarchy()) return handlers;
    for (Component* component : object.GetComponents<Component>()) {
        auto* handler = dynamic_cast<Handler*>(component);
        if (handler && component->isActiveAndEnabled()) handlers.push_back(handler);
    }
    return handlers;
}

// Calls `call` on every handler of the object; false when it has none.
template <class Handler, class Call>
bool Execute(GameObject* object, Call call) {
    if (!object) return false;
    const std::vector<Handler*> handlers = HandlersOn<Handler>(*object);
    for (Handler* handler : handlers) call(*handler);
    return !handlers.empty();
}

// The object itself or its nearest parent with a handler, or null.
template <class Handler>
GameObject* GetEventHandler(GameObject* object) {
    for (GameObject* node = object; node; node = node->ParentObject()) {
        if (!HandlersOn<Handler>(*node).empty()) return node;
    }
    return nullptr;
}

// Delivers to the object found by GetEventHandler and returns it.
template <class Handler, class Call>
GameObject* ExecuteHierarchy(GameObject* object, Call call) {
    GameObject* handler = GetEventHandler<Handler>(object);
    Execute<Handler>(handler, call);
    return handler;
}

}  // namespace ExecuteEvents

}  // namespace engine
