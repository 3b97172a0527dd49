/*
 * Records the resting pose and font size once in Awake, so that a pooled message can be changed by
 * each Play and put back by Reset.
 */
#include "ui/SuperMessage.h"

#include "actors/LookAtPlayer.h"
#include "engine/core/Transform.h"

void SuperMessage::Awake() {
    // The first showing then costs no layout; the sound's clip is already in memory.
    if (textMesh) textMesh->ForceMeshUpdate();
    m_originalPos = transform().localPosition();
    m_originalScale = transform().localScale();
    m_originalFontSize = textMesh ? textMesh->fontSize() : 0.0f;
    m_lookAtPlayer = GetComponent<LookAtPlayer>();
}

void SuperMessage::Play() {
    // Both tweens are rewound before either plays, since a reused message's tweens stand where its
    // last showing left them.
    if (positionTween) positionTween->ResetToBeginning();
    if (scaleTween) scaleTween->ResetToBeginning();
    if (positionTween) positionTween->PlayForward();
    if (scaleTween) scaleTween->PlayForward();
    if (m_lookAtPlayer) m_lookAtPlayer->LookAt();
    if (textMesh) {
        textMesh->SetText(text);
        // Adds to the label's current size, so Reset must come between showings: 36 with
        // relFontSize 4 gives 40, and a second Play would give 44.
        textMesh->SetFontSize(textMesh->fontSize() + static_cast<float>(relFontSize));
    }
    if (audioSource) audioSource->Play();
}

void SuperMessage::ReserveText(std::size_t length) {
    text.reserve(length);
    if (textMesh) textMesh->ReserveText(length);
}

void SuperMessage::Reset() {
    transform().SetLocalPosition(m_originalPos);
    transform().SetLocalScale(m_originalScale);
    if (textMesh) textMesh->SetFontSize(m_originalFontSize);
}
