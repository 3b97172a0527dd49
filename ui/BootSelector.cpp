#include "ui/BootSelector.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternions.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Shader.h"
#include "engine/time/Time.h"
#include "ui/BootCharacter.h"

void BootSelector::Awake() {
    m_defaultRotation = transform().rotation();
    m_defaultScale = transform().localScale();
    engine::Shader::SetGlobalFloat("_SkyboxFade", 0.0f);
}

void BootSelector::OnPointerEnterEvent() {
    m_inFocus = true;
    m_timer = 0.0f;
    for (BootCharacter* character : engine::FindObjectsOfType<BootCharacter>()) {
        if (!character->isActiveAndEnabled()) continue;
        if (auto* animator = character->GetComponent<engine::Animator>()) animator->SetTrigger("Reaction");
    }
    Selected.Raise(this, engine::EmptyEventArgs{});
}

void BootSelector::OnPointerExitEvent() {
    m_inFocus = false;
    m_timer = 1.0f;
    if (selectionFX) selectionFX->Stop();
    Deselected.Raise(this, engine::EmptyEventArgs{});
}

void BootSelector::Update() {
    if (m_inFocus) {
        FocusStep();
    } else {
        RestStep();
    }
}

// One end of each blend is the present pose and the fraction grows from 0, so the selector eases
// in and lands exactly on the focused pose when the timer reaches 1.
void BootSelector::FocusStep() {
    m_timer = std::min(1.0f, m_timer + engine::Time::deltaTime() * speed);
    engine::Transform& self = transform();
    if (const engine::Camera* camera = engine::Camera::main()) {
        const engine::Vector3 away = self.position() - camera->transform().position();
        if (glm::length(away) > 0.0f) {
            self.SetRotation(engine::Quat::Nlerp(self.rotation(), engine::Quat::LookRotation(away), m_timer));
        }
    }
    self.SetLocalScale(glm::mix(self.localScale(), m_defaultScale * scaleFactor, m_timer));
}

// The mirror of FocusStep: the fraction falls to 0, where the pose is exactly the resting one.
void BootSelector::RestStep() {
    m_timer = std::max(0.0f, m_timer - engine::Time::deltaTime() * speed);
    engine::Transform& self = transform();
    self.SetRotation(engine::Quat::Nlerp(m_defaultRotation, self.rotation(), m_timer));
    self.SetLocalScale(glm::mix(m_defaultScale, self.localScale(), m_timer));
}
