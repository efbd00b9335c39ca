// A data table shows each value and each header alike on the screen, on a printed page and
// after its document is saved and reopened; columns keep the width their numbers need when the
// table gets more columns than its width holds.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GKeyEvent.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GDocument.h"
#include "GSource/PageObjects/GTableOSData.h"
#include "Platform/Qt/QtPrinter.h"
#include "tests/GSource/PageObjects/TableOnPageFixture.h"
#include "tests/support/DocumentStreamSupport.h"
#include "tests/support/FakePrinter.h"
#include "tests/support/GuiApplication.h"
#include "tests/support/PrintingImageCanvas.h"
#include "tests/support/TextCollectingCanvas.h"

namespace {

constexpr int kPaperDotsPerInch = 300;
// Paper sizes as the printers number them (Qt's page size ids).
constexpr int kA4PaperID = 7;
constexpr uint32_t kLeftKey = 37;
constexpr uint32_t kRightKey = 39;

class GUITableOneLookTest : public TableOnPageFixture {
protected:
    void SetUp() override
    {
        TableOnPageFixture::SetUp();
        EnsureGuiApplication();
        GDataSet* lab = m_Build.Set("Cooling");
        GColumn* time = m_Build.Column(lab, "X", {0.0, 60.0, 120.0, 180.0, 240.0}, "s");
        time->SetShortName("X");
        GColumn* temp = m_Build.Column(lab, "Temp", {83.1, 57.7, 47.5, 28.5, 20.0}, "\u00b0C");
        GColumn* excess = m_Build.Column(lab, "Excess", {63.1, 37.7, 27.5, 8.5, 0.0}, "\u00b0C");
        GColumn* pressure =
            m_Build.Column(lab, "Pressure", {101325.0, 101300.0, 101290.0, 101288.0}, "Pa");
        GColumn* count = m_Build.Column(lab, "Atoms", {8628960.12, 8628961.5, 1000.0});
        for (GColumn* column : {time, temp, excess, pressure}) {
            column->SetPrecisionDecimal(false);
            column->SetPrecision(3);
        }
        count->SetPrecisionDecimal(true);
        count->SetPrecision(2);
        m_Columns = {time, temp, excess, pressure, count};
        // The column renamed in the data browser, as a student names it.
        EXPECT_TRUE(World()->ChangeObjectName("Time", time));
        std::list<int> ids;
        for (GColumn* column : m_Columns) {
            column->ClearCachedTexts();
            ids.push_back(column->GetID());
        }
        Table()->SetColumns(ids, true);
        // Narrower than its five columns of an inch: they share its width.
        Table()->SetBounds(GDoubleRect(0.5, 0.5, 4.0, 3.5));
        Table()->SetOldBounds(Table()->GetBounds());
    }

    // The texts the table draws on the screen, in an image as the view paints.
    std::vector<std::string> ScreenTexts(GUITable* table)
    {
        std::unique_ptr<Platform::Canvas> image = Platform::CreateMemoryCanvas(850, 1100);
        TextCollectingCanvas screen(image.get());
        Page()->SetCDC(&screen);
        table->OSDraw();
        Page()->SetCDC(nullptr);
        return Texts(screen);
    }
    // The texts the table draws on a printed page.
    std::vector<std::string> PaperTexts(GUITable* table)
    {
        PrintingImageCanvas paper(static_cast<int>(8.5 * kPaperDotsPerInch),
                                  11 * kPaperDotsPerInch, kPaperDotsPerInch);
        TextCollectingCanvas printing(paper.Get());
        Page()->SetCDC(&printing);
        table->OSDraw();
        Page()->SetCDC(nullptr);
        return Texts(printing);
    }
    static std::vector<std::string> Texts(const TextCollectingCanvas& canvas)
    {
        std::vector<std::string> texts;
        for (const CollectedText& drawn : canvas.Texts())
            texts.push_back(drawn.text);
        return texts;
    }
    // The page printed as File > Print prints it, its objects fitted onto the paper's printable
    // area: the texts drawn on the printer's page.
    std::vector<std::string> PrintedTexts(Platform::Printer& printer, const std::string& path)
    {
        printer.SetOutputFileName(path);
        EXPECT_TRUE(printer.Begin("One look"));
        TextCollectingCanvas paper(printer.GetCanvas());
        Page()->Message(GViewMsg::kDraw, &paper);
        EXPECT_TRUE(printer.End());
        return Texts(paper);
    }
    // The texts without the row numbers, drawn in a run from "1" after the headers: a table
    // printed a little taller than the screen shows it has room for one more row.
    static std::vector<std::string> WithoutRowNumbers(std::vector<std::string> texts)
    {
        const auto first = std::find(texts.begin(), texts.end(), "1");
        auto end = first;
        for (int number = 1; end != texts.end() && *end == std::to_string(number); ++number)
            ++end;
        texts.erase(first, end);
        return texts;
    }
    GUITable* TableOnPage() const
    {
        for (GStdObject* child : Page()->GetChildren())
            if (auto* table = dynamic_cast<GUITable*>(child))
                return table;
        return nullptr;
    }

    std::vector<GColumn*> m_Columns;
};

}  // namespace

TEST_F(GUITableOneLookTest, EveryCellAndHeaderReadsAlikeOnTheScreenOnPaperAndReopened)
{
    FakePrinter printer(FakePrinter::LetterMetrics(kPaperDotsPerInch));
    GDrawing::InitializePrinter();
    // Wide enough for every column: what each shows is its own width's.
    Table()->SetBounds(GDoubleRect(0.5, 0.5, 7.5, 3.5));
    const std::vector<std::string> screen = ScreenTexts(Table());
    // Every value as its column writes it, the renamed column by its name.
    for (const char* expected : {"Time", "Temp", "Excess", "60.0", "63.1", "37.7", "27.5", "8.50",
                                 "1.01E+005", "8628960.12", "8628961.50", "1000.00"}) {
        SCOPED_TRACE(expected);
        EXPECT_NE(std::find(screen.begin(), screen.end(), expected), screen.end());
    }
    EXPECT_EQ(PaperTexts(Table()), screen);

    // Narrower columns show shorter forms, the short names and the mark alike on both.
    for (double width = 0.30; width < 1.0; width += 0.05) {
        SCOPED_TRACE(testing::Message() << "columns of " << width << " inch");
        for (GColumn* column : m_Columns)
            Table()->SetColumnWidth(column->GetID(), width);
        EXPECT_EQ(PaperTexts(Table()), ScreenTexts(Table()));
    }

    for (GColumn* column : m_Columns)
        Table()->SetColumnWidth(column->GetID(), 0.6);
    const std::vector<std::string> saved = ScreenTexts(Table());
    const std::string document = WriteDocumentText(
        [this](std::ostream& out) { Brain()->GetDocument()->WriteToXMBL(out); });
    ReadIntoEmptiedProgramAndWrite(Brain(), document);
    GUITable* reopened = TableOnPage();
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(ScreenTexts(reopened), saved);
    EXPECT_EQ(PaperTexts(reopened), saved);
}

// Printed to a PDF on A4 the table read "101325.0" for the screen's "101325.00": the page's
// objects are fitted onto the printable area a little narrower than the screen shows them, and
// the texts were then fitted in the printer's own measure. Laid out on the page of the paper it
// prints on, as a lab is, the table prints the screen's texts on the real PDF printer, A4 and
// Letter.
TEST_F(GUITableOneLookTest, APageFittedOntoPdfPaperPrintsTheScreensTexts)
{
    GColumn* typed = m_Build.Column(m_Build.Set("Lab"), "Y",
                                    {101325.0, 101330.5, 99875.25, 100012.0, 123456.7});
    typed->SetPrecisionDecimal(true);
    typed->SetPrecision(2);
    m_Columns.push_back(typed);
    std::list<int> ids = Table()->GetColumns();
    ids.push_back(typed->GetID());
    Table()->SetColumns(ids, true);
    Brain()->GetDocument()->SetPortrait(true);
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("tabulix-one-look-" + std::to_string(::getpid()) + ".pdf"))
                                 .string();
    for (const int paper : {kA4PaperID, Platform::Printer::kLetterPaperID}) {
        SCOPED_TRACE(paper == kA4PaperID ? "A4" : "Letter");
        Platform::QtPrinter printer(Platform::QtPrinter::Choice::PDF);
        Platform::Printer* previous = Platform::InstallPrinter(&printer);
        printer.SetPaperSizeID(paper);
        printer.SetPortrait(true);
        GDrawing::InitializePrinter();
        const GDoubleRect page = GDrawing::GetPrinterPageBounds();
        Page()->SetBounds(page);
        // The table down the page, an eighth of an inch in from its edges, as wide as the lab's
        // table and a graph beside it.
        Table()->SetBounds(GDoubleRect(0.125, 0.125, page.right - 0.125, page.bottom - 0.125));
        for (double width = 0.30; width < 1.0; width += 0.05) {
            SCOPED_TRACE(testing::Message() << "columns of " << width << " inch");
            for (GColumn* column : m_Columns)
                Table()->SetColumnWidth(column->GetID(), width);
            const std::vector<std::string> screen = ScreenTexts(Table());
            EXPECT_EQ(WithoutRowNumbers(PrintedTexts(printer, path)), WithoutRowNumbers(screen));
        }
        Platform::InstallPrinter(previous);
    }
    std::filesystem::remove(path);
}

// The table kept its width, so each column added narrowed the others until a typed number showed
// rounded, then as the mark: a column keeps what its numbers need, and the bar scrolls across.
TEST_F(GUITableOneLookTest, AColumnNeverNarrowsBelowItsNumbersAsOthersJoin)
{
    ScreenTexts(Table());
    GDataSet* more = m_Build.Set("Calculated");
    std::list<int> ids = Table()->GetColumns();
    for (const char* name : {"A", "B", "C", "D"}) {
        SCOPED_TRACE(name);
        ids.push_back(m_Build.Column(more, name, {1.0, 2.0})->GetID());
        Table()->SetColumns(ids, true);
        const std::vector<std::string> shown = ScreenTexts(Table());
        // The columns in view show their numbers as written.
        for (const char* written : {"63.1", "8.50", "1.01E+005"})
            EXPECT_NE(std::find(shown.begin(), shown.end(), written), shown.end()) << written;
        // Every column, in view or not, is as wide as its numbers need.
        const double share = Table()->GetColumnShare();
        for (GColumn* column : m_Columns) {
            const int id = column->GetID();
            EXPECT_GT(Table()->GetNumbersWidth(id), 0.0) << column->GetName();
            EXPECT_GE(Table()->GetShownColumnWidth(id, share), Table()->GetNumbersWidth(id))
                << column->GetName();
        }
        // The rest is reached across.
        EXPECT_TRUE(Table()->GetHorizontalBar()->IsEnabled());
    }
}

// Columns joining scroll the table to show them, and so does the Right key moving the selection
// past the view's edge; the view then began a part of a column in, and that column showed its
// numbers shortened to the part in view (101330.50 as "101330"). The view begins at a column's
// edge, so each column in view shows its numbers as written.
TEST_F(GUITableOneLookTest, ColumnsScrolledIntoViewLeaveNoColumnCutAtTheLeft)
{
    for (GColumn* column : m_Columns)
        Table()->SetColumnWidth(column->GetID(), 0.93);
    ScreenTexts(Table());
    // What the screen shows, checked for every column in view.
    const auto expectWholeColumnsInView = [this] {
        const std::vector<std::string> shown = ScreenTexts(Table());
        // The cells begin inside the margin they keep off their area's frame.
        const double areaLeft = Table()->GetBounds().left + Table()->GetRowLabelWidth() +
                                GDrawing::ScreenPixelsToInches(GUITable::kCellsMargin);
        const double areaRight = Table()->GetBounds().right - Table()->GetBarBand();
        for (GColumn* column : m_Columns) {
            const GDoubleRect cell = Table()->GetCellRect(column->GetID(), 0);
            if (cell.right <= areaLeft + 1e-6 || cell.left >= areaRight)
                continue;
            // The first column, unscrolled, begins where the area does, as it always has.
            const double begin = column == m_Columns.front()
                                     ? areaLeft - GDrawing::ScreenPixelsToInches(
                                                      GUITable::kCellsMargin)
                                     : areaLeft;
            EXPECT_GE(cell.left, begin - 1e-6) << column->GetName() << " begins out of view";
            if (cell.right > areaRight)
                continue;
            for (int row = 0; row < column->GetCellCount(); ++row) {
                const std::string written = column->GetCellDisplayText(row);
                EXPECT_NE(std::find(shown.begin(), shown.end(), written), shown.end())
                    << column->GetName() << " row " << row << " " << written;
            }
        }
    };
    GDataSet* more = m_Build.Set("Calculated");
    for (const char* name : {"Work", "Ratio", "Rate"}) {
        SCOPED_TRACE(name);
        GColumn* joined = m_Build.Column(more, name, {8.63e6, 1.08e7});
        ASSERT_TRUE(Table()->AddColumns({joined->GetID()}, 0));
        expectWholeColumnsInView();
    }

    Table()->GetHorizontalBar()->SetScrollPos(0);
    Target(Table());
    Table()->SelectCell(m_Columns.front()->GetID(), 0);
    const std::list<int> columns = Table()->GetColumns();
    for (auto next = std::next(columns.begin()); next != columns.end(); ++next) {
        SCOPED_TRACE(testing::Message() << "Right key to column " << *next);
        GKeyEvent right = GKeyEvent::Key(kRightKey);
        Command(GViewMsg::kKeyBoardEvent, &right);
        ASSERT_EQ(Table()->GetSelection(), (GDataSelection{true, {{*next, {0}, {0}}}}));
        expectWholeColumnsInView();
    }

    // Back with the Left key: the column moved to begins the view.
    const int fourth = *std::next(columns.begin(), 3);
    while (Table()->GetSelection() != GDataSelection{true, {{fourth, {0}, {0}}}}) {
        GKeyEvent left = GKeyEvent::Key(kLeftKey);
        Command(GViewMsg::kKeyBoardEvent, &left);
    }
    expectWholeColumnsInView();
    ASSERT_GT(Table()->GetHorizontalBar()->GetScrollPos(), 0);
}

// The first paint of a table already lays its columns out at the widths its numbers need: it
// shows what every later paint shows, at every width of its columns.
TEST_F(GUITableOneLookTest, TheFirstPaintShowsWhatTheNextShows)
{
    for (double width : {0.3, 0.5, 0.8}) {
        SCOPED_TRACE(testing::Message() << "columns of " << width << " inch");
        std::list<int> ids;
        for (GColumn* column : m_Columns)
            ids.push_back(column->GetID());
        GUITable* fresh = AddTable(Table()->GetBounds());
        fresh->SetColumns(ids, true);
        for (GColumn* column : m_Columns)
            fresh->SetColumnWidth(column->GetID(), width);
        const std::vector<std::string> first = ScreenTexts(fresh);
        EXPECT_EQ(ScreenTexts(fresh), first);
    }
}
