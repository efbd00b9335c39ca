// The list of colour names paired with a CColorButton: the long list (optionally starting with
// "transparent") or the short list of greys. It never changes the colour on its own; the
// dialog hands a choice to the button (CColorButton::OnColorComboSelChange).
#pragma once

#include "WSource/Shell/CWinOwnerDrawnComboBox.h"

class CColorComboBox : public CWinOwnerDrawnComboBox {
public:
    explicit CColorComboBox(QWidget* parent);

    void SetGrayList(bool gray) { m_bGrayList = gray; }
    void SetTransparentEntry(bool transparent) { m_bTransparentEntry = transparent; }
    bool IsGrayList() const { return m_bGrayList; }
    bool HasTransparentEntry() const { return m_bTransparentEntry; }

    // Empties the list and offers the entries of its kind, none selected.
    void FillList();

private:
    bool m_bTransparentEntry = false;
    bool m_bGrayList = false;
};
