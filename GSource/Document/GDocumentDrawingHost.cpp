/*
 * Forwards each query or change to the live main window, document or current page, and supplies a
 * fallback when that object is missing. Two file-local helpers absorb a missing brain, so the
 * methods test a single pointer. The class holds no state, and its methods can be called in any
 * order.
 */
#include "GSource/Document/GDocumentDrawingHost.h"

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GMainWindow.h"
#include "GSource/Document/GPage.h"

namespace {

GMainWindow* MainWindow()
{
    const GApplicationBrain* brain = GetApplicationBrain();
    return brain != nullptr ? brain->GetMainWindow() : nullptr;
}

GDocument* Document()
{
    const GApplicationBrain* brain = GetApplicationBrain();
    return brain != nullptr ? brain->GetDocument() : nullptr;
}

}  // namespace

bool GDocumentDrawingHost::HasMainWindow() const { return MainWindow() != nullptr; }

GOSWindow* GDocumentDrawingHost::GetMainFrame() const
{
    GMainWindow* mainWindow = MainWindow();
    return mainWindow != nullptr ? mainWindow->GetOSWindow() : nullptr;
}

// Without a main window the factor is 1.0, so scaling by it changes nothing.
double GDocumentDrawingHost::GetZoom()
{
    GMainWindow* mainWindow = MainWindow();
    return mainWindow != nullptr ? mainWindow->GetZoom() : 1.0;
}

void GDocumentDrawingHost::ComputeScreenOrigin()
{
    if (GMainWindow* mainWindow = MainWindow())
        mainWindow->ComputeScreenOrigin();
}

GRect GDocumentDrawingHost::GetViewClientRect()
{
    GMainWindow* mainWindow = MainWindow();
    return mainWindow != nullptr ? mainWindow->GetViewClientRect() : GRect();
}

// True for page view 0 and also without a document; any other mode, such as 1, gives false.
bool GDocumentDrawingHost::PagesFollowTheScreen() const
{
    const GDocument* document = Document();
    return document == nullptr || document->GetPageView() == 0;
}

// The fallback is portrait, although a new GDocument itself starts as landscape.
bool GDocumentDrawingHost::IsDocumentPortrait() const
{
    const GDocument* document = Document();
    return document == nullptr || document->IsPortrait();
}

// The bounds are a copy, so changing them leaves the page alone; nullopt tells a missing page from
// an empty rectangle.
std::optional<GDoubleRect> GDocumentDrawingHost::GetCurrentPageBounds() const
{
    const GPage* page = GetCurrentDocumentPage();
    return page != nullptr ? std::optional<GDoubleRect>(page->GetBounds()) : std::nullopt;
}

// Without a current page the bounds are dropped, not kept for a later page.
void GDocumentDrawingHost::SetCurrentPageBounds(const GDoubleRect& bounds)
{
    if (GPage* page = GetCurrentDocumentPage())
        page->SetBounds(bounds);
}
