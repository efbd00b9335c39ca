// The drawing layer's set-up and queries that reach the main window, the document and the
// current page, through the registered drawing host.
#include "GSource/Core/GAssertCheck.h"
#include "GSource/Drawing/GDrawing.h"
#include "GSource/Drawing/GDrawingHost.h"
#include "GSource/Drawing/GDrawingState.h"

namespace {

constexpr const char* kSourceName = "GSource/GDrawingSetup";

// The host when it has a main window; null otherwise.
GDrawingHost* MainWindowHost()
{
    GDrawingHost* host = GetDrawingHost();
    return host != nullptr && host->HasMainWindow() ? host : nullptr;
}

}  // namespace

namespace GDrawing {

void InitializeScreen()
{
    OSInitializeScreen();
    // A page is its paper in every view; a window of another size scrolls over it or shows
    // room beside it. Only without a printer does the screen view's page take the view's size.
    GDrawingHost* host = GetDrawingHost();
    if (host != nullptr && host->PagesFollowTheScreen())
        host->SetCurrentPageBounds(GetPaperPageBounds());
    UpdateScreenScale();
}

void UpdateScreenScale()
{
    GDrawingHost* host = MainWindowHost();
    if (!AssertCheck(host != nullptr, kSourceName, __LINE__))
        return;
    GDrawingState& state = DrawingState();
    state.screenScale = state.screenResolution * host->GetZoom();
    host->ComputeScreenOrigin();
}

double GetZoom()
{
    GDrawingHost* host = MainWindowHost();
    return host != nullptr ? host->GetZoom() : 1.0;
}

GRect GetViewClientRect()
{
    GDrawingHost* host = MainWindowHost();
    if (!AssertCheck(host != nullptr && host->GetMainFrame() != nullptr, kSourceName, __LINE__))
        return GRect();
    return host->GetViewClientRect();
}

GRect GetCurrentPageScreenRect()
{
    GDrawingHost* host = GetDrawingHost();
    const std::optional<GDoubleRect> bounds =
        host != nullptr ? host->GetCurrentPageBounds() : std::nullopt;
    return bounds.has_value() ? ToScreenPixelRect(*bounds) : GRect();
}

}  // namespace GDrawing
