// GUIHelper: the window half. The frame, close box and selection outline every box draws, and
// text measuring on a screen canvas lent by the main frame.
#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GOSWindow.h"
#include "GSource/Document/GMainWindow.h"
#include "GSource/Document/GPage.h"
#include "GSource/Drawing/GColorConversion.h"
#include "GSource/Drawing/GDrawing.h"
#include "GSource/Drawing/stSetBrush.h"
#include "GSource/Drawing/stSetFont.h"
#include "GSource/Drawing/stSetPen.h"
#include "GSource/Drawing/stSetROP.h"
#include "GSource/Graphs/GUIHelper.h"

using Platform::Canvas;
using Platform::CanvasPen;
using Platform::CanvasRect;

namespace {

CanvasPen OnePixelPen(const GRGBColor& color)
{
    return CanvasPen{Platform::PS_SOLID, 1, ColorToCOLORREF(color)};
}

// The outline through the rectangle's inner edge pixels, back to its start.
void DrawOutline(Canvas* dc, const CanvasRect& r)
{
    // Right and bottom lie just outside the rectangle, hence the - 1: a box from 0 to 10 is
    // outlined at 0 and 9.
    dc->MoveTo(r.left, r.top);
    dc->LineTo(r.right - 1, r.top);
    dc->LineTo(r.right - 1, r.bottom - 1);
    dc->LineTo(r.left, r.bottom - 1);
    dc->LineTo(r.left, r.top);
}

// Null if any link from the brain to the main frame is missing, so the caller must test for it.
// The caller owns the canvas.
std::unique_ptr<Canvas> CreateScreenCanvas()
{
    GApplicationBrain* brain = GetApplicationBrain();
    GMainWindow* mainWindow = brain != nullptr ? brain->GetMainWindow() : nullptr;
    GOSWindow* frame = mainWindow != nullptr ? mainWindow->GetOSWindow() : nullptr;
    return frame != nullptr ? frame->CreateScreenCanvas() : nullptr;
}

int TextScalePercent()
{
    GApplicationBrain* brain = GetApplicationBrain();
    return brain != nullptr ? brain->GetTextScalePercent() : 100;
}

}  // namespace

bool GUIHelper::OSInitialize()
{
    // Allocates only when there is no data yet, so a repeated call keeps the existing object
    // instead of leaking it.
    if (m_pOSData == nullptr)
        m_pOSData = new GHelperOSData();
    return true;
}

void GUIHelper::OSDestroy()
{
    delete GetHelperOSData();
    // Cleared so that no dangling pointer remains and OSInitialize can allocate again.
    m_pOSData = nullptr;
}

int32_t GUIHelper::OSGetContextMenu(const GMouseEvent*) { return 0; }

void GUIHelper::OSUpdateFromOSData(int32_t) {}

GDoublePoint GUIHelper::MeasureText(const std::string& text) const
{
    // Always measured on the screen, also while printing, so a box keeps one size.
    std::unique_ptr<Canvas> dc = CreateScreenCanvas();
    // Without a screen canvas the text measures zero, so a box sized from it shrinks to its
    // margins.
    if (dc == nullptr)
        return {};
    // The font must be selected before measuring, with the same text scale as in drawing, or the
    // box would not fit its text.
    stSetFont font(dc.get(), OSCreateFont(dc.get(), &m_Font, TextScalePercent(), true));
    return {GDrawing::ScreenPixelsToInches(GDrawing::GetTextWidth(dc.get(), text)),
            GDrawing::ScreenPixelsToInches(GDrawing::GetTextHeight(dc.get(), text))};
}

void GUIHelper::OSDrawSelectionHandles()
{
    GPage* page = CurrentPage();
    Canvas* dc = page != nullptr ? page->GetCDC() : nullptr;
    // The outline belongs to the screen alone, and a box inside a group does not draw one of its
    // own.
    if (dc == nullptr || !page->IsDrawingForScreen() || IsInGroup())
        return;
    CanvasRect r = GDrawing::ToClampedPixelRect(m_Bounds, false);
    // Grown by a pixel on each side so the outline runs around the frame, not over it: a box from
    // 10 to 50 has its frame at 10 and 49 and this outline at 9 and 50.
    r.left -= 1;
    r.top -= 1;
    r.right += 1;
    r.bottom += 1;
    // Inverted, so drawing the outline again removes it.
    stSetROP rop(dc, Platform::R2_NOT);
    stSetPen pen(dc, OnePixelPen(GDrawing::GetNamedColor(GDrawing::kNamedColorBlack)));
    DrawOutline(dc, r);
}

void GUIHelper::OSDrawBox()
{
    GPage* page = CurrentPage();
    Canvas* dc = page != nullptr ? page->GetCDC() : nullptr;
    if (dc == nullptr)
        return;
    const CanvasRect r = GDrawing::ToClampedPixelRect(m_Bounds, dc->IsPrinting());
    // The fill covers the whole rectangle, edge pixels included, so it has to come before the
    // frame. A transparent box gets the frame alone.
    if (!IsBackgroundTransparent())
        dc->FillSolidRect(r, ColorToCOLORREF(GetBackgroundColor()));
    stSetPen pen(dc, OnePixelPen(GDrawing::GetNamedColor(GDrawing::kNamedColorDarkGray)));
    DrawOutline(dc, r);
}

void GUIHelper::OSDrawCloseBox()
{
    GPage* page = CurrentPage();
    Canvas* dc = page != nullptr ? page->GetCDC() : nullptr;
    if (dc == nullptr)
        return;
    // Takes screen pixels whatever the canvas is, so callers leave this out when printing.
    const CanvasRect r = GDrawing::ClampRect16(GetPixelBounds(false));
    stSetPen pen(dc, OnePixelPen(GDrawing::GetNamedColor(GDrawing::kNamedColorBlack)));
    stSetBrush brush(dc, Platform::CanvasBrush::Solid(ColorToCOLORREF(
                             GDrawing::GetNamedColor(GDrawing::kNamedColorLightGray))));
    // A square in the top right corner, drawn last by the boxes so that their text does not cover
    // it.
    dc->Rectangle(CanvasRect{r.right - kCloseBoxSize, r.top, r.right, r.top + kCloseBoxSize});
}
