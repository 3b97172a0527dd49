#include "game/QuickScreenshot.h"

#include "engine/input/Input.h"
#include "engine/render/ScreenCapture.h"

void QuickScreenshot::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::S)) Capture();
}

// A failed capture is logged by the capture itself; the key may be pressed again.
void QuickScreenshot::Capture() { (void)engine::ScreenCapture::CaptureScreenshot("screenshot.png", size); }
