// GUIHelperDataCurveFit: the window half. The leader line starts on the fitted curve, at the
// middle of the box's range.
#include "GSource/Data/GFunctionModel.h"
#include "GSource/Document/GPage.h"
#include "GSource/Drawing/GColorConversion.h"
#include "GSource/Drawing/GDrawing.h"
#include "GSource/Drawing/stSetPen.h"
#include "GSource/Graphs/GUIGraph.h"
#include "GSource/Graphs/GUIHelperDataCurveFit.h"

// Reads only the coefficients and error code that Compute left on the model; nothing is fitted
// here, so the line follows the last result.
void GUIHelperDataCurveFit::OSDrawLeaderLine()
{
    GUIGraph* graph = GetOwnerGraph();
    GFunctionModel* model = GetFunctionModel();
    GPage* page = CurrentPage();
    Platform::Canvas* dc = page != nullptr ? page->GetCDC() : nullptr;
    // Too few points, a vertical line or a fit that did not converge leaves an error code, and the
    // box then gets no leader line.
    if (graph == nullptr || model == nullptr || dc == nullptr ||
        model->GetFitErrorCode() != GFunctionModel::kFitNoError)
        return;
    // A range of 2 to 6 starts the line at x = 4, whether or not a data point lies there.
    const double x = (m_dRangeMin + m_dRangeMax) / 2.0;
    const double y = model->Evaluate(x);
    if (!graph->IsInsideLimits(x, y))
        return;
    const GPoint from = graph->ValueToPixel(x, y, false);
    // Aiming at the box's centre spares choosing a side as the box moves around the curve.
    const GPoint to =
        GDrawing::ToPixelPoint((m_Bounds.left + m_Bounds.right) / 2.0,
                               (m_Bounds.top + m_Bounds.bottom) / 2.0, dc->IsPrinting());
    stSetPen pen(dc, Platform::CanvasPen{Platform::PS_SOLID, 1, ColorToCOLORREF(GetTextColor())});
    const Platform::CanvasPoint a = GDrawing::ClampPoint16(from);
    const Platform::CanvasPoint b = GDrawing::ClampPoint16(to);
    dc->MoveTo(a.x, a.y);
    dc->LineTo(b.x, b.y);
}
