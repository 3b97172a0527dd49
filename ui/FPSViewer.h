#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// Writes the frame rate measured over windows of m_updateTimer seconds of game time into the
// Text on its own object, as two digits from 00 to 99. It allocates nothing while it runs: the
// texts are built once, at the first use of the class, and only picked. A frozen game (time
// scale 0) never fills a window, so the figure then stays. Main thread only; without a Text on
// its object it measures but shows nothing.
class FPSViewer : public engine::Component {
public:
    // Entry i is i written with two digits.
    static const std::array<std::string, 100>& FpsNumbers();

    engine::Ref<engine::Text> m_text;
    float m_fps = 60.0f;
    float m_updateTimer = 0.25f;
    float m_time = 0.0f;
    int m_frameCount = 0;

    void Start() override;
    void Update() override;
};
