// GUITable: Print Data Table cuts the table's columns into groups that fit the printed width and
// each group's rows into bands laid side by side on sheets.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Drawing/GDrawing.h"
#include "GSource/PageObjects/GUITable.h"

namespace {

// PrintDataTable has the columns split into groups and lets PaginateForPrinting add each group's
// sheets to one shared list. PaginateGroup cuts a group's rows into bands and fills a sheet with
// bands side by side before it starts the next. Printing waits until the list is complete, so that
// the number of sheets is known when the user is asked about it.
constexpr double kPrintRowHeight = 0.15;
constexpr double kPrintHeaderHeight = 3 * kPrintRowHeight;
constexpr double kBandGap = 0.5;
constexpr int kSheetsWithoutAsking = 3;

}  // namespace

std::vector<std::list<int>> GUITable::GroupColumnsForWidth(double printableWidth) const
{
    const double total = GetTotalColumnWidth(m_ColumnIDs);
    const int count = static_cast<int>(m_ColumnIDs.size());
    if (printableWidth <= 0.0 || total <= printableWidth || count == 0)
        return {m_ColumnIDs};
    // Groups are equal in number of columns, not in width: ten columns 25 wide in total on a page
    // 8 wide give ceil(3.125) = 4, then 10 / 4 = 2 columns to a group, so five groups come out.
    const int groups = std::max(1, static_cast<int>(std::ceil(total / printableWidth)));
    // Columns wider on average than the page still print, one to a group.
    const int per = std::max(1, count / groups);
    std::vector<std::list<int>> result;
    for (auto it = m_ColumnIDs.begin(); it != m_ColumnIDs.end();) {
        auto end = it;
        // The step is at least one, or the loop would never end, and stops at the list's end, so
        // the last group may be shorter.
        std::advance(end, std::min<long>(per, std::distance(it, m_ColumnIDs.end())));
        result.emplace_back(it, end);
        it = end;
    }
    return result;
}

void GUITable::PaginateGroup(std::vector<GTablePrintPage>* sheets, const std::list<int>& group,
                             double printableWidth, double printableHeight) const
{
    const double bandWidth = GetTotalColumnWidth(group) + 2 * GetRowLabelWidth();
    // Starting at one gives a group without cells a sheet with a single row.
    int rowCount = 1;
    for (int id : group)
        if (GColumn* column = ColumnOf(id))
            rowCount = std::max(rowCount, column->GetCellCount());
    // A page too short for the header still prints one row to a band.
    const int perBand =
        std::max(1, static_cast<int>((printableHeight - kPrintHeaderHeight) / kPrintRowHeight));
    GTablePrintPage sheet{{}, bandWidth, group};
    double x = 0.0;
    for (int first = 0; first < rowCount; first += perBand) {
        // Both rows of a band are inclusive: at 57 rows to a band, 130 rows give 0 to 56, 57 to
        // 113 and 114 to 129.
        sheet.bands.push_back(GTableRowBand{first, std::min(first + perBand, rowCount) - 1});
        x += bandWidth + kBandGap;
        const bool last = first + perBand >= rowCount;
        // The width is tested after a band is placed, so a band wider than the page still gets a
        // sheet. With bands 2 wide on a width of 7.5, x runs 2.5, 5, 7.5 and the third band closes
        // the sheet.
        if (last || x + bandWidth + kBandGap > printableWidth) {
            sheets->push_back(sheet);
            sheet.bands.clear();
            x = 0.0;
        }
    }
}

void GUITable::PaginateForPrinting(std::vector<GTablePrintPage>* sheets,
                                   const std::list<int>& group)
{
    const GDoubleRect page = GDrawing::GetPrinterPageBounds();
    const GPrinterMargins& margins = GDrawing::GetPrinterMargins();
    double width = page.right - page.left;
    double height = page.bottom - page.top - margins.top - margins.bottom;
    GApplicationBrain* brain = GetApplicationBrainPtr();
    GDocument* document = brain != nullptr ? brain->GetDocument() : nullptr;
    if (document != nullptr && document->IsPortrait() && width > height)
        std::swap(width, height);
    PaginateGroup(sheets, group, width, height);
}

void GUITable::PrintDataTable()
{
    GApplicationBrain* brain = GetApplicationBrainPtr();
    const bool largeText = brain != nullptr && brain->GetLargeText();
    // Large text goes off before the column widths are measured and is restored last.
    if (brain != nullptr)
        brain->SetLargeText(false);
    // SetColumns puts this copy back at the end, also when the user declines to print.
    const std::list<int> columns = m_ColumnIDs;
    const GDoubleRect page = GDrawing::GetPrinterPageBounds();
    std::vector<GTablePrintPage> sheets;
    for (const std::list<int>& group : GroupColumnsForWidth(page.right - page.left))
        PaginateForPrinting(&sheets, group);
    if (static_cast<int>(sheets.size()) <= kSheetsWithoutAsking ||
        ConfirmPageCount(static_cast<int>(sheets.size())))
        PrintPages(sheets);
    SetColumns(columns, true);
    Invalidate();
    if (brain != nullptr)
        brain->SetLargeText(largeText);
}
