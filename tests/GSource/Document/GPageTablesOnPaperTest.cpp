// A data table fits the paper it is on: Auto Arrange, a new table and the objects of a new
// document give a table the room its columns need at their least shared width, and lay the
// page out for the paper of the page setup in the screen view too. Real tables and graphs over
// a real data world, on A4 paper with 20 mm margins at 100 dots an inch.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GPage.h"
#include "GSource/Drawing/CWinSmartScrollBar.h"
#include "GSource/Drawing/GDrawing.h"
#include "GSource/PageObjects/GUITable.h"
#include "Platform/Canvas.h"
#include "tests/support/FakePrinter.h"
#include "tests/support/GuiApplication.h"
#include "tests/support/HistogramGraphFixture.h"

namespace {

// A4 with 20 mm margins: 6.69 by 10.12 inches printable, upright or turned.
Platform::PrinterMetrics A4Metrics(bool portrait)
{
    Platform::PrinterMetrics metrics;
    metrics.dotsPerInchX = metrics.dotsPerInchY = 100;
    metrics.paperWidth = portrait ? 827 : 1169;
    metrics.paperHeight = portrait ? 1169 : 827;
    metrics.printableWidth = portrait ? 669 : 1012;
    metrics.printableHeight = portrait ? 1012 : 669;
    metrics.offsetX = metrics.offsetY = 79;
    return metrics;
}

// The screen view's page: the window's landscape shape, wider and lower than the paper.
const GDoubleRect kWindowPage(0.0, 0.0, 12.0, 6.66);

class GPageTablesOnPaperTest : public HistogramGraphFixture {
protected:
    void UsePaper(bool portrait)
    {
        // One printer installed at a time: the one before puts back what it replaced.
        m_pPrinter.reset();
        m_pPrinter = std::make_unique<FakePrinter>(A4Metrics(portrait));
        Brain()->GetDocument()->SetPortrait(portrait);
        GDrawing::InitializePrinter();
    }
    GPage* Page() const { return Brain()->GetCurrentPage(); }
    // A data set of that many columns, each a number in three rows.
    GDataSet* SetOfColumns(int count)
    {
        World()->DeleteAllChildren();
        GDataSet* set = m_Build.Set("Run");
        for (int i = 0; i < count; ++i)
            m_Build.Column(set, "Column " + std::to_string(i + 1), {1.5, 2.25, 3.0});
        return set;
    }
    template <typename Kind>
    Kind* Create(int32_t message) const
    {
        const int32_t id = Page()->Message(message, nullptr);
        DeliverPosted();
        return dynamic_cast<Kind*>(Page()->FindDescendantByID(id));
    }
    // Paints the table the way the page does and answers whether its horizontal bar is off:
    // every column shows without scrolling.
    bool ShowsEveryColumn(GUITable* table) const
    {
        EnsureGuiApplication();
        std::unique_ptr<Platform::Canvas> canvas = Platform::CreateMemoryCanvas(1300, 1100);
        Page()->SetCDC(canvas.get());
        table->OSDraw();
        Page()->SetCDC(nullptr);
        const double cellsRight = table->GetBounds().left + table->GetCellsArea().right;
        const GDoubleRect last = table->GetCellRect(table->GetLastColumnID(), 0);
        return !table->GetHorizontalBar()->IsEnabled() && last.right <= cellsRight;
    }

    std::unique_ptr<FakePrinter> m_pPrinter;
};

}  // namespace

// A4 upright, a table of four columns beside a graph: the table's quarter of the paper held
// two columns, the third cut and the fourth behind the bar. The graph gives up the room.
TEST_F(GPageTablesOnPaperTest, AutoArrangeGivesATableTheWidthItsColumnsNeed)
{
    struct Case {
        const char* name;
        bool portrait;
        int columns;
    };
    const Case cases[] = {
        {"four columns upright", true, 4},
        {"six columns upright", true, 6},
        {"nine columns turned", false, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Page()->DeleteAllChildren();
        UsePaper(c.portrait);
        Page()->SetBounds(kWindowPage);
        SetOfColumns(c.columns);
        auto* table = Create<GUITable>(GPageMsg::kCreateNewTable);
        auto* graph = Create<GUIObject>(GGraphMsg::kNewGraphCartesian);
        ASSERT_NE(table, nullptr);
        ASSERT_NE(graph, nullptr);
        ASSERT_EQ(table->GetColumns().size(), static_cast<std::size_t>(c.columns));
        Page()->AutoArrange();
        EXPECT_TRUE(ShowsEveryColumn(table));
        EXPECT_GE(graph->GetBounds().Width(), graph->GetMinimumSize().x);
        EXPECT_LT(table->GetBounds().right, graph->GetBounds().left);
        for (GUIObject* object : {static_cast<GUIObject*>(table), graph})
            EXPECT_TRUE(object->GetBounds().IsInside(GDrawing::GetPrinterPageBounds()))
                << object->GetBounds().left << " " << object->GetBounds().right << " "
                << object->GetBounds().top << " " << object->GetBounds().bottom;
    }
}

// More columns than the paper holds beside a graph: the graph keeps its least width and the
// table takes the rest, its bar showing the columns beyond.
TEST_F(GPageTablesOnPaperTest, AGraphKeepsItsLeastWidthBesideATableOfManyColumns)
{
    UsePaper(true);
    Page()->SetBounds(kWindowPage);
    SetOfColumns(14);
    auto* table = Create<GUITable>(GPageMsg::kCreateNewTable);
    auto* graph = Create<GUIObject>(GGraphMsg::kNewGraphCartesian);
    Page()->AutoArrange();
    EXPECT_NEAR(graph->GetBounds().Width(), graph->GetMinimumSize().x, 1e-9);
    EXPECT_NEAR(graph->GetBounds().right, GDrawing::GetPrinterPageBounds().right - 0.08, 1e-9);
    EXPECT_GT(table->GetBounds().Width(), 0.3 * GDrawing::GetPrinterPageBounds().Width());
}

// Insert > Table beside a graph on upright paper: the free strip took a table made narrower
// until it fitted, showing its first column and part of the second.
TEST_F(GPageTablesOnPaperTest, ANewTableIsNeverMadeNarrowerThanItsColumnsNeed)
{
    UsePaper(true);
    Brain()->GetDocument()->SetPageView(3);
    Page()->SetBounds(GDrawing::GetPrinterPageBounds());
    SetOfColumns(3);
    auto* graph = Create<GUIObject>(GGraphMsg::kNewGraphCartesian);
    ASSERT_NE(graph, nullptr);
    // A strip 2.2 inches wide stays free at the right of the paper.
    graph->SetBoundsChecked(GDoubleRect(0.08, 0.08, 4.25, 10.0));
    auto* table = Create<GUITable>(GPageMsg::kCreateNewTable);
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(ShowsEveryColumn(table));
    EXPECT_TRUE(table->GetBounds().IsInside(Page()->GetBounds()));
    Brain()->GetDocument()->SetPageView(0);
}

// The objects of a new document in the screen view, with upright paper kept: they were laid
// out on the window's landscape shape, reaching past the paper, so that page-layout view had to
// resize them.
TEST_F(GPageTablesOnPaperTest, ANewDocumentIsLaidOutForThePaperInTheScreenView)
{
    for (const bool portrait : {true, false}) {
        SCOPED_TRACE(portrait ? "upright" : "turned");
        Page()->DeleteAllChildren();
        UsePaper(portrait);
        Page()->SetBounds(kWindowPage);
        int32_t setID = SetOfColumns(2)->GetID();
        Page()->Message(GPageMsg::kNewDefaultUIObjects, &setID);
        const GDoubleRect paper = GDrawing::GetPrinterPageBounds();
        ASSERT_EQ(Page()->GetObjectsVector().size(), 2u);
        for (GUIObject* object : Page()->GetObjectsVector())
            EXPECT_TRUE(object->GetBounds().IsInside(paper)) << object->GetType();
        EXPECT_GT(Page()->GetObjectsBoundsUnion().Height(), portrait ? 9.0 : 6.0);
    }
}
