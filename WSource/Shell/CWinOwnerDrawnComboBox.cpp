/*
 * A combo box that draws its popup entries through a supplied painter and widens the popup to fit
 * them before it opens.
 */
#include "WSource/Shell/CWinOwnerDrawnComboBox.h"

#include <QAbstractItemView>
#include <QScrollBar>
#include <QStyle>

CWinOwnerDrawnComboBox::CWinOwnerDrawnComboBox(CWinComboItemDelegate::Painter painter,
                                               int sampleWidth, QWidget* parent)
    : QComboBox(parent),
      m_pEntryPainter(new CWinComboItemDelegate(std::move(painter), sampleWidth, this))
{}

void CWinOwnerDrawnComboBox::PaintEntriesThroughPainter() const
{
    QAbstractItemView* list = view();
    if (list->itemDelegate() != m_pEntryPainter)
        list->setItemDelegate(m_pEntryPainter);
}

int CWinOwnerDrawnComboBox::PopupWidthForEntries() const
{
    // The delegate must be in place first, because the column's size hint is asked of it.
    PaintEntriesThroughPainter();
    QAbstractItemView* list = view();
    const int frame = 2 * list->frameWidth();
    const int scrollBar = list->verticalScrollBar()->sizeHint().width();
    // With a hint of 120, a frame of 1 and a scroll bar of 16, this gives 138.
    return list->sizeHintForColumn(0) + frame + scrollBar;
}

void CWinOwnerDrawnComboBox::showPopup()
{
    view()->setMinimumWidth(PopupWidthForEntries());
    QComboBox::showPopup();
}
