#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Template.h"

// What `read` takes from the component T on the root of a template's copy, or `fallback` when
// the root carries none. The question is answered on a dormant copy (built under an inactive
// holder, so none of its components wakes), removed at the end of the frame.
template <class T, class Value, class Read>
Value ReadFromTemplate(const engine::Template& prefab, Value fallback, Read read) {
    engine::GameObject* holder = engine::GameObject::Create("template probe");
    holder->SetActive(false);
    T* component = engine::Instantiate(prefab, &holder->transform())->GetComponent<T>();
    const Value value = component ? read(*component) : fallback;
    engine::Destroy(holder);
    return value;
}

// Whether the root of a template's copy carries a component of type T.
template <class T>
bool TemplateCarries(const engine::Template& prefab) {
    return ReadFromTemplate<T>(prefab, false, [](const T&) { return true; });
}
