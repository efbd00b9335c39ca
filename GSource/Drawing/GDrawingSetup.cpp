// The drawing layer's set-up and queries that reach the main-window object, the document and
// the current page.
#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GMainWindow.h"
#include "GSource/Document/GPage.h"
#include "GSource/Drawing/GDrawing.h"
#include "GSource/Drawing/GDrawingState.h"

namespace {

constexpr const char* kSourceName = "GSource/GDrawingSetup";

GMainWindow* MainWindow()
{
    GApplicationBrain* brain = GetApplicationBrain();
    return brain != nullptr ? brain->GetMainWindow() : nullptr;
}

// Pages are sized to the screen only in screen view; in the other views they keep the
// printer's page, which is what they print on.
bool PagesFollowTheScreen()
{
    GApplicationBrain* brain = GetApplicationBrain();
    GDocument* document = brain != nullptr ? brain->GetDocument() : nullptr;
    return document == nullptr || document->GetPageView() == 0;
}

}  // namespace

namespace GDrawing {

void InitializeScreen()
{
    OSInitializeScreen();
    if (auto* page = dynamic_cast<GPage*>(GetCurrentPageStdObject());
        page != nullptr && PagesFollowTheScreen())
        page->SetBounds(ScreenPixelRectToInches(DrawingState().screenViewRect));
    UpdateScreenScale();
}

void UpdateScreenScale()
{
    GMainWindow* mainWindow = MainWindow();
    if (!AssertCheck(mainWindow != nullptr, kSourceName, __LINE__))
        return;
    GDrawingState& state = DrawingState();
    state.screenScale = state.screenResolution * mainWindow->GetZoom();
    mainWindow->ComputeScreenOrigin();
}

double GetZoom()
{
    GMainWindow* mainWindow = MainWindow();
    return mainWindow != nullptr ? mainWindow->GetZoom() : 1.0;
}

GRect GetViewClientRect()
{
    GMainWindow* mainWindow = MainWindow();
    if (!AssertCheck(mainWindow != nullptr && mainWindow->GetOSWindow() != nullptr, kSourceName,
                     __LINE__))
        return GRect();
    return mainWindow->GetViewClientRect();
}

GRect GetCurrentPageScreenRect()
{
    auto* page = dynamic_cast<GPage*>(GetCurrentPageStdObject());
    return page != nullptr ? ToScreenPixelRect(page->GetBounds()) : GRect();
}

}  // namespace GDrawing
