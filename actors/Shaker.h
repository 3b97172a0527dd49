#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"

// Shakes its object about its rest position with smooth noise: on the anchored position of an
// interface rectangle, else on the local position. Always on it shakes at full amplitude; else a
// shake started by StartShake swells for m_duration s and then dies away, and the component
// switches itself off once still. Counts game time; the noise follows the time since the scene
// loaded.
class Shaker : public engine::Component {
public:
    float m_peakAmplitude = 1.0f;
    engine::Vector2 m_amplitudeScale{1.0f, 1.0f};
    float m_frequency = 10.0f;
    float m_duration = 1.0f;
    float m_shakeBlend = 0.0f;
    float m_acceleration = 2.0f;
    float m_deceleration = 0.5f;
    float m_offset1 = 0.0f;
    float m_offset2 = 3.0f;
    bool m_alwaysOn = true;
    float m_timeLeftOfShake = 0.0f;
    engine::Vector3 m_startPosition{0.0f};

    void StartShake();

    void Start() override;
    void Update() override;

private:
    engine::Vector3 Position() const;
    void SetPosition(const engine::Vector3& position);
};
