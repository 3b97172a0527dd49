#include "ui/FPSDisplay.h"

#include <cmath>
#include <string>

#include "engine/time/Time.h"
#include "engine/ui/Text.h"

namespace {

// The share of each new frame time in the smoothed one.
constexpr float kSmoothing = 0.1f;

}  // namespace

void FPSDisplay::Start() { myText = GetComponent<engine::Text>(); }

void FPSDisplay::Update() {
    deltaTime += (engine::Time::unscaledDeltaTime() - deltaTime) * kSmoothing;
    if (!myText || deltaTime <= 0.0f) return;
    myText->SetText(std::to_string(static_cast<long long>(std::floor(1.0f / deltaTime))));
}
