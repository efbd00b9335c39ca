// The font name and size lists of the text-style dialogs. The name list offers the screen's
// outline fonts, sorted; the size list offers the standard sizes and takes any typed size,
// which is kept within 8 to 72 points. A name or size that differs among the edited objects
// shows blank, and stays unset unless the user picks one.
#pragma once

#include <cstdint>
#include <string>

class QComboBox;
class QWidget;

class CWinFontChoice {
public:
    static constexpr int kMinimumSize = 8;
    static constexpr int kMaximumSize = 72;

    CWinFontChoice(int fontListID, int sizeListID, QWidget* parent);

    QComboBox* FontList() const { return m_pFontList; }
    QComboBox* SizeList() const { return m_pSizeList; }

    // Selects the first entry equal to the name when has is set, else none. A name the screen
    // draws with a substitute joins the list; one it does not offer at all selects none.
    void SetFont(bool has, const std::string& name);
    // Shows the size as typed text when has is set, else a blank field.
    void SetSize(bool has, int32_t size);
    // Has font is whether an entry is selected; the name, the selected entry's text (kept when
    // none is).
    void GetFont(bool* has, std::string* name) const;
    // The typed or chosen size, kept within 8 to 72; it counts as set unless it was typed, not
    // chosen, and equals the size shown at first. A blank field, or one whose text starts with
    // no number, keeps both as they were.
    void GetSize(bool* has, int32_t* size) const;

private:
    QComboBox* m_pFontList;
    QComboBox* m_pSizeList;
};
