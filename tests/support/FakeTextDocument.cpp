/*
 * Holds an edit control's text as UTF-32, so that positions count code points, while callers pass
 * and receive UTF-8. Decode turns CR and CRLF into one newline and Encode writes each newline as
 * CRLF, so a line break takes one position inside. Methods that change text or selection call
 * SelectionChanged last, when both already agree.
 */
#include "tests/support/FakeTextDocument.h"

#include <algorithm>

namespace {

std::u32string Decode(const std::string& text)
{
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // The mask keeps the lead byte's payload: for C3 A9 it is 0x1F, giving 3, and the next
        // byte makes (3 << 6) | 0x29 = 0xE9.
        char32_t code = length == 1 ? lead : lead & (0x3F >> (length - 1));
        // The size check ends a sequence cut off by the end of the text.
        for (std::size_t k = 1; k < length && i + k < text.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        i += length;
        if (code == U'\r') {
            if (i < text.size() && text[i] == '\n')
                ++i;
            code = U'\n';
        }
        out += code;
    }
    return out;
}

std::string Encode(const std::u32string& text)
{
    std::string out;
    for (char32_t code : text) {
        if (code == U'\n') {
            out += "\r\n";
        } else if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return out;
}

}  // namespace

void FakeTextDocument::SetText(const std::string& text)
{
    m_Text = Decode(text);
    m_nAnchor = m_nCaret = GetLength();
    SelectionChanged();
}

std::string FakeTextDocument::GetText() const { return Encode(m_Text); }

int32_t FakeTextDocument::GetLength() const { return static_cast<int32_t>(m_Text.size()); }

void FakeTextDocument::SetSelection(int32_t start, int32_t end)
{
    const int32_t length = GetLength();
    // A negative start drops the selection and leaves the caret at its end.
    if (start < 0) {
        m_nAnchor = m_nCaret = std::max(m_nAnchor, m_nCaret);
        SelectionChanged();
        return;
    }
    // A negative end means the end of the text, so 0 and -1 select everything.
    if (end < 0 || end > length)
        end = length;
    start = std::min(start, length);
    // Reversed bounds are swapped: 4 and 2 select from 2 to 4.
    m_nAnchor = std::min(start, end);
    m_nCaret = std::max(start, end);
    SelectionChanged();
}

void FakeTextDocument::GetSelection(int32_t* start, int32_t* end) const
{
    *start = std::min(m_nAnchor, m_nCaret);
    *end = std::max(m_nAnchor, m_nCaret);
}

std::string FakeTextDocument::GetSelectedText() const
{
    int32_t start = 0;
    int32_t end = 0;
    GetSelection(&start, &end);
    return Encode(m_Text.substr(start, end - start));
}

void FakeTextDocument::ReplaceSelection(const std::string& text)
{
    int32_t start = 0;
    int32_t end = 0;
    GetSelection(&start, &end);
    const std::u32string inserted = Decode(text);
    m_Text.replace(start, end - start, inserted);
    // Uses the decoded length, not the byte count: inserting "a\r\n" at 0 puts the caret at 2.
    m_nAnchor = m_nCaret = start + static_cast<int32_t>(inserted.size());
    SelectionChanged();
}

// Deletes the selected text; with only a caret nothing is removed, yet SelectionChanged still
// runs.
void FakeTextDocument::ClearSelection() { ReplaceSelection({}); }
