#include "WSource/Shell/CWinOwnerDrawnComboBox.h"

#include <QAbstractItemView>
#include <QScrollBar>
#include <QStyle>

CWinOwnerDrawnComboBox::CWinOwnerDrawnComboBox(CWinComboItemDelegate::Painter painter,
                                               int sampleWidth, QWidget* parent)
    : QComboBox(parent)
{
    setItemDelegate(new CWinComboItemDelegate(std::move(painter), sampleWidth, this));
}

int CWinOwnerDrawnComboBox::PopupWidthForEntries() const
{
    QAbstractItemView* list = view();
    const int frame = 2 * list->frameWidth();
    const int scrollBar = list->verticalScrollBar()->sizeHint().width();
    return list->sizeHintForColumn(0) + frame + scrollBar;
}

void CWinOwnerDrawnComboBox::showPopup()
{
    view()->setMinimumWidth(PopupWidthForEntries());
    QComboBox::showPopup();
}
