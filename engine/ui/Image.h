#pragma once

#include <algorithm>
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

// A picture, named by its sprite; the fill amount shows a part of it (0 nothing, 1 all).
class Image final : public Graphic {
public:
    const std::string& sprite() const { return m_sprite; }
    void SetSprite(std::string sprite) { m_sprite = std::move(sprite); }
    float fillAmount() const { return m_fillAmount; }
    // Clamped to 0..1.
    void SetFillAmount(float amount) { m_fillAmount = std::clamp(amount, 0.0f, 1.0f); }

private:
    std::string m_sprite;
    float m_fillAmount = 1.0f;
};

}  // namespace engine
