/*
 * Hands the line drawing to the base class; fill it once, as the index is the style.
 */
#include "WSource/Shell/CTickStyleComboBox.h"

#include "GSource/Drawing/GComboItemLists.h"

CTickStyleComboBox::CTickStyleComboBox(QWidget* parent)
    : CWinOwnerDrawnComboBox(DrawTickStyleComboItem, kTickStyleComboSampleWidth, parent)
{}

void CTickStyleComboBox::FillList()
{
    for (const std::string& name : GetTickStyleNames())
        addItem(QString::fromStdString(name));
}
