#pragma once

#include <cstddef>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/tween/TweenScale.h"
#include "engine/ui/RichText.h"
#include "ui/TweenPosition.h"

class LookAtPlayer;

// A floating 3-D text message (a kill's score, a pickup's name, a level notice): rises and grows
// by its two tweens, turns toward the player and plays its sound. GUIManager pools them; the
// caller sets the world position, `text`, `relFontSize` and `delay`, calls Play, and hands the
// message back to the pool two seconds later, which resets it. Main thread only.
class SuperMessage : public engine::Component {
public:
    // Set by the template.
    engine::Ref<engine::RichText> textMesh;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<TweenPosition> positionTween;
    engine::Ref<engine::TweenScale> scaleTween;

    // Set by the caller before Play.
    std::string text;
    // Carried with the message; it shows at once all the same.
    float delay = 0.0f;
    // Points added to the template's font size for this showing.
    int relFontSize = 0;

    // Warms up the text layout and records the resting pose and font size.
    void Awake() override;
    void Play();
    // Room for a text of `length` bytes here and in its label, so that showing one costs nothing.
    void ReserveText(std::size_t length);
    // Back to the pose and font size of creation: the pool's reset action.
    void Reset();

    engine::Vector3 originalPos() const { return m_originalPos; }
    engine::Vector3 originalScale() const { return m_originalScale; }
    float originalFontSize() const { return m_originalFontSize; }

private:
    engine::Vector3 m_originalPos{0.0f};
    engine::Vector3 m_originalScale{1.0f};
    float m_originalFontSize = 0.0f;
    engine::Ref<LookAtPlayer> m_lookAtPlayer;
};
