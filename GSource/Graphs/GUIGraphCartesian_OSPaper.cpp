// GUIGraphCartesian: the traces on paper. A printer drawing every segment of a trace through
// millions of points took minutes and wrote a file of a hundred megabytes that no viewer could
// show, for lines its dots could not tell apart. Where a graph's traces hold more points than
// the printer has dots across the plot, the plot is printed as the dots those points cover: it
// is drawn into an image at the printer's resolution the way the screen draws it (the points of
// one dot column joined into one run, dots already covered passed over), and the image is
// printed in its place. Text, ticks, frame and curves stay lines and letters.
#include <algorithm>
#include <cstdint>
#include <memory>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Drawing/GColorConversion.h"
#include "GSource/Graphs/GCartesianOSData.h"
#include "GSource/Graphs/GUIGraphCartesian.h"

using Platform::Canvas;
using Platform::CanvasPoint;
using Platform::CanvasRect;

int64_t GUIGraphCartesian::CountTracedRows() const
{
    GApplicationBrain* brain = GetApplicationBrain();
    GDataWorld* world = brain != nullptr ? brain->GetDataWorld() : nullptr;
    if (world == nullptr)
        return 0;
    int64_t rows = 0;
    for (const GTracePair& trace : GetColumnTraces()) {
        const GColumn* base = world->GetColumn(trace.m_nBaseColumnID);
        const GColumn* column = world->GetColumn(trace.m_nTraceObjectID);
        if (base != nullptr && column != nullptr)
            rows += std::min(base->GetCellCount(), column->GetCellCount());
    }
    return rows;
}

bool GUIGraphCartesian::OSDrawDenseTracesAsDots()
{
    GCartesianOSData* os = GetCartesianOSData();
    Canvas* paper = os->m_pDC;
    if (!paper->IsPrinting() || paper->PaintsWholePixels() || IsBackgroundTransparent())
        return false;
    const CanvasRect plot = os->m_Plot;
    const int32_t width = plot.right - plot.left;
    const int32_t height = plot.bottom - plot.top;
    if (width <= 0 || height <= 0 || CountTracedRows() <= width)
        return false;
    std::unique_ptr<Canvas> dots = paper->CreateCompatibleCanvas(width, height, false);
    if (dots == nullptr)
        return false;
    // The image stands where the plot lies on the paper, in the paper's drawing state.
    dots->SetViewportOrg(CanvasPoint{-plot.left, -plot.top});
    dots->SetBkMode(paper->GetBkMode());
    dots->SetBkColor(paper->GetBkColor());
    dots->FillSolidRect(plot, ColorToCOLORREF(GetBackgroundColor()));
    // What lies under the traces inside the plot is drawn into the image too, so that the
    // image can be printed over it whole.
    os->m_pDC = dots.get();
    OSDrawSelection(false);
    OSDrawGridAndAxes();
    OSDrawTraces();
    os->m_pDC = paper;
    paper->BitBlt(plot.left, plot.top, width, height, *dots, 0, 0);
    return true;
}
