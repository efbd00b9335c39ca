/*
 * Routes messages to the data browser, the frame or the base object, and carries out the switch
 * between page views. A toggle tests the objects against both page sizes, asks and records undo if
 * they must be resized, leaves the decision in the document's fit flag and calls SetPageView,
 * which uses that flag and clears it. The document is looked up through the brain on each use and
 * holds the view mode itself. Calls on the frame first check m_pOSWindow, so without a frame they
 * do nothing or give a false or empty answer.
 */
#include "GSource/Document/GMainWindow.h"

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GMessageBoxes.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GOSWindow.h"
#include "GSource/Core/GUndoStack.h"
#include "GSource/Data/GDataBrowser.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GPage.h"
#include "GSource/Drawing/GDrawing.h"
#include "Resources/StringIDs.h"

namespace {

constexpr int kPageLayoutView = 3;

GDocument* Document()
{
    GApplicationBrain* brain = GetApplicationBrain();
    return brain != nullptr ? brain->GetDocument() : nullptr;
}

}  // namespace

GMainWindow::GMainWindow() : GStdObject(GObjectTypeCode::kMainWindow, GetApplicationBrain())
{
    // Building a manager can run out of memory; the brain's construction handles it.
    CheckMemoryFailure();
    // No separate pointer is kept: GetDataBrowser finds the browser again by searching m_Children.
    AddChild(new GDataBrowser(this));
    IncrementBroadcastingCounter();
}

// The delegated constructor finishes first, so GetOSWindow is still null while the data browser is
// being built.
GMainWindow::GMainWindow(GOSWindow* window) : GMainWindow() { m_pOSWindow = window; }

GMainWindow::~GMainWindow() = default;

GDataBrowser* GMainWindow::GetDataBrowser()
{
    for (GStdObject* child : m_Children) {
        if (auto* browser = dynamic_cast<GDataBrowser*>(child))
            return browser;
    }
    return nullptr;
}

double GMainWindow::GetZoom()
{
    m_Zoom = 1.0;
    return m_Zoom;
}

int32_t GMainWindow::ForwardToDataBrowser(int32_t message, void* data)
{
    GDataBrowser* browser = GetDataBrowser();
    return browser != nullptr ? browser->Message(message, data) : -2;
}

int32_t GMainWindow::Message(int32_t message, void* data)
{
    switch (message) {
    case GCoreMsg::kDebugTrace: {
        // The base object answers first; the browser is asked only if that answer is 0, and any
        // other answer is returned as it is.
        const int32_t answer = GStdObject::Message(message, data);
        GDataBrowser* browser = GetDataBrowser();
        return answer == 0 && browser != nullptr ? browser->Message(message, data) : answer;
    }
    case GDataMsg::kDataBrowserGetState:
    case GDataMsg::kDataBrowserSetState:
    case GDataMsg::kDataBrowserPreserveStateUpdate:
    case GQZMsg::kToggleDataBrowser:
    case GQZMsg::kUpdateDataBrowser:
    case GQZMsg::kShowDataBrowser:
    case GQZMsg::kHideDataBrowser:
    case GViewMsg::kDeactivateEdit: return ForwardToDataBrowser(message, data);
    // Answered here with 0, so these do not reach the base object.
    case GDocMsg::kFileClose:
    case GQZMsg::kShowAllToolbars:
    case GQZMsg::kHideAllToolbars: return 0;
    case GQZMsg::kUpdateToolbars:
        if (m_pOSWindow != nullptr)
            m_pOSWindow->UpdateToolbar();
        return 0;
    case GPageMsg::kPageLayoutView: TogglePageLayout(); return 0;
    case GViewMsg::kRefresh:
    case GViewMsg::kRedrawSync: Refresh(); return 0;
    default: return GStdObject::Message(message, data);
    }
}

void GMainWindow::SetPageView(int mode)
{
    GDocument* document = Document();
    if (document == nullptr)
        return;
    // Mode 0 sends the screen bounds message and mode 2, for example, the printing one. A mode
    // outside 0 to 3 sends none, yet is still stored in the document.
    const int32_t pageMessage = mode == 0                ? GPageMsg::kSetPageBoundsToMaxClient
                                : mode >= 1 && mode <= 3 ? GPageMsg::kSetPageBoundsForPrinting
                                                         : 0;
    // The mode must be stored before the fit test below, since AllObjectsFitCurrentView reads it
    // back from the document to choose the page.
    document->SetPageView(mode);
    GDrawing::UpdateScreenScale();
    if (pageMessage != 0)
        document->SendMessageToChildren(pageMessage, nullptr, false);
    if (m_pOSWindow != nullptr)
        m_pOSWindow->UpdateScrollSizes();
    // Fitting needs both the flag and an object outside the new page; the flag alone resizes
    // nothing.
    if (document->GetFitObjectsToPage() && !AllObjectsFitCurrentView()) {
        SendMessageToBrain(GPageMsg::kFitObjectsToPage, nullptr);
        // The view scrolls over the objects too: once fitted, they no longer widen its range.
        if (m_pOSWindow != nullptr)
            m_pOSWindow->UpdateScrollSizes();
    }
    // The flag serves one switch only. Left set, it would let a later SetPageView resize objects
    // without a question or an undo record.
    document->SetFitObjectsToPage(false);
    Refresh();
    if (GPage* page = document->GetCurrentPage())
        page->Invalidate();
}

void GMainWindow::TogglePageLayout()
{
    GDocument* document = Document();
    if (document == nullptr)
        return;
    // Every mode other than 0 counts as a printer view here, so a toggle from mode 1 or 2 goes to
    // the screen view, not to page layout.
    const bool screenView = document->GetPageView() == 0;
    const bool fitsNow = screenView ? AllObjectsFitScreenPage() : AllObjectsFitPrinterPage();
    const bool fitsOther = screenView ? AllObjectsFitPrinterPage() : AllObjectsFitScreenPage();
    bool resize = false;
    // Only objects that fit now and would stop fitting call for a resize. If they already overflow
    // the current page, the view switches and leaves their sizes alone.
    if (fitsNow && !fitsOther) {
        if (!document->GetViewResizeAccepted()) {
            if (!MessageBoxYesNo(GStringID::kResizeToFitQuestion))
                return;
            // The consent is kept in the document, so later toggles skip the question while it
            // stays set. It is stored before undo is recorded, and so outlasts a switch given up
            // below.
            document->SetViewResizeAccepted(true);
        }
        resize = true;
    }
    // Only objects resized to fit change the document: the view alone is no change to save
    // or undo.
    if (resize) {
        // Recorded before SetPageView resizes anything. An answer of 2 gives up the switch with
        // the view unchanged, 1 adds an undo step, and any other answer goes on without one.
        const int32_t recorded = document->RecordUndo(GPageMsg::kFitObjectsToPage);
        if (recorded == 2)
            return;
        if (recorded == 1)
            RecordUndoStep(GPageMsg::kFitObjectsToPage, document->GetType(), document->GetID());
    }
    // Written on every toggle, false included, so that an earlier true cannot carry over into this
    // switch.
    document->SetFitObjectsToPage(resize);
    SetPageView(screenView ? kPageLayoutView : 0);
}

bool GMainWindow::AllObjectsFitCurrentView()
{
    GDocument* document = Document();
    const bool printerPages = document != nullptr && document->GetPageView() != 0;
    return printerPages ? AllObjectsFitPrinterPage() : AllObjectsFitScreenPage();
}

bool GMainWindow::AllObjectsFitPrinterPage()
{
    return AllObjectsFit(GDrawing::GetPrinterPageBounds());
}

bool GMainWindow::AllObjectsFitScreenPage()
{
    return AllObjectsFit(GDrawing::GetPaperPageBounds());
}

bool GMainWindow::AllObjectsFit(const GDoubleRect& target)
{
    GDocument* document = Document();
    // With no document there is nothing that could stick out, so the answer is that all fits.
    if (document == nullptr)
        return true;
    for (GStdObject* child : document->GetChildren()) {
        auto* page = dynamic_cast<GPage*>(child);
        // Pages without objects are skipped. On the others the union of all object bounds must lie
        // inside the target, so one object outside on one page is enough for false.
        if (page != nullptr && page->HasObjects() &&
            !page->GetObjectsBoundsUnion().IsInside(target))
            return false;
    }
    return true;
}

void GMainWindow::ComputeScreenOrigin()
{
    int32_t x = 0;
    int32_t y = 0;
    GDocument* document = Document();
    // Only mode 3 shifts the origin; modes 1 and 2 keep (0, 0), although the fit tests treat them
    // as printer pages too.
    if (document != nullptr && document->GetPageView() == kPageLayoutView) {
        const GPrinterMargins& margins = GDrawing::GetPrinterMargins();
        const double pixelsPerInch = GDrawing::GetScreenResolution() * GetZoom();
        // The margin is in inches and the fraction of a pixel is dropped: 0.3 inch at 96 pixels
        // per inch is 28.8, so x is the border plus 28.
        x = GDrawing::kPageLayoutBorder + TruncateToInt32(margins.left * pixelsPerInch);
        y = GDrawing::kPageLayoutBorder + TruncateToInt32(margins.top * pixelsPerInch);
    }
    GDrawing::SetScreenOrigin(x, y);
}

GRect GMainWindow::GetViewClientRect()
{
    if (m_pOSWindow == nullptr)
        return GRect();
    const Platform::CanvasRect client = m_pOSWindow->GetViewClientRect();
    return GRect(client.left, client.top, client.right, client.bottom);
}

void GMainWindow::BeginLoad()
{
    if (m_pOSWindow != nullptr)
        m_pOSWindow->SetBusy(true);
}

void GMainWindow::EndLoad()
{
    if (m_pOSWindow != nullptr)
        m_pOSWindow->SetBusy(false);
}

void GMainWindow::ShowNewDocumentFromStart()
{
    if (m_pOSWindow != nullptr)
        m_pOSWindow->ScrollViewToOrigin();
}

bool GMainWindow::IsVisible() { return m_pOSWindow != nullptr && m_pOSWindow->IsVisible(); }

bool GMainWindow::IsIconic() { return m_pOSWindow != nullptr && m_pOSWindow->IsIconic(); }

bool GMainWindow::IsZoomed() { return m_pOSWindow != nullptr && m_pOSWindow->IsZoomed(); }

void GMainWindow::Refresh()
{
    if (m_pOSWindow != nullptr)
        m_pOSWindow->InvalidateView(true);
}
