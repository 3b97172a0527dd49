#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "engine/platform/Event.h"
#include "player/PlayerHandedness.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

// The base of the player's hand weapons. Each gun object sits in the rig's hand for the whole
// level; the rig shows it, calls Fire on a fire press and drops it when OutOfAmmo is raised. The
// base fires nothing: the snow, triple snow, ice and rocket guns override Fire. Main thread only.
class Gun : public engine::Component {
public:
    int m_maxAmmo = 25;  // multiplied by the remote ammunition multiplier at wake-up
    const engine::Template* m_bullet = nullptr;
    // The muzzles; element 0 is the main one.
    std::vector<engine::Ref<engine::Transform>> m_bulletTransforms;
    float m_bulletSpeed = 10000.0f;
    engine::Ref<engine::Text> m_textAmmo;
    const engine::Template* m_muzzleFX = nullptr;
    // The ammunition text's canvas, mirrored by handedness; may be empty.
    engine::Ref<engine::RectTransform> m_canvasTransform;
    // Raised when the gun fires with one unit of ammunition or less; the sender is the gun.
    engine::Event<engine::EmptyEventArgs> OutOfAmmo;
    engine::Vector3 originalScale{1.0f};

    virtual void Fire() {}

    int Ammo() const { return m_ammo; }
    // Does not refresh the ammunition text.
    void SetAmmo(int ammo) { m_ammo = ammo; }
    // Adds the amount times the remote ammunition multiplier (cut toward zero), up to the cap.
    void AddAmmo(int amount);
    void UpdateTexts();
    // Mirrors the ammunition canvas so that its text reads correctly in either hand.
    void SetHandedness(PlayerHandedness handedness);

    void Awake() override;
    void Start() override;

protected:
    void OnOutOfAmmo(const engine::EmptyEventArgs& e);

    int m_ammo = 0;
};
