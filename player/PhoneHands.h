#pragma once

#include <functional>

#include "player/PlayerHandedness.h"

namespace engine {
class Transform;
}
class Gun;
class HandController;
class Shield;

// What both phone rigs (CardboardPlayerController and the legacy PlayerControllers) do with their
// two hands: the right hand throws and holds the guns, the left holds the shield, and their
// common parent mirrors them for a left-handed player. A view over the rig's own fields, made for
// one call; any of them may be missing, and what needs a missing one does nothing. Main thread
// only.
class PhoneHands {
public:
    PhoneHands(engine::Transform* root, HandController* left, HandController* right)
        : m_root(root), m_left(left), m_right(right) {}

    // Mirrors the hands' parent (x scale -1 for Left, 1 for Right), gives the right hand the
    // side and re-mirrors the gun it holds.
    void SetHandedness(PlayerHandedness handedness) const;
    bool HasWeapon() const;
    Gun* ActiveGun() const;
    Shield* GetShield() const;
    bool ShieldIsActive() const;
    // Both hands' objects are active.
    bool Visible() const;
    // Shows or hides both hands; the shield is hidden either way.
    void SetVisible(bool visible) const;
    // Empties the snow gun and the triple snow gun; the ice and rocket guns keep theirs.
    void ResetAmmo() const;
    // The right hand takes a gun with `activate`: the gun it held forgets `owner`, and the new
    // one calls `onDry` of `owner` when it runs dry.
    void SwitchGun(void (HandController::*activate)(), const void* owner, std::function<void()> onDry) const;
    // The right hand drops its gun, which forgets `owner`, and takes the glove again; nothing
    // without a gun in hand.
    void DropWeapon(const void* owner) const;
    // The shield routine's first step: the shield shows while raised, with the right hand hidden;
    // lowered, it hides and the right hand shows. The second, a frame later, moves the shield to
    // the left hand.
    void ShowShield(bool raise) const;
    void PlaceShield() const;

private:
    engine::Transform* m_root;
    HandController* m_left;
    HandController* m_right;
};
