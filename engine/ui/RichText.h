#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"

namespace engine {

// Text laid out as a mesh, with markup tags ("<b>", "<color=#f00>"...) that style it and are not
// shown. The layout is rebuilt when read after a change, or at once by ForceMeshUpdate, which
// warms it up so that the first showing does not stall a frame.
class RichText final : public Graphic {
public:
    const std::string& text() const { return m_text; }
    // Copied into the text's own storage, which a label shown again and again then reuses.
    void SetText(std::string_view text);
    // Room for a text of `length` bytes, shown as it is, so that its first showing costs no allocation.
    void ReserveText(std::size_t length);
    float fontSize() const { return m_fontSize; }
    void SetFontSize(float size);
    bool richText() const { return m_richText; }
    void SetRichText(bool enabled);

    void ForceMeshUpdate();
    // The text as shown: markup removed.
    const std::string& displayedText();
    // Characters shown (UTF-8 code points of the displayed text) and lines.
    int characterCount();
    int lineCount();
    // Counts rebuilds, so callers can tell whether a layout was made.
    int meshVersion() const { return m_meshVersion; }

private:
    void RebuildIfDirty();

    std::string m_text;
    float m_fontSize = 36.0f;
    bool m_richText = true;
    bool m_dirty = true;
    std::string m_displayed;
    int m_characterCount = 0;
    int m_lineCount = 0;
    int m_meshVersion = 0;
};

}  // namespace engine
