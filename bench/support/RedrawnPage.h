// A page as the document view shows it, for the benchmarks that time what a user does and the
// redraw that follows: a data set of n points (x = row, y = sin(10 pi x / n) plus seeded noise
// of +-0.1) on the default page of a new data set (a data table and a cartesian graph in its
// default look, the cursor read-out shown), drawn on a 1400 x 1000 memory image at 100 pixels
// an inch. The page may start with Examine on.
#pragma once

#include "GSource/Application/GApplicationAssembly.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GMouseEvent.h"
#include "GSource/Core/GOSWindow.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Document/GMainWindow.h"
#include "GSource/Document/GPage.h"
#include "GSource/Drawing/GDrawing.h"
#include "GSource/Graphs/GCartesianOSData.h"
#include "GSource/Graphs/GUIGraphCartesian.h"
#include "GSource/PageObjects/GUITable.h"
#include "Platform/Canvas.h"
#include "bench/support/WaveDataSet.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

// The view's part: it collects what the core invalidates.
class DirtyWindow : public GOSWindow {
public:
    static constexpr int kWidth = 1400;
    static constexpr int kHeight = 1000;

    void RequestClose() override {}
    Platform::CanvasRect GetViewClientRect() override { return {0, 0, kWidth, kHeight}; }
    void InvalidateView(bool) override { Add({0, 0, kWidth, kHeight}); }
    void InvalidateViewRect(const Platform::CanvasRect& rect, bool) override { Add(rect); }
    // The bounding rectangle of what was invalidated since the last call, if anything.
    std::optional<Platform::CanvasRect> Take() { return std::exchange(m_Dirty, std::nullopt); }

private:
    void Add(const Platform::CanvasRect& r)
    {
        if (!m_Dirty) {
            m_Dirty = r;
            return;
        }
        m_Dirty = Platform::CanvasRect{
            std::min(m_Dirty->left, r.left), std::min(m_Dirty->top, r.top),
            std::max(m_Dirty->right, r.right), std::max(m_Dirty->bottom, r.bottom)};
    }
    std::optional<Platform::CanvasRect> m_Dirty;
};

struct RedrawnPage {
    std::unique_ptr<GApplicationBrain> brain = std::make_unique<GApplicationAssembly>(nullptr);
    DirtyWindow window;
    std::unique_ptr<Platform::Canvas> canvas =
        Platform::CreateMemoryCanvas(DirtyWindow::kWidth, DirtyWindow::kHeight);
    GDataSet* set = nullptr;
    GPage* page = nullptr;
    GUIGraphCartesian* graph = nullptr;
    GUITable* table = nullptr;
    int draws = 0;

    RedrawnPage(int n, bool examine)
    {
        GDrawing::SetScreenScale(100.0);
        GDrawing::SetScreenOrigin(0, 0);
        set = AddWaveDataSet(*brain, n);
        brain->GetMainWindow()->SetOSWindow(&window);
        page = brain->GetCurrentPage();
        page->SetBounds(
            GDoubleRect(0.0, 0.0, DirtyWindow::kWidth / 100.0, DirtyWindow::kHeight / 100.0));
        page->NewDefaultUIObjects(set->GetID());
        graph = dynamic_cast<GUIGraphCartesian*>(page->GetAllGraphs().front());
        table = dynamic_cast<GUITable*>(page->GetFirstSelectedTable());
        table->DeactivateEdit(true);
        graph->SetShowCursorStatus(true);
        if (examine)
            SendMessageToBrain(GGraphMsg::kExamineOn, nullptr);
        page->Invalidate();
        RedrawDirty();
    }
    ~RedrawnPage() { brain->GetMainWindow()->SetOSWindow(nullptr); }

    // As the view paints: each invalidated area is drawn, clipped to it, until none is left.
    void RedrawDirty()
    {
        while (std::optional<Platform::CanvasRect> dirty = window.Take()) {
            canvas->SaveDC();
            canvas->IntersectClipRect(*dirty);
            SendMessageToBrain(GViewMsg::kDraw, canvas.get());
            canvas->RestoreDC(-1);
            ++draws;
        }
    }
    // The graph drawn whole, as after a change of its content.
    void DrawGraphAlone()
    {
        graph->OSInvalidate();
        window.Take();
        page->SetCDC(canvas.get());
        page->SetDrawingForScreen(true);
        graph->OSDraw();
        page->SetCDC(nullptr);
    }
    // The view hands the page its canvas during mouse events, for the XOR marks.
    void MouseMove(double fraction)
    {
        const Platform::CanvasRect plot = graph->GetCartesianOSData()->m_Plot;
        GMouseEvent event;
        event.m_nX = plot.left + static_cast<int32_t>((plot.right - plot.left) * fraction);
        event.m_nY = (plot.top + plot.bottom) / 2;
        page->SetCDC(canvas.get());
        SendMessageToBrain(GViewMsg::kMouseMove, &event);
        page->SetCDC(nullptr);
    }
    // A menu command as the main frame hands it to the page, with the view's canvas.
    void Command(int32_t message)
    {
        page->SetCDC(canvas.get());
        page->Message(message, nullptr);
        page->SetCDC(nullptr);
    }
};
