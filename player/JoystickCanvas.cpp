/*
 * Waits in real time, so a paused or slowed game still removes the hint.
 */
#include "player/JoystickCanvas.h"

#include "engine/core/Objects.h"

void JoystickCanvas::OnEnable() { StartCoroutine(RemoveLater()); }

engine::Routine JoystickCanvas::RemoveLater() {
    co_await engine::RealSeconds(ShownFor);
    engine::Destroy(&gameObject());
}
