// GUITable: the text of the selected cells for the clipboard, and Select All's enabling.
#include <string>
#include <utility>

#include "GSource/Core/GClipboardText.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GNumberText.h"
#include "GSource/Core/GWholeNumberText.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/PageObjects/GUITable.h"

namespace {

// The text with the display decimal point in place of "." and back.
std::string WithPoint(std::string text, const std::string& from, const std::string& to)
{
    if (from == to)
        return text;
    const std::size_t at = text.find(from);
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// A number cell's text as the copy writes it: the column's full form (twelve figures) when it
// reads back as the number, else the number's exact text, so that a paste of the copy takes
// the number itself rather than another.
std::string CopiedCellText(const GColumn& column, int row, std::string text)
{
    double value = 0.0;
    if (column.IsValidText(row) || !column.GetValue(row, &value))
        return text;
    const std::string& point = GetDisplayDecimalPoint();
    double shown = 0.0;
    if (ParseCellNumber(WithPoint(text, point, "."), &shown) && shown == value)
        return text;
    const std::string exact = ExactNumberText(value);
    return exact.empty() ? text : WithPoint(exact, ".", point);
}

}  // namespace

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
                text += CopiedCellText(*column, row, std::move(cell));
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
