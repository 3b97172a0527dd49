// The enemy's health bar and debug panel.
#include <sstream>
#include <string>

#include "actors/Enemy.h"
#include "actors/EnemyPlaces.h"
#include "engine/core/Objects.h"
#include "engine/math/Quaternions.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace {

const char* WeaponName(Enemy::WeaponState weapon) {
    switch (weapon) {
        case Enemy::WeaponState::Tutorial: return "Tutorial";
        case Enemy::WeaponState::Snowball: return "Snowball";
        case Enemy::WeaponState::Snowgun: return "Snowgun";
    }
    // Reached only by a value outside the three enumerators.
    return "?";
}

const char* YesNo(bool value) { return value ? "True" : "False"; }

// An enemy may have no destination yet, so null gives an empty name.
std::string PointName(const NavigationPoint* point) { return point ? point->gameObject().name() : ""; }

}  // namespace

// The health at this moment becomes the full bar, so the call must come before any damage. The
// healthBar template must be set, as it is used untested.
void Enemy::HealthBarEnable() {
    m_startHealth = m_health;
    engine::GameObject* bar = engine::Instantiate(*healthBar, transform().position(), engine::Quat::Identity);
    bar->transform().SetParent(&transform(), false);
    bar->transform().SetLocalPosition(engine::Vector3(0.0f));
    healthBarInstance = bar;
    healthBarSlider = bar->GetComponentInChildren<engine::Slider>(true);
    if (healthBarSlider) healthBarSlider->SetValue(1.0f);
}

void Enemy::UpdateHealthBar() {
    // A start health of zero would mean dividing by zero, so the bar is left alone.
    if (!healthBarSlider || m_startHealth == 0) return;
    // Both values are converted first, because integer division would give 0 for any partly
    // damaged enemy: 150 of 200 must show 0.75.
    healthBarSlider->SetValue(static_cast<float>(m_health) / static_cast<float>(m_startHealth));
}

// Needs the debugCanvas template set. The text it finds is what DrawDebugInfo rewrites.
void Enemy::DebugCanvasEnable() {
    engine::GameObject* panel = engine::Instantiate(*debugCanvas);
    panel->transform().SetParent(&transform(), false);
    panel->transform().SetLocalPosition(engine::Vector3(0.0f));
    debugCanvasInstance = panel;
    debugText = panel->GetComponentInChildren<engine::Text>(true);
}

void Enemy::DrawDebugInfo() {
    if (!debugCanvasInstance || !debugText) return;
    if (const engine::Transform* camera = EnemyPlaces::PlayerCamera()) {
        // Turns the panel's forward axis to the camera, wherever the enemy itself is facing.
        debugCanvasInstance->transform().LookAt(camera->position());
    }
    if (auto* canvas = debugCanvasInstance->GetComponentInChildren<engine::Canvas>(true)) {
        // The canvas gets a fixed half turn about y relative to its parent, set anew on each call
        // so that it does not add up.
        canvas->transform().SetLocalRotation(engine::Quat::Euler(0.0f, 180.0f, 0.0f));
    }
    // Without an agent both figures read 0.
    const float speed = m_navAgent ? m_navAgent->speed : 0.0f;
    const float velocity = m_navAgent ? glm::length(m_navAgent->velocity()) : 0.0f;
    std::ostringstream text;
    text << gameObject().name() << "\n"
         << "Score: " << score << "\n"
         << "Type: " << WeaponName(m_weaponState) << "\n"
         << "State: " << StateName(m_state) << "\n"
         << "Is firing?: " << YesNo(isFiringWeapon) << "\n"
         << "Crouch time: " << crouchTime << "\n"
         << "Stand time: " << standTime << "\n"
         << "Fire interval: " << weaponFireInterval << "\n"
         << "stationary? " << YesNo(isStationary) << "\n"
         << "NP destination: " << PointName(navDestination.get()) << "\n";
    for (std::size_t i = 0; i < navPointsAvailable.size(); ++i) {
        text << "NP available (" << i << "): " << PointName(navPointsAvailable[i].get()) << "\n";
    }
    // The magnitude is how fast the agent is really moving; the speed below it is the setting,
    // which Freeze puts to 0.
    text << "AG magnitude: " << velocity << "\n"
         << "AG speed: " << speed << "\n"
         << "Blend: " << BlendRatio();
    debugText->SetText(text.str());
}
