#include "ui/FPSViewer.h"

#include <algorithm>

#include "engine/time/Time.h"
#include "engine/ui/Text.h"

namespace {

constexpr float kRounding = 1e-3f;

}  // namespace

const std::array<std::string, 100>& FPSViewer::FpsNumbers() {
    static const std::array<std::string, 100> numbers = [] {
        std::array<std::string, 100> built;
        for (int i = 0; i < 100; ++i) built[i] = {static_cast<char>('0' + i / 10), static_cast<char>('0' + i % 10)};
        return built;
    }();
    return numbers;
}

void FPSViewer::Start() { m_text = GetComponent<engine::Text>(); }

void FPSViewer::Update() {
    ++m_frameCount;
    m_time += engine::Time::deltaTime();
    if (m_time <= m_updateTimer) return;
    m_fps = static_cast<float>(m_frameCount) / m_time;
    // A steady 30 frames a second sums its frame times to a hair over 8/30 s and measures
    // 29.99998: the figure is cut after allowing for that rounding, or it would read one low.
    const float shown = std::clamp(m_fps + kRounding, 0.0f, 99.0f);
    // Two characters fit the short-string buffer, so showing a figure copies without allocating.
    if (m_text) m_text->SetText(FpsNumbers()[static_cast<std::size_t>(shown)]);
    m_frameCount = 0;
    // The overshoot belongs to the next window.
    m_time -= m_updateTimer;
}
