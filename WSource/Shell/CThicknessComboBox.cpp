/*
 * Hands the line drawing to the base class; fill it once, as the index is the thickness.
 */
#include "WSource/Shell/CThicknessComboBox.h"

#include "GSource/Drawing/GComboItemLists.h"

CThicknessComboBox::CThicknessComboBox(QWidget* parent)
    : CWinOwnerDrawnComboBox(DrawThicknessComboItem, kThicknessComboSampleWidth, parent)
{}

void CThicknessComboBox::FillList()
{
    for (const std::string& name : GetThicknessNames())
        addItem(QString::fromStdString(name));
}
