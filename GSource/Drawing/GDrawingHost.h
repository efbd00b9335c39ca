// GDrawingHost: what the drawing layer asks of the program's main window, document and current
// page: the main frame, the zoom and screen origin, the page view, the paper's orientation and
// the current page's bounds. The drawing layer stands below the page and its window, so the
// program's assembly registers the one host that answers for them (SetDrawingHost); without a
// host the drawing layer behaves as without a main window, a document or a page.
#pragma once

#include <optional>

#include "GSource/Core/GDoubleRect.h"
#include "GSource/Core/GRect.h"

class GOSWindow;

class GDrawingHost {
public:
    // A registered host takes itself off on the way out.
    virtual ~GDrawingHost();

    // Whether the main-window object exists.
    virtual bool HasMainWindow() const = 0;
    // The main frame window; null without a main window or before the shell registers it.
    virtual GOSWindow* GetMainFrame() const = 0;
    // The main window's zoom; 1.0 without one.
    virtual double GetZoom() = 0;
    // Has the main window set the drawing layer's screen origin for the current page view.
    virtual void ComputeScreenOrigin() = 0;
    // The document view's client rectangle in pixels; empty without a main frame.
    virtual GRect GetViewClientRect() = 0;
    // True in screen view and without a document: pages then take the screen view's page
    // (the paper, or the view's size without a printer).
    virtual bool PagesFollowTheScreen() const = 0;
    // The document's paper orientation; portrait without a document.
    virtual bool IsDocumentPortrait() const = 0;
    // The current page's bounds in inches; none without a current page.
    virtual std::optional<GDoubleRect> GetCurrentPageBounds() const = 0;
    // Gives the current page new bounds; nothing without a current page.
    virtual void SetCurrentPageBounds(const GDoubleRect& bounds) = 0;
};

// The registered host; null when none is.
GDrawingHost* GetDrawingHost();
// Registers the host (null: none).
void SetDrawingHost(GDrawingHost* host);
