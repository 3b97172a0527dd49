/*
 * Eases a shake in and out: StartShake sets the countdown and enables the component, and Update
 * turns the time left into a blend weight that scales two noise samples around the rest position.
 * Position and SetPosition hide which kind of transform is moved.
 */
#include "actors/Shaker.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"

void Shaker::StartShake() {
    m_timeLeftOfShake = m_duration;
    SetEnabled(true);
}

// The rest position is read once, so a move made by other code while the shake runs is overwritten
// on the next Update.
void Shaker::Start() { m_startPosition = Position(); }

void Shaker::Update() {
    const float dt = engine::Time::deltaTime();
    m_timeLeftOfShake -= dt;
    // With the default rates of 2 and 0.5 and a 1 s duration, the blend is full after 0.5 s, holds
    // until 1 s and takes 2 s more to fade.
    m_shakeBlend += m_timeLeftOfShake > 0.0f ? m_acceleration * dt : -m_deceleration * dt;
    m_shakeBlend = std::clamp(m_shakeBlend, 0.0f, 1.0f);
    const float amplitude = m_alwaysOn ? m_peakAmplitude : m_shakeBlend * m_peakAmplitude;
    const float t = engine::Time::timeSinceLevelLoad() * m_frequency;
    const float p = engine::Mathf::PerlinNoise(t, m_offset1);
    const float q = engine::Mathf::PerlinNoise(t, m_offset2);
    // Subtracting 0.5 centres the noise on zero, so a peak of 1 moves the object about half a unit
    // each way.
    SetPosition(m_startPosition + engine::Vector3(m_amplitudeScale.x * amplitude * (p - 0.5f),
                                                  m_amplitudeScale.y * amplitude * (q - 0.5f), 0.0f));
    // The clamp makes the blend exactly 0, so the equality holds, and the position just written is
    // the rest position.
    if (amplitude == 0.0f) SetEnabled(false);
}

engine::Vector3 Shaker::Position() const {
    if (const auto* rect = GetComponent<engine::RectTransform>()) {
        const engine::Vector2 anchored = rect->anchoredPosition();
        return engine::Vector3(anchored.x, anchored.y, 0.0f);
    }
    return transform().localPosition();
}

void Shaker::SetPosition(const engine::Vector3& position) {
    if (auto* rect = GetComponent<engine::RectTransform>()) {
        rect->SetAnchoredPosition(engine::Vector2(position.x, position.y));
    } else {
        transform().SetLocalPosition(position);
    }
}
