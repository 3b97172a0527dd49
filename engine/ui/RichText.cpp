/*
 * Keeps the source text and derives the displayed text and its counts from it on demand. Setters
 * only mark the layout dirty; the first getter that needs it runs RebuildIfDirty, so several
 * changes in a row cost one rebuild.
 */
#include "engine/ui/RichText.h"

#include <algorithm>

namespace engine {

namespace {
std::string StripTags(const std::string& text) {
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            const std::size_t close = text.find('>', i);
            // A '<' with no '>' after it is kept as plain text. Otherwise everything between the
            // two goes, whatever it says: "1 < 2 > 0" loses " 2 " along with the brackets.
            if (close != std::string::npos) {
                i = close;
                continue;
            }
        }
        shown += text[i];
    }
    return shown;
}

int CodePoints(const std::string& text) {
    return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) {
        // UTF-8 continuation bytes have the form 10xxxxxx, so counting the others counts code
        // points: the bytes C3 A9 count as one.
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}
}  // namespace

void RichText::SetText(std::string_view text) {
    if (text == m_text) return;
    m_text.assign(text);
    m_dirty = true;
}

void RichText::ReserveText(std::size_t length) {
    m_text.reserve(length);
    m_displayed.reserve(length);
}

void RichText::SetFontSize(float size) {
    m_fontSize = size;
    m_dirty = true;
}

void RichText::SetRichText(bool enabled) {
    m_richText = enabled;
    m_dirty = true;
}

void RichText::ForceMeshUpdate() {
    // Marked dirty first, so this rebuilds and raises the mesh version even when nothing has
    // changed.
    m_dirty = true;
    RebuildIfDirty();
}

void RichText::RebuildIfDirty() {
    if (!m_dirty) return;
    m_displayed = m_richText ? StripTags(m_text) : m_text;
    m_characterCount = CodePoints(m_displayed);
    // A trailing newline opens one more line: "a\n" counts as two, an empty text as none.
    m_lineCount = m_displayed.empty() ? 0 : 1 + static_cast<int>(std::count(m_displayed.begin(), m_displayed.end(), '\n'));
    m_dirty = false;
    ++m_meshVersion;
}

const std::string& RichText::displayedText() {
    RebuildIfDirty();
    return m_displayed;
}

int RichText::characterCount() {
    RebuildIfDirty();
    return m_characterCount;
}

int RichText::lineCount() {
    RebuildIfDirty();
    return m_lineCount;
}

}  // namespace engine
