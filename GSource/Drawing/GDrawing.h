// GDrawing: the core's drawing layer, plain functions over process-wide state. It owns the two
// coordinate mappings (page inches to screen pixels and to printer dots) and the screen and
// printer metrics they come from (the named colours and the default trace colours it offers
// are GNamedColors'), the default font, text measuring on a canvas, 16-bit clamping for the canvas, and the layout
// of a graph's one-line trace labels. The operating-system half (GDrawing_OS.cpp) asks the main
// frame for the view's client area and the display's greys, and the printer for its metrics.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "GSource/Core/GDoublePoint.h"
#include "GSource/Core/GDoubleRect.h"
#include "GSource/Core/GNamedColors.h"
#include "GSource/Core/GPoint.h"
#include "GSource/Core/GRGBColor.h"
#include "GSource/Core/GRect.h"
#include "Platform/Canvas.h"

class GFontSpec;

// One entry of a graph's trace-label line.
struct GTraceLabel {
    std::string text;
    GRGBColor color;
    int32_t width = 0;  // of the text, in pixels
};

// The unprintable paper around the printable page, in inches.
struct GPrinterMargins {
    double top = 0.5;
    double left = 0.5;
    double right = 0.5;
    double bottom = 0.5;
};

namespace GDrawing {

// The named colours and the default trace colours, kept with the core's data.
using GNamedColors::kCustomColor;
using GNamedColors::kNamedColorBlack;
using GNamedColors::kNamedColorCount;
using GNamedColors::kNamedColorDarkGray;
using GNamedColors::kNamedColorLightGray;
using GNamedColors::kTransparentColor;
// The entries of the short colour list: custom, black, dark gray, light gray, gray, white.
inline constexpr int kShortColorList[6] = {-1, 46, 44, 42, 43, 41};
// The gap left of and above the paper in page-layout view, and the paper's shadow, in pixels.
inline constexpr int32_t kPageLayoutBorder = 12;
// The data table reserves this many screen pixels plus 2 along its right and bottom edges.
inline constexpr int32_t kTableLayoutConstant = 15;

// ---- Page inches to device pixels (trunc toward zero, saturating at the int32 range) ----
// Rectangle edges and printer points add the origin after rounding, screen points and
// coordinates before.
GRect ToScreenPixelRect(const GDoubleRect& inches);
GPoint ToScreenPixelPoint(double x, double y);
int32_t ToScreenPixels(double length);
int32_t ToScreenPixelCoordinate(double value, bool horizontal);
GRect ToPrinterPixelRect(const GDoubleRect& inches);
GPoint ToPrinterPixelPoint(double x, double y);
int32_t ToPrinterPixels(double length);
int32_t ToPrinterPixelCoordinate(double value, bool horizontal);
GRect ToPixelRect(const GDoubleRect& inches, bool printer);
GPoint ToPixelPoint(double x, double y, bool printer);
int32_t ToPixels(double length, bool horizontal, bool printer);
int32_t ToPixelCoordinate(double value, bool horizontal, bool printer);
Platform::CanvasRect ToClampedPixelRect(const GDoubleRect& inches, bool printer);
Platform::CanvasPoint ToClampedPixelPoint(double x, double y, bool printer);
// Points (1/72 inch) to pixels; 0 for 0.
int32_t PointsToPixels(int32_t points, bool printer);
// A quarter inch in device pixels: trunc(resolution / 4).
int32_t GetFooterBandHeight(bool printer);

// ---- Device pixels back to inches, without rounding ----
GDoubleRect ScreenPixelRectToInches(const GRect& pixels);
GDoublePoint ScreenPixelPointToInches(int32_t x, int32_t y);
double ScreenPixelsToInches(int32_t length);
double ScreenPixelCoordinateToInches(int32_t value, bool horizontal);
GDoubleRect PrinterPixelRectToInches(const GRect& pixels);
GDoublePoint PrinterPixelPointToInches(int32_t x, int32_t y);
double PrinterPixelsToInches(int32_t length);
double PrinterPixelCoordinateToInches(int32_t value, bool horizontal);
double PixelsToInches(int32_t length, bool printer);

// ---- The canvas boundary ----
// Each coordinate held within -32768..32768.
Platform::CanvasRect ClampRect16(const GRect& rect);
// A coordinate held within the 16-bit range old surfaces drew in; inline, as a graph clamps
// millions of points.
inline int32_t Clamp16(int32_t value) { return std::clamp(value, -32768, 32768); }
Platform::CanvasPoint ClampPoint16(const GPoint& point);
GRect MakeRect(int32_t left, int32_t top, int32_t right, int32_t bottom);

// ---- Set-up ----
using GNamedColors::InitColorTable;
// Screen set-up at start-up: the view's size and resolution and the display's greys; the
// current page in screen view takes the screen view's page (GetPaperPageBounds); then the
// screen scale is updated.
void InitializeScreen();
void OSInitializeScreen();
// The screen scale (resolution times the main window's zoom) and the main window's origin.
void UpdateScreenScale();
// Printer set-up: margins back to 0.5 inch, the printer's metrics, the printer mapping.
void InitializePrinter();
void OSInitializePrinter();
void UpdatePrinterMapping();
// Set by the main-window object (and by tests).
void SetScreenOrigin(int32_t x, int32_t y);
// Sets the screen scale directly (tests; the program sets it through UpdateScreenScale).
void SetScreenScale(double pixelsPerInch);

// ---- State ----
double GetScreenResolution();
double GetScreenScale();
GPoint GetScreenOrigin();
double GetPrinterResolution();
// Printer dots; all zero when there is no printer.
GRect GetPrinterPageRect();
// Inches; empty when there is no printer.
GDoubleRect GetPrinterPageBounds();
// The view's size in inches from (0, 0), as measured at the last screen set-up.
GDoubleRect GetScreenViewBounds();
// The page in inches in every view: the printable area of the paper; the view's size where
// there is no printer to give one.
GDoubleRect GetPaperPageBounds();
GRGBColor GetLightGray();
GRGBColor GetShadeGray();
GPrinterMargins& GetPrinterMargins();
// The main window's zoom; 1.0 without one.
double GetZoom();
// The view's client rectangle in pixels, and the same in inches; empty without a main window.
GRect GetViewClientRect();
GDoubleRect GetViewClientBounds();
// The current page's bounds in screen pixels; empty without a current page.
GRect GetCurrentPageScreenRect();

// ---- Colours and fonts ----
using GNamedColors::GetColorName;
using GNamedColors::GetColorNameID;
using GNamedColors::GetDefaultTraceColor;
using GNamedColors::GetNamedColor;
// Size 12, justification 0, no styles, family 1 with the flag and 3 without, black, the
// default face.
void MakeDefaultFont(GFontSpec& font, bool flag);
GFontSpec GetDefaultFont(bool flag);
std::string GetDefaultFontName();

// ---- Text and labels ----
// The text's advance width and cell height in the canvas's font; 0 without a canvas.
int32_t GetTextWidth(Platform::Canvas* dc, const std::string& text);
int32_t GetTextHeight(Platform::Canvas* dc, const std::string& text);
// One label per data object among the identifiers, at the most detailed of four levels at
// which they fit the width; else ellipses replace labels from the end; empty when even that
// does not fit.
std::vector<GTraceLabel> LayoutTraceLabels(Platform::Canvas* dc, const std::vector<int>& ids,
                                           int32_t availableWidth);
int32_t SumTraceLabelWidths(const std::vector<GTraceLabel>& labels);

}  // namespace GDrawing
