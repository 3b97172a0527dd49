/*
 * Keeps a hand weapon's ammunition count and its text, and supplies the steps from which a derived
 * gun builds its Fire. A shot runs LastShotCheck first, then the flash and the bullet or ray, and
 * Spend last, so the check sees the count before this shot is taken off. Awake has to come before
 * AddAmmo and ScaleUp: it sets the multiplied cap and the scale to which the gun regrows.
 */
#include "actors/Gun.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "actors/AudioManager.h"
#include "engine/core/Objects.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Game.h"
#include "services/ConfigurationService.h"

namespace {

constexpr float kScaleUpTime = 0.2f;

// A remote multiplier can be any number: the product saturates instead of overflowing.
int TruncSaturated(float value) {
    // Half the int range becomes 2^30 as a float, which converts back to int; the full maximum
    // would round up to 2^31, which does not fit.
    constexpr float kMax = static_cast<float>(std::numeric_limits<int>::max() / 2);
    return static_cast<int>(std::clamp(value, -kMax, kMax));
}

}  // namespace

float Gun::AmmoMultiplier() {
    const Game* game = Game::instance.get();
    const float multiplier = game ? game->Config().AmmoMultiplier() : 1.0f;
    return std::isfinite(multiplier) && multiplier > 0.0f ? multiplier : 1.0f;
}

void Gun::Awake() {
    // The product is cut toward zero: a cap of 25 at a multiplier of 1.5 becomes 37. Another call
    // would multiply the cap again.
    m_maxAmmo = TruncSaturated(static_cast<float>(m_maxAmmo) * AmmoMultiplier());
    originalScale = transform().localScale();
}

void Gun::Start() { UpdateTexts(); }

void Gun::AddAmmo(int amount) {
    const std::int64_t added = TruncSaturated(static_cast<float>(amount) * AmmoMultiplier());
    // The sum is taken in 64 bits, so it cannot overflow before the cap applies. With 30 held, a
    // cap of 37 and 10 added at 1.5, 45 is cut to 37.
    m_ammo = static_cast<int>(std::min<std::int64_t>(m_ammo + added, m_maxAmmo));
    UpdateTexts();
}

void Gun::UpdateTexts() {
    if (m_textAmmo) m_textAmmo->SetText(std::to_string(m_ammo));
}

void Gun::SetHandedness(PlayerHandedness handedness) {
    if (!m_canvasTransform) return;
    engine::Transform& canvas = m_canvasTransform->transform();
    engine::Vector3 scale = canvas.localScale();
    const bool mirrored = scale.x < 0.0f;
    // A negative x scale marks the left hand. Flipping only when the sign disagrees lets the same
    // hand be set repeatedly without undoing the mirror.
    if ((handedness == PlayerHandedness::Left) != mirrored) {
        scale.x = -scale.x;
        canvas.SetLocalScale(scale);
    }
}

void Gun::OnOutOfAmmo(const engine::EmptyEventArgs& e) { OutOfAmmo.Raise(this, e); }

engine::GameObject* Gun::FireBullet(const engine::Vector3& position, const engine::Quaternion& rotation,
                                    const engine::Vector3& direction) {
    // Without a bullet template there is no flash either, and the caller gets null.
    if (!m_bullet) return nullptr;
    engine::GameObject* bullet = engine::Instantiate(*m_bullet, position, rotation);
    if (auto* body = bullet->GetComponent<engine::Rigidbody>()) {
        body->AddForce(direction * m_bulletSpeed, engine::ForceMode::Force);
    }
    PlayMuzzleFX();
    return bullet;
}

engine::GameObject* Gun::FireRay(const engine::Vector3& position, const engine::Vector3& direction) {
    engine::RaycastHit hit;
    if (engine::Physics::SphereCast(position, RayRadius, direction, hit) && hit.collider) {
        return &hit.collider->gameObject();
    }
    PlayMuzzleFX();
    return nullptr;
}

void Gun::PlayMuzzleFX() {
    engine::Transform* muzzle = Muzzle(0);
    if (!m_muzzleFX || !muzzle) return;
    engine::Destroy(engine::Instantiate(*m_muzzleFX, muzzle->position(), muzzle->rotation()), MuzzleFXTime);
}

bool Gun::LastShotCheck() {
    // The count still includes this shot: at 2 it returns false, at 1 this shot is the last.
    if (m_ammo > 1) return false;
    AudioManager::Played(&AudioManager::snowgunEmpty);
    OnOutOfAmmo(engine::EmptyEventArgs{});
    return true;
}

void Gun::Spend() {
    m_ammo -= 1;
    UpdateTexts();
}

engine::Transform* Gun::Muzzle(std::size_t index) const {
    return index < m_bulletTransforms.size() ? m_bulletTransforms[index].get() : nullptr;
}

engine::Routine Gun::ScaleUp() {
    float timer = 0.0f;
    transform().SetLocalScale(engine::Vector3(0.0f));
    while (timer < kScaleUpTime) {
        timer += engine::Time::deltaTime();
        // After 0.05 s the gun stands at a quarter of its scale; the clamp stops a long frame from
        // overshooting full size.
        transform().SetLocalScale(originalScale * std::clamp(timer / kScaleUpTime, 0.0f, 1.0f));
        co_await engine::NextFrame();
    }
    transform().SetLocalScale(originalScale);
    co_await engine::NextFrame();
}
