#include "WSource/Shell/CThicknessComboBox.h"

#include "GSource/Drawing/GComboItemLists.h"
#include "WSource/Shell/CWinComboItemDelegate.h"

CThicknessComboBox::CThicknessComboBox(QWidget* parent) : QComboBox(parent)
{
    setItemDelegate(new CWinComboItemDelegate(DrawThicknessComboItem, this));
}

void CThicknessComboBox::FillList()
{
    for (const std::string& name : GetThicknessNames())
        addItem(QString::fromStdString(name));
}
