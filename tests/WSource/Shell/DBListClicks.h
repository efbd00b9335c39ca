// Clicks on the parts of the data-set list's rows, as a user makes them.
#pragma once

#include <QApplication>
#include <QTest>

#include "WSource/Shell/CWinDBListBox.h"
#include "WSource/Shell/CWinDBListLayout.h"

// The centre of the part of the object's row in the list's viewport; the row is scrolled to the
// top first when it is not wholly in view.
inline QPoint DBListPartCentre(CWinDBListBox* list, int id, CWinDBListLayout::Part part)
{
    QApplication::processEvents();  // a page just shown lays the list out
    const int row = list->GetRowOfObject(id);
    if (list->GetRowRect(row).top < 0 || list->GetRowRect(row).bottom > list->viewport()->height())
        list->SetTopIndex(row);
    const CWinDBListLayout::Rect rect = list->GetRowRect(row);
    const int mode = list->GetCheckMode();
    const CWinDBListLayout::DataSetRow set = CWinDBListLayout::LayOutDataSetRow(rect, mode);
    const CWinDBListLayout::DataObjectRow object =
        CWinDBListLayout::LayOutDataObjectRow(rect, mode);
    CWinDBListLayout::Rect area = rect;
    switch (part) {
    case CWinDBListLayout::kExpander: area = set.m_Expander; break;
    case CWinDBListLayout::kSetCheckBox: area = set.m_CheckBox; break;
    case CWinDBListLayout::kSetName: area = set.m_Name; break;
    case CWinDBListLayout::kIndent: area = object.m_Indent; break;
    case CWinDBListLayout::kObjectCheckBox: area = object.m_CheckBox; break;
    case CWinDBListLayout::kObjectName: area = object.m_Name; break;
    case CWinDBListLayout::kSwatch: area = object.m_Swatch; break;
    case CWinDBListLayout::kNone: break;
    }
    return QPoint((area.left + area.right) / 2, (area.top + area.bottom) / 2);
}

inline void ClickDBListPart(CWinDBListBox* list, int id, CWinDBListLayout::Part part,
                            Qt::KeyboardModifiers modifiers = {})
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers,
                      DBListPartCentre(list, id, part));
}

// Ticks or clears the object's check box.
inline void ClickDBListCheckBox(CWinDBListBox* list, int id, bool dataSet)
{
    ClickDBListPart(list, id,
                    dataSet ? CWinDBListLayout::kSetCheckBox : CWinDBListLayout::kObjectCheckBox);
}
