#include "player/PlaymodeController.h"

#include "engine/render/Camera.h"

void PlaymodeController::Initialize(engine::Camera* camera) { _camera = camera; }

engine::Routine PlaymodeController::MagicWindowRoutine() {
    m_startedMode = Mode::MagicWindow;
    co_return;
}

engine::Routine PlaymodeController::CardboardRoutine() {
    m_startedMode = Mode::Cardboard;
    co_return;
}

engine::Routine PlaymodeController::MobileRoutine() {
    m_startedMode = Mode::Mobile;
    co_return;
}
