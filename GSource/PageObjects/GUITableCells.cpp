// GUITable: the text of the selected cells for the clipboard, and Select All's enabling.
#include <string>

#include "GSource/Core/GClipboardText.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/PageObjects/GUITable.h"

std::string GUITable::GetSelectionText()
{
    if (!m_Selection.active) {
        m_Selection = GDataSelection{};
        return {};
    }
    // The rectangle spanned by the selection, whatever the single columns' ranges.
    const int first = GetFirstSelectedRow();
    const int last = GetLastSelectedRow();
    std::string text;
    for (int row = first; row >= 0 && row <= last; ++row) {
        for (std::size_t i = 0; i < m_Selection.columns.size(); ++i) {
            std::string cell;
            if (GColumn* column = ColumnOf(m_Selection.columns[i].columnID);
                column != nullptr && column->GetValidCellText(row, &cell, true))
                text += cell;
            if (i + 1 < m_Selection.columns.size())
                text += '\t';
        }
        if (row < last)
            text += '\n';
    }
    return text;
}

int32_t GUITable::CopySelectionToClipboard()
{
    const std::string text = GetSelectionText();
    return !text.empty() && CopyTextToClipboard(text, true) ? 1 : 0;
}

bool GUITable::CanSelectAll()
{
    if (!m_Selection.active || GetFirstSelectedRow() != 0)
        return true;
    if (GetLastSelectedRow() < GetMaxRowCount() - 1)
        return true;
    return m_Selection.columns.size() < m_ColumnIDs.size();
}
