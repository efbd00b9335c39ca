#include "WSource/Shell/CPPComboBox.h"

#include "GSource/Drawing/GComboItemLists.h"
#include "WSource/Shell/CWinComboItemDelegate.h"

CPPComboBox::CPPComboBox(QWidget* parent) : QComboBox(parent)
{
    setItemDelegate(new CWinComboItemDelegate(DrawPPComboItem, this));
}

void CPPComboBox::FillList()
{
    clear();
    for (const std::string& name : GetPointProtectorNames())
        addItem(QString::fromStdString(name));
}
