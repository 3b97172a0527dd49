#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "player/PlayerHandedness.h"

namespace engine {
class Animator;
}
class Gun;
class Shield;

// One hand of the phone rig: it holds the throwing glove, the four guns and a shield as scene
// objects set by the rig template, and shows one of glove or gun at a time. It keeps which gun
// is in hand and the side each gun's ammunition display is mirrored for when activated. Guns
// are held through the Gun base, whatever gun each slot carries. Main thread only.
class HandController : public engine::Component {
public:
    engine::Ref<Shield> m_shield;
    engine::Ref<Gun> m_snowgun;
    engine::Ref<Gun> m_rocketgun;
    engine::Ref<Gun> m_tripleSnowgun;
    engine::Ref<Gun> m_icegun;
    // The glove's object; its animation controller receives the throw.
    engine::Ref<engine::GameObject> m_glove;

    Gun* ActiveGun() const { return m_activeGun.get(); }
    Shield* GetShield() const { return m_shield.get(); }
    Gun* GetSnowgun() const { return m_snowgun.get(); }
    Gun* GetRocketgun() const { return m_rocketgun.get(); }
    Gun* GetTripleSnowgun() const { return m_tripleSnowgun.get(); }
    Gun* GetIcegun() const { return m_icegun.get(); }
    engine::GameObject* Glove() const { return m_glove.get(); }
    bool HasWeapon() const { return static_cast<bool>(m_activeGun); }
    bool HasShield() const { return static_cast<bool>(m_shield); }
    // The side passed to each gun as it is activated; a gun already in hand keeps its side.
    PlayerHandedness Handedness() const { return m_handedness; }
    void SetHandedness(PlayerHandedness handedness) { m_handedness = handedness; }

    // Each hides the glove and the three other guns, shows its gun and makes it the gun in hand.
    void ActivateSnowGun() { Activate(m_snowgun.get()); }
    void ActivateTripleSnowGun() { Activate(m_tripleSnowgun.get()); }
    void ActivateIceGun() { Activate(m_icegun.get()); }
    void ActivateRocketGun() { Activate(m_rocketgun.get()); }
    // Hides the gun in hand and forgets it.
    void RemoveWeapon();
    // Shows the glove; hides no gun, so callers remove the weapon first.
    void ActivateGlove();
    // The glove's "Throw" trigger; nothing without a glove or its animation controller.
    void StartThrowAnimation();

    void Awake() override;

private:
    void Activate(Gun* gun);

    engine::Ref<engine::Animator> m_gloveAnimator;
    engine::Ref<Gun> m_activeGun;
    PlayerHandedness m_handedness = PlayerHandedness::Right;
};
