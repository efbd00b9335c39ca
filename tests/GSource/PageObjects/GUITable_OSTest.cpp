// The data table's window half: layout, painting, scroll bars, hit testing, the mouse,
// autoscroll, double clicks, the context menu and printing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GMouseEvent.h"
#include "GSource/Core/GNumberText.h"
#include "GSource/Core/GPopupMenuItem.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Core/GUndoStack.h"
#include "GSource/Core/GViewTimers.h"
#include "GSource/Drawing/CWinSmartScrollBar.h"
#include "GSource/Drawing/GColorConversion.h"
#include "GSource/Drawing/GTextDrawing.h"
#include "GSource/PageObjects/GHitCode.h"
#include "GSource/PageObjects/GTableOSData.h"
#include "Resources/StringIDs.h"
#include "tests/GSource/PageObjects/TableOnPageFixture.h"
#include "tests/support/CanvasPixels.h"
#include "tests/support/FakePrinter.h"
#include "tests/support/GuiApplication.h"
#include "tests/support/PrintingImageCanvas.h"
#include "tests/support/RecordingCanvas.h"
#include "tests/support/ScriptedPrintDialog.h"

using Platform::CanvasRect;

namespace {

// View timers ticked by hand.
class HandTimers : public GViewTimers {
public:
    HandTimers() : m_pPrevious(SetViewTimers(this)) {}
    ~HandTimers() override { SetViewTimers(m_pPrevious); }
    void SetTimerTarget(int32_t id, GViewTimerTarget* target) override { m_Targets[id] = target; }
    void StartTimer(int32_t id) override { m_Running[id] = true; }
    void KillTimer(int32_t id) override { m_Running[id] = false; }
    void Tick(int32_t id)
    {
        if (m_Running[id] && m_Targets[id] != nullptr)
            m_Targets[id]->OnViewTimer(id);
    }
    std::map<int32_t, GViewTimerTarget*> m_Targets;
    std::map<int32_t, bool> m_Running;

private:
    GViewTimers* m_pPrevious;
};

// A table that keeps the bounds and start row of every paint.
class PaintRecordingTable : public GUITable {
public:
    using GUITable::GUITable;
    void OSDraw() override
    {
        m_Paints.push_back({GetBounds(), GetStartIndex()});
        GUITable::OSDraw();
    }
    struct Paint {
        GDoubleRect bounds;
        int start;
    };
    std::vector<Paint> m_Paints;
};

class GUITableWindowTest : public TableOnPageFixture {
protected:
    void SetUp() override
    {
        TableOnPageFixture::SetUp();
        m_pSet = m_Build.Set("Run");
        m_pA = m_Build.Column(m_pSet, "Time", {0.5, 1.0, 1.5, Cell::Struck(2.0), 2.5}, "s");
        m_pB = m_Build.Column(m_pSet, "Position", {1.25, "text", Cell::Empty(), 4.5});
        Table()->SetColumns({A(), B()}, true);
        Target(Table());
    }
    GTableOSData* Data() const { return Table()->OSData(); }
    // Narrows the table until its columns no longer fit and scrolls it across to its end;
    // answers the position the bar stands at (above 0 when it could scroll).
    int ScrollANarrowTableAcross()
    {
        Table()->SetBounds(GDoubleRect(0.5, 0.5, 1.8, 7.5));
        Paint();
        CWinSmartScrollBar* across = Table()->GetHorizontalBar();
        EXPECT_TRUE(across->IsEnabled());
        across->SetScrollPos(across->GetMaximum());
        Paint();
        return across->GetScrollPos();
    }
    int A() const { return m_pA->GetID(); }
    int B() const { return m_pB->GetID(); }

    // Draws the table on paper of 100 pixels an inch, as a printed page does.
    void PrintTableOn(RecordingCanvas& paper)
    {
        paper.SetPrinting(true);
        paper.SetPixelsPerInch(100);
        Page()->SetCDC(&paper);
        Table()->OSDraw();
        Page()->SetCDC(nullptr);
    }

    // A mouse event at the table-relative point in inches.
    GMouseEvent At(double x, double y, bool shift = false, bool down = true) const
    {
        const GPoint point = GDrawing::ToScreenPixelPoint(Table()->GetBounds().left + x,
                                                          Table()->GetBounds().top + y);
        GMouseEvent event;
        event.m_bLeftButton = down;
        event.m_bShift = shift;
        event.m_nX = point.x;
        event.m_nY = point.y;
        return event;
    }
    void Mouse(int32_t message, GMouseEvent event) { Table()->Message(message, &event); }
    void Click(double x, double y, bool shift = false)
    {
        Mouse(GViewMsg::kButtonDown, At(x, y, shift));
        Mouse(GViewMsg::kButtonUp, At(x, y, shift, false));
    }
    // The table-relative centre of a cell, in inches.
    double RowY(int row) const
    {
        return Data()->m_HeaderHeight +
               (row - Table()->GetStartIndex() + 0.5) * Data()->m_RowHeight;
    }
    double ColumnX(int index) const { return Data()->m_RowLabelWidth + index + 0.5; }
    GTableHit Hit(double x, double y) const
    {
        GTableHit hit;
        Table()->HitTestTable(x, y, &hit);
        return hit;
    }
    static GDataSelection Range(std::vector<GColumnSelection> columns)
    {
        return GDataSelection{true, std::move(columns)};
    }

    GDataSet* m_pSet = nullptr;
    GColumn* m_pA = nullptr;
    GColumn* m_pB = nullptr;
};

// The texts drawn into the cells (right-aligned, or from the left when too wide), not those of
// the headers and row numbers (centred).
std::vector<RecordedCall> CellTextCalls(const RecordingCanvas& canvas)
{
    std::vector<RecordedCall> cells;
    for (const RecordedCall& call : canvas.CallsNamed("DrawText"))
        if ((call.values[4] & Platform::DT_CENTER) == 0 && !call.text.empty())
            cells.push_back(call);
    return cells;
}

// Whether the drawn text fits its box whole, as the canvas measures it.
bool FitsItsBox(RecordingCanvas& canvas, const RecordedCall& call)
{
    return canvas.GetTextExtent(call.text).cx <= call.values[2] - call.values[0];
}

// Whether the text reads as the value, rounded at its first figure at worst, and not as zero.
bool ReadsAs(const std::string& text, double value)
{
    double shown = 0.0;
    if (!ParseDouble(text, &shown) || shown == 0.0)
        return false;
    return std::fabs(shown - value) <=
           0.5 * std::pow(10.0, std::floor(std::log10(std::fabs(shown))));
}

}  // namespace

TEST_F(GUITableWindowTest, RendersTheTableToAPicture)
{
    Table()->SelectCell(A(), 1);
    std::unique_ptr<Platform::Canvas> canvas = Paint();
    if (const char* folder = std::getenv("TABULIX_PICTURES"))
        Platform::SaveCanvasAsPNG(*canvas, std::string(folder) + "/table.png");
    const CanvasRect painted = PaintedBox(*canvas);
    EXPECT_GE(painted.left, 50);
    EXPECT_GE(painted.top, 50);
    EXPECT_LE(painted.right, 352);
    EXPECT_LE(painted.bottom, 752);
    // The selected cell is filled with the selection grey, the others white.
    const GDoubleRect selected = Table()->GetCellRect(A(), 1);
    const GPoint inside = GDrawing::ToScreenPixelPoint(selected.left + 0.1, selected.top + 0.05);
    EXPECT_EQ(canvas->GetPixel(inside.x, inside.y), ColorToCOLORREF(GDrawing::GetShadeGray()));
    // The print layout: white bands, no bars, grid or fills.
    Data()->m_bPrintLayout = true;
    std::unique_ptr<Platform::Canvas> printed = Paint();
    Data()->m_bPrintLayout = false;
    if (const char* folder = std::getenv("TABULIX_PICTURES"))
        Platform::SaveCanvasAsPNG(*printed, std::string(folder) + "/table-print.png");
    EXPECT_NEAR(Data()->m_RowHeight, 0.15, 1e-12);
    EXPECT_EQ(printed->GetPixel(inside.x, inside.y), Platform::MakeCOLORREF(255, 255, 255));
}

TEST_F(GUITableWindowTest, LayoutFollowsTheFontAndTheRowLabelNeverNarrows)
{
    RecordingCanvas canvas(Platform::CanvasSize{400, 800});
    canvas.SetCharacterWidth(7);
    Page()->SetCDC(&canvas);
    Table()->OSDraw();
    EXPECT_NEAR(Data()->m_RowHeight, 0.2, 1e-12);
    EXPECT_NEAR(Data()->m_HeaderHeight, 0.6, 1e-12);
    EXPECT_EQ(Data()->m_nVisibleRows, 31);
    // No canvas is kept past its paint.
    EXPECT_EQ(Data()->m_pDC, nullptr);
    // "32" measured two characters wide, plus half an inch.
    EXPECT_NEAR(Data()->m_RowLabelWidth, 0.14 + 0.5, 1e-9);
    Table()->SetStartIndex(2000);
    Table()->OSLayout(&canvas);
    EXPECT_NEAR(Data()->m_RowLabelWidth, 0.14 + 0.5, 1e-9);
    // A label that fits the room left of the label's edge leaves the column; one wider than
    // that room widens it.
    canvas.SetCharacterWidth(27);
    Table()->SetStartIndex(0);
    Table()->OSLayout(&canvas);
    EXPECT_NEAR(Data()->m_RowLabelWidth, 0.14 + 0.5, 1e-9);
    canvas.SetCharacterWidth(40);
    Table()->OSLayout(&canvas);
    EXPECT_NEAR(Data()->m_RowLabelWidth, 0.8 + 0.5, 1e-9);
    canvas.SetCharacterWidth(7);
    Table()->OSLayout(&canvas);
    EXPECT_NEAR(Data()->m_RowLabelWidth, 0.8 + 0.5, 1e-9);
    // A 0-point font from a damaged file still lays out one-point rows.
    GFontSpec font = Table()->GetFont();
    font.SetSize(0);
    Table()->SetFont(font);
    Table()->OSDraw();
    EXPECT_GT(Data()->m_RowHeight, 0.0);
    GTableHit hit = Hit(ColumnX(0), Data()->m_HeaderHeight + 0.001);
    EXPECT_EQ(hit.Part, kTableHitCell);
}

TEST_F(GUITableWindowTest, EveryRowNumberFitsTheRowNumberColumn)
{
    RecordingCanvas canvas(Platform::CanvasSize{400, 800});
    Page()->SetCDC(&canvas);
    Table()->OSDraw();
    // A selection far below the data lets the rows be scrolled there.
    Table()->SelectCell(A(), 100000000);
    // Scrolled down step by step, the labels grow from two digits to eight.
    for (const int characterWidth : {7, 9}) {
        for (const int start : {0, 9990, 999990, 9999990, 99999960}) {
            canvas.SetCharacterWidth(characterWidth);
            canvas.ClearCalls();
            Table()->SetStartIndex(start);
            Table()->OSDraw();
            ASSERT_EQ(Table()->GetStartIndex(), start);
            int labels = 0;
            for (const RecordedCall& call : canvas.CallsNamed("DrawText")) {
                const bool number = !call.text.empty() &&
                                    call.text.find_first_not_of("0123456789") == std::string::npos;
                if (!number || (call.values[4] & Platform::DT_CALCRECT) != 0 ||
                    call.values[0] != GDrawing::ToScreenPixels(Table()->GetBounds().left))
                    continue;
                ++labels;
                EXPECT_GE(call.values[2] - call.values[0],
                          characterWidth * static_cast<int>(call.text.size()))
                    << call.text << " at " << characterWidth << " pixels a digit";
            }
            EXPECT_EQ(labels, Data()->m_nVisibleRows + 1) << start;
        }
    }
}

TEST_F(GUITableWindowTest, AnEmptyTableShowsOnlyItsFrameAndTheHint)
{
    Table()->SetColumns({}, true);
    RecordingCanvas canvas(Platform::CanvasSize{400, 800});
    Page()->SetCDC(&canvas);
    Table()->OSDraw();
    std::vector<RecordedCall> texts = canvas.CallsNamed("DrawText");
    std::erase_if(texts, [](const RecordedCall& call) { return call.text.size() < 20; });
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text,
              "Add a data column by choosing a new column option from the Data Menu or by clicking "
              "a new column button in the Data Browser.");
    EXPECT_EQ(texts[0].values[0], 52);
    EXPECT_EQ(texts[0].values[1], 52);
    EXPECT_TRUE(canvas.CallsNamed("Polygon").empty());  // no scroll bars
    // An empty table is moved from anywhere inside.
    GMouseEvent inside = At(1.5, 3.0);
    EXPECT_EQ(Table()->HitTest(&inside), GHitCode::kFrame);
}

TEST_F(GUITableWindowTest, TheCellsShowTextStrikesAndExamineMarks)
{
    RecordingCanvas canvas(Platform::CanvasSize{400, 800});
    Page()->SetCDC(&canvas);
    Table()->OSDraw();
    std::vector<std::string> texts;
    for (const RecordedCall& call : canvas.CallsNamed("DrawText"))
        texts.push_back(call.text);
    for (const char* expected : {"Run", "Time", "(s)", "Position", "0.500", "2.00", "text", "4.50"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), expected), texts.end()) << expected;
    // The struck cell keeps its text with one line through its middle.
    const CanvasRect struck = GDrawing::ToClampedPixelRect(Table()->GetCellRect(A(), 3), false);
    const int middle = (struck.top + struck.bottom) / 2;
    bool line = false;
    for (const CanvasRect& segment : canvas.Segments())
        line = line || (segment == CanvasRect{struck.left, middle, struck.right, middle});
    EXPECT_TRUE(line);
}

// A text kept in a column of numbers (a typo such as "3,31") is drawn from the cell's left
// edge, as text, while the numbers around it stay right-aligned: told apart at a glance, on the
// screen and on paper.
TEST_F(GUITableWindowTest, ATextAmongNumbersIsDrawnFromTheLeft)
{
    m_pB->SetTextAt(2, "3,31");
    const auto expectAlignments = [](const RecordingCanvas& canvas) {
        std::map<std::string, std::int64_t> formats;
        for (const RecordedCall& call : CellTextCalls(canvas))
            formats[call.text] = call.values[4];
        for (const char* text : {"text", "3,31"}) {
            ASSERT_EQ(formats.count(text), 1u) << text;
            EXPECT_EQ(formats[text] & (Platform::DT_RIGHT | Platform::DT_CENTER), 0) << text;
        }
        for (const char* number : {"1.25", "4.50", "0.500"}) {
            ASSERT_EQ(formats.count(number), 1u) << number;
            EXPECT_NE(formats[number] & Platform::DT_RIGHT, 0) << number;
        }
    };
    RecordingCanvas screen(Platform::CanvasSize{400, 800});
    Page()->SetCDC(&screen);
    Table()->OSDraw();
    Page()->SetCDC(nullptr);
    expectAlignments(screen);
    RecordingCanvas paper(Platform::CanvasSize{1000, 1200});
    PrintTableOn(paper);
    expectAlignments(paper);
}

TEST_F(GUITableWindowTest, LongNamesShowTheShortNameAndGrayColumnsADarkHeader)
{
    m_pB->SetName("A very long column name indeed", false);
    m_pB->SetShortName("Short");
    m_pB->SetColor(GDrawing::GetNamedColor(43));
    RecordingCanvas canvas(Platform::CanvasSize{400, 800});
    Page()->SetCDC(&canvas);
    Table()->OSDraw();
    bool shortShown = false;
    for (const RecordedCall& call : canvas.CallsNamed("DrawText"))
        shortShown = shortShown || call.text == "Short";
    EXPECT_TRUE(shortShown);
    // The header's text colour is dark gray, the cells' gray.
    std::vector<std::int64_t> colours;
    for (const RecordedCall& call : canvas.CallsNamed("SetTextColor"))
        colours.push_back(call.values[0]);
    const auto has = [&colours](int named) {
        return std::find(colours.begin(), colours.end(),
                         ColorToCOLORREF(GDrawing::GetNamedColor(named))) != colours.end();
    };
    EXPECT_TRUE(has(44));
    EXPECT_TRUE(has(43));
}

TEST_F(GUITableWindowTest, TheFocusFrameDrawnTwiceLeavesTheImage)
{
    std::unique_ptr<Platform::Canvas> canvas = Paint();
    const std::vector<std::uint8_t> before = canvas->GetPixelRows24();
    Page()->SetCDC(canvas.get());
    Table()->OSDrawSelectionHandles();
    EXPECT_NE(canvas->GetPixelRows24(), before);
    Table()->OSDrawSelectionHandles();
    EXPECT_EQ(canvas->GetPixelRows24(), before);
}

TEST_F(GUITableWindowTest, ScrollBarsFollowTheColumnsRowsAndSelection)
{
    Paint();
    CWinSmartScrollBar* across = Table()->GetHorizontalBar();
    CWinSmartScrollBar* down = Table()->GetVerticalBar();
    EXPECT_FALSE(across->IsEnabled());
    EXPECT_EQ(across->GetScrollPos(), 0);
    EXPECT_FALSE(down->IsEnabled());
    Table()->SetStartIndex(3);
    Paint();
    EXPECT_EQ(Table()->GetStartIndex(), 0);
    // Columns that no longer fit, even sharing the width, enable the bar.
    Table()->SetColumnWidth(B(), 2.5);
    Table()->SetBounds(GDoubleRect(0.5, 0.5, 1.8, 7.5));
    Paint();
    EXPECT_TRUE(across->IsEnabled());
    Table()->SetBounds(GDoubleRect(0.5, 0.5, 3.5, 7.5));
    // A selection below the data extends the vertical bar to it.
    Table()->SelectCell(A(), 50);
    Paint();
    EXPECT_TRUE(down->IsEnabled());
    EXPECT_EQ(down->GetMaximum(), 49);
    EXPECT_EQ(down->GetPageSize(), 31);
    EXPECT_EQ(down->GetPageStep(), 30);
    // The bar's steps reach the table as scroll messages.
    down->SetPressedPart(CWinSmartScrollBar::kDownArrow);
    down->AutoScrollStep();
    EXPECT_EQ(Table()->GetStartIndex(), 1);
}

// The keys of the view may scroll a table that was never drawn (a page just opened): it goes as
// far as it will once drawn, not nowhere.
TEST_F(GUITableWindowTest, ScrollingToARowWorksBeforeTheFirstDraw)
{
    DataWorldBuilder::Fill(m_pA, std::vector<Cell>(200, Cell(1.0)));
    Table()->ScrollToRow(120);
    EXPECT_EQ(Table()->GetStartIndex(), 120);
    Table()->ScrollToRow(std::numeric_limits<int>::max());
    const int lastBeforeDrawing = Table()->GetStartIndex();
    Paint();
    EXPECT_EQ(Table()->GetStartIndex(), lastBeforeDrawing);
    Table()->ScrollToRow(0);
    EXPECT_EQ(Table()->GetStartIndex(), 0);
    Table()->ScrollToRow(std::numeric_limits<int>::max());
    EXPECT_EQ(Table()->GetStartIndex(), lastBeforeDrawing);
    EXPECT_EQ(lastBeforeDrawing + Data()->m_nVisibleRows, 201);
}

TEST_F(GUITableWindowTest, OnlyColumnsThatJoinTheTableScrollItAcross)
{
    GDataSet* fft = m_Build.Set("FFT 1");
    GColumn* power = m_Build.Column(fft, "Power", {1.0, 2.0});
    Table()->SetColumns({A(), B(), power->GetID()}, true);
    Table()->SetColumnWidth(B(), 2.5);
    Table()->SetBounds(GDoubleRect(0.5, 0.5, 2.0, 7.5));  // too narrow for them, even shared
    Table()->SetAddNewData(true);
    Paint();
    CWinSmartScrollBar* across = Table()->GetHorizontalBar();
    ASSERT_TRUE(across->IsEnabled());
    ASSERT_EQ(across->GetScrollPos(), 0);
    // Objects the table shows already, announced again after unrelated actions.
    const std::vector<std::vector<int>> announcements = {
        {fft->GetID()}, {power->GetID()}, {m_pSet->GetID(), fft->GetID()}};
    for (std::vector<int> ids : announcements) {
        Table()->Message(GDataMsg::kNewDataObjectsAdded, &ids);
        Paint();
        EXPECT_EQ(across->GetScrollPos(), 0) << ids.front();
    }
    EXPECT_EQ(Table()->GetColumns(), (std::list<int>{A(), B(), power->GetID()}));
    // A column that joins is brought into view.
    GColumn* phase = m_Build.Column(fft, "Phase", {0.5});
    std::vector<int> ids{phase->GetID()};
    Table()->Message(GDataMsg::kNewDataObjectsAdded, &ids);
    Paint();
    EXPECT_EQ(Table()->GetColumns(), (std::list<int>{A(), B(), power->GetID(), phase->GetID()}));
    EXPECT_GT(across->GetScrollPos(), 0);
}

// A new data set joins a table that is already full: the table scrolls across so that the new
// set's columns show, all of them when they fit, else from its first; either way the set's first
// column and its name above it show whole.
TEST_F(GUITableWindowTest, ANewDataSetIsScrolledIntoViewWithItsName)
{
    for (int columns : {2, 4}) {
        SCOPED_TRACE(columns);
        Table()->SetColumns({A(), B()}, true);
        Table()->SetColumnWidth(A(), 1.0);
        Table()->SetColumnWidth(B(), 1.0);
        Table()->SetBounds(GDoubleRect(0.5, 0.5, 2.6, 7.5));
        Table()->SetAddNewData(true);
        Paint();
        Table()->GetHorizontalBar()->SetScrollPos(0);
        Paint();
        GDataSet* added = m_Build.Set("Data Set " + std::to_string(columns));
        std::vector<int> ids;
        for (int i = 0; i < columns; ++i)
            ids.push_back(m_Build.Column(added, "C" + std::to_string(i), {1.0})->GetID());
        std::vector<int> announced{added->GetID()};
        Table()->Message(GDataMsg::kNewDataObjectsAdded, &announced);
        Paint();
        ASSERT_TRUE(Table()->GetHorizontalBar()->IsEnabled());
        const GDoubleRect area = Table()->GetCellsArea();
        const double visibleLeft = Table()->GetBounds().left + area.left;
        const double visibleRight = Table()->GetBounds().left + area.right;
        const double tolerance = GDrawing::ScreenPixelsToInches(3);
        const GDoubleRect first = Table()->GetCellRect(ids.front(), 0);
        const GDoubleRect last = Table()->GetCellRect(ids.back(), 0);
        EXPECT_GE(first.left, visibleLeft - tolerance);
        EXPECT_LE(first.right, visibleRight + tolerance);
        // The name stands centred over the set's columns.
        const double nameCentre = (first.left + last.right) / 2;
        EXPECT_GT(nameCentre, visibleLeft);
        EXPECT_LT(nameCentre, visibleRight);
        if (columns == 2)
            EXPECT_LE(last.right, visibleRight + tolerance);
    }
}

// A table narrower than its columns (on portrait paper, Auto Arrange gives it less than their
// two inches) shows them all: they share its width, each down to half an inch; past that the
// horizontal bar shows the rest. Their own widths stay as they were.
TEST_F(GUITableWindowTest, ColumnsShareTheWidthOfANarrowTable)
{
    struct Case {
        double tableWidth;
        bool allShown;
    };
    for (const Case c : {Case{2.5, true}, Case{2.0, true}, Case{1.3, false}}) {
        SCOPED_TRACE(c.tableWidth);
        Table()->SetBounds(GDoubleRect(0.5, 0.5, 0.5 + c.tableWidth, 7.5));
        Paint();
        // The cells area inside its margins of two pixels.
        const double areaRight = Table()->GetBounds().left + Table()->GetCellsArea().right -
                                 GDrawing::ScreenPixelsToInches(4);
        const GDoubleRect first = Table()->GetCellRect(A(), 0);
        const GDoubleRect second = Table()->GetCellRect(B(), 0);
        EXPECT_EQ(!Table()->GetHorizontalBar()->IsEnabled(), c.allShown);
        if (c.allShown) {
            EXPECT_NEAR(second.right, areaRight, 0.01);
            EXPECT_NEAR(first.Width(), second.Width(), 1e-9);
        } else {
            EXPECT_NEAR(first.Width(), 0.5, 1e-9);
            EXPECT_GT(second.right, areaRight);
        }
        EXPECT_EQ(Table()->GetColumnAtPoint(GDoublePoint(second.left + 0.01, 1.0)), B());
        EXPECT_EQ(Table()->GetColumnWidth(A()), 1.0);
        EXPECT_EQ(Table()->GetColumnWidth(B()), 1.0);
    }
}

// The least width that shows every column: the width Auto Arrange and a new table's placement
// give a table. At it the columns all show; a little narrower, the bar shows the last.
TEST_F(GUITableWindowTest, AtItsLeastWidthATableShowsEveryColumnAndNarrowerItDoesNot)
{
    struct Case {
        const char* name;
        std::vector<double> widths;
    };
    const Case cases[] = {
        {"own widths", {1.0, 1.0}},
        {"a wide and a narrow column", {2.0, 0.3}},
        {"columns narrower than their least shared width", {0.4, 0.3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Table()->SetColumnWidth(A(), c.widths[0]);
        Table()->SetColumnWidth(B(), c.widths[1]);
        for (const double narrower : {0.0, 0.05}) {
            const double width = Table()->GetLeastWidthShowingColumns() - narrower;
            Table()->SetBounds(GDoubleRect(0.5, 0.5, 0.5 + width, 7.5));
            Paint();
            const double areaRight = Table()->GetBounds().left + Table()->GetCellsArea().right;
            const bool allShow = !Table()->GetHorizontalBar()->IsEnabled() &&
                                 Table()->GetCellRect(B(), 0).right <= areaRight;
            EXPECT_EQ(allShow, narrower == 0.0) << width;
        }
    }
}

// The page printed with the table scrolled across: paper does not scroll, so the table prints
// its columns from the first and no scroll bar; the screen keeps its place.
TEST_F(GUITableWindowTest, APrintedPageShowsTheColumnsFromTheFirstWithoutScrollBars)
{
    const int scrolled = ScrollANarrowTableAcross();
    ASSERT_GT(scrolled, 0);
    CWinSmartScrollBar* across = Table()->GetHorizontalBar();

    FakePrinter printer(FakePrinter::LetterMetrics(100));
    GDrawing::InitializePrinter();
    RecordingCanvas paper(Platform::CanvasSize{850, 1100});
    PrintTableOn(paper);

    EXPECT_TRUE(paper.CallsNamed("Polygon").empty());  // no bar's arrows
    const double firstLeft = Table()->GetBounds().left + Data()->m_RowLabelWidth;
    const int32_t expectedLeft = GDrawing::ToClampedPixelPoint(firstLeft, 0.0, true).x;
    bool timeDrawn = false;
    for (const RecordedCall& call : paper.CallsNamed("DrawText")) {
        if (call.text != "Time")
            continue;
        timeDrawn = true;
        EXPECT_NEAR(call.values[0], expectedLeft, 1);
    }
    EXPECT_TRUE(timeDrawn);
    EXPECT_EQ(across->GetScrollPos(), scrolled);
}

// The screen view's page printed on paper smaller than the window: the page is fitted to the
// paper, the table with it, and the printed table shared its narrower width anew, cutting the
// columns the screen showed side by side. Paper shows the screen's columns, scaled with it.
TEST_F(GUITableWindowTest, APrintedPageShowsTheColumnsTheScreenShowsScaledWithTheTable)
{
    FakePrinter printer(FakePrinter::LetterMetrics(100));
    GDrawing::InitializePrinter();
    for (const double width : {2.0, 3.5}) {
        SCOPED_TRACE(width);
        const GDoubleRect screen(0.5, 0.5, 0.5 + width, 7.5);
        Table()->SetBounds(screen);
        Paint();
        ASSERT_FALSE(Table()->GetHorizontalBar()->IsEnabled());
        const double screenRowLabels = Data()->m_RowLabelWidth;
        // Fitted to the paper at a little over half its size.
        const double scale = 0.55;
        const GDoubleRect printed(0.5, 0.5, 0.5 + scale * width, 0.5 + scale * 7.0);
        Table()->SetBounds(printed);
        RecordingCanvas paper(Platform::CanvasSize{850, 1100});
        PrintTableOn(paper);
        const int32_t cellsRight =
            GDrawing::ToClampedPixelPoint(printed.right - GUITable::GetBarBand(), 0.0, true).x;
        int headers = 0;
        for (const RecordedCall& call : paper.CallsNamed("DrawText")) {
            const bool measured = (call.values[4] & Platform::DT_CALCRECT) != 0;
            // A name, or the beginning of one ending with an ellipsis where it is too wide.
            const std::string shown = call.text.ends_with("\u2026")
                                          ? call.text.substr(0, call.text.size() - 3)
                                          : call.text;
            const auto names = [&shown](const std::string& name) {
                return !shown.empty() && name.starts_with(shown);
            };
            const bool header = names(m_pA->GetName()) || names(m_pA->GetShortName()) ||
                                names(m_pB->GetName()) || names(m_pB->GetShortName());
            if (measured || !header)
                continue;
            ++headers;
            EXPECT_LE(call.values[2], cellsRight + 1) << call.text;
        }
        EXPECT_EQ(headers, 2);
        // The screen keeps its own row numbers' column.
        Table()->SetBounds(screen);
        Paint();
        EXPECT_DOUBLE_EQ(Data()->m_RowLabelWidth, screenRowLabels);
        EXPECT_FALSE(Table()->GetHorizontalBar()->IsEnabled());
    }
}

// A printed page: the cells of rows with values or a selection were filled over the cells
// area's frame, whose lines are a screen pixel wide on paper, so that the frame and with it the
// cell grid began below those rows instead of at the header and the first row label.
TEST_F(GUITableWindowTest, APrintedPagesCellGridLinesUpWithTheHeaderAndTheRowLabels)
{
    EnsureGuiApplication();
    FakePrinter printer(FakePrinter::LetterMetrics(300));
    GDrawing::InitializePrinter();
    Table()->SelectCell(A(), 0);
    Paint();
    PrintingImageCanvas paper(1200, 2400, 300);
    Page()->SetCDC(paper.Get());
    Table()->OSDraw();
    Page()->SetCDC(nullptr);
    const GDoubleRect bounds = Table()->GetBounds();
    const double areaLeft = bounds.left + Data()->m_RowLabelWidth;
    const double areaTop = bounds.top + Data()->m_HeaderHeight;
    const Platform::CanvasPoint corner = GDrawing::ToClampedPixelPoint(areaLeft, areaTop, true);
    // The frame's inner ring, black, lies a screen pixel in from the cells area's edges.
    const int32_t screenPixel = GDrawing::ToPrinterPixels(GDrawing::ScreenPixelsToInches(1));
    const int32_t inner = screenPixel + screenPixel / 2;
    const Platform::COLORREF black = Platform::MakeCOLORREF(0, 0, 0);
    struct Row {
        const char* name;
        int row;
    };
    for (const Row r : {Row{"selected", 0}, Row{"with values", 2}, Row{"empty", 10}}) {
        SCOPED_TRACE(r.name);
        const double middle = areaTop + (r.row + 0.5) * Data()->m_RowHeight;
        const int32_t y = GDrawing::ToClampedPixelPoint(areaLeft, middle, true).y;
        EXPECT_EQ(paper.Get()->GetPixel(corner.x + inner, y), black);
    }
    const double columnMiddle = Table()->GetCellRect(A(), 0).left + 0.5;
    const int32_t x = GDrawing::ToClampedPixelPoint(columnMiddle, areaTop, true).x;
    EXPECT_EQ(paper.Get()->GetPixel(x, corner.y + inner), black);
}

// A table scrolled across and then widened until its columns fit shows them from the first
// again: its bar, now disabled, could not bring back the columns a kept position would hide.
TEST_F(GUITableWindowTest, AScrolledTableWidenedToFitItsColumnsShowsThemFromTheFirst)
{
    ASSERT_GT(ScrollANarrowTableAcross(), 0);
    CWinSmartScrollBar* across = Table()->GetHorizontalBar();

    Table()->SetBounds(GDoubleRect(0.5, 0.5, 3.5, 7.5));
    Paint();
    EXPECT_FALSE(across->IsEnabled());
    EXPECT_EQ(across->GetScrollPos(), 0);
    EXPECT_NEAR(Table()->GetCellRect(A(), 0).left,
                Table()->GetBounds().left + Data()->m_RowLabelWidth, 1e-9);
}

// A histogram's or FFT graph's new result columns join the table without moving it across to
// them: the view stays on the columns the user is working in. A new data set of the user's own
// still brings the view to it.
TEST_F(GUITableWindowTest, AGraphsNewResultColumnsJoinWithoutScrollingTheTable)
{
    Table()->SetColumnWidth(B(), 2.5);
    Table()->SetAddNewData(true);
    Paint();
    CWinSmartScrollBar* across = Table()->GetHorizontalBar();
    ASSERT_EQ(across->GetScrollPos(), 0);
    for (const bool histogram : {true, false}) {
        SCOPED_TRACE(histogram ? "histogram" : "FFT");
        GDataSet* results = m_Build.Set(histogram ? "Histogram 1" : "FFT 1");
        results->SetHistogram(histogram);
        results->SetFFT(!histogram);
        GColumn* first = m_Build.Column(results, "Bins", {0.5, 1.5});
        GColumn* second = m_Build.Column(results, "Counts", {3.0, 1.0});
        std::vector<int> ids{first->GetID(), second->GetID()};
        Table()->Message(GDataMsg::kNewDataObjectsAdded, &ids);
        Paint();
        EXPECT_TRUE(Table()->IsColumnDisplayed(second->GetID()));
        EXPECT_EQ(across->GetScrollPos(), 0);
    }
    GDataSet* own = m_Build.Set("Run 2");
    m_Build.Column(own, "Time", {1.0});
    std::vector<int> ids{own->GetID()};
    Table()->Message(GDataMsg::kNewDataObjectsAdded, &ids);
    Paint();
    EXPECT_GT(across->GetScrollPos(), 0);
}

TEST_F(GUITableWindowTest, HitTestingNamesEachPartOfTheTable)
{
    EXPECT_EQ(Hit(1.5, 1.0).Part, kTableHitNone);  // before the first paint
    Paint();
    const double band = GUITable::GetBarBand();
    const double bottom = 7.0 - band / 2;
    const struct {
        double x, y;
        int part, row, id;
    } cases[] = {
        {0.2, RowY(2), kTableHitRowLabel, 2, 0},
        {ColumnX(0), 0.1, kTableHitDataSetHeader, 0, m_pSet->GetID()},
        {ColumnX(1), 0.3, kTableHitColumnHeader, 0, 0},
        {ColumnX(0), RowY(4), kTableHitCell, 4, 0},
        {ColumnX(1), RowY(0), kTableHitCell, 0, 0},
        {Data()->m_RowLabelWidth + 1.0, RowY(1), kTableHitColumnBorder, 0, 0},
        {3.0 - band / 2, RowY(3), kTableHitVerticalBar, 0, 0},
        {1.5, bottom, kTableHitHorizontalBar, 0, 0},
    };
    for (const auto& c : cases) {
        const GTableHit hit = Hit(c.x, c.y);
        EXPECT_EQ(hit.Part, c.part) << c.x << " " << c.y;
        if (c.part == kTableHitCell || c.part == kTableHitRowLabel) {
            EXPECT_EQ(hit.Row, c.row);
        }
        if (c.id != 0) {
            EXPECT_EQ(hit.ID, c.id);
        }
    }
    EXPECT_EQ(Hit(ColumnX(0), RowY(1)).ID, A());
    EXPECT_EQ(Hit(Data()->m_RowLabelWidth + 1.0, RowY(1)).ID, A());
    // Right of the last column, when the columns end inside.
    Table()->SetColumnWidth(B(), 0.5);
    Paint();
    EXPECT_EQ(Hit(Data()->m_RowLabelWidth + 1.8, RowY(1)).Part, kTableHitRightOfColumns);
}

TEST_F(GUITableWindowTest, ClicksSelectCellsRowsColumnsAndShiftExtends)
{
    Paint();
    Click(ColumnX(1), 0.3);  // the column header
    EXPECT_EQ(Table()->GetSelection(), Range({{B(), {0}, {3}}}));
    Table()->SetSelection(Range({{A(), {2}, {4}}}));
    Click(ColumnX(0), RowY(1), true);  // shift-click above: from the last row
    EXPECT_EQ(Table()->GetSelection(), Range({{A(), {4}, {1}}}));
    Click(0.2, RowY(2));  // a row label
    EXPECT_EQ(Table()->GetSelection(), Range({{A(), {2}, {2}}, {B(), {2}, {2}}}));
    // A click on a cell that stays put opens the editor; one that moves does not.
    Table()->DeactivateEdit(false);
    Mouse(GViewMsg::kButtonDown, At(ColumnX(0), RowY(0)));
    Mouse(GViewMsg::kButtonUp, At(ColumnX(0) + 0.1, RowY(0), false, false));
    EXPECT_FALSE(Table()->IsEditActive());
    Click(ColumnX(0), RowY(0));
    EXPECT_TRUE(Table()->IsEditActive());
}

TEST_F(GUITableWindowTest, ABorderDragResizesAsOneStepWithinLimits)
{
    Paint();
    const double border = Data()->m_RowLabelWidth + 1.0;
    Mouse(GViewMsg::kButtonDown, At(border, RowY(1)));
    Mouse(GViewMsg::kMouseMove, At(border - 0.98, RowY(1)));
    EXPECT_NEAR(Table()->GetColumnWidth(A()), 0.1, 1e-9);
    Mouse(GViewMsg::kMouseMove, At(2.95, RowY(1)));
    EXPECT_NEAR(Table()->GetColumnWidth(A()),
                3.0 - GUITable::GetBarBand() - Data()->m_RowLabelWidth, 0.011);
    Mouse(GViewMsg::kButtonUp, At(2.95, RowY(1), false, false));
    EXPECT_EQ(GetUndoMenuText(), "Undo Change Column Width");
}

// In a table too narrow for its columns, which share its width, a dragged border follows the
// mouse: the column shows as wide as it is dragged, wider or narrower.
TEST_F(GUITableWindowTest, ABorderDraggedInANarrowTableFollowsTheMouse)
{
    Table()->SetBounds(GDoubleRect(0.5, 0.5, 2.5, 7.5));
    Paint();
    ASSERT_LT(Table()->GetColumnShare(), 1.0);
    const auto shownBorder = [this] {
        return Table()->GetCellRect(A(), 0).right - Table()->GetBounds().left;
    };
    const double border = shownBorder();
    Mouse(GViewMsg::kButtonDown, At(border, RowY(1)));
    for (const double to : {border + 0.2, border - 0.3, border + 0.1}) {
        SCOPED_TRACE(to - border);
        Mouse(GViewMsg::kMouseMove, At(to, RowY(1)));
        Paint();
        EXPECT_NEAR(shownBorder(), to, 0.011);
    }
    Mouse(GViewMsg::kButtonUp, At(border + 0.1, RowY(1), false, false));
    EXPECT_GT(Table()->GetColumnWidth(A()), 1.0);
}

TEST_F(GUITableWindowTest, ASelectionDraggedBelowScrollsARowATickThenAPage)
{
    DataWorldBuilder::Fill(m_pA, std::vector<Cell>(200, Cell(1.0)));
    HandTimers timers;
    Paint();
    Mouse(GViewMsg::kButtonDown, At(ColumnX(0), RowY(0)));
    Mouse(GViewMsg::kMouseMove, At(ColumnX(0), 7.5));
    EXPECT_TRUE(timers.m_Running[GViewTimers::kObjectTimer]);
    for (int tick = 1; tick <= 20; ++tick)
        timers.Tick(GViewTimers::kObjectTimer);
    EXPECT_EQ(Table()->GetStartIndex(), 20);
    timers.Tick(GViewTimers::kObjectTimer);
    EXPECT_EQ(Table()->GetStartIndex(), 20 + 30);
    EXPECT_EQ(Table()->GetSelection(), Range({{A(), {0}, {50 + 31}}}));
    Mouse(GViewMsg::kButtonUp, At(ColumnX(0), 7.5, false, false));
    EXPECT_FALSE(timers.m_Running[GViewTimers::kObjectTimer]);
}

TEST_F(GUITableWindowTest, DoubleClicksOpenTheOptionsOfWhatLiesUnderThem)
{
    Paint();
    const auto at = [this](double x, double y) { return At(x, y); };
    GMouseEvent name = at(ColumnX(1), 0.3);
    TakeBrainMessages({});
    Table()->EditOptions(name.m_nX, name.m_nY);
    GMouseEvent band = at(ColumnX(0), 0.1);
    Table()->EditOptions(band.m_nX, band.m_nY);
    GMouseEvent label = at(0.2, RowY(1));
    Table()->EditOptions(label.m_nX, label.m_nY);
    EXPECT_EQ(
        TakeBrainMessages({GDataMsg::kEditColumn, GDataMsg::kEditDataSet, GPageMsg::kTableOptions}),
        (std::vector<int32_t>{GDataMsg::kEditColumn, GDataMsg::kEditDataSet,
                              GPageMsg::kTableOptions}));
}

TEST_F(GUITableWindowTest, AHeaderDraggedOntoAnotherTableMovesTheColumnThere)
{
    GUITable* other = AddTable(GDoubleRect(4.0, 0.5, 7.0, 7.5));
    Paint();
    Mouse(GViewMsg::kButtonDown, At(ColumnX(1), 0.3));
    const GPoint target = GDrawing::ToScreenPixelPoint(5.0, 3.0);
    GMouseEvent move;
    move.m_bLeftButton = true;
    move.m_nX = target.x;
    move.m_nY = target.y;
    Mouse(GViewMsg::kMouseMove, move);
    move.m_bLeftButton = false;
    Mouse(GViewMsg::kButtonUp, move);
    EXPECT_EQ(other->GetColumns(), (std::list<int>{B()}));
    EXPECT_EQ(GetUndoMenuText(), "Undo Drag and Drop");
    // Within its own table: B's header dropped on A goes before A.
    Paint();
    Mouse(GViewMsg::kButtonDown, At(ColumnX(1), 0.3));
    GMouseEvent onA = At(ColumnX(0), RowY(2), false, true);
    Mouse(GViewMsg::kMouseMove, onA);
    onA.m_bLeftButton = false;
    Mouse(GViewMsg::kButtonUp, onA);
    EXPECT_EQ(Table()->GetColumns(), (std::list<int>{B(), A()}));
    // A deleted column's header drags nothing.
    Table()->SetColumns({A(), 999999}, false);
    Paint();
    Mouse(GViewMsg::kButtonDown, At(ColumnX(1), 0.3));
    Mouse(GViewMsg::kMouseMove, move);
    Mouse(GViewMsg::kButtonUp, move);
    EXPECT_TRUE(Data()->m_DragObjects.empty());
}

// The displayed columns go into the "Column Options" submenu, which the shell fills with their
// qualified names from command 2333 on and "More..." (2353) after twenty.
TEST_F(GUITableWindowTest, TheContextMenuHasAColumnOptionsSubmenuOfTheDisplayedColumns)
{
    std::vector<int32_t> ids;
    for (int i = 0; i < 21; ++i)
        ids.push_back(m_Build.Column(m_pSet, "C" + IntToString(i))->GetID());
    Table()->SetColumns(std::list<int>(ids.begin(), ids.end()), true);
    const std::vector<GPopupMenuItem> items = Table()->GetContextMenuItems();
    ASSERT_EQ(items.size(), 14u);
    EXPECT_EQ(items[0].m_Text, "Table Options...");
    EXPECT_EQ(items[0].m_nCommandID, 2024);
    EXPECT_EQ(items[1].m_Text, "Column Options");
    EXPECT_TRUE(items[1].m_bColumnMenu);
    EXPECT_EQ(items[1].m_ColumnIDs, ids);
    EXPECT_TRUE(items[2].IsSeparator());
    EXPECT_EQ(items[3].m_nCommandID, 1964);
    EXPECT_EQ(items.back().m_nCommandID, 2217);
}

// A right click on the table selects it and answers the table's own menu, once.
TEST_F(GUITableWindowTest, ARightClickOnThePageAnswersTheTablesMenu)
{
    GMouseEvent event = At(0.5, 0.5);
    Page()->Message(GViewMsg::kAlternateButtonDown, &event);
    EXPECT_TRUE(Table()->IsSelected());
    ASSERT_EQ(event.m_ContextMenu.size(), Table()->GetContextMenuItems().size());
    EXPECT_EQ(event.m_ContextMenu[0].m_nCommandID, 2024);
    EXPECT_EQ(event.m_ContextMenu[1].m_ColumnIDs, (std::vector<int32_t>{A(), B()}));
}

// Grouped, the table still answers its own menu where it lies.
TEST_F(GUITableWindowTest, ARightClickOnAGroupedTableAnswersTheTablesMenu)
{
    GMouseEvent onTable = At(0.5, 0.5);
    ASSERT_NE(Page()->GroupObjects({Table()}), nullptr);
    Page()->Message(GViewMsg::kAlternateButtonDown, &onTable);
    ASSERT_EQ(onTable.m_ContextMenu.size(), Table()->GetContextMenuItems().size());
    EXPECT_EQ(onTable.m_ContextMenu[1].m_ColumnIDs, (std::vector<int32_t>{A(), B()}));
}

TEST_F(GUITableWindowTest, PrintingLaysTheBandsSideBySideAndPutsTheTableBack)
{
    FakePrinter printer(FakePrinter::LetterMetrics(300));
    ScriptedPrintDialog dialog;
    auto* table = new PaintRecordingTable(GObjectTypeCode::kPageTable, Page());
    Page()->AddChild(table);
    table->SetBounds(GDoubleRect(0.5, 0.5, 3.5, 7.5));
    table->SetColumns({A()}, true);
    table->SetStartIndex(2);
    const GTablePrintPage sheet{{{0, 39}, {40, 79}, {80, 99}}, 2.0, {A()}};
    table->PrintPages({sheet});
    ASSERT_EQ(table->m_Paints.size(), 3u);
    EXPECT_DOUBLE_EQ(table->m_Paints[0].bounds.left, 0.5);
    EXPECT_DOUBLE_EQ(table->m_Paints[1].bounds.left, 2.0 + 1.0);
    EXPECT_DOUBLE_EQ(table->m_Paints[2].bounds.left, 2 * 2.0 + 1.5);
    EXPECT_EQ(table->m_Paints[1].start, 40);
    EXPECT_EQ(printer.Title(), "Tabulix");
    ASSERT_EQ(printer.Pages().size(), 1u);
    EXPECT_EQ(table->GetBounds(), GDoubleRect(0.5, 0.5, 3.5, 7.5));
    EXPECT_EQ(table->GetStartIndex(), 2);
    EXPECT_FALSE(table->GetDisplayBlackAndWhite());
    // Printed: no bars, no fills of the cells, 9-point rows.
    EXPECT_TRUE(printer.Pages()[0]->CallsNamed("Polygon").empty());
    // Cancel prints nothing.
    dialog.m_bAccept = false;
    table->m_Paints.clear();
    table->PrintPages({sheet});
    EXPECT_TRUE(table->m_Paints.empty());
}

// Printing the data table prints its columns from the first, as unscrolled, and leaves the
// screen where the user scrolled it across.
TEST_F(GUITableWindowTest, PrintingTheTableKeepsTheScreensPlaceAcross)
{
    FakePrinter printer(FakePrinter::LetterMetrics(100));
    ScriptedPrintDialog dialog;
    const GTablePrintPage sheet{{{0, 4}}, 2.0, {A(), B()}};
    const auto printedTexts = [&] {
        Table()->PrintPages({sheet});
        std::vector<std::string> texts;
        for (const RecordedCall& call : printer.Pages().back()->CallsNamed("DrawText"))
            texts.push_back(call.ToString());
        return texts;
    };
    Table()->SetBounds(GDoubleRect(0.5, 0.5, 1.8, 7.5));
    Paint();
    const std::vector<std::string> unscrolled = printedTexts();
    const int scrolled = ScrollANarrowTableAcross();
    ASSERT_GT(scrolled, 0);
    CWinSmartScrollBar* across = Table()->GetHorizontalBar();

    EXPECT_EQ(printedTexts(), unscrolled);
    Paint();
    EXPECT_EQ(across->GetScrollPos(), scrolled);
}

TEST_F(GUITableWindowTest, ManySheetsAskFirstAndCancelPrintsNothing)
{
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::Cancel);
    EXPECT_FALSE(Table()->ConfirmPageCount(4));
    EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts().back(), "Pages to print = 4");
}

TEST_F(GUITableWindowTest, ASelectionFromAGraphOutOfViewScrollsToIt)
{
    DataWorldBuilder::Fill(m_pA, std::vector<Cell>(200, Cell(1.0)));
    Paint();
    Table()->SetFocused(false);
    GDataSelection fromGraph{true, {{A(), {120}, {125}}}};
    Table()->Message(GGraphMsg::kUpdateSelectionFromGraph, &fromGraph);
    EXPECT_EQ(Table()->GetStartIndex(), 120);
    EXPECT_TRUE(Table()->IsFocused());
    // A range whose ends lie outside the view counts as not shown, even around it.
    Table()->SetSelectionFromGraph(GDataSelection{true, {{A(), {10}, {190}}}});
    EXPECT_EQ(Table()->GetStartIndex(), 10);
    Table()->SetSelectionFromGraph(GDataSelection{true, {{A(), {15}, {20}}}});
    EXPECT_EQ(Table()->GetStartIndex(), 10);
}

TEST_F(GUITableWindowTest, PrintDataTableAsksBeforeManySheetsAndPrintsEachOnItsPage)
{
    FakePrinter printer(FakePrinter::LetterMetrics(100));
    ScriptedPrintDialog dialog;
    GDrawing::InitializePrinter();
    DataWorldBuilder::Fill(m_pA, std::vector<Cell>(600, Cell(1.0)));
    Table()->SetColumns({A()}, true);
    Paint();
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::Cancel);
    Table()->PrintTable();
    ASSERT_EQ(m_Fakes.m_Boxes.ShownTexts().size(), 1u);
    const std::string asked = m_Fakes.m_Boxes.ShownTexts().back();
    ASSERT_EQ(asked.rfind("Pages to print = ", 0), 0u);
    const int sheets = std::stoi(asked.substr(17));
    EXPECT_GT(sheets, 3);
    EXPECT_TRUE(printer.Pages().empty());
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
    Table()->PrintTable();
    EXPECT_EQ(static_cast<int>(printer.Pages().size()), sheets);
    EXPECT_EQ(Table()->GetColumns(), (std::list<int>{A()}));
    EXPECT_EQ(Table()->GetBounds(), GDoubleRect(0.5, 0.5, 3.5, 7.5));
}

// Numbers wider than their cells: typed with seven places, and in three significant figures,
// in columns of 0.6 inch. On the screen and on paper every cell shows a text that fits it whole
// and reads as its value, or the mark that nothing fits; never a number cut at its left.
TEST_F(GUITableWindowTest, NoNumberIsShownCutOnTheScreenOrOnPaper)
{
    const std::vector<double> values = {123456.789, 1.0,         0.000123,
                                        0.000562,   -98765.4321, -0.000123};
    const std::vector<Cell> cells(values.begin(), values.end());
    GColumn* placed = m_Build.Column(m_pSet, "Placed", cells);
    placed->SetPrecision(7);
    placed->SetPrecisionDecimal(true);
    GColumn* figures = m_Build.Column(m_pSet, "Figures", cells);
    figures->SetPrecision(3);
    figures->SetPrecisionDecimal(false);
    for (GColumn* column : {placed, figures}) {
        column->ClearCachedTexts();
        Table()->SetColumnWidth(column->GetID(), 0.6);
    }
    Table()->SetColumns({placed->GetID(), figures->GetID()}, true);
    const std::string mark = LoadResourceString(GStringID::kNumberDoesNotFit);
    const auto expectWholeNumbers = [&](RecordingCanvas& canvas) {
        const std::vector<RecordedCall> shown = CellTextCalls(canvas);
        ASSERT_EQ(shown.size(), 2 * values.size());
        for (std::size_t i = 0; i < shown.size(); ++i) {
            SCOPED_TRACE(shown[i].text);
            if (shown[i].text == mark)
                continue;
            EXPECT_TRUE(FitsItsBox(canvas, shown[i]));
            EXPECT_TRUE(ReadsAs(shown[i].text, values[i % values.size()]));
        }
    };

    // On the screen, at nine pixels a character, six characters fit a cell.
    RecordingCanvas screen(Platform::CanvasSize{400, 800});
    screen.SetCharacterWidth(9);
    Page()->SetCDC(&screen);
    Table()->OSDraw();
    Page()->SetCDC(nullptr);
    expectWholeNumbers(screen);
    std::vector<std::string> texts;
    for (const RecordedCall& call : CellTextCalls(screen))
        texts.push_back(call.text);
    // Fewer than three figures would show 0.000123 and 0.000149 alike: the mark instead. Nor
    // does a narrow cell show more figures than its column shows at full width: 1.23E+005 never
    // reads 123457 where it does not fit.
    EXPECT_EQ(texts, (std::vector<std::string>{"123457", "1.0000", mark, mark, "-98765", mark, mark,
                                               "1.00", mark, mark, mark, mark}));

    // On paper, in the printed table's own font.
    FakePrinter printer(FakePrinter::LetterMetrics(100));
    ScriptedPrintDialog dialog;
    Table()->PrintPages({GTablePrintPage{{{0, 9}}, 1.2, {placed->GetID(), figures->GetID()}}});
    ASSERT_EQ(printer.Pages().size(), 1u);
    expectWholeNumbers(*printer.Pages()[0]);
}

// Paper: a column that the table's width cuts showed the text of its whole cell, cut at the
// table's edge, so that 1000 read "10" and 2000 "20". It shows, as the screen does, a form that
// fits the part of the cell on paper, or the mark.
TEST_F(GUITableWindowTest, APrintedColumnCutByTheTablesEdgeShowsNoNumberCut)
{
    FakePrinter printer(FakePrinter::LetterMetrics(100));
    GDrawing::InitializePrinter();
    GColumn* volume = m_Build.Column(m_pSet, "Volume", {1000.0, 1250.0, 1500.0, 123456.0});
    volume->ClearCachedTexts();
    Table()->SetColumns({A(), B(), volume->GetID()}, true);
    for (const double width : {2.3, 2.5, 2.7}) {
        SCOPED_TRACE(width);
        Table()->SetBounds(GDoubleRect(0.5, 0.5, 0.5 + width, 7.5));
        Paint();
        RecordingCanvas paper(Platform::CanvasSize{850, 1100});
        paper.SetCharacterWidth(7);
        PrintTableOn(paper);
        const int32_t tableRight =
            GDrawing::ToClampedPixelPoint(Table()->GetBounds().right, 0.0, true).x;
        for (const RecordedCall& call : CellTextCalls(paper)) {
            SCOPED_TRACE(call.ToString());
            EXPECT_LE(call.values[2], tableRight);
            EXPECT_TRUE(FitsItsBox(paper, call));
        }
    }
}

// A number whose digits are one pixel narrower than its cell is shown whole: the cell keeps a
// pixel clear of the grid line at its left, and no more, so that no form that fits is missed.
TEST_F(GUITableWindowTest, ANumberOnePixelNarrowerThanItsCellIsShown)
{
    GColumn* pressure = m_Build.Column(m_pSet, "Pressure", {101325.0, 337750.0});
    pressure->SetPrecision(0);
    pressure->SetPrecisionDecimal(true);
    pressure->ClearCachedTexts();
    Table()->SetColumns({A(), pressure->GetID(), B()}, true);
    Table()->SetBounds(GDoubleRect(0.5, 0.5, 5.5, 7.5));
    // The texts drawn in the pressure cells, and the width of the box they are drawn in.
    const auto drawPressure = [&](int characterWidth, int* boxWidth) {
        RecordingCanvas canvas(Platform::CanvasSize{600, 800});
        canvas.SetCharacterWidth(characterWidth);
        Page()->SetCDC(&canvas);
        Table()->OSDraw();
        Page()->SetCDC(nullptr);
        const CanvasRect cell =
            GDrawing::ToClampedPixelRect(Table()->GetCellRect(pressure->GetID(), 0), false);
        std::vector<std::string> texts;
        for (const RecordedCall& call : CellTextCalls(canvas)) {
            if (call.values[0] != cell.left)
                continue;
            texts.push_back(call.text);
            *boxWidth = static_cast<int>(call.values[2] - call.values[0]);
        }
        return texts;
    };
    // A width whose cells hold six characters and one pixel more.
    int boxWidth = 0;
    for (double inches = 0.5; inches < 1.5; inches += 0.005) {
        Table()->SetColumnWidth(pressure->GetID(), inches);
        drawPressure(9, &boxWidth);
        if ((boxWidth - 1) % 6 == 0)
            break;
    }
    ASSERT_EQ((boxWidth - 1) % 6, 0);
    EXPECT_EQ(drawPressure((boxWidth - 1) / 6, &boxWidth),
              (std::vector<std::string>{"101325", "337750"}));
}

// A text wider than its cell shows its beginning, cut at the right; a name or units wider than
// their header end with an ellipsis, in the column bands and the data-set band alike.
TEST_F(GUITableWindowTest, WideTextsShowTheirBeginningAndWideHeadersAnEllipsis)
{
    const std::string dots = LoadResourceString(GStringID::kTextCutMark);
    m_pSet->SetName("Cooling of a beaker");
    m_pB->SetName("Water temperature", false);
    m_pB->SetShortName("Temperature");
    m_pB->SetUnits("degrees Celsius");
    m_pB->SetTextAt(1, "a text wider than its cell");
    Table()->SetColumnWidth(A(), 0.6);
    Table()->SetColumnWidth(B(), 0.6);
    RecordingCanvas canvas(Platform::CanvasSize{400, 800});
    canvas.SetCharacterWidth(9);
    Page()->SetCDC(&canvas);
    Table()->OSDraw();
    Page()->SetCDC(nullptr);

    std::map<std::string, RecordedCall> drawn;
    for (const RecordedCall& call : canvas.CallsNamed("DrawText"))
        drawn.emplace(call.text, call);
    // The data-set name has the room inside the band's clip, which keeps 2 pixels clear of the
    // row-number column.
    for (const std::string& header : {"Tempe" + dots, "(degr" + dots, "Cooling of" + dots}) {
        SCOPED_TRACE(header);
        ASSERT_EQ(drawn.count(header), 1u);
        EXPECT_TRUE(FitsItsBox(canvas, drawn.at(header)));
    }
    ASSERT_EQ(drawn.count("a text wider than its cell"), 1u);
    const RecordedCall& text = drawn.at("a text wider than its cell");
    EXPECT_EQ(text.values[4] & (Platform::DT_RIGHT | Platform::DT_CENTER), 0);
}

// A column's header shows its long name where the long name fits the room beside the grid
// line, else its short name: a long name only a little too wide once showed cut ("Volta...")
// where the printed table showed the short name.
TEST_F(GUITableWindowTest, AHeaderShowsTheLongNameWhereItFitsElseTheShortName)
{
    const CanvasRect cell = GDrawing::ToClampedPixelRect(Table()->GetCellRect(B(), 0), false);
    const int width = cell.right - cell.left;
    // Characters so wide that a name of whole characters fills the cell but for one pixel.
    int characterWidth = 2;
    while (width % characterWidth != 1 && characterWidth < width)
        ++characterWidth;
    ASSERT_LT(characterWidth, width);
    const std::size_t fillingCount = static_cast<std::size_t>(width / characterWidth);
    const auto headerTexts = [&](const std::string& name) {
        m_pB->SetName(name, false);
        m_pB->SetShortName("P");
        RecordingCanvas canvas(Platform::CanvasSize{400, 800});
        canvas.SetCharacterWidth(characterWidth);
        Page()->SetCDC(&canvas);
        Table()->OSDraw();
        Page()->SetCDC(nullptr);
        std::vector<std::string> texts;
        for (const RecordedCall& call : canvas.CallsNamed("DrawText"))
            texts.push_back(call.text);
        return texts;
    };
    const std::string wide(fillingCount, 'W');
    std::vector<std::string> texts = headerTexts(wide);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "P"), texts.end());
    for (const std::string& text : texts)
        EXPECT_NE(text.rfind("WW", 0), 0u) << text;
    const std::string fitting(fillingCount - 1, 'W');
    texts = headerTexts(fitting);
    EXPECT_NE(std::find(texts.begin(), texts.end(), fitting), texts.end());
}

// A column partly scrolled out of view at the left keeps the beginning of its headers: the
// data-set name and the column's name are fitted into the part that shows.
TEST_F(GUITableWindowTest, AHeaderPartlyScrolledOutOfViewIsCutAtItsRight)
{
    m_pSet->SetName("Cooling of a beaker");
    ASSERT_GT(ScrollANarrowTableAcross(), 0);
    RecordingCanvas canvas(Platform::CanvasSize{400, 800});
    canvas.SetCharacterWidth(7);
    Page()->SetCDC(&canvas);
    Table()->OSDraw();
    Page()->SetCDC(nullptr);
    const CanvasRect area = Data()->m_CellsRect;
    ASSERT_LT(GDrawing::ToClampedPixelRect(Table()->GetCellRect(A(), 0), false).left, area.left);
    const std::string dots = LoadResourceString(GStringID::kTextCutMark);
    bool setNameShown = false;
    for (const RecordedCall& call : canvas.CallsNamed("DrawText")) {
        if ((call.values[4] & Platform::DT_CENTER) == 0 || call.values[1] >= area.top ||
            (call.values[4] & Platform::DT_CALCRECT) != 0)
            continue;  // cells, row numbers and measures
        SCOPED_TRACE(call.ToString());
        EXPECT_GE(call.values[0], area.left);
        EXPECT_TRUE(FitsItsBox(canvas, call));
        if (call.text.rfind("Co", 0) == 0)
            setNameShown = true;
    }
    EXPECT_TRUE(setNameShown);
}

// Wherever a narrow table is scrolled across, every text it draws in its headers and cells
// fits the box it is drawn in: a column showing as a sliver gets no character cut in two.
TEST_F(GUITableWindowTest, AtEveryScrollPositionEachDrawnTextFitsItsBox)
{
    m_pSet->SetName("Cooling of a beaker");
    m_pA->SetTextAt(1, "a long text");
    const int last = ScrollANarrowTableAcross();
    ASSERT_GT(last, 0);
    CWinSmartScrollBar* across = Table()->GetHorizontalBar();
    for (int position = 0; position <= last; ++position) {
        across->SetScrollPos(position);
        RecordingCanvas canvas(Platform::CanvasSize{400, 800});
        canvas.SetCharacterWidth(7);
        Page()->SetCDC(&canvas);
        Table()->OSDraw();
        Page()->SetCDC(nullptr);
        const CanvasRect area = Data()->m_CellsRect;
        for (const RecordedCall& call : canvas.CallsNamed("DrawText")) {
            const bool rowNumber = call.values[2] <= area.left;
            if ((call.values[4] & Platform::DT_CALCRECT) != 0 || rowNumber || call.text.empty())
                continue;
            SCOPED_TRACE(testing::Message() << "position " << position << ": " << call.ToString());
            // A text wider than a cell wholly in view shows its beginning, cut at the cell's
            // edge, as a spreadsheet shows it.
            const CanvasRect cell =
                GDrawing::ToClampedPixelRect(Table()->GetCellRect(A(), 1), false);
            const bool wideTextInAWholeCell = call.text == "a long text" &&
                                              cell.left >= area.left + 2 &&
                                              cell.right <= area.right - 2;
            if (!wideTextInAWholeCell)
                EXPECT_TRUE(FitsItsBox(canvas, call));
        }
    }
}

// A table scrolled across shows its first column only in part: the numbers of that column fit
// the part that shows, or show the mark, and are not cut at the edge of the cells area.
TEST_F(GUITableWindowTest, AColumnPartlyScrolledOutOfViewShowsItsNumbersWhole)
{
    ASSERT_GT(ScrollANarrowTableAcross(), 0);
    RecordingCanvas canvas(Platform::CanvasSize{400, 800});
    canvas.SetCharacterWidth(7);
    Page()->SetCDC(&canvas);
    Table()->OSDraw();
    Page()->SetCDC(nullptr);
    const CanvasRect area = Data()->m_CellsRect;
    const GDoubleRect first = Table()->GetCellRect(A(), 0);
    ASSERT_LT(GDrawing::ToClampedPixelRect(first, false).left, area.left);
    const std::vector<RecordedCall> cells = CellTextCalls(canvas);
    ASSERT_FALSE(cells.empty());
    for (const RecordedCall& call : cells) {
        SCOPED_TRACE(call.ToString());
        EXPECT_GE(call.values[0], area.left);
        EXPECT_LE(call.values[2], area.right);
        EXPECT_TRUE(FitsItsBox(canvas, call));
    }
}
