#include "WSource/Shell/CColorComboBox.h"

#include "GSource/Drawing/GComboItemLists.h"
#include "WSource/Shell/CWinComboItemDelegate.h"

CColorComboBox::CColorComboBox(QWidget* parent) : QComboBox(parent)
{
    setItemDelegate(new CWinComboItemDelegate(
        [this](Platform::Canvas* dc, const GComboItem& item) {
            DrawColorComboItem(dc, item, m_bGrayList, m_bTransparentEntry);
        },
        this));
}

void CColorComboBox::FillList()
{
    clear();
    for (const std::string& text : GetColorComboTexts(m_bGrayList, m_bTransparentEntry))
        addItem(QString::fromStdString(text));
    setCurrentIndex(-1);
}
