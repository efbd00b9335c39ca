// GMainWindow: the core side of the main frame (type 5, fixed identifier 5). It owns the data
// browser object and passes the data-browser messages to it, switches the pages between screen
// view and page-layout view, works out the screen origin of the drawing layer, and passes
// refresh and toolbar requests to the frame that the shell registers (GOSWindow).
#pragma once

#include "GSource/Core/GDoubleRect.h"
#include "GSource/Core/GRect.h"
#include "GSource/Core/GStdObject.h"

class GDataBrowser;
class GOSWindow;

class GMainWindow : public GStdObject {
public:
    // Creates the data browser object as its child.
    GMainWindow();
    // The same with the frame window already known.
    explicit GMainWindow(GOSWindow* window);
    ~GMainWindow() override;

    GDataBrowser* GetDataBrowser();
    // The main frame window; null until the shell registers it.
    GOSWindow* GetOSWindow() const { return m_pOSWindow; }
    void SetOSWindow(GOSWindow* window) { m_pOSWindow = window; }

    // The zoom, which is always 1.0: reading it sets it back to 1.0.
    double GetZoom();
    // Applies a page-view mode: 0 screen pages, 1 to 3 printer pages (3 page layout).
    void SetPageView(int mode);
    // Switches between screen view and page-layout view (asking first when objects would have
    // to be resized to fit), undoably.
    void TogglePageLayout();
    // Whether every page's objects fit the page of the current view, of the printer's page, or
    // of the screen view's page (the paper too, where there is a printer).
    bool AllObjectsFitCurrentView();
    bool AllObjectsFitPrinterPage();
    bool AllObjectsFitScreenPage();
    // Sets the drawing layer's screen origin: in page-layout view the paper's gap and printer
    // margins, else (0, 0).
    void ComputeScreenOrigin();
    // The document view's client rectangle in pixels; empty without a frame.
    GRect GetViewClientRect();
    // Bracket a document load: the view ignores the mouse meanwhile.
    void BeginLoad();
    void EndLoad();
    // A new or opened document is shown from its top-left corner, not from where the view
    // was scrolled over the document it replaced.
    void ShowNewDocumentFromStart();
    bool IsVisible();
    bool IsIconic();
    bool IsZoomed();
    // Repaints the document view, erasing it first.
    void Refresh();

    // 57 debug trace (the base, then the data browser); 1061, 1062, 1064, 3008 to 3011 and 8013
    // go to the data browser (-2 without one); 2005, 3012 and 3013 do nothing; 3014 updates the
    // toolbar; 6037 toggles page layout; 8000 and 8004 repaint the view; the rest go to the
    // base object.
    int32_t Message(int32_t message, void* data) override;

private:
    int32_t ForwardToDataBrowser(int32_t message, void* data);
    bool AllObjectsFit(const GDoubleRect& target);

    GOSWindow* m_pOSWindow = nullptr;
    double m_Zoom = 1.0;
};
