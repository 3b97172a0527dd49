/*
 * Makes the object that answers the headset's back key with a quit confirmation menu, and returns
 * its component.
 */
#include "content/HomeKey.h"

#include "engine/core/GameObject.h"
#include "ui/QuitToOculusHome.h"

QuitToOculusHome& HomeKey::Build() {
    auto* key = engine::GameObject::Create("QuitToOculusHome")->AddComponent<QuitToOculusHome>();
    key->BackButtonPressed.Subscribe(key, [key](const void*, const engine::EmptyEventArgs&) { key->ShowConfirmQuitMenu(); });
    return *key;
}
