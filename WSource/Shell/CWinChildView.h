// CWinChildView: the document view, the window in which the current page is shown and where
// window input becomes core input. It keeps its own backing image: every invalidation, resize
// or scroll marks it to be redrawn, the next paint first has the core draw the page into it
// (GViewMsg::kDraw with a canvas on the image) and then copies it to the screen. Drawing the
// core does outside a paint (selection handles, drags) goes to the same image, so inverting
// twice restores it exactly. Mouse events go to the current page as GMouseEvent in page
// coordinates; typed characters as character key events.
#pragma once

#include <QAbstractScrollArea>
#include <QImage>
#include <QPoint>
#include <QRegion>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "GSource/Core/GInPlaceEditorHost.h"
#include "GSource/Core/GMouseEvent.h"
#include "GSource/Core/GViewInputHooks.h"
#include "GSource/Core/GViewTimers.h"
#include "Platform/Canvas.h"

class CWinTavik;
class GPage;
class GUITable;
class QRubberBand;
class CWinDataBrowserDlg;

namespace Platform {
class QtCanvas;
class QtInPlaceEditorHost;
}  // namespace Platform

class CWinChildView : public QAbstractScrollArea, public GViewTimers, public GViewInputHooks {
public:
    explicit CWinChildView(CWinTavik& application, QWidget* parent = nullptr);
    ~CWinChildView() override;

    // The first paint's work, run by start-up before anything is drawn: creates the core,
    // opens the first document and sizes the scroll range. Nothing is drawn by it.
    void RunFirstPaint();
    // The scroll range from the current page (with the printer margins and 36 pixels more each
    // way in page-layout view); nothing without a brain or a page.
    void UpdateScrollSizes();

    // Prints the pages of the document on the application's printer, each drawn by the core
    // as the current page; with showDialog the user confirms the printer and may narrow the
    // pages first. The
    // current page and the LargeText preference are as before afterwards. False when nothing
    // was printed.
    bool PrintDocument(bool showDialog);
    // The PDF a print to file offers: beside the document with its name, or for a document
    // never saved, its name in the user's documents folder.
    static std::string DefaultPdfFileName(const std::string& documentPath,
                                          const std::string& userFileName);
    // Print preview of every page on the application's printer, opened on the current page
    // and with text at its normal size; the main frame disables its commands meanwhile. The
    // current page and the LargeText preference are as before afterwards.
    void PrintPreview();

    // The program's two private clipboard formats: page-object fragments and data-world
    // fragments.
    static const char* GetObjectsClipboardFormat();
    static const char* GetDataWorldClipboardFormat();
    // Adds the text under the format to what the clipboard holds; when the clipboard refuses
    // it, the system's reason is shown. False when it was not stored.
    static bool PutTextOnClipboard(const std::string& text, const std::string& format);

    void SetDrawingSuspended(bool suspended) { m_bDrawingSuspended = suspended; }
    bool IsDrawingSuspended() const { return m_bDrawingSuspended; }
    void SetMouseSuspended(bool suspended) { m_bMouseSuspended = suspended; }
    bool IsMouseSuspended() const { return m_bMouseSuspended; }
    // How many paints have run (held at 3): 1 after the first-paint work, 2 after the paint
    // that offers the tips.
    int GetPaintCount() const { return m_nPaintCount; }

    // The scroll position: the logical point shown at the client area's top-left.
    QPoint GetScrollOffset() const;
    // Shows the page from its top-left corner.
    void ScrollToOrigin();
    // The client pixel where the page's logical (0, 0) lies.
    Platform::CanvasPoint GetViewportOrigin() const;
    // A canvas on the view's backing image with the scroll origin applied, for drawing outside
    // a paint; the screen follows when the view repaints.
    std::unique_ptr<Platform::QtCanvas> CreateViewCanvas();
    // Sends a message to the brain with the current page drawing on the view's canvas for its
    // duration, then shows what it drew.
    int32_t SendWithPageCanvas(int32_t message, void* data);
    // Sends the right click to the page and shows the menu it answers at the click, the page
    // still drawing on the view's canvas while the menu and the command chosen run.
    void SendContextClick(GMouseEvent* mouse);
    // The page's menu at the page point, as if the view had been right-clicked there with the
    // modifiers held (a right click in a cell editor whose owner has no menu of its own).
    void ShowPageMenuAt(const QPoint& point, Qt::KeyboardModifiers modifiers);

    // Marks the client area (or a rectangle of it, in pixels) to be redrawn by the core.
    void InvalidateAll();
    void InvalidateRect(const QRect& rect);
    void ValidateRect(const QRect& rect);
    // Draws what is waiting to be drawn at once, as the next paint would (the end of long
    // work, before the pointer comes back).
    void PaintPendingNow();
    const QImage& GetBackingImage() const { return m_Image; }
    // The rectangle moved from page coordinates to client coordinates, and a client point to
    // page coordinates.
    QRect LogicalToClientRect(const QRect& rect) const;
    QPoint ClientToLogical(const QPoint& point) const;

    // ---- The view's timers (registered while the view exists) ----
    void SetTimerTarget(int32_t timerID, GViewTimerTarget* target) override;
    void StartTimer(int32_t timerID) override;
    void KillTimer(int32_t timerID) override;

    // ---- The page's input hooks (registered while the view exists) ----
    void ClearFocusReturnFlag() override;
    void ReleaseMouseCapture() override;
    void TakeMouseCapture() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    // SendWithPageCanvas, running what follows the message while the canvas is still the page's.
    int32_t SendWithPageCanvas(int32_t message, void* data,
                               const std::function<void()>& afterwards);
    void RenderDirtyArea();
    // Tells the user, once the paint is over, that a redraw ran out of memory.
    void ReportRedrawOutOfMemory();
    void AfterPaintDrawn();
    void RunSecondPaintWork();
    bool AcceptsMouse() const;
    GMouseEvent MakeMouseEvent(const QMouseEvent* event, bool leftButton) const;
    // A mouse event at the page point with the modifiers held.
    static GMouseEvent MakeMouseEvent(const QPoint& logical, Qt::KeyboardModifiers modifiers,
                                      bool leftButton);
    // A right click on the page itself: the page becomes the target and answers its menu.
    void SendPageContextClick(GMouseEvent* mouse);
    void SendMouseMessage(int32_t message, const QMouseEvent* event, bool leftButton);
    void LeftButtonDown(const QMouseEvent* event);
    void RightButtonDown(const QMouseEvent* event);
    void FinishRubberBand(const QMouseEvent* event);
    GPage* CurrentPage() const;
    GUITable* TableForKeys() const;
    bool ScrollTableByKey(const QKeyEvent* event);
    // Pages numbered from 1, both included.
    bool PrintPages(const std::string& title, int32_t firstPage, int32_t lastPage);

    CWinTavik& m_Application;
    QImage m_Image;
    QRegion m_Dirty;
    int m_nPaintCount = 0;
    bool m_bDrawingSuspended = false;
    // A redraw ran out of memory and the user is yet to be told.
    bool m_bRedrawReportDue = false;
    bool m_bMouseSuspended = false;
    bool m_bLeftButtonBusy = false;
    bool m_bRubberBanding = false;
    bool m_bRubberBandShift = false;
    // Wheel turns not yet a whole notch (high-resolution wheels send parts of one).
    int m_nWheelEighths = 0;
    QPoint m_RubberBandStart;
    QRubberBand* m_pRubberBand = nullptr;
    // Per view timer (100, 200, 300): its target and the running Qt timer (0 when stopped).
    std::map<int32_t, GViewTimerTarget*> m_TimerTargets;
    std::map<int32_t, int> m_RunningTimers;
    GViewTimers* m_pPreviousTimers = nullptr;
    GViewInputHooks* m_pPreviousInputHooks = nullptr;
    // The capture taken again in the middle of a drag, given up at its button up.
    bool m_bCaptureRetaken = false;
    // The in-place editors over the page (registered while the view exists).
    std::unique_ptr<Platform::QtInPlaceEditorHost> m_pEditorHost;
    GInPlaceEditorHost* m_pPreviousEditorHost = nullptr;
    // The data browser's window, made with the brain and attached to the core's browser.
    std::unique_ptr<CWinDataBrowserDlg> m_pDataBrowser;

public:
    CWinDataBrowserDlg* GetDataBrowserWindow() const { return m_pDataBrowser.get(); }

private:
    void CreateDataBrowserWindow();
    // Shows or hides the scroll bars for their ranges now and resizes the viewport for them.
    void LayOutScrollBars();
};
