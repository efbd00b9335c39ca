// A data table shows each value and each header alike on the screen, on a printed page and
// after its document is saved and reopened; columns keep the width their numbers need when the
// table gets more columns than its width holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Document/GDocument.h"
#include "GSource/PageObjects/GTableOSData.h"
#include "tests/GSource/PageObjects/TableOnPageFixture.h"
#include "tests/support/DocumentStreamSupport.h"
#include "tests/support/FakePrinter.h"
#include "tests/support/GuiApplication.h"
#include "tests/support/PrintingImageCanvas.h"
#include "tests/support/TextCollectingCanvas.h"

namespace {

constexpr int kPaperDotsPerInch = 300;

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
