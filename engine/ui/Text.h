#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

// A plain text label.
class Text final : public Graphic {
public:
    const std::string& text() const { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }
    int fontSize() const { return m_fontSize; }
    void SetFontSize(int size) { m_fontSize = size; }

private:
    std::string m_text;
    int m_fontSize = 14;
};

}  // namespace engine
