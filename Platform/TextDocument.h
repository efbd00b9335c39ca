// The text and selection behind an in-place editor, without the window: the rich-text editor
// of text boxes and the single-line editor of cells and labels keep theirs in one, and tests
// drive one directly. Positions count characters (code points) and a line break counts once,
// as the editors count them; they never index the UTF-8 bytes of a text. Text goes in with LF
// or CR LF line ends and comes out with CR LF.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

namespace Platform {

class TextDocument {
public:
    virtual ~TextDocument() = default;

    // Replaces the whole text; the caret goes after the last character, nothing selected.
    virtual void SetText(const std::string& text) = 0;
    virtual std::string GetText() const = 0;
    // The number of characters, a line break counting once.
    virtual int32_t GetLength() const = 0;

    // Selects by the editors' rules: (0, -1) selects everything, an end of -1 stands for the end
    // of the text, a start of -1 removes the selection and leaves the caret at its end.
    // Positions beyond the text stand for its end; a start after the end is swapped with it.
    virtual void SetSelection(int32_t start, int32_t end) = 0;
    // The characters SetSelection selects for a start of 0 or more, in order, on a text of the
    // length.
    struct Range {
        int32_t from = 0;
        int32_t to = 0;
    };
    static Range SelectionRange(int32_t start, int32_t end, int32_t length)
    {
        if (end < 0 || end > length)
            end = length;
        start = std::min(start, length);
        return {std::min(start, end), std::max(start, end)};
    }
    // The selection as (start, end), start <= end; both the caret position when nothing is
    // selected.
    virtual void GetSelection(int32_t* start, int32_t* end) const = 0;
    virtual std::string GetSelectedText() const = 0;

    // The selection (or, with none, the caret position) is replaced by the text; the caret goes
    // after the inserted text. The editor's own undo does not record it.
    virtual void ReplaceSelection(const std::string& text) = 0;
    // Removes the selected text; nothing happens when nothing is selected.
    virtual void ClearSelection() = 0;
};

}  // namespace Platform
