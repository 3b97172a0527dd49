#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {

// A directional light, shining along its object's forward (+z) axis. The renderer lights the
// scene with the first enabled one; without any, surfaces show their plain colour. Main thread
// only.
class Light final : public Component {
public:
    Color color() const { return m_color; }
    void SetColor(const Color& color) { m_color = color; }
    float intensity() const { return m_intensity; }
    void SetIntensity(float intensity) { m_intensity = intensity; }
    Vector3 direction() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    Color m_color = Color::white;
    float m_intensity = 1.0f;
};

}  // namespace engine
