// What the view redraws after a change on a page with a data table and a graph: only what
// changed, the graph's points not again for a table scroll, a mouse read-out or Examine
// switched, once for a zoom, and always the picture a whole redraw would paint.
#include <QApplication>
#include <QImage>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GPage.h"
#include "GSource/Graphs/GCartesianOSData.h"
#include "GSource/Graphs/GUIGraphCartesian.h"
#include "GSource/PageObjects/GUITable.h"
#include "WSource/Shell/CWinChildView.h"
#include "WSource/Shell/CWinMainFrame.h"
#include "tests/WSource/Shell/ShellFixture.h"
#include "tests/support/DataWorldBuilder.h"

namespace {

constexpr int kRows = 3000;
constexpr int kExamineCommand = 2088;

class ViewRedrawTest : public ShellFixture {
protected:
    // The new document's page: a table and a graph of a noisy wave, Examine on and the
    // cursor read-out shown, all drawn once.
    void StartWithAWave()
    {
        m_pView = StartWithFocusOnQuietView();
        ASSERT_NE(m_pView, nullptr);
        GPage* page = Brain()->GetCurrentPage();
        ASSERT_NE(page, nullptr);
        m_pTable = dynamic_cast<GUITable*>(page->GetFirstSelectedTable());
        ASSERT_NE(m_pTable, nullptr);
        ASSERT_EQ(page->GetAllGraphs().size(), 1U);
        m_pGraph = dynamic_cast<GUIGraphCartesian*>(page->GetAllGraphs().front());
        ASSERT_NE(m_pGraph, nullptr);
        ASSERT_EQ(m_pGraph->GetTraces().size(), 1U);
        std::vector<Cell> xs, ys;
        for (int i = 0; i < kRows; ++i) {
            xs.emplace_back(static_cast<double>(i));
            ys.emplace_back(std::sin(i / 100.0) + (i % 7) / 50.0);
        }
        GDataWorld* world = Brain()->GetDataWorld();
        DataWorldBuilder::Fill(world->GetColumn(m_pGraph->GetTraces()[0].m_nBaseColumnID), xs);
        DataWorldBuilder::Fill(world->GetColumn(m_pGraph->GetTraces()[0].m_nTraceObjectID), ys);
        int each = 3;
        m_pGraph->Message(GGraphMsg::kAutoscale, &each);
        m_pGraph->SetShowCursorStatus(true);
        SendMessageToBrain(GGraphMsg::kExamineOn, nullptr);
        m_pView->InvalidateAll();
        Settle();
        ASSERT_NE(m_pGraph->GetCartesianOSData(), nullptr);
    }
    // Every pending paint done.
    void Settle()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        m_pView->viewport()->repaint();
    }
    int GraphDrawings() const { return m_pGraph->GetCartesianOSData()->m_nContentDrawings; }
    QImage Shown() const { return m_pView->viewport()->grab().toImage(); }
    // The view as a redraw of everything paints it, the graph drawn anew.
    QImage WholeRedraw()
    {
        m_pGraph->Invalidate();
        m_pView->InvalidateAll();
        Settle();
        return Shown();
    }
    QPoint InPlot(double fraction) const
    {
        const Platform::CanvasRect plot = m_pGraph->GetCartesianOSData()->m_Plot;
        return QPoint(plot.left + static_cast<int>((plot.right - plot.left) * fraction),
                      (plot.top + plot.bottom) / 2);
    }

    struct Action {
        std::string name;
        std::function<void()> run;
        int graphDrawings;  // how many times the graph is drawn whole afterwards
    };
    std::vector<Action> Actions()
    {
        return {
            {"page down in the table", [this] { QTest::keyClick(m_pView, Qt::Key_PageDown); }, 0},
            {"mouse over the graph",
             [this] {
                 QTest::mouseMove(m_pView->viewport(), InPlot(0.3));
                 QTest::mouseMove(m_pView->viewport(), InPlot(0.6));
             },
             0},
            {"zoom in", [] { SendMessageToBrain(GGraphMsg::kZoomIn, nullptr); }, 1},
            {"mouse over the zoomed graph",
             [this] { QTest::mouseMove(m_pView->viewport(), InPlot(0.45)); }, 0},
            {"zoom out", [] { SendMessageToBrain(GGraphMsg::kZoomOut, nullptr); }, 1},
            {"page up in the table", [this] { QTest::keyClick(m_pView, Qt::Key_PageUp); }, 0},
            // As after a click beside the graph: Examine, which selects the graph it acts on.
            {"examine off and on again with nothing selected",
             [this] {
                 for (int turn = 0; turn < 2; ++turn) {
                     Brain()->GetCurrentPage()->SelectAllObjects(false);
                     m_pApplication->GetMainFrame()->RunCommand(kExamineCommand);
                 }
             },
             0},
        };
    }

    CWinChildView* m_pView = nullptr;
    GUITable* m_pTable = nullptr;
    GUIGraphCartesian* m_pGraph = nullptr;
};

// A table scroll, the mouse read-outs and Examine switched leave the graph's points alone (a
// selection's handles are drawn over them); a zoom draws the graph once.
TEST_F(ViewRedrawTest, OnlyAChangeOfTheGraphDrawsItsPointsAndThenOnce)
{
    StartWithAWave();
    for (const Action& action : Actions()) {
        SCOPED_TRACE(action.name);
        const int before = GraphDrawings();
        const int startRow = m_pTable->GetStartIndex();
        action.run();
        Settle();
        EXPECT_EQ(GraphDrawings() - before, action.graphDrawings);
        if (action.name.find("page") != std::string::npos)
            EXPECT_NE(m_pTable->GetStartIndex(), startRow);
    }
}

// Whatever was redrawn in part, the view shows what a redraw of everything shows.
TEST_F(ViewRedrawTest, APartialRedrawLeavesThePictureAWholeRedrawPaints)
{
    StartWithAWave();
    m_pGraph->SetSelected(true);  // its handles must be redrawn where a repaint reaches them
    for (const Action& action : Actions()) {
        SCOPED_TRACE(action.name);
        const QImage before = Shown();
        action.run();
        Settle();
        const QImage partial = Shown();
        EXPECT_NE(partial, before);  // something did change on the screen
        EXPECT_EQ(partial, WholeRedraw());
    }
}

}  // namespace
