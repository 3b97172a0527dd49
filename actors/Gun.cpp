#include "actors/Gun.h"

#include <algorithm>
#include <string>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Game.h"
#include "services/ConfigurationService.h"

namespace {

float AmmoMultiplier() {
    const Game* game = Game::instance.get();
    return game ? game->Config().AmmoMultiplier() : 1.0f;
}

}  // namespace

void Gun::Awake() {
    m_maxAmmo = static_cast<int>(static_cast<float>(m_maxAmmo) * AmmoMultiplier());
    originalScale = transform().localScale();
}

void Gun::Start() { UpdateTexts(); }

void Gun::AddAmmo(int amount) {
    const int added = static_cast<int>(static_cast<float>(amount) * AmmoMultiplier());
    m_ammo = std::min(m_ammo + added, m_maxAmmo);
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
    if ((handedness == PlayerHandedness::Left) != mirrored) {
        scale.x = -scale.x;
        canvas.SetLocalScale(scale);
    }
}

void Gun::OnOutOfAmmo(const engine::EmptyEventArgs& e) { OutOfAmmo.Raise(this, e); }
