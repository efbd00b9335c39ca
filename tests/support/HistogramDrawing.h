// Drawing helpers for the histogram family's drawing tests, on top of their graph fixture: a
// recording canvas whose text is 10 pixels a character and 20 high at 100 pixels per inch, and
// drawing a graph the way the current page's painting does.
#pragma once

#include <string>
#include <vector>

#include "GSource/Document/GPage.h"
#include "GSource/Graphs/GUIGraph.h"
#include "Platform/Canvas.h"
#include "tests/support/RecordingCanvas.h"

template <class GraphFixture>
class HistogramDrawing : public GraphFixture {
protected:
    void SetUp() override
    {
        GraphFixture::SetUp();
        m_Canvas.SetCharacterWidth(10);
        m_Canvas.SetPixelsPerInch(100);
        m_Canvas.SetTextExtent("Test string", {110, 20});
    }
    void TearDown() override
    {
        this->Brain()->GetCurrentPage()->SetCDC(nullptr);
        GraphFixture::TearDown();
    }
    void Draw(GUIGraph* graph, Platform::Canvas* canvas)
    {
        this->Brain()->GetCurrentPage()->SetCDC(canvas);
        graph->OSDraw();
        this->Brain()->GetCurrentPage()->SetCDC(nullptr);
    }
    // Draws into the recording canvas, forgetting what it recorded before.
    void Draw(GUIGraph* graph)
    {
        m_Canvas.ClearCalls();
        Draw(graph, &m_Canvas);
    }
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const RecordedCall& call : m_Canvas.CallsNamed("DrawText"))
            texts.push_back(call.text);
        return texts;
    }

    RecordingCanvas m_Canvas;
};
