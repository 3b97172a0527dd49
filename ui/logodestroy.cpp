/*
 * A key press sets a flag; while it is set, a timer removes one list entry at a time until the
 * index reaches the end and clears it.
 */
#include "ui/logodestroy.h"

#include "engine/core/Objects.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternions.h"
#include "engine/time/Time.h"

void logodestroy::Update() {
    if (destroyBool) {
        timer += engine::Time::deltaTime();
        // At most one part goes per frame and the excess time is dropped: with duration 0.1,
        // frames of 0.06 s remove a part every 0.12 s.
        if (timer > duration) {
            BreakAwayNext();
            timer = 0.0f;
        }
    }
    // Without this test, a press after the last part would make BreakAwayNext index past the list.
    const bool partsLeft = m_destructIndex < static_cast<int>(goList.size());
    if (engine::Input::GetKeyDown(engine::KeyCode::D) && !destroyBool && partsLeft) destroyBool = true;
}

void logodestroy::BreakAwayNext() {
    engine::GameObject* part = goList[static_cast<std::size_t>(m_destructIndex)].get();
    if (part) {
        if (fx) engine::Destroy(engine::Instantiate(*fx, part->transform().position(), engine::Quat::Identity), EffectSeconds);
        engine::Destroy(part);
    }
    // Advances for a part that is already gone too, so it uses up its turn without an effect.
    ++m_destructIndex;
    if (m_destructIndex >= static_cast<int>(goList.size())) destroyBool = false;
}
