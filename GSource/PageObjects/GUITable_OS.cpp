// GUITable: the window half's record, layout and painting. The table paints a header of three
// bands (data-set names, column names, units), a row-number column, the cells, the grid and
// two drawn scroll bars into the current page's canvas, on the screen and on the printer.
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GNumberText.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Core/GTextToFit.h"
#include "GSource/Data/GCell.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Document/GPage.h"
#include "GSource/Drawing/CWinSmartScrollBar.h"
#include "GSource/Drawing/GColorConversion.h"
#include "GSource/Drawing/GDrawing.h"
#include "GSource/Drawing/GTextDrawing.h"
#include "GSource/Drawing/stSetBkMode.h"
#include "GSource/Drawing/stSetBrush.h"
#include "GSource/Drawing/stSetClipRect.h"
#include "GSource/Drawing/stSetFont.h"
#include "GSource/Drawing/stSetPen.h"
#include "GSource/Drawing/stSetROP.h"
#include "GSource/Drawing/stSetTextColor.h"
#include "GSource/PageObjects/GTableDrawColumns.h"
#include "GSource/PageObjects/GTableOSData.h"
#include "GSource/PageObjects/GUITable.h"
#include "Resources/StringIDs.h"

using Platform::Canvas;
using Platform::CanvasRect;

namespace {

constexpr const char* kSourceName = "GSource/GUITable_Win";
constexpr int kWhite = 41;
constexpr int kGray = 43;
constexpr int kDarkGray = 44;
constexpr int kBlack = 46;
constexpr int kMargin = GUITable::kCellsMargin;
constexpr double kRowLabelSlack = 0.5;
// The row number is drawn this much short of the row-number column's right edge.
constexpr double kRowNumberInset = 0.1;
constexpr int kPrintedPointSize = 9;
// Before the first paint measures them, row numbers are reckoned at this many digits of this
// part of the font's size each.
constexpr int kReckonedRowNumberDigits = 3;
constexpr double kDigitWidthOfFontSize = 0.6;
// Halving the room this many times settles it far below a pixel.
constexpr int kRoomHalvings = 60;
// A page printed at least this part of the screen's size shows the screen's texts: a page's
// objects are fitted onto the paper's printable area inside a narrow inset, so that a page laid
// out for that paper prints them a few hundredths narrower or wider than the screen shows them.
// Printed much smaller, the texts are fitted to the paper's narrower columns.
constexpr double kLeastSameLookScale = 0.95;
// A text printed in the screen's look is drawn at no less than this part of its font's size.
constexpr double kLeastPrintedFontShare = 0.9;
constexpr unsigned kCentred =
    Platform::DT_SINGLELINE | Platform::DT_CENTER | Platform::DT_VCENTER | Platform::DT_NOPREFIX;
constexpr unsigned kCellTextFormat =
    Platform::DT_SINGLELINE | Platform::DT_RIGHT | Platform::DT_VCENTER | Platform::DT_NOPREFIX;
// A cell holding text is drawn from its left edge, as spreadsheets draw text, so that a typo
// kept as text ("3,31") stands apart from the right-aligned numbers around it.
constexpr unsigned kTextCellFormat =
    Platform::DT_SINGLELINE | Platform::DT_VCENTER | Platform::DT_NOPREFIX;  // left-aligned

void Line(Canvas* dc, Platform::CanvasPoint from, Platform::CanvasPoint to)
{
    dc->MoveTo(from.x, from.y);
    dc->LineTo(to.x, to.y);
}

// A screen pixel on paper, as the frames draw their lines there.
int32_t PrinterPixelsPerScreenPixel()
{
    return std::max(1, GDrawing::ToPrinterPixels(GDrawing::ScreenPixelsToInches(1)));
}

// Drops the last character of a UTF-8 text, all of its bytes.
void DropLastCharacter(std::string& text)
{
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80)
        text.pop_back();
    if (!text.empty())
        text.pop_back();
}

// The font a text is printed in so that it fits the room: the printer's font draws a text chosen
// in the screen's measure a few hundredths wider or narrower than the screen does, and a wider
// one is drawn that much smaller rather than cut at its cell. On the screen, where it fits, and
// where it would have to shrink by more than that (a header centred in the part of a column
// the table shows), the font stays as it is.
void ShrinkFontToFitPaper(Canvas* dc, const std::string& text, int32_t room,
                          std::optional<stSetFont>* smaller)
{
    if (!dc->IsPrinting() || room <= 0)
        return;
    const int32_t wide = dc->GetTextExtent(text).cx;
    if (wide <= room || room < kLeastPrintedFontShare * wide)
        return;
    Platform::CanvasFont font = dc->GetFont();
    font.height = std::max<int32_t>(1, static_cast<int32_t>(int64_t{font.height} * room / wide));
    smaller->emplace(dc, font);
}

// Draws a header text centred in the part of its band that shows, only when it fits there
// whole: a column that shows as a sliver gets no cut character.
void DrawWholeText(Canvas* dc, const std::string& text, const CanvasRect& box, bool fits)
{
    if (box.right <= box.left || !fits)
        return;
    std::optional<stSetFont> smaller;
    ShrinkFontToFitPaper(dc, text, box.right - box.left - kMargin * PrinterPixelsPerScreenPixel(),
                         &smaller);
    DrawClippedText(dc, text, box, kCentred);
}

// The part of a box that lies between the clip's left and right edges.
CanvasRect ShownPart(const CanvasRect& box, const CanvasRect& clip)
{
    return {std::max(box.left, clip.left), box.top, std::min(box.right, clip.right), box.bottom};
}

int TextScalePercent()
{
    GApplicationBrain* brain = GetApplicationBrainPtr();
    return brain != nullptr ? brain->GetTextScalePercent() : 100;
}

}  // namespace

// ---- The record ----

bool GUITable::OSInitialize()
{
    if (OSData() != nullptr)
        return true;
    CheckMemoryFailure();
    auto* data = new GTableOSData;
    data->m_pVScroll = std::make_unique<CWinSmartScrollBar>();
    data->m_pHScroll = std::make_unique<CWinSmartScrollBar>();
    data->m_pVScroll->SetOwner(this);
    data->m_pVScroll->SetScrollPos(0);
    data->m_pVScroll->SetHorizontal(false);
    data->m_pHScroll->SetOwner(this);
    data->m_pHScroll->SetScrollPos(0);
    data->m_pHScroll->SetHorizontal(true);
    m_pOSData = data;
    return true;
}

void GUITable::OSDestroy()
{
    GTableOSData* data = OSData();
    if (data == nullptr)
        return;
    if (data->m_bAutoScrolling) {
        GetViewTimers().KillTimer(GViewTimers::kObjectTimer);
        GetViewTimers().SetTimerTarget(GViewTimers::kObjectTimer, nullptr);
    }
    CloseEditorWithoutStoring();
    delete data;
    m_pOSData = nullptr;
}

// ---- Metrics ----

double GUITable::GetBarBand() { return GDrawing::ScreenPixelsToInches(kLayoutConstant + kMargin); }

// A 0-point font from a damaged file still gives rows of one point.
double GUITable::RowHeightFor(int points, int percent)
{
    return std::max(points, 1) / 72.0 * 1.2 * (percent / 100.0);
}

double GUITable::GetRowHeight() const
{
    if (const GTableOSData* data = OSData(); data != nullptr && data->m_RowHeight > 0.0)
        return data->m_RowHeight;
    return RowHeightFor(m_Font.GetSize(), TextScalePercent());
}

double GUITable::GetRowLabelWidth() const
{
    const GTableOSData* data = OSData();
    return data != nullptr ? data->m_RowLabelWidth : 0.0;
}

int GUITable::GetHorizontalPosition() const
{
    const GTableOSData* data = OSData();
    return data != nullptr && data->m_pHScroll ? data->m_pHScroll->GetScrollPos() : 0;
}

CWinSmartScrollBar* GUITable::GetVerticalBar() const
{
    return OSData() != nullptr ? OSData()->m_pVScroll.get() : nullptr;
}

CWinSmartScrollBar* GUITable::GetHorizontalBar() const
{
    return OSData() != nullptr ? OSData()->m_pHScroll.get() : nullptr;
}

double GUITable::GetColumnShare() const
{
    const GTableOSData* data = OSData();
    // A printed sheet is laid out for the columns' own widths; a printed page shows them as the
    // screen does.
    if (data != nullptr && data->m_bPrintLayout)
        return 1.0;
    if (data != nullptr && data->m_PrintedWidthScale > 0.0)
        return data->m_ScreenColumnShare;
    const double total = GetTotalColumnWidth(m_ColumnIDs);
    const double room = GetSharedRoom();
    return total > room && room > 0.0 ? room / total : 1.0;
}

double GUITable::GetSharedRoom() const
{
    // The room the horizontal bar measures: the cells area inside its margins, whole pixels.
    const int roomPixels = GDrawing::ToScreenPixels(m_Bounds.right - m_Bounds.left -
                                                    GetRowLabelWidth() - GetBarBand()) -
                           2 * kMargin;
    return GDrawing::ScreenPixelsToInches(roomPixels);
}

double GUITable::GetOwnWidthShowing(int id, double shown) const
{
    const double room = GetSharedRoom();
    const double others = GetTotalColumnWidth(m_ColumnIDs) - GetColumnWidth(id);
    // Its own width shows as it is when it fits beside the others or is no wider than the least
    // shared width; no share shows a column as wide as the whole room.
    if (shown <= kLeastSharedColumnWidth || shown + others <= room || shown >= room)
        return shown;
    // Shared, a column of width w shows at w * room / (w + others).
    return shown * others / (room - shown);
}

double GUITable::GetShownColumnWidth(int id, double share) const
{
    const double shown = ScreenColumnWidth(id, share);
    const GTableOSData* data = OSData();
    return data != nullptr && data->m_PrintedWidthScale > 0.0 ? shown * data->m_PrintedWidthScale
                                                              : shown;
}

double GUITable::ScreenColumnWidth(int id, double share) const
{
    const double own = GetColumnWidth(id);
    return share < 1.0 ? std::max(own * share, GetLeastSharedWidth(id)) : own;
}

double GUITable::GetLeastSharedWidth(int id) const
{
    return std::min(GetColumnWidth(id), std::max(kLeastSharedColumnWidth, GetNumbersWidth(id)));
}

double GUITable::GetNumbersWidth(int id) const
{
    const GTableOSData* data = OSData();
    if (data == nullptr)
        return 0.0;
    const auto found = data->m_NumbersWidth.find(id);
    return found != data->m_NumbersWidth.end() ? found->second : 0.0;
}

double GUITable::GetLeastSharedRoom() const
{
    const double total = GetTotalColumnWidth(m_ColumnIDs);
    const auto allShowIn = [this, total](double room) {
        const double share = total > room && room > 0.0 ? room / total : 1.0;
        double shown = 0.0;
        for (int id : m_ColumnIDs)
            shown += GetShownColumnWidth(id, share);
        return shown <= room;
    };
    // Below the sum of their least widths the columns never all show; at their own total they
    // do. Between, the least room is found by halving.
    double tooSmall = 0.0;
    for (int id : m_ColumnIDs)
        tooSmall += GetLeastSharedWidth(id);
    if (allShowIn(tooSmall))
        return tooSmall;
    double fits = total;
    for (int i = 0; i < kRoomHalvings && fits > tooSmall; ++i) {
        const double middle = (tooSmall + fits) / 2.0;
        (allShowIn(middle) ? fits : tooSmall) = middle;
    }
    return fits;
}

double GUITable::GetLeastWidthShowingColumns() const
{
    // The shared room is the cells area less its margins, in whole pixels: one pixel more
    // keeps the rounding from taking a column's last pixel.
    return GetRowLabelWidthForLayout() + GetLeastSharedRoom() + GetBarBand() +
           GDrawing::ScreenPixelsToInches(2 * kMargin + 1);
}

GDoublePoint GUITable::GetLeastUsableSize()
{
    const GDoublePoint minimum = GetMinimumSize();
    return GDoublePoint(std::max(minimum.x, GetLeastWidthShowingColumns()), minimum.y);
}

double GUITable::GetRowLabelWidthForLayout() const
{
    if (const double measured = GetRowLabelWidth(); measured > 0.0)
        return measured;
    const double fontInches = m_Font.GetSize() / 72.0 * (TextScalePercent() / 100.0);
    return kRowLabelSlack + kReckonedRowNumberDigits * kDigitWidthOfFontSize * fontInches;
}

double GUITable::GetShownTotalColumnWidth() const
{
    const double share = GetColumnShare();
    double total = 0.0;
    for (int id : m_ColumnIDs)
        total += GetShownColumnWidth(id, share);
    return total;
}

void GUITable::OSLayout(Canvas* dc)
{
    OSInitialize();
    GTableOSData* data = OSData();
    const bool printLayout = data->m_bPrintLayout;
    data->m_RowHeight = printLayout ? RowHeightFor(kPrintedPointSize, 100)
                                    : RowHeightFor(m_Font.GetSize(), TextScalePercent());
    data->m_HeaderHeight = 3 * data->m_RowHeight;
    const double below = m_Bounds.bottom - m_Bounds.top - data->m_HeaderHeight - GetBarBand();
    data->m_nVisibleRows = std::max(0, static_cast<int>(below / data->m_RowHeight));
    if (dc == nullptr)
        return;
    const std::string label = IntToString(m_nStartIndex + data->m_nVisibleRows + 1);
    CanvasRect measured{};
    CalcTextRect(&measured, dc, label, CanvasRect{0, 0, 0, 0}, kCentred);
    const int labelPixels = measured.right - measured.left;
    // The column widens as soon as the label no longer fits the room it is drawn in, so that
    // a label that grows by digits while the rows are scrolled is never cut.
    const CanvasRect room = GDrawing::ToClampedPixelRect(
        GDoubleRect(m_Bounds.left, 0.0, m_Bounds.left + data->m_RowLabelWidth - kRowNumberInset,
                    0.0),
        dc->IsPrinting());
    if (labelPixels > room.right - room.left)
        data->m_RowLabelWidth =
            GDrawing::PixelsToInches(labelPixels, dc->IsPrinting()) + kRowLabelSlack;
}

GDoubleRect GUITable::GetCellRect(int columnID, int row) const
{
    const double rowHeight = GetRowHeight();
    const double header = 3 * rowHeight;
    double x = GetRowLabelWidth() - GDrawing::ScreenPixelsToInches(GetHorizontalPosition());
    double left = x;
    double right = x;
    const double share = GetColumnShare();
    for (int id : m_ColumnIDs) {
        left = x;
        x += GetShownColumnWidth(id, share);
        right = x;
        if (id == columnID)
            break;
    }
    const double top = header + rowHeight * (row - m_nStartIndex);
    return GDoubleRect(m_Bounds.left + left, m_Bounds.top + top, m_Bounds.left + right,
                       m_Bounds.top + top + rowHeight);
}

GDoubleRect GUITable::GetCellsArea() const
{
    const double band = GetBarBand();
    return GDoubleRect(0.0, 3 * GetRowHeight(), m_Bounds.right - m_Bounds.left - band,
                       m_Bounds.bottom - m_Bounds.top - band);
}

int GUITable::GetColumnAtPoint(const GDoublePoint& point) const
{
    double x = m_Bounds.left + GetRowLabelWidth() -
               GDrawing::ScreenPixelsToInches(GetHorizontalPosition());
    const double share = GetColumnShare();
    for (int id : m_ColumnIDs) {
        x += GetShownColumnWidth(id, share);
        if (x > point.x)
            return id;
    }
    return 0;
}

bool GUITable::IsCellInSelection(int row, int columnID) const
{
    if (!m_Selection.active)
        return false;
    for (const GColumnSelection& selected : m_Selection.columns) {
        if (selected.columnID != columnID)
            continue;
        const std::size_t count = std::min(selected.firstRows.size(), selected.lastRows.size());
        for (std::size_t i = 0; i < count; ++i)
            if (row >= std::min(selected.firstRows[i], selected.lastRows[i]) &&
                row <= std::max(selected.firstRows[i], selected.lastRows[i]))
                return true;
    }
    return false;
}

// ---- Painting ----

void GUITable::OSDraw()
{
    GPage* page = CurrentPage();
    Canvas* dc = page != nullptr ? page->GetCDC() : nullptr;
    if (dc == nullptr)
        return;
    const GTableDrawColumns columns(World());
    OSInitialize();
    GTableOSData* data = OSData();
    data->m_pDC = dc;
    data->m_bPrinting = dc->IsPrinting();
    // Paper does not scroll: a printed table shows its columns from the first, without bars,
    // and the screen keeps its place.
    const int screenPosition = data->m_pHScroll->GetScrollPos();
    if (data->m_bPrinting)
        data->m_pHScroll->SetScrollPos(0);
    const int savedSize = m_Font.GetSize();
    int percent = TextScalePercent();
    if (data->m_bPrintLayout) {
        m_Font.SetSize(kPrintedPointSize);
        percent = 100;
    }
    // A printed page shows the widths the screen shows, scaled with the table; the row-number
    // column measured on the screen is the screen's again after the print.
    const double screenRowLabelWidth = data->m_RowLabelWidth;
    const bool printedPage = data->m_bPrinting && !data->m_bPrintLayout;
    {
        stSetFont font(dc, OSCreateFont(dc, &m_Font, percent, true));
        OSLayout(dc);
        if (printedPage)
            ScaleScreenWidthsForPrintedPage();
        else if (!data->m_bPrinting)
            RememberScreenWidths();
        // A printed page at about the screen's widths fits its texts as the screen does, in the
        // screen's measure and columns, so that both show the same; printed much smaller, in the
        // printer's own measure and columns.
        std::unique_ptr<GScreenTextMeasure> measure;
        if (printedPage && data->m_PrintedWidthScale >= kLeastSameLookScale)
            measure = std::make_unique<GScreenTextMeasure>(dc, m_Font, percent);
        data->m_pMeasure = measure.get();
        // Paper measured in its own terms keeps the widths the screen measured.
        if (!data->m_bPrinting || data->m_pMeasure != nullptr)
            MeasureNumbersWidths();
        if (!data->m_bPrinting && !data->m_ColumnsToScrollIntoView.empty())
            PlaceBarToShowColumns(std::exchange(data->m_ColumnsToScrollIntoView, {}));
        stSetROP rop(dc, Platform::R2_COPYPEN);
        stSetPen pen(dc, NamedColorHairline(kBlack));
        stSetBkMode mode(dc, Platform::BK_TRANSPARENT);
        stSetTextColor color(dc, NamedColorToCOLORREF(kBlack));
        if (!data->m_bPrintLayout)
            OSDrawFrame(m_Bounds, GDrawing::GetNamedColor(kWhite));
        if (m_ColumnIDs.empty()) {
            OSDrawEmptyHint(dc);
        } else {
            if (!data->m_bPrinting)
                OSDrawScrollBars(dc);
            OSDrawDataSetNames(dc);
            OSDrawColumnHeaders(dc);
            OSDrawRowNumbers(dc);
            OSDrawCells(dc);
            if (!data->m_bPrintLayout)
                OSDrawGrid(dc);
            data->m_bLaidOut = true;
        }
        data->m_pMeasure = nullptr;
    }
    m_Font.SetSize(savedSize);
    if (printedPage) {
        data->m_PrintedWidthScale = 0.0;
        data->m_RowLabelWidth = screenRowLabelWidth;
    }
    // Only a print puts the screen's place back: a paint on the screen keeps the place its bars
    // gave it, which a table grown to show every column has moved back to the first.
    if (data->m_bPrinting)
        data->m_pHScroll->SetScrollPos(screenPosition);
    if (data->m_bEditPending) {
        const std::string text = data->m_PendingText;
        data->m_bEditPending = false;
        data->m_PendingText.clear();
        ActivateEdit(text);
    }
    data->m_bEditPending = false;
    data->m_PendingText.clear();
    // No canvas outlives its paint.
    data->m_pDC = nullptr;
}

void GUITable::MeasureNumbersWidths()
{
    GTableOSData* data = OSData();
    data->m_NumbersWidth.clear();
    char widest = '0';
    for (char digit = '1'; digit <= '9'; ++digit)
        if (FitWidth(std::string(1, digit)) > FitWidth(std::string(1, widest)))
            widest = digit;
    data->m_NumberShapes.KeepOnly(m_ColumnIDs);
    for (int id : m_ColumnIDs) {
        GColumn* column = ColumnOf(id);
        if (column == nullptr)
            continue;
        // Only the shapes are measured in this paint's font: the cells are read again only
        // when they changed.
        int pixels = 0;
        for (const std::string& shape : data->m_NumberShapes.Of(*column, widest))
            pixels = std::max(pixels, FitWidth(shape));
        // A number keeps a pixel clear of the grid line at its left, and one more for the
        // rounding of the column's edges to pixels.
        if (pixels > 0)
            data->m_NumbersWidth[id] = GDrawing::ScreenPixelsToInches(pixels + 2);
    }
}

int GUITable::FitWidth(const std::string& text) const
{
    const GTableOSData* data = OSData();
    if (data->m_pMeasure != nullptr)
        return data->m_pMeasure->Width(text);
    return data->m_pDC != nullptr ? data->m_pDC->GetTextExtent(text).cx : 0;
}

int GUITable::FitBoxWidth(const CanvasRect& shown, double left, double right) const
{
    const GTableOSData* data = OSData();
    if (!data->m_bPrinting)
        return std::max(shown.right - shown.left, 0);
    // Paper does not scroll: the box is the whole column; measured as the screen measures, the
    // column in the screen's pixels where the screen shows it, so that its edges round alike.
    if (data->m_pMeasure == nullptr) {
        const CanvasRect whole =
            GDrawing::ToClampedPixelRect(GDoubleRect(left, 0.0, right, 0.0), true);
        return std::max(whole.right - whole.left, 0);
    }
    const CanvasRect onScreen = GDrawing::ToClampedPixelRect(
        GDoubleRect(ScreenPlaceOf(left), 0.0, ScreenPlaceOf(right), 0.0), false);
    return std::max(onScreen.right - onScreen.left, 0);
}

double GUITable::ScreenPlaceOf(double printed) const
{
    const GTableOSData* data = OSData();
    // A column's edges are reckoned beside each other as the paper's paint and the screen's
    // (unscrolled) reckon them: an edge mapped back by the scale alone may land a hair across a
    // half pixel from the screen's own, and round to the other pixel. The paper's edges are the
    // very sums the paint drew with, so they compare exactly.
    const double share = GetColumnShare();
    double paper = m_Bounds.left + data->m_RowLabelWidth;
    double screen = data->m_ScreenLeft + data->m_ScreenRowLabelWidth;
    for (int id : m_ColumnIDs) {
        if (paper == printed)
            return screen;
        paper += GetShownColumnWidth(id, share);
        screen += ScreenColumnWidth(id, share);
    }
    if (paper == printed)
        return screen;
    const double scale = data->m_PrintedWidthScale > 0.0 ? data->m_PrintedWidthScale : 1.0;
    return data->m_ScreenLeft + (printed - m_Bounds.left) / scale;
}

void GUITable::RememberScreenWidths()
{
    GTableOSData* data = OSData();
    data->m_ScreenLeft = m_Bounds.left;
    data->m_ScreenWidth = m_Bounds.right - m_Bounds.left;
    data->m_ScreenRowLabelWidth = data->m_RowLabelWidth;
    data->m_ScreenColumnShare = GetColumnShare();
}

void GUITable::ScaleScreenWidthsForPrintedPage()
{
    GTableOSData* data = OSData();
    // Never shown on the screen: the columns share the printed width as they would there.
    if (data->m_ScreenWidth <= 0.0)
        return;
    // The bar's band is kept on paper too: what lies beside it scales.
    const double band = GetBarBand();
    const double scale = (m_Bounds.right - m_Bounds.left - band) / (data->m_ScreenWidth - band);
    if (!(scale > 0.0))
        return;
    data->m_RowLabelWidth = data->m_ScreenRowLabelWidth * scale;
    data->m_PrintedWidthScale = scale;
}

CanvasRect GUITable::PixelRect(double left, double top, double right, double bottom) const
{
    return GDrawing::ToClampedPixelRect(GDoubleRect(left, top, right, bottom),
                                        OSData()->m_bPrinting);
}

Platform::CanvasPoint GUITable::PixelPoint(double x, double y) const
{
    return GDrawing::ToClampedPixelPoint(x, y, OSData()->m_bPrinting);
}

Platform::COLORREF GUITable::BandFill() const
{
    return NamedColorToCOLORREF(OSData()->m_bPrintLayout ? kWhite : kGray);
}

void GUITable::OSDrawEmptyHint(Canvas* dc)
{
    CanvasRect r = PixelRect(m_Bounds.left, m_Bounds.top, m_Bounds.right, m_Bounds.bottom);
    r = {r.left + kMargin, r.top + kMargin, r.right - kMargin, r.bottom - kMargin};
    DrawClippedText(dc, LoadResourceString(GStringID::kEmptyTableHint), r,
                    Platform::DT_WORDBREAK | Platform::DT_NOPREFIX);
}

void GUITable::OSDrawDataSetNames(Canvas* dc)
{
    const GTableOSData* data = OSData();
    const double L = m_Bounds.left, T = m_Bounds.top, R = m_Bounds.right, B = m_Bounds.bottom;
    const double rowHeight = data->m_RowHeight;
    CanvasRect fill = PixelRect(L, T, R, T + rowHeight);
    fill = {fill.left + kMargin, fill.top + kMargin, fill.right, fill.bottom + 1};
    dc->FillSolidRect(fill, BandFill());
    const double labelRight = L + data->m_RowLabelWidth;
    const Platform::CanvasPoint top = PixelPoint(labelRight, T);
    Line(dc, {top.x, top.y + kMargin}, PixelPoint(labelRight, T + rowHeight));

    double x = labelRight - GDrawing::ScreenPixelsToInches(GetHorizontalPosition());
    double groupLeft = x;
    const double share = GetColumnShare();
    for (auto it = m_ColumnIDs.begin(); it != m_ColumnIDs.end(); ++it) {
        x += GetShownColumnWidth(*it, share);
        auto next = std::next(it);
        GColumn* column = ColumnOf(*it);
        GColumn* following = next != m_ColumnIDs.end() ? ColumnOf(*next) : nullptr;
        const bool ends =
            next == m_ColumnIDs.end() || (column != nullptr && following != nullptr &&
                                          column->GetParent() != following->GetParent());
        if (!ends)
            continue;
        DrawDataSetGroup(dc, column, groupLeft, x);
        groupLeft = x;
        if (groupLeft >= R)
            break;
    }
    (void)B;
}

void GUITable::DrawDataSetGroup(Canvas* dc, GColumn* last, double left, double right)
{
    const GTableOSData* data = OSData();
    auto* set = last != nullptr ? dynamic_cast<GDataSet*>(last->GetParent()) : nullptr;
    if (!AssertCheck(set != nullptr, kSourceName, __LINE__))
        return;
    const double T = m_Bounds.top;
    CanvasRect clip =
        PixelRect(m_Bounds.left + data->m_RowLabelWidth, T, m_Bounds.right, m_Bounds.bottom);
    clip = {clip.left + kMargin, clip.top + kMargin, clip.right - kMargin, clip.bottom};
    stSetClipRect guard(dc, clip);
    const CanvasRect edges = PixelRect(left, T, right, T + data->m_RowHeight);
    // The name is centred in the part of the group that shows, so that a group partly
    // scrolled out of view keeps the beginning of its name.
    const CanvasRect shown = ShownPart(edges, clip);
    const int room = std::max(FitBoxWidth(shown, left, right) - kMargin, 0);
    const GTextWidth width = [this](const std::string& text) { return FitWidth(text); };
    const std::string name = ShortenedTextToFit(set->GetName(), room, width);
    DrawWholeText(dc, name, shown, width(name) <= room);
    Line(dc, {edges.left, edges.top + kMargin}, {edges.left, edges.bottom});
    Line(dc, {edges.right, edges.top + kMargin}, {edges.right, edges.bottom});
    Line(dc, {edges.left - 1, edges.bottom}, {edges.right + 1, edges.bottom});
}

void GUITable::OSDrawColumnHeaders(Canvas* dc)
{
    const GTableOSData* data = OSData();
    const double L = m_Bounds.left, T = m_Bounds.top, R = m_Bounds.right;
    const double rowHeight = data->m_RowHeight;
    CanvasRect fill = PixelRect(L, T + rowHeight, R, T + 3 * rowHeight);
    fill = {fill.left + kMargin, fill.top + 1, fill.right, fill.bottom};
    dc->FillSolidRect(fill, BandFill());
    const double labelRight = L + data->m_RowLabelWidth;
    Line(dc, PixelPoint(labelRight, T + rowHeight),
         PixelPoint(labelRight, T + data->m_HeaderHeight));
    const double limit = R - BandFor(data);
    double x = labelRight - GDrawing::ScreenPixelsToInches(GetHorizontalPosition());
    const double share = GetColumnShare();
    for (int id : m_ColumnIDs) {
        if (x >= limit)
            break;
        const double left = x;
        x += GetShownColumnWidth(id, share);
        if (GColumn* column = ColumnOf(id))
            DrawColumnHeader(dc, column, left, x);
    }
}

void GUITable::DrawColumnHeader(Canvas* dc, GColumn* column, double left, double right)
{
    const GTableOSData* data = OSData();
    const double T = m_Bounds.top, rowHeight = data->m_RowHeight;
    GRGBColor color = GDrawing::GetNamedColor(kBlack);
    if (!m_bDisplayBlackAndWhite) {
        color = column->GetColor();
        if (color == GDrawing::GetNamedColor(kGray))
            color = GDrawing::GetNamedColor(kDarkGray);
    }
    const CanvasRect clip =
        PixelRect(m_Bounds.left + data->m_RowLabelWidth, T, m_Bounds.right, m_Bounds.bottom);
    stSetClipRect guard(dc, clip);
    stSetTextColor text(dc, ColorToCOLORREF(color));
    // Names and units are fitted into the part of the column that shows, by one rule on the
    // screen and on paper, measured as the screen shows them.
    const GTextWidth width = [this](const std::string& text) { return FitWidth(text); };
    const CanvasRect nameRect =
        ShownPart(PixelRect(left, T + rowHeight, right, T + 2 * rowHeight), clip);
    const CanvasRect unitsRect =
        ShownPart(PixelRect(left, T + 2 * rowHeight, right, T + 3 * rowHeight), clip);
    const int room = std::max(FitBoxWidth(nameRect, left, right) - kMargin, 0);
    const std::string name = NameToFit(column->GetName(), column->GetShortName(), room, width);
    DrawWholeText(dc, name, nameRect, width(name) <= room);
    const std::string units = ShortenedTextToFit(column->GetUnitsInParentheses(), room, width);
    DrawWholeText(dc, units, unitsRect, width(units) <= room);
    Line(dc, PixelPoint(right, T + rowHeight), PixelPoint(right, T + 3 * rowHeight));
}

double GUITable::BandFor(const GTableOSData*) { return GetBarBand(); }

void GUITable::OSDrawRowNumbers(Canvas* dc)
{
    const GTableOSData* data = OSData();
    const double L = m_Bounds.left, T = m_Bounds.top, B = m_Bounds.bottom;
    const double labelWidth = data->m_RowLabelWidth, rowHeight = data->m_RowHeight;
    CanvasRect fill = PixelRect(L, T + data->m_HeaderHeight, L + labelWidth, B);
    fill = {fill.left + kMargin, fill.top, fill.right + kMargin, fill.bottom};
    dc->FillSolidRect(fill, BandFill());
    {
        stSetPen pen(dc, NamedColorHairline(kDarkGray));
        Line(dc, {fill.left, fill.top}, {fill.right, fill.top});
    }
    const double limit = B - GetBarBand();
    int n = m_nStartIndex + 1;
    for (double y = T + data->m_HeaderHeight; y <= limit; y += rowHeight, ++n) {
        stSetClipRect guard(dc, PixelRect(L, T, m_Bounds.right, B));
        DrawClippedText(dc, IntToString(n),
                        PixelRect(L, y + 0.02, L + labelWidth - kRowNumberInset, y + rowHeight),
                        kCentred);
        const CanvasRect r = PixelRect(L, y, L + labelWidth, y + rowHeight);
        {
            stSetPen pen(dc, NamedColorHairline(kWhite));
            Line(dc, {r.left + 1, r.top + 1}, {r.right - 2, r.top + 1});
        }
        stSetPen pen(dc, NamedColorHairline(kDarkGray));
        dc->MoveTo(r.right - 2, r.top + 1);
        dc->LineTo(r.right - 2, r.bottom);
        dc->LineTo(r.left + 1, r.bottom);
    }
}

void GUITable::OSDrawCells(Canvas* dc)
{
    GTableOSData* data = OSData();
    const double L = m_Bounds.left, T = m_Bounds.top, R = m_Bounds.right, B = m_Bounds.bottom;
    const double band = GetBarBand();
    const double areaLeft = L + data->m_RowLabelWidth, areaTop = T + data->m_HeaderHeight;
    if (!data->m_bPrintLayout)
        OSDrawFrame2(GDoubleRect(areaLeft, areaTop, R - band, B - band),
                     GDrawing::GetNamedColor(kWhite));
    data->m_CellsRect = PixelRect(areaLeft, areaTop, R - band, B - band);
    CanvasRect clip = data->m_bPrinting ? PixelRect(areaLeft, areaTop, R, B) : data->m_CellsRect;
    // The margin keeps the cells off the area's frame, whose lines are a screen pixel wide on
    // paper too: there the margin is two screen pixels, or the rows filled would cover the
    // frame and the grid would seem to start below them.
    const int32_t margin = data->m_bPrinting ? kMargin * PrinterPixelsPerScreenPixel() : kMargin;
    clip = {clip.left + margin, clip.top + margin, clip.right - margin, clip.bottom - margin};
    double x = areaLeft - GDrawing::ScreenPixelsToInches(GetHorizontalPosition());
    const double share = GetColumnShare();
    for (int id : m_ColumnIDs) {
        if (x > R - band)
            break;
        const double left = x;
        x += GetShownColumnWidth(id, share);
        if (GColumn* column = ColumnOf(id))
            DrawColumnCells(dc, column, left, x, clip);
    }
}

void GUITable::DrawColumnCells(Canvas* dc, GColumn* column, double left, double right,
                               const CanvasRect& clip)
{
    const GTableOSData* data = OSData();
    const double limit = m_Bounds.bottom - GetBarBand();
    const Platform::COLORREF textColor = m_bDisplayBlackAndWhite
                                             ? NamedColorToCOLORREF(kBlack)
                                             : ColorToCOLORREF(column->GetColor());
    const Platform::COLORREF selected = ColorToCOLORREF(GDrawing::GetShadeGray());
    const int count = column->GetCellCount();
    // Paper shows a column cut by the table's edge up to the cells' margin there.
    const double shownRight =
        data->m_bPrinting ? m_Bounds.right - GDrawing::ScreenPixelsToInches(kMargin) : right;
    int row = m_nStartIndex;
    for (double y = m_Bounds.top + data->m_HeaderHeight; y < limit && row < count;
         y += data->m_RowHeight, ++row) {
        stSetClipRect guard(dc, clip);
        const CanvasRect cell = PixelRect(left, y, right, y + data->m_RowHeight);
        if (!data->m_bPrintLayout)
            dc->FillSolidRect(cell, IsCellInSelection(row, column->GetID())
                                        ? selected
                                        : NamedColorToCOLORREF(kWhite));
        stSetTextColor color(dc, textColor);
        DrawCellText(dc, column, row, cell, clip,
                     FitBoxWidth(ShownPart(cell, clip), left, std::min(right, shownRight)));
        if (column->GetCellStatus(row) == 3) {
            const int middle = (cell.top + cell.bottom) / 2;
            Line(dc, {cell.left, middle}, {cell.right, middle});
        }
        if (IsExamineCell(row, column->GetID())) {
            stSetBrush brush(dc, Platform::CanvasBrush::Null());
            dc->Rectangle(CanvasRect{cell.left + 1, cell.top + 1, cell.right - 1, cell.bottom - 1});
        }
    }
}

// A number is never shown cut: when its text is wider than what shows of the cell (a column
// partly scrolled out of view shows only a part), the cell shows it in the form that fits, or
// the mark that none does. A text is drawn from the cell's left edge; wider than the cell, it
// shows its beginning. On paper, which does not scroll, the text is the one the whole cell
// shows on the screen; a column the table's edge cuts shows, as on the screen, the form that fits
// what shows of it, and a column cut at the paper's edge is clipped at its own cell.
void GUITable::DrawCellText(Canvas* dc, GColumn* column, int row, const CanvasRect& cell,
                            const CanvasRect& clip, int screenWidth) const
{
    const CanvasRect shown = ShownPart(cell, clip);
    if (shown.right <= shown.left)
        return;
    const std::string text = column->GetCellDisplayText(row);
    if (text.empty())
        return;
    const bool printing = dc->IsPrinting();
    const CanvasRect box = printing && cell.right <= clip.right ? cell : shown;
    const GCell held = column->GetCellAt(row);
    const GTextWidth width = [this](const std::string& t) { return FitWidth(t); };
    const auto draw = [dc, &shown](const std::string& drawn, CanvasRect in, unsigned format) {
        stSetClipRect guard(dc, shown);
        // A number keeps a screen pixel clear of the grid line at its left on paper too.
        std::optional<stSetFont> smaller;
        if ((format & Platform::DT_RIGHT) != 0)
            ShrinkFontToFitPaper(dc, drawn, in.right - in.left - PrinterPixelsPerScreenPixel(),
                                 &smaller);
        dc->DrawText(drawn, in, format | Platform::DT_NOPREFIX);
    };
    // A number stands against the cell's right edge, where the grid line is drawn anyway: it
    // needs one pixel clear of the line at its left only, so that every form that fits the
    // real font is found ("101325" in a column one pixel wider than its digits).
    const int room = held.GetKind() == kCellNumber ? std::max(screenWidth - 1, 0)
                                                   : std::max(screenWidth - kMargin, 0);
    if (held.GetKind() != kCellNumber) {
        // A text wider than its cell shows its beginning; in a column partly out of view it is
        // shortened to what shows, whole characters and an ellipsis, or left out.
        const bool cutByView = !printing && (cell.left < clip.left || cell.right > clip.right);
        const std::string shownText = cutByView ? ShortenedTextToFit(text, room, width) : text;
        if (!cutByView || width(shownText) <= room)
            draw(shownText, CanvasRect{box.left + kMargin, box.top, box.right, box.bottom},
                 kTextCellFormat);
        return;
    }
    if (width(text) <= room) {
        draw(text, box, kCellTextFormat);
        return;
    }
    std::string fitted =
        NumberTextToFit(held.GetValue(), column->GetPrecision(),
                        NumberFormatFromFlag(column->IsPrecisionDecimal()), room, width);
    // Where even the no-fit mark is wider than what shows (a column mostly scrolled out of
    // view), it shows as many of its whole characters as fit, never a character cut in two.
    while (!fitted.empty() && width(fitted) > room)
        DropLastCharacter(fitted);
    draw(fitted, box, kCellTextFormat);
}

void GUITable::OSDrawGrid(Canvas* dc)
{
    const GTableOSData* data = OSData();
    const double L = m_Bounds.left, T = m_Bounds.top, R = m_Bounds.right, B = m_Bounds.bottom;
    const double band = GetBarBand();
    const double off = GDrawing::PixelsToInches(kMargin, data->m_bPrinting);
    const double areaLeft = L + data->m_RowLabelWidth;
    stSetPen pen(dc, NamedColorHairline(kGray));
    double x = areaLeft - GDrawing::ScreenPixelsToInches(GetHorizontalPosition());
    const double share = GetColumnShare();
    for (int id : m_ColumnIDs) {
        x += GetShownColumnWidth(id, share);
        if (x <= areaLeft + off)
            continue;
        if (x >= R - band)
            break;
        Line(dc, PixelPoint(x, T + data->m_HeaderHeight + off), PixelPoint(x, B - band));
    }
    const double lastRight = areaLeft - GDrawing::ScreenPixelsToInches(GetHorizontalPosition()) +
                             GetShownTotalColumnWidth();
    const bool columnsEndInside = lastRight < R - band;
    Platform::CanvasPoint end = PixelPoint(columnsEndInside ? lastRight : R - band, 0.0);
    if (columnsEndInside)
        ++end.x;
    for (double y = T + data->m_HeaderHeight + data->m_RowHeight; y < B - band;
         y += data->m_RowHeight) {
        const Platform::CanvasPoint start = PixelPoint(areaLeft + off, y);
        Line(dc, start, {end.x, start.y});
    }
}

void GUITable::OSDrawSelectionHandles()
{
    GUIObject::OSDrawSelectionHandles();
    GPage* page = CurrentPage();
    Canvas* dc = page != nullptr ? page->GetCDC() : nullptr;
    const GTableOSData* data = OSData();
    if (dc == nullptr || data == nullptr || !IsFocused() || !page->IsDrawingForScreen() ||
        IsInGroup())
        return;
    const CanvasRect& r = data->m_CellsRect;
    stSetROP rop(dc, Platform::R2_NOT);
    stSetPen pen(dc, Platform::CanvasPen{Platform::PS_SOLID, 1, 0});
    stSetBrush brush(dc, Platform::CanvasBrush::Null());
    dc->Rectangle(CanvasRect{r.left + 2, r.top + 2, r.right - 1, r.bottom - 1});
    dc->MoveTo(r.left + 3, r.bottom - 3);
    dc->LineTo(r.right - 3, r.bottom - 3);
    dc->LineTo(r.right - 3, r.top + 2);
}

void GUITable::OSUpdateFromOSData(int32_t) { SetSelection(GDataSelection{}); }
