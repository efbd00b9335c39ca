/*
 * Hands the marker drawing to the base class; clearing first lets FillList run again without
 * doubling the entries.
 */
#include "WSource/Shell/CPPComboBox.h"

#include "GSource/Drawing/GComboItemLists.h"

CPPComboBox::CPPComboBox(QWidget* parent)
    : CWinOwnerDrawnComboBox(DrawPPComboItem, kPPComboSampleWidth, parent)
{}

void CPPComboBox::FillList()
{
    clear();
    for (const std::string& name : GetPointProtectorNames())
        addItem(QString::fromStdString(name));
}
