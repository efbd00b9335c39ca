// GUITable: the drawn scroll bars (the vertical one counts rows, the horizontal one screen
// pixels), bringing the selection or a column into view, and printing the sheets that Print
// Data Table cut out.
#include <algorithm>
#include <string>
#include <vector>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GMessageBoxes.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GPage.h"
#include "GSource/Drawing/CWinSmartScrollBar.h"
#include "GSource/Drawing/GDrawing.h"
#include "GSource/PageObjects/GTableOSData.h"
#include "GSource/PageObjects/GUITable.h"
#include "Platform/Printer.h"
#include "Resources/StringIDs.h"

namespace {

constexpr double kPrintRowHeight = 0.15;
constexpr double kBandGap = 0.5;
constexpr int kSmallestPageStep = 2;
// What adding up the columns' widths in inches may leave beside the exact sum.
constexpr double kWidthsRounding = 1e-6;

}  // namespace

void GUITable::SetStartIndex(int index)
{
    m_nStartIndex = std::max(index, 0);
    if (CWinSmartScrollBar* bar = GetVerticalBar())
        bar->SetScrollPos(m_nStartIndex);
}

void GUITable::OSDrawScrollBars(Platform::Canvas* dc)
{
    GTableOSData* data = OSData();
    const double L = m_Bounds.left, T = m_Bounds.top, R = m_Bounds.right, B = m_Bounds.bottom;
    const double band = GetBarBand();
    const bool printing = data->m_bPrinting;

    CWinSmartScrollBar& across = *data->m_pHScroll;
    Platform::CanvasRect r = GDrawing::ToClampedPixelRect(
        GDoubleRect(L + data->m_RowLabelWidth, B - band, R - band, B), printing);
    across.SetBarRect({r.left - 1, r.top, r.right + 1, r.bottom});
    data->m_nContentWidth = GDrawing::ToScreenPixels(GetShownTotalColumnWidth());
    data->m_nViewWidth = GDrawing::ToScreenPixels(R - L - band - data->m_RowLabelWidth) - 4;
    // Scrolled to its end, the view still begins at a column's edge, with room to spare at the
    // right rather than a column cut at the left.
    const int largest =
        ColumnStartAtOrAfter(std::max(data->m_nContentWidth - 1 - data->m_nViewWidth, 0));
    across.SetMinimum(0);
    across.SetMaximum(std::max(data->m_nContentWidth - 1, largest + data->m_nViewWidth));
    across.SetPageStep(std::max(data->m_nViewWidth - 1, kSmallestPageStep));
    across.SetPageSize(data->m_nViewWidth);
    if (across.GetScrollPos() > largest)
        across.SetScrollPos(std::max(largest, 0));
    if (data->m_nContentWidth > data->m_nViewWidth) {
        across.SetEnabled(true);
    } else {
        across.SetEnabled(false);
        across.SetScrollPos(0);
    }
    across.Draw(dc);

    CWinSmartScrollBar& down = *data->m_pVScroll;
    r = GDrawing::ToClampedPixelRect(GDoubleRect(R - band, T + data->m_HeaderHeight, R, B - band),
                                     printing);
    down.SetBarRect({r.left, r.top - 1, r.right, r.bottom + 1});
    SetRowRange();
    down.Draw(dc);
}

// The vertical bar's range from the rows there are and the rows that show (OSLayout).
void GUITable::SetRowRange()
{
    GTableOSData* data = OSData();
    CWinSmartScrollBar& down = *data->m_pVScroll;
    data->m_nRowCount = std::max(GetMaxRowCount(), GetLastSelectedRow());
    down.SetMinimum(0);
    down.SetMaximum(std::max(data->m_nVisibleRows, data->m_nRowCount - 1));
    down.SetPageStep(std::max(data->m_nVisibleRows - 1, kSmallestPageStep));
    down.SetPageSize(data->m_nVisibleRows);
    if (data->m_nRowCount > data->m_nVisibleRows) {
        down.SetEnabled(true);
    } else {
        SetStartIndex(0);
        down.SetScrollPos(0);
        down.SetEnabled(false);
    }
}

void GUITable::OSScroll(int32_t message, int32_t position)
{
    if (message == GPageMsg::kTableHorizontalScroll) {
        if (CWinSmartScrollBar* bar = GetHorizontalBar();
            bar != nullptr && position != bar->GetScrollPos()) {
            bar->SetScrollPos(position);
            Invalidate();
        }
    } else if (message == GPageMsg::kTableVerticalScroll) {
        if (CWinSmartScrollBar* bar = GetVerticalBar();
            bar != nullptr && position != bar->GetScrollPos()) {
            bar->SetScrollPos(position);
            SetStartIndex(position);
            Invalidate();
        }
    }
    // The cell under the editor has moved away: the typing is dropped.
    CloseEditorWithoutStoring();
}

void GUITable::ScrollToRow(int row)
{
    // The range as the next draw will set it, so that a table not drawn yet (or drawn before
    // its rows changed) scrolls as far as its rows reach.
    OSLayout(nullptr);
    SetRowRange();
    CWinSmartScrollBar* bar = GetVerticalBar();
    if (!bar->IsEnabled())
        return;
    OSScroll(GPageMsg::kTableVerticalScroll,
             std::clamp(row, 0, std::max(bar->GetLargestPosition(), 0)));
}

int GUITable::GetRowPageStep() const
{
    const CWinSmartScrollBar* bar = GetVerticalBar();
    return bar != nullptr ? bar->GetPageStep() : 0;
}

void GUITable::ScrollSelectionIntoView()
{
    const GTableOSData* data = OSData();
    if (!m_Selection.active || m_Selection.columns.empty())
        return;
    const int visible = data != nullptr ? data->m_nVisibleRows : 0;
    const int first = m_nStartIndex;
    const int last = first + visible - 1;
    const auto shows = [first, last](int row) { return row >= first && row <= last; };
    for (const GColumnSelection& selected : m_Selection.columns) {
        for (int row : selected.firstRows)
            if (shows(row))
                return;
        for (int row : selected.lastRows)
            if (shows(row))
                return;
    }
    const GColumnSelection& front = m_Selection.columns.front();
    if (front.firstRows.empty())
        return;
    SetStartIndex(std::min(front.firstRows.front(), GetMaxRowCount() - visible));
    Invalidate();
}

void GUITable::ScrollColumnsIntoView(const std::vector<int>& columnIDs)
{
    // The next paint places the bar again, once it has measured what the columns' numbers need
    // and so where each column begins.
    if (GTableOSData* data = OSData())
        data->m_ColumnsToScrollIntoView = columnIDs;
    PlaceBarToShowColumns(columnIDs);
    Invalidate();
}

void GUITable::PlaceBarToShowColumns(const std::vector<int>& columnIDs)
{
    CWinSmartScrollBar* bar = GetHorizontalBar();
    if (bar != nullptr && bar->GetPageSize() > 0) {
        // The span of the columns in the strip of all shown columns, in pixels from its left.
        const std::vector<int> starts = ColumnStartPixels();
        const double share = GetColumnShare();
        double x = 0.0;
        int spanLeft = -1;
        double spanRight = 0.0;
        std::size_t index = 0;
        for (int id : m_ColumnIDs) {
            const double right = x + GetShownColumnWidth(id, share);
            if (std::find(columnIDs.begin(), columnIDs.end(), id) != columnIDs.end()) {
                if (spanLeft < 0)
                    spanLeft = starts[index];
                spanRight = right;
            }
            x = right;
            ++index;
        }
        if (spanLeft >= 0) {
            // The span's right end in view, unless that would hide its left end: a data set's
            // name stands centred over its columns, and its first column is where typing starts.
            // The view begins at a column's edge, so that no column shows cut at the left.
            const int toShowRight = GDrawing::ToScreenPixels(spanRight) - bar->GetPageSize();
            bar->SetScrollPos(std::max(std::min(ColumnStartAtOrAfter(toShowRight), spanLeft), 0));
        }
    }
}

std::vector<int> GUITable::ColumnStartPixels() const
{
    std::vector<int> starts;
    const double share = GetColumnShare();
    double x = 0.0;
    for (int id : m_ColumnIDs) {
        // Whole pixels that never pass the column's edge (by more than the widths' rounding),
        // less the margin the cells keep.
        int pixels = GDrawing::ToScreenPixels(x);
        if (GDrawing::ScreenPixelsToInches(pixels) > x + kWidthsRounding)
            --pixels;
        starts.push_back(std::max(pixels - kCellsMargin, 0));
        x += GetShownColumnWidth(id, share);
    }
    return starts;
}

int GUITable::ColumnStartAtOrAfter(int position) const
{
    for (int start : ColumnStartPixels())
        if (start >= position)
            return start;
    return position;
}

// ---- Printing ----

bool GUITable::ConfirmPageCount(int sheets)
{
    GPage* page = CurrentPage();
    Platform::Canvas* canvas = page != nullptr ? page->GetCDC() : nullptr;
    const bool confirmed =
        MessageBoxOKCancel(LoadResourceString(GStringID::kPagesToPrint) + std::to_string(sheets));
    if (page != nullptr)
        page->SetCDC(canvas);
    return confirmed;
}

void GUITable::PrintPages(const std::vector<GTablePrintPage>& sheets)
{
    OSInitialize();
    GTableOSData* data = OSData();
    data->m_bPrintLayout = true;
    Platform::Printer& printer = Platform::GetPrinter();
    GApplicationBrain* brain = GetApplicationBrainPtr();
    GDocument* document = brain != nullptr ? brain->GetDocument() : nullptr;
    printer.SetPortrait(document == nullptr || document->IsPortrait());
    GPage* page = CurrentPage();
    if (page != nullptr && Platform::GetPrintDialog().Run(printer)) {
        Platform::Canvas* previous = page->GetCDC();
        const GDoubleRect bounds = m_Bounds;
        const bool blackAndWhite = m_bDisplayBlackAndWhite;
        const int startIndex = m_nStartIndex;
        m_bDisplayBlackAndWhite = true;
        if (printer.Begin(LoadResourceString(GStringID::kApplicationTitle))) {
            PrintSheets(printer, page, sheets, bounds);
            printer.End();
        }
        SetBoundsChecked(bounds);
        SetStartIndex(startIndex);
        m_bDisplayBlackAndWhite = blackAndWhite;
        page->SetCDC(previous);
    }
    data->m_bPrintLayout = false;
}

void GUITable::PrintSheets(Platform::Printer& printer, GPage* page,
                           const std::vector<GTablePrintPage>& sheets, const GDoubleRect& bounds)
{
    bool firstSheet = true;
    for (const GTablePrintPage& sheet : sheets) {
        // A sheet after the first that cannot be started ends the job.
        if (!firstSheet && !printer.NewPage())
            break;
        firstSheet = false;
        Platform::Canvas* canvas = printer.GetCanvas();
        if (canvas == nullptr)
            break;
        page->SetCDC(canvas);
        SetColumns(sheet.columns, true);
        int mostRows = 0;
        for (const GTableRowBand& band : sheet.bands)
            mostRows = std::max(mostRows, band.lastRow - band.firstRow + 1);
        const double top = bounds.top;
        const double bottom =
            top + (mostRows + 3) * kPrintRowHeight + 3 * GDrawing::ScreenPixelsToInches(2);
        // Each band prints from the first column (as every printed table does) and leaves the
        // screen's place across as it was.
        double left = kBandGap;
        for (const GTableRowBand& band : sheet.bands) {
            SetBounds(GDoubleRect(left, top, left + sheet.bandWidth + kBandGap, bottom));
            SetStartIndex(band.firstRow);
            OSDraw();
            left += sheet.bandWidth + kBandGap;
        }
        page->OSDrawFooter(canvas);
    }
}
