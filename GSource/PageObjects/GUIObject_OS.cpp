// GUIObject: the window half. Pixel rectangles, the inverted selection frame and handles, the
// raised and sunken frames of graphs and tables, invalidation of the object's screen area and
// the canvas font of page text. Everything draws into the current page's canvas, which exists
// only while the page paints, prints or draws its clipboard picture.
#include <algorithm>
#include <cmath>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GFontSpec.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GOSWindow.h"
#include "GSource/Document/GContextMenus.h"
#include "GSource/Document/GMainWindow.h"
#include "GSource/Document/GPage.h"
#include "GSource/Drawing/GCanvasFont.h"
#include "GSource/Drawing/GColorConversion.h"
#include "GSource/Drawing/GDrawing.h"
#include "GSource/Drawing/stSetBrush.h"
#include "GSource/Drawing/stSetPen.h"
#include "GSource/Drawing/stSetROP.h"
#include "GSource/PageObjects/GUIObject.h"

using Platform::Canvas;
using Platform::CanvasPen;
using Platform::CanvasRect;

namespace {

constexpr double kHandleInches = 0.07;
constexpr int32_t kSmallestHandle = 6;
constexpr int kNamedWhite = 41;
constexpr int kNamedGray = 43;
constexpr int kNamedDarkGray = 44;
constexpr int kNamedBlack = 46;

Canvas* CurrentCanvas(GPage* page) { return page != nullptr ? page->GetCDC() : nullptr; }

CanvasPen OnePixelPen(int namedColor, int32_t width = 1)
{
    return CanvasPen{Platform::PS_SOLID, width, NamedColorToCOLORREF(namedColor)};
}

// A frame line is one screen pixel wide. On a printer that is many dots: a line of one dot
// would vanish next to the light line beside it when the sheet is viewed or printed.
int32_t FrameLineWidth(const Canvas* dc)
{
    if (!dc->IsPrinting())
        return 1;
    return std::max(1, GDrawing::ToPrinterPixels(GDrawing::ScreenPixelsToInches(1)));
}

// The frame's lines in pixels: the outer ring on the rectangle's edges, the inner ring one line
// further in. Wide lines are centred on these edges, so both rings are moved in by half a line.
struct FrameRings {
    CanvasRect outer;
    CanvasRect inner;
    int32_t width;
};

FrameRings MakeFrameRings(const Canvas* dc, const CanvasRect& p)
{
    const int32_t w = FrameLineWidth(dc);
    const int32_t h = w / 2;
    return FrameRings{CanvasRect{p.left + h, p.top + h, p.right - h, p.bottom - h},
                      CanvasRect{p.left + h + w, p.top + h + w, p.right - h - w, p.bottom - h - w},
                      w};
}

// One bevel of a frame: from the start point through the corner to the end point.
void DrawBevel(Canvas* dc, int namedColor, int32_t width, Platform::CanvasPoint start,
               Platform::CanvasPoint corner, Platform::CanvasPoint end, bool moveFirst)
{
    stSetPen pen(dc, OnePixelPen(namedColor, width));
    if (moveFirst)
        dc->MoveTo(start.x, start.y);
    dc->LineTo(corner.x, corner.y);
    dc->LineTo(end.x, end.y);
}

// The frame's rectangle in the canvas's pixels, filled with the colour.
CanvasRect FillFrame(Canvas* dc, const GDoubleRect& bounds, const GRGBColor& color, bool widen)
{
    GDoubleRect normalised = bounds;
    normalised.Normalize();
    CanvasRect p = GDrawing::ToClampedPixelRect(normalised, dc->IsPrinting());
    if (widen) {
        ++p.right;
        ++p.bottom;
    }
    dc->FillSolidRect(p, ColorToCOLORREF(color));
    return p;
}

}  // namespace

// ---- Pixels ----

GRect GUIObject::GetScreenPixelBounds() const { return GDrawing::ToScreenPixelRect(m_Bounds); }

GRect GUIObject::GetPrinterPixelBounds() const { return GDrawing::ToPrinterPixelRect(m_Bounds); }

GRect GUIObject::GetPixelBounds(bool printing) const
{
    return printing ? GetPrinterPixelBounds() : GetScreenPixelBounds();
}

bool GUIObject::ContainsPixelPoint(int32_t x, int32_t y) const
{
    return GetScreenPixelBounds().ContainsPoint(x, y);
}

int32_t GUIObject::GetHandleSize()
{
    return std::max(kSmallestHandle, GDrawing::ToScreenPixels(kHandleInches));
}

// ---- Base bodies of the window operations ----

bool GUIObject::OSInitialize() { return true; }

int32_t GUIObject::OSMouse(int32_t, GMouseEvent*) { return 0; }

void GUIObject::OSKeyEvent(int32_t) {}

int32_t GUIObject::OSGetContextMenu(const GMouseEvent*) { return 0; }

std::vector<GPopupMenuItem> GUIObject::OSGetContextMenuItems(const GMouseEvent* event)
{
    return GetContextMenuItems(OSGetContextMenu(event));
}

void GUIObject::OSUpdateOSData(int32_t) {}

void GUIObject::OSUpdateFromOSData(int32_t) {}

void GUIObject::OSDraw() {}

void GUIObject::OSSetBounds(const GDoubleRect&) {}

void GUIObject::OSDestroy() {}

void GUIObject::OSHiliteForDrop(int32_t, int32_t) {}

void GUIObject::OSRemoveDropHilite() {}

// ---- Handles and frames ----

void GUIObject::OSDrawHandle(int32_t x, int32_t y)
{
    Canvas* dc = CurrentCanvas(CurrentPage());
    if (dc == nullptr)
        return;
    const int32_t half = GetHandleSize() / 2;
    stSetBrush brush(dc, Platform::CanvasBrush::Solid(0));
    dc->Rectangle(CanvasRect{x - half, y - half, x + half, y + half});
}

void GUIObject::OSDrawSelectionHandles()
{
    GPage* page = CurrentPage();
    Canvas* dc = CurrentCanvas(page);
    if (dc == nullptr || !page->IsDrawingForScreen() || IsInGroup())
        return;
    CanvasRect r = GDrawing::ToClampedPixelRect(m_Bounds, false);
    ++r.right;
    ++r.bottom;
    // Everything is drawn inverting, so drawing the handles again removes them.
    stSetPen pen(dc, CanvasPen{Platform::PS_SOLID, 1, 0});
    stSetROP rop(dc, Platform::R2_NOT);
    {
        stSetBrush brush(dc, Platform::CanvasBrush::Null());
        dc->Rectangle(r);
    }
    if (m_bLocked)
        return;
    const int32_t inset = GetHandleSize() / 2 + 1;
    const int32_t L = r.left + inset, T = r.top + inset;
    const int32_t R = r.right - inset, B = r.bottom - inset;
    OSDrawHandle(L, T);
    OSDrawHandle(R, B);
    OSDrawHandle(R, T);
    OSDrawHandle(L, B);
    OSDrawHandle((L + R) / 2, T);
    OSDrawHandle(R, (T + B) / 2);
    OSDrawHandle((L + R) / 2, B);
    OSDrawHandle(L, (T + B) / 2);
}

void GUIObject::OSDrawFrame(const GDoubleRect& bounds, const GRGBColor& color)
{
    Canvas* dc = CurrentCanvas(CurrentPage());
    if (dc == nullptr)
        return;
    const FrameRings f = MakeFrameRings(dc, FillFrame(dc, bounds, color, true));
    const CanvasRect& o = f.outer;
    const CanvasRect& i = f.inner;
    const int32_t w = f.width;
    DrawBevel(dc, kNamedBlack, w, {o.right, o.top}, {o.right, o.bottom}, {o.left, o.bottom}, true);
    DrawBevel(dc, kNamedGray, w, {}, {o.left, o.top}, {o.right, o.top}, false);
    DrawBevel(dc, kNamedDarkGray, w, {i.right, i.top}, {i.right, i.bottom}, {i.left, i.bottom},
              true);
    DrawBevel(dc, kNamedWhite, w, {}, {i.left, i.top}, {i.right, i.top}, false);
}

void GUIObject::OSDrawFrame2(const GDoubleRect& bounds, const GRGBColor& color)
{
    Canvas* dc = CurrentCanvas(CurrentPage());
    if (dc == nullptr)
        return;
    const FrameRings f = MakeFrameRings(dc, FillFrame(dc, bounds, color, false));
    const CanvasRect& o = f.outer;
    const CanvasRect& i = f.inner;
    const int32_t w = f.width;
    DrawBevel(dc, kNamedWhite, w, {o.right, i.top}, {o.right, o.bottom}, {o.left, o.bottom}, true);
    DrawBevel(dc, kNamedDarkGray, w, {}, {o.left, o.top}, {o.right, o.top}, false);
    DrawBevel(dc, kNamedGray, w, {i.right, i.top + w}, {i.right, i.bottom}, {i.left, i.bottom},
              true);
    DrawBevel(dc, kNamedBlack, w, {}, {i.left, i.top}, {o.right, i.top}, false);
}

// ---- Invalidation ----

void GUIObject::OSInvalidate()
{
    GApplicationBrain* brain = GetApplicationBrain();
    GMainWindow* mainWindow = brain != nullptr ? brain->GetMainWindow() : nullptr;
    GOSWindow* frame = mainWindow != nullptr ? mainWindow->GetOSWindow() : nullptr;
    if (frame == nullptr)
        return;
    GDoubleRect area = m_Bounds;
    for (GUIObject* box : GetSubordinateObjects())
        area = area.Union(box->GetBounds());
    CanvasRect p = GDrawing::ToClampedPixelRect(area, false);
    if (p.left > p.right)
        std::swap(p.left, p.right);
    if (p.top > p.bottom)
        std::swap(p.top, p.bottom);
    // Room for the handles and for a wide edge, which reach past the bounds.
    const int32_t margin = std::max(GetHandleSize() / 2 + 1, GetEdgeOverflow());
    const Platform::CanvasPoint origin = frame->GetViewportOrigin();
    frame->InvalidateViewRect(CanvasRect{p.left - margin + origin.x, p.top - margin + origin.y,
                                         p.right + margin + origin.x, p.bottom + margin + origin.y},
                              true);
}

// ---- Fonts ----

Platform::CanvasFont GUIObject::OSCreateFont(Canvas* canvas, const GFontSpec* spec, int percent,
                                             bool useMapping)
{
    return CreateCanvasFont(canvas, spec, percent, useMapping);
}
