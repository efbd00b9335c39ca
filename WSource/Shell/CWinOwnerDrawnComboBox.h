// The base of the owner-drawn lists (colours, line thicknesses, point markers, tick styles):
// the entries are painted by the core's item painter, and the open list is at least as wide as
// its widest entry, sample and name together, so that no name is cut or covered by its sample
// however narrow the dialog made the closed list.
#pragma once

#include <QComboBox>

#include "WSource/Shell/CWinComboItemDelegate.h"

class CWinOwnerDrawnComboBox : public QComboBox {
public:
    // sampleWidth: how far the painter's sample reaches from an entry's left edge.
    CWinOwnerDrawnComboBox(CWinComboItemDelegate::Painter painter, int sampleWidth,
                           QWidget* parent);

    // The width the open list needs for its widest entry, frame and scroll bar included.
    int PopupWidthForEntries() const;

    void showPopup() override;

private:
    // The windowing library makes the open list, a dozen widgets, at its first use; handing it
    // the painter when the list was made cost every dialog of many lists that never open a tenth
    // of its making. The painter goes to the open list when the list is first measured or shown.
    void PaintEntriesThroughPainter() const;

    CWinComboItemDelegate* m_pEntryPainter;
};
