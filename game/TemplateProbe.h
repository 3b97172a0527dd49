#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Template.h"

// Whether the root of a template's copy carries a component of type T. The question is answered
// on a dormant copy (built under an inactive holder, so none of its components wakes), removed
// at the end of the frame.
template <class T>
bool TemplateCarries(const engine::Template& prefab) {
    engine::GameObject* holder = engine::GameObject::Create("template probe");
    holder->SetActive(false);
    const bool carries = engine::Instantiate(prefab, &holder->transform())->GetComponent<T>() != nullptr;
    engine::Destroy(holder);
    return carries;
}
