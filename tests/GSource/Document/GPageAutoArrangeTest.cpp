// Auto Arrange on crowded pages: whatever the number of objects and the page's shape, no
// arranged object covers another or reaches past the page, each keeps its least size where the
// page has room for it, and the band of text and shapes leaves the rest of the page its half.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "GSource/Core/GFreePlaceFinder.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GMainWindow.h"
#include "GSource/Document/GPage.h"
#include "tests/support/FakePrinter.h"
#include "tests/support/PageObjectFixture.h"
#include "tests/support/RecordingOSWindow.h"

namespace {

// A page object with the least size of the kind it stands for (a graph's 2 by 2 inches).
class LeastSizeProbe final : public PageObjectProbe {
public:
    using PageObjectProbe::PageObjectProbe;
    GDoublePoint GetMinimumSize() override { return m_Least; }

    GDoublePoint m_Least{2.0, 2.0};
};

struct PageShape {
    const char* name;
    double width;
    double height;
};

constexpr PageShape kLandscape{"landscape", 11.65, 7.7};
constexpr PageShape kPortrait{"portrait", 7.7, 11.65};

}  // namespace

class GPageAutoArrangeTest : public PageObjectFixture {
protected:
    void SetPage(const PageShape& shape) const
    {
        Page()->SetBounds(GDoubleRect(0.0, 0.0, shape.width, shape.height));
    }
    LeastSizeProbe* AddSized(int32_t type, GDoublePoint least = {2.0, 2.0},
                             const GDoubleRect& bounds = GDoubleRect(1, 1, 4, 3.5)) const
    {
        auto* probe = PageObjectProbe::AddNew<LeastSizeProbe>(Page(), bounds, type);
        probe->m_Least = least;
        return probe;
    }
    std::vector<LeastSizeProbe*> AddGraphs(int n) const
    {
        std::vector<LeastSizeProbe*> graphs;
        for (int i = 0; i < n; ++i)
            graphs.push_back(AddSized(GObjectTypeCode::kPageGraphCartesian));
        return graphs;
    }
    // Every object on the page lies inside it, and no two cover each other.
    void ExpectApartOnThePage(const std::string& label) const
    {
        const std::vector<GUIObject*> objects = Page()->GetObjectsVector();
        for (std::size_t i = 0; i < objects.size(); ++i) {
            const GDoubleRect r = objects[i]->GetBounds();
            EXPECT_TRUE(r.IsInside(Page()->GetBounds())) << label << ": object " << i;
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_FALSE(GFreePlaceFinder::Covers(r, objects[j]->GetBounds()))
                    << label << ": object " << i << " covers " << j;
        }
    }
};

// Five 2-inch graphs on an 11.65 by 7.7 inch page were 2.0 inches tall every 1.54 inches, the
// first from -0.23 to the last at 7.93: the single column's cells were lower than a graph.
TEST_F(GPageAutoArrangeTest, OneToTwentyGraphsLieApartOnPagesOfBothShapes)
{
    // Up to 15 graphs of 2 inches and their margins fit either page.
    constexpr int kMostAtLeastSize = 15;
    for (const PageShape& shape : {kLandscape, kPortrait}) {
        for (int n = 1; n <= 20; ++n) {
            Page()->DeleteAllChildren();
            SetPage(shape);
            const std::vector<LeastSizeProbe*> graphs = AddGraphs(n);
            Page()->AutoArrange();
            const std::string label = std::string(shape.name) + " with " + std::to_string(n);
            ExpectApartOnThePage(label);
            if (n > kMostAtLeastSize)
                continue;
            for (LeastSizeProbe* graph : graphs) {
                EXPECT_GE(graph->GetBounds().Width(), 2.0 - 1e-9) << label;
                EXPECT_GE(graph->GetBounds().Height(), 2.0 - 1e-9) << label;
            }
        }
    }
}

TEST_F(GPageAutoArrangeTest, TheSingleColumnStaysWhereItsCellsHoldTheGraphs)
{
    SetPage(kLandscape);
    const std::vector<LeastSizeProbe*> graphs = AddGraphs(3);
    Page()->AutoArrange();
    const double h = 7.7 / 3.0;
    for (int k = 0; k < 3; ++k) {
        const GDoubleRect r = graphs[k]->GetBounds();
        EXPECT_NEAR(r.left, 0.08, 1e-9);
        EXPECT_NEAR(r.right, 11.57, 1e-9);
        EXPECT_NEAR(r.top, k * h + 0.08, 1e-9);
        EXPECT_NEAR(r.bottom, (k + 1) * h - 0.08, 1e-9);
    }
}

TEST_F(GPageAutoArrangeTest, TablesBesideGraphsKeepTheirLeastSizeApart)
{
    SetPage(kLandscape);
    AddGraphs(5);
    for (int i = 0; i < 3; ++i)
        AddSized(GObjectTypeCode::kPageTable, {1.0, 2.0});
    Page()->AutoArrange();
    ExpectApartOnThePage("five graphs and three tables");
    for (GUIObject* object : Page()->GetObjectsVector()) {
        if (object->GetType() != GObjectTypeCode::kPageTable)
            continue;
        EXPECT_GE(object->GetBounds().Width(), 1.0 - 1e-9);
        EXPECT_GE(object->GetBounds().Height(), 2.0 - 1e-9);
    }
}

// Text boxes taller together than the page pushed the graphs' region off its bottom.
TEST_F(GPageAutoArrangeTest, TheBandOfTextAndShapesTakesAtMostHalfThePage)
{
    struct Case {
        const char* name;
        PageShape page;
        int texts;
        int tables;
    };
    const Case cases[] = {
        {"twelve inch-high texts over graphs", kLandscape, 12, 0},
        {"a wide low page with tables", {"low", 11.65, 4.6}, 2, 1},
        {"texts, tables and graphs upright", kPortrait, 9, 2},
    };
    for (const Case& c : cases) {
        Page()->DeleteAllChildren();
        SetPage(c.page);
        const std::vector<LeastSizeProbe*> graphs = AddGraphs(2);
        std::vector<LeastSizeProbe*> texts;
        for (int i = 0; i < c.texts; ++i)
            texts.push_back(
                AddSized(GObjectTypeCode::kPageText, {0.33, 0.33}, GDoubleRect(1, 1, 3, 2)));
        for (int i = 0; i < c.tables; ++i)
            AddSized(GObjectTypeCode::kPageTable, {1.0, 2.0});
        Page()->AutoArrange();
        ExpectApartOnThePage(c.name);
        const double half = c.page.height / 2.0;
        for (LeastSizeProbe* text : texts) {
            const GDoubleRect r = text->GetBounds();
            EXPECT_TRUE(c.tables > 0 ? r.top >= half - 1e-9 : r.bottom <= half + 1e-9) << c.name;
        }
        for (LeastSizeProbe* graph : graphs)
            EXPECT_GE(graph->GetBounds().Height(), 2.0 - 1e-9) << c.name;
    }
}

TEST_F(GPageAutoArrangeTest, ResultBoxesStayInsideTheirGraphsApart)
{
    SetPage(kLandscape);
    const std::vector<LeastSizeProbe*> graphs = AddGraphs(5);
    std::vector<GUIObject*> boxes;
    for (int i = 0; i < 3; ++i) {
        auto* box = new PageObjectProbe(GObjectTypeCode::kPageHelperDataCurveFit, Page());
        box->SetBounds(GDoubleRect(1.2, 1.1 + 0.6 * i, 2.3, 1.6 + 0.6 * i));
        graphs[2]->AttachSubordinate(box);
        box->RecomputeSubordinateOffset();
        boxes.push_back(box);
    }
    Page()->AutoArrange();
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_TRUE(boxes[i]->GetBounds().IsInside(graphs[2]->GetBounds())) << i;
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_FALSE(GFreePlaceFinder::Covers(boxes[i]->GetBounds(), boxes[j]->GetBounds()))
                << i << " covers " << j;
    }
}

// Auto Arrange lays the page out for the paper in every view: in the screen view, whose page is
// the window's landscape shape, it was the window's layout, which portrait paper squeezed and
// page-layout view asked to resize.
TEST_F(GPageAutoArrangeTest, TheArrangementIsMadeForThePaperInEveryView)
{
    Platform::PrinterMetrics portrait;  // 6.5 by 9 inches printable, at 100 dots an inch
    portrait.dotsPerInchX = portrait.dotsPerInchY = 100;
    portrait.printableWidth = portrait.paperWidth = 650;
    portrait.printableHeight = portrait.paperHeight = 900;
    FakePrinter printer(portrait);
    Brain()->GetDocument()->SetPortrait(true);
    const GDoubleRect paper(0.0, 0.0, 6.5, 9.0);
    for (const int view : {0, 3}) {
        SCOPED_TRACE(view);
        Page()->DeleteAllChildren();
        Brain()->GetDocument()->SetPageView(view);
        SetPage(view == 0 ? kLandscape : PageShape{"paper", 6.5, 9.0});
        const std::vector<LeastSizeProbe*> graphs = AddGraphs(2);
        LeastSizeProbe* table = AddSized(GObjectTypeCode::kPageTable, {1.0, 2.0});
        RecordingOSWindow window;
        Brain()->GetMainWindow()->SetOSWindow(&window);
        Page()->AutoArrange();
        Brain()->GetMainWindow()->SetOSWindow(nullptr);
        // Paper taller than the window: the view scrolls over the arrangement.
        EXPECT_GT(window.m_ScrollSizeUpdates, 0);
        for (GUIObject* object : Page()->GetObjectsVector())
            EXPECT_TRUE(object->GetBounds().IsInside(paper));
        // The table's column takes the quarter of the paper's width, the graphs the rest of it,
        // one above the other down the paper.
        EXPECT_NEAR(table->GetBounds().right, 0.25 * 6.5 - 0.08, 1e-9);
        EXPECT_NEAR(graphs[0]->GetBounds().right, 6.5 - 0.08, 1e-9);
        EXPECT_NEAR(graphs[1]->GetBounds().bottom, 9.0 - 0.08, 1e-9);
    }
    Brain()->GetDocument()->SetPageView(0);
}
