#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternions.h"
#include "engine/math/Vector.h"
#include "engine/platform/Event.h"
#include "engine/time/Routine.h"
#include "player/PlayerHandedness.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

// The base of the player's hand weapons. Each gun object sits in the rig's hand for the whole
// level; the rig shows it, calls Fire on a fire press and drops it when OutOfAmmo is raised. The
// base fires nothing: the snow, triple snow, ice and rocket guns override Fire. A shot with one
// unit of ammunition or less raises OutOfAmmo before it leaves, so the rig's handler hides the
// gun and the shot still goes. Main thread only.
class Gun : public engine::Component {
public:
    int m_maxAmmo = 25;  // multiplied by the remote ammunition multiplier at wake-up
    const engine::Template* m_bullet = nullptr;
    // The muzzles; element 0 is the main one.
    std::vector<engine::Ref<engine::Transform>> m_bulletTransforms;
    float m_bulletSpeed = 10000.0f;  // a force over one physics step, not an impulse
    engine::Ref<engine::Text> m_textAmmo;
    const engine::Template* m_muzzleFX = nullptr;  // may be empty
    // The ammunition text's canvas, mirrored by handedness; may be empty.
    engine::Ref<engine::RectTransform> m_canvasTransform;
    // Raised when the gun fires with one unit of ammunition or less; the sender is the gun.
    engine::Event<engine::EmptyEventArgs> OutOfAmmo;
    engine::Vector3 originalScale{1.0f};

    // The radius of the ray guns' sphere cast.
    static constexpr float RayRadius = 0.05f;
    // How long a muzzle flash stays, in game seconds.
    static constexpr float MuzzleFXTime = 1.0f;

    virtual void Fire() {}
    // A bullet at the pose, pushed along `direction`; plays the muzzle flash.
    virtual engine::GameObject* FireBullet(const engine::Vector3& position, const engine::Quaternion& rotation,
                                           const engine::Vector3& direction);
    // The object a thin ball cast from `position` along `direction` meets first, or null (a
    // miss plays the muzzle flash).
    virtual engine::GameObject* FireRay(const engine::Vector3& position, const engine::Vector3& direction);
    void PlayMuzzleFX();

    int Ammo() const { return m_ammo; }
    // Does not refresh the ammunition text.
    void SetAmmo(int ammo) { m_ammo = ammo; }
    // Adds the amount times the remote ammunition multiplier (cut toward zero), up to the cap.
    void AddAmmo(int amount);
    void UpdateTexts();
    // Mirrors the ammunition canvas so that its text reads correctly in either hand.
    void SetHandedness(PlayerHandedness handedness);
    // Regrows the gun from nothing to its own scale over 0.2 s of game time.
    engine::Routine ScaleUp();

    // The remote ammunition multiplier; 0, negative or not finite reads as 1.
    static float AmmoMultiplier();

    void Awake() override;
    void Start() override;

protected:
    void OnOutOfAmmo(const engine::EmptyEventArgs& e);
    // The last-shot check every gun makes first: true (after the empty sound and OutOfAmmo)
    // when this shot spends the last unit.
    bool LastShotCheck();
    // Spends one unit and shows the count.
    void Spend();
    engine::Transform* Muzzle(std::size_t index) const;

    int m_ammo = 0;
};
