// The drawing layer's operating-system half: the view's client area and the display's greys
// from the main frame, the printer's metrics from the installed printer.
#include <algorithm>
#include <cstdint>
#include <memory>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GOSWindow.h"
#include "GSource/Drawing/GColorConversion.h"
#include "GSource/Drawing/GDrawing.h"
#include "GSource/Drawing/GDrawingHost.h"
#include "GSource/Drawing/GDrawingState.h"
#include "Platform/Printer.h"

namespace {

constexpr const char* kSourceName = "GSource/GDrawing_OS";
constexpr Platform::COLORREF kWhite = 0xFFFFFF;
// Steps of 16 from 240 down to 0 make exactly these 16 levels.
constexpr int kGreyLevels = 16;
constexpr int kFirstGreyLevel = 240;

// The resolution of a view of that width.
double ResolutionForWidth(int32_t width)
{
    // Each bound belongs to the lower step: a width of 1024 gives 96, and 1025 gives 110.
    if (width <= 640)
        return 60.0;
    if (width <= 800)
        return 75.0;
    if (width <= 1024)
        return 96.0;
    if (width <= 1152)
        return 110.0;
    if (width <= 1280)
        return 116.0;
    return 120.0;
}

// Walks the grey levels down from the current one (an 8-bit level, so below 0 it wraps to 240)
// and answers the first colour the display shows differently from `other`, trying each of the
// 16 levels at most once; false when none differs.
bool FindGrey(const Platform::Canvas& screen, int& level, Platform::COLORREF other,
              Platform::COLORREF& found)
{
    for (int tried = 0; tried < kGreyLevels; ++tried) {
        const Platform::COLORREF color =
            screen.GetNearestColor(Platform::MakeCOLORREF(level, level, level));
        // The level moves on before the comparison, so after a match the caller's next search
        // starts one step below the grey just found.
        level = (level - 16) & 0xFF;
        if (color != other) {
            found = color;
            return true;
        }
    }
    return false;
}

// Picks two greys that the display can tell apart: the light one differs from white, the shade
// from the light one. A display that shows every level exactly gives 240 and 224. Without a screen
// canvas, or where a search fails, the state keeps the grey it had.
void FindDisplayGreys(GOSWindow& frame)
{
    const std::unique_ptr<Platform::Canvas> screen = frame.CreateScreenCanvas();
    if (screen == nullptr)
        return;
    GDrawingState& state = DrawingState();
    int level = kFirstGreyLevel;
    Platform::COLORREF light = kWhite;
    if (FindGrey(*screen, level, kWhite, light))
        state.lightGray = COLORREFToColor(light);
    // If no light grey was found, light is still white and the level has wrapped round to 240, so
    // this search repeats the first one.
    Platform::COLORREF shade = kWhite;
    if (FindGrey(*screen, level, light, shade))
        state.shadeGray = COLORREFToColor(shade);
}

GOSWindow* Frame()
{
    const GDrawingHost* host = GetDrawingHost();
    return host != nullptr ? host->GetMainFrame() : nullptr;
}

}  // namespace

namespace GDrawing {

// Fills the screen half of the shared drawing state from the main frame's client area. Without a
// frame the check fails and the state stays as it was.
void OSInitializeScreen()
{
    GOSWindow* frame = Frame();
    if (!AssertCheck(frame != nullptr, kSourceName, __LINE__))
        return;
    const Platform::CanvasRect client = frame->GetViewClientRect();
    GDrawingState& state = DrawingState();
    state.screenViewRect = GRect(0, 0, client.right, client.bottom);
    // The resolution follows from the view's width alone, not from the display's reported dots per
    // inch, and the scale starts out equal to it.
    state.screenResolution = ResolutionForWidth(state.screenViewRect.right);
    state.screenScale = state.screenResolution;
    FindDisplayGreys(*frame);
}

void OSInitializePrinter()
{
    GDrawingState& state = DrawingState();
    const Platform::PrinterMetrics metrics = Platform::GetPrinter().GetMetrics();
    // Without usable metrics only the page rectangle is reset; resolution, scale, bounds and
    // margins keep their earlier values. Leaving here also keeps a zero scale out of the divisions
    // below.
    if (metrics.dotsPerInchX <= 0 || metrics.dotsPerInchY <= 0) {
        state.printerPageRect = GRect();
        return;
    }
    state.printerPageRect = GRect(0, 0, metrics.printableWidth, metrics.printableHeight);
    // One scale serves both axes, so the coarser one is taken: 600 by 1200 dots per inch gives
    // 600.
    state.printerResolution = std::min(metrics.dotsPerInchX, metrics.dotsPerInchY);
    state.printerScale = state.printerResolution;

    const GDrawingHost* host = GetDrawingHost();
    // A square printable area counts as landscape, and a missing host as a portrait document.
    // Where the two orientations differ, the page rectangle swaps its width and height.
    const bool printerPortrait = metrics.printableHeight > metrics.printableWidth;
    const bool documentPortrait = host == nullptr || host->IsDocumentPortrait();
    if (printerPortrait != documentPortrait)
        state.printerPageRect = GRect(0, 0, metrics.printableHeight, metrics.printableWidth);

    const int32_t footerBand = GetFooterBandHeight(true);
    const GApplicationBrain* brain = GetApplicationBrain();
    if (brain != nullptr && brain->GetShowFooter())
        state.printerPageRect.bottom -= footerBand;
    // Converted only now, so that the bounds in inches include the swap and the footer's reduction
    // made above.
    state.printerPageBounds = PrinterPixelRectToInches(state.printerPageRect);

    const double scale = state.printerScale;
    GPrinterMargins& margins = state.printerMargins;
    margins.top = metrics.offsetY / scale;
    margins.left = metrics.offsetX / scale;
    // What the left offset and the printable width leave of the paper: 5100 - 150 - 4800 = 150
    // pixels, at a scale of 600 a margin of 0.25 inch.
    margins.right = (metrics.paperWidth - metrics.offsetX - metrics.printableWidth) / scale;
    margins.bottom = (metrics.paperHeight - metrics.offsetY - metrics.printableHeight) / scale +
                     footerBand / scale;
}

}  // namespace GDrawing
