// The shaded area of an integral box: the pixels of its whole polygon, drawn from a number of
// points that the plot's pixels bound rather than the rows, whatever the order of the rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "GSource/Core/GNumberText.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Document/GMainWindow.h"
#include "GSource/Document/GPage.h"
#include "GSource/Drawing/GDrawing.h"
#include "GSource/Graphs/GCartesianOSData.h"
#include "GSource/Graphs/GUIHelperDataIntegral.h"
#include "Platform/Canvas.h"
#include "tests/support/CartesianGraphFixture.h"
#include "tests/support/ForwardingCanvas.h"
#include "tests/support/GuiApplication.h"
#include "tests/support/ImageScreenWindow.h"
#include "tests/support/PlainPixelsCanvas.h"

namespace {

// How the rows stand: in x order, sorted by y (x out of order), or in no order at all.
enum class RowOrder {
    kByX,
    kByY,
    kShuffled
};

struct AreaCase {
    std::string name;
    RowOrder order;
    int rows;
    // Every few rows an x repeats the row before it.
    bool repeatedX;
};

// A canvas that counts what a drawing hands the painter for shapes: polygon corners and filled
// rectangles.
class ShapeCountingCanvas final : public ForwardingCanvas {
public:
    explicit ShapeCountingCanvas(Platform::Canvas& inner) : ForwardingCanvas(inner) {}
    bool PaintsWholePixels() const override { return m_Inner.PaintsWholePixels(); }
    void Polygon(const std::vector<Platform::CanvasPoint>& points) override
    {
        m_nShapePoints += points.size();
        m_Inner.Polygon(points);
    }
    void FillSolidRect(const Platform::CanvasRect& rect, Platform::COLORREF color) override
    {
        ++m_nShapePoints;
        m_Inner.FillSolidRect(rect, color);
    }
    std::size_t m_nShapePoints = 0;
};

}  // namespace

class IntegralAreaDrawingTest : public CartesianGraphFixture {
protected:
    void SetUp() override
    {
        CartesianGraphFixture::SetUp();
        EnsureGuiApplication();
        Brain()->GetMainWindow()->SetOSWindow(&m_Screen);
        GDrawing::InitializeScreen();
        GDrawing::SetScreenScale(100.0);
        GDrawing::SetScreenOrigin(0, 0);
        Page()->SetBounds(GDoubleRect(0.0, 0.0, 8.5, 11.0));
    }
    void TearDown() override
    {
        Brain()->GetMainWindow()->SetOSWindow(nullptr);
        CartesianGraphFixture::TearDown();
    }

    // A small autoscaled graph of a noisy wave over rows in the case's order, with an integral
    // box over all of it, as the Integral command places one.
    GUIHelperDataIntegral* GraphWithIntegral(const AreaCase& c, unsigned seed)
    {
        std::mt19937 random(seed);
        std::uniform_real_distribution<double> noise(-0.3, 0.3);
        std::vector<double> xs(static_cast<std::size_t>(c.rows));
        std::vector<double> ys(xs.size());
        for (std::size_t i = 0; i < xs.size(); ++i) {
            xs[i] = c.repeatedX && i % 5 == 4 ? xs[i - 1] : static_cast<double>(i);
            ys[i] = std::sin(static_cast<double>(i) * 12.0 / c.rows) + noise(random);
        }
        std::vector<std::size_t> order(xs.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        if (c.order == RowOrder::kByY)
            std::stable_sort(order.begin(), order.end(),
                             [&](std::size_t a, std::size_t b) { return ys[a] < ys[b]; });
        if (c.order == RowOrder::kShuffled)
            std::shuffle(order.begin(), order.end(), random);
        std::vector<Cell> xCells;
        std::vector<Cell> yCells;
        // The trapezoid sum over the rows in their order, which a stretch of falling x takes off.
        m_dArea = 0.0;
        for (std::size_t k = 0; k < order.size(); ++k) {
            const std::size_t row = order[k];
            xCells.emplace_back(xs[row]);
            yCells.emplace_back(ys[row]);
            if (k > 0)
                m_dArea += (ys[order[k - 1]] + ys[row]) / 2.0 * (xs[row] - xs[order[k - 1]]);
        }
        m_pGraph = AddGraph();
        if (m_pGraph->GetCartesianOSData() == nullptr)
            m_pGraph->OSInitialize();
        m_pGraph->SetBounds(GDoubleRect(1.0, 1.0, 2.2, 2.0));
        m_pGraph->SetShowCursorStatus(false);
        GDataSet* set = m_Build.Set("Run");
        GColumn* x = m_Build.Column(set, "X", xCells);
        GColumn* y = m_Build.Column(set, "Y", yCells);
        y->SetColor(GRGBColor{0xFFFF, 0, 0});
        m_pGraph->SetBaseColumnID(x->GetID(), true);
        m_pGraph->SetTraces({{x->GetID(), y->GetID()}}, true);
        m_pGraph->SetXAutoscaleMode(kAutoscaleAutoscale);
        m_pGraph->SetYAutoscaleMode(kAutoscaleAutoscale);
        m_pGraph->Autoscale(kAutoscaleEachAxisOwnMode);
        auto* box = new GUIHelperDataIntegral(GObjectTypeCode::kPageHelperDataIntegral, Page());
        m_pGraph->PlaceNewHelper(box, y->GetID());
        box->SetRangeAndTrace(-1.0, c.rows + 1.0, y->GetID());
        return box;
    }
    void Draw(Platform::Canvas* canvas)
    {
        m_pGraph->Invalidate();  // no kept picture: every drawing draws anew
        Page()->SetCDC(canvas);
        Page()->SetDrawingForScreen(true);
        m_pGraph->OSDraw();
        Page()->SetCDC(nullptr);
    }
    void RemoveGraph()
    {
        bool tagged = true;
        m_pGraph->Message(GCoreMsg::kSetTag, &tagged);
        Page()->DeleteTaggedChildren();
    }

    ImageScreenWindow m_Screen;
    GUIGraphCartesian* m_pGraph = nullptr;
    double m_dArea = 0.0;
};

// On a plot of about 100 x 80 pixels, rows enough that many share a pixel column (in x order)
// or a pixel row (sorted by y), or in no order, which the graph fills itself (here from a few
// corners on, so that the fill shows between the outline's lines): the picture is that of the
// whole polygon on a surface where nothing is reduced.
TEST_F(IntegralAreaDrawingTest, TheAreaHasThePixelsOfItsWholePolygonInAnyRowOrder)
{
    const AreaCase cases[] = {
        {"x order", RowOrder::kByX, 3000, false},
        {"x order, repeated x", RowOrder::kByX, 3000, true},
        {"sorted by y", RowOrder::kByY, 3000, false},
        {"sorted by y, repeated x", RowOrder::kByY, 3000, true},
        {"no order", RowOrder::kShuffled, 30, false},
        {"no order, repeated x", RowOrder::kShuffled, 30, true},
        {"no order, many rows", RowOrder::kShuffled, 3000, false},
    };
    for (const AreaCase& c : cases) {
        for (unsigned seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(c.name + ", seed " + std::to_string(seed));
            const GUIHelperDataIntegral* box = GraphWithIntegral(c, seed);
            ASSERT_EQ(box->GetAreaPoints().size(), static_cast<std::size_t>(c.rows) + 2);
            ASSERT_EQ(box->GetTextLines().size(), 2u);
            EXPECT_EQ(box->GetTextLines()[1], "Integral: " + NumberToText(m_dArea, 3, 2));
            std::unique_ptr<Platform::Canvas> fast = Platform::CreateMemoryCanvas(300, 250);
            std::unique_ptr<Platform::Canvas> image = Platform::CreateMemoryCanvas(300, 250);
            ASSERT_TRUE(fast != nullptr && image != nullptr);
            PlainPixelsCanvas plain(*image);
            m_pGraph->GetCartesianOSData()->m_nPainterCornersPerSidePixel = 0;
            Draw(fast.get());
            Draw(&plain);
            EXPECT_TRUE(fast->GetPixelRows24() == image->GetPixelRows24());
            RemoveGraph();
        }
    }
}

// The points and rectangles the area hands the painter are bounded by the plot's pixels: the
// same bound at 2 000 rows and at 60 000, in each order (the whole polygon had a corner a row).
TEST_F(IntegralAreaDrawingTest, TheAreaHandsThePainterNoMorePointsForMoreRows)
{
    for (RowOrder order : {RowOrder::kByX, RowOrder::kByY, RowOrder::kShuffled}) {
        for (int rows : {2000, 60000}) {
            SCOPED_TRACE("order " + std::to_string(static_cast<int>(order)) + ", rows " +
                         std::to_string(rows));
            GraphWithIntegral({"", order, rows, false}, 5);
            std::unique_ptr<Platform::Canvas> image = Platform::CreateMemoryCanvas(300, 250);
            ASSERT_NE(image, nullptr);
            ShapeCountingCanvas counting(*image);
            Draw(&counting);
            const Platform::CanvasRect plot = m_pGraph->GetCartesianOSData()->m_Plot;
            const auto width = static_cast<std::size_t>(plot.right - plot.left);
            const auto height = static_cast<std::size_t>(plot.bottom - plot.top);
            ASSERT_GT(width * height, 0u);
            // At most a few corners for each pixel of the plot's sides, or one rectangle for
            // every second pixel of a row, and the frame's few fills.
            EXPECT_LE(counting.m_nShapePoints,
                      std::max(8 * (width + height), width * height / 2) + 16);
            RemoveGraph();
        }
    }
}
