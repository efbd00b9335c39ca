#include "WSource/Shell/CTickStyleComboBox.h"

#include "GSource/Drawing/GComboItemLists.h"
#include "WSource/Shell/CWinComboItemDelegate.h"

CTickStyleComboBox::CTickStyleComboBox(QWidget* parent) : QComboBox(parent)
{
    setItemDelegate(new CWinComboItemDelegate(DrawTickStyleComboItem, this));
}

void CTickStyleComboBox::FillList()
{
    for (const std::string& name : GetTickStyleNames())
        addItem(QString::fromStdString(name));
}
