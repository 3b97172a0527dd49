#pragma once

#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"

namespace engine {

// A plain text label.
class Text final : public Graphic {
public:
    const std::string& text() const { return m_text; }
    // Copied into the label's own storage, which a text rewritten every few frames then reuses.
    void SetText(std::string_view text) { m_text.assign(text); }
    int fontSize() const { return m_fontSize; }
    void SetFontSize(int size) { m_fontSize = size; }

private:
    std::string m_text;
    int m_fontSize = 14;
};

}  // namespace engine
