#include "WSource/Shell/CWinChildView.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QRubberBand>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTimer>
#include <QTimerEvent>
#include <QWheelEvent>

#include <limits>
#include <new>
#include <utility>
#include <vector>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GClipboardText.h"
#include "GSource/Core/GInPlaceEditorHost.h"
#include "GSource/Core/GKeyEvent.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GOutOfMemory.h"
#include "GSource/Data/GDataBrowser.h"
#include "GSource/Data/GDataWorldClipboard.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GPage.h"
#include "GSource/Document/GPageWindowFunctions.h"
#include "GSource/Drawing/GDrawing.h"
#include "GSource/PageObjects/GHitCode.h"
#include "GSource/PageObjects/GUIObject.h"
#include "GSource/PageObjects/GUITable.h"
#include "Platform/Printer.h"
#include "Platform/Qt/QtCanvas.h"
#include "Platform/Qt/QtInPlaceEditorHost.h"
#include "Platform/Qt/QtLineEditor.h"
#include "Platform/Qt/QtRichEditor.h"
#include "Resources/StringIDs.h"
#include "WSource/Dialogs/CWinDataBrowserDlg.h"
#include "WSource/Shell/CWinAccelerators.h"
#include "WSource/Shell/CWinDBListBox.h"
#include "WSource/Shell/CWinMainFrame.h"
#include "WSource/Shell/CWinPopupMenuShower.h"
#include "WSource/Shell/CWinPrintPreview.h"
#include "WSource/Shell/CWinTavik.h"

namespace {

// What the in-place editors over the page need of the view and the application, handed to the
// editor host: the editors lie in the view's client area, map points through its scrolling,
// show menus through the main frame and are routed Enter and Escape by the application. The
// view may close while an editor is open: each link checks that it is still there.
Platform::QtInPlaceEditorHost::View EditorHostView(CWinChildView& owner)
{
    const QPointer<CWinChildView> view(&owner);
    Platform::QtInPlaceEditorHost::View links;
    links.m_Surface = [view]() -> QWidget* { return view != nullptr ? view->viewport() : nullptr; };
    links.m_ToClient = [view](const QRect& rect) {
        return view != nullptr ? view->LogicalToClientRect(rect) : rect;
    };
    links.m_Register = [](QWidget* editor, bool rich, CWinTavik::KeyForwarder forward) {
        CWinTavik* application = CWinTavik::GetApp();
        if (application == nullptr)
            return;
        if (rich)
            application->SetActiveRichEdit(editor, std::move(forward), true);
        else
            application->SetActiveEdit(editor, std::move(forward), false);
    };
    links.m_Unregister = [](bool rich) {
        CWinTavik* application = CWinTavik::GetApp();
        if (application == nullptr)
            return;
        if (rich)
            application->ClearActiveRichEdit();
        else
            application->ClearActiveEdit();
    };
    links.m_Refocus = [view] {
        if (view != nullptr)
            view->setFocus();
    };
    Platform::QtEditorSurroundings& around = links.m_Surroundings;
    around.m_ToPage = [view](const QPoint& point) {
        return view != nullptr ? view->ClientToLogical(point) : point;
    };
    around.m_IsUndoKey = &CWinAccelerators::IsUndoKey;
    around.m_IsRedoKey = &CWinAccelerators::IsRedoKey;
    around.m_ShowMenu = [](const std::vector<GPopupMenuItem>& items, const QPoint& point) {
        CWinPopupMenuShower::ShowIfAny(items, point.x(), point.y());
    };
    around.m_ShowPageMenu = [view](const QPoint& point, Qt::KeyboardModifiers modifiers) {
        if (view != nullptr)
            view->ShowPageMenuAt(point, modifiers);
    };
    around.m_RepaintPage = [view] {
        if (view != nullptr)
            view->InvalidateAll();
    };
    return links;
}

// Whether the key typed text for the page: a printable character, or Backspace, Tab, Enter or
// Escape, which the page's objects take as keys. Other control characters (Ctrl+Z that nothing
// took gives one, Delete gives DEL) type nothing.
bool IsTypedText(const QString& text)
{
    if (text.isEmpty())
        return false;
    const char32_t first = text.toUcs4().value(0);
    switch (first) {
    case U'\b':
    case U'\t':
    case U'\r':
    case U'\x1b': return true;
    default: return first >= 0x20 && !(first >= 0x7F && first <= 0x9F);
    }
}

// Page-layout view shows three page-view margins of 12 pixels around the paper.
constexpr int kPageLayoutExtraPixels = 3 * 12;
constexpr int kLastPaintCount = 3;
// A wheel notch is 120 eighths of a degree and scrolls a table by three rows.
constexpr int kWheelNotch = 120;
constexpr int kWheelRows = 3;
const QColor kEmptyViewColor(Qt::white);
}  // namespace

CWinChildView::CWinChildView(CWinTavik& application, QWidget* parent)
    : QAbstractScrollArea(parent), m_Application(application)
{
    setFrameShape(QFrame::StyledPanel);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setMouseTracking(true);
    viewport()->setCursor(Qt::ArrowCursor);
    setFocusPolicy(Qt::StrongFocus);
    horizontalScrollBar()->setRange(0, 0);
    verticalScrollBar()->setRange(0, 0);
    m_pRubberBand = new QRubberBand(QRubberBand::Rectangle, viewport());
    m_pPreviousTimers = SetViewTimers(this);
    m_pPreviousInputHooks = SetViewInputHooks(this);
    m_pEditorHost = std::make_unique<Platform::QtInPlaceEditorHost>(EditorHostView(*this));
    m_pPreviousEditorHost = SetInPlaceEditorHost(m_pEditorHost.get());
}

CWinChildView::~CWinChildView()
{
    if (m_pDataBrowser != nullptr && GetApplicationBrainPtr() != nullptr)
        if (GDataBrowser* browser = GetApplicationBrainPtr()->GetDataBrowser())
            browser->SetWindow(nullptr);
    if (&GetViewTimers() == this)
        SetViewTimers(m_pPreviousTimers);
    if (&GetViewInputHooks() == this)
        SetViewInputHooks(m_pPreviousInputHooks);
    ReleaseMouseCapture();
    if (GetInPlaceEditorHost() == m_pEditorHost.get())
        SetInPlaceEditorHost(m_pPreviousEditorHost);
}

GPage* CWinChildView::CurrentPage() const
{
    GApplicationBrain* brain = m_Application.GetBrain();
    return brain != nullptr ? brain->GetCurrentPage() : nullptr;
}

// ---- Start-up paints ----

void CWinChildView::RunFirstPaint()
{
    if (m_nPaintCount != 0)
        return;
    m_nPaintCount = 1;
    m_Application.CreateBrain();
    CreateDataBrowserWindow();
    UpdateScrollSizes();
    // The scroll bars the page needs take their room at once, not from the event loop after
    // the first drawing: the page is then drawn once, at the size it is seen.
    LayOutScrollBars();
    InvalidateAll();
}

// Hidden until the core shows it.
void CWinChildView::CreateDataBrowserWindow()
{
    GApplicationBrain* brain = m_Application.GetBrain();
    GDataBrowser* browser = brain != nullptr ? brain->GetDataBrowser() : nullptr;
    if (browser == nullptr || m_pDataBrowser != nullptr)
        return;
    // A tool window of the main window: it stays above it, also after a dialog closed, and
    // the main window's menu keys (Alt and a letter) work while it has the focus. The view
    // owns it and deletes it with itself, before the main window would.
    m_pDataBrowser = std::make_unique<CWinDataBrowserDlg>(m_Application.GetMainFrame());
    // The edit shortcuts typed in the list are the main window's commands, run after the key.
    m_pDataBrowser->GetList()->EnableCommandKeys([this](int32_t command) {
        QTimer::singleShot(0, this, [this, command] {
            if (CWinMainFrame* frame = m_Application.GetMainFrame())
                frame->RunCommand(command);
        });
    });
    browser->SetWindow(m_pDataBrowser.get());
}

void CWinChildView::AfterPaintDrawn()
{
    if (m_nPaintCount == 1) {
        m_nPaintCount = 2;
        // The tips and the page information open dialogs: never inside the paint itself.
        QTimer::singleShot(0, this, [this] { RunSecondPaintWork(); });
    } else if (m_nPaintCount < kLastPaintCount) {
        ++m_nPaintCount;
    }
}

void CWinChildView::RunSecondPaintWork()
{
    GApplicationBrain* brain = m_Application.GetBrain();
    if (brain == nullptr)
        return;
    if (brain->GetShowTipsAtStartup())
        SendMessageToBrain(GQZMsg::kHelpTips, nullptr);
}

// ---- Scroll range and coordinates ----

void CWinChildView::UpdateScrollSizes()
{
    GApplicationBrain* brain = m_Application.GetBrain();
    GPage* page = CurrentPage();
    if (brain == nullptr || page == nullptr)
        return;
    GDrawing::InitializeScreen();
    GDoubleRect bounds = GetPageViewExtent(*page);
    int extra = 0;
    GDocument* document = brain->GetDocument();
    if (document != nullptr && document->GetPageView() != 0) {
        const GPrinterMargins& margins = GDrawing::GetPrinterMargins();
        bounds.Set(bounds.left - margins.left, bounds.top - margins.top,
                   bounds.right + margins.right, bounds.bottom + margins.bottom);
        extra = kPageLayoutExtraPixels;
    }
    const GRect pixels = GDrawing::ToScreenPixelRect(bounds);
    const QSize content(pixels.Width() + extra, pixels.Height() + extra);
    const QSize client = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, content.width() - client.width()));
    horizontalScrollBar()->setPageStep(client.width());
    horizontalScrollBar()->setSingleStep(std::max(1, client.width() / 10));
    verticalScrollBar()->setRange(0, std::max(0, content.height() - client.height()));
    verticalScrollBar()->setPageStep(client.height());
    verticalScrollBar()->setSingleStep(std::max(1, client.height() / 10));
}

void CWinChildView::LayOutScrollBars()
{
    QEvent layout(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(this, &layout);
}

void CWinChildView::ScrollToOrigin()
{
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
}

QPoint CWinChildView::GetScrollOffset() const
{
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

Platform::CanvasPoint CWinChildView::GetViewportOrigin() const
{
    const QPoint offset = GetScrollOffset();
    return {-offset.x(), -offset.y()};
}

// ---- Backing image ----

std::unique_ptr<Platform::QtCanvas> CWinChildView::CreateViewCanvas()
{
    auto canvas = std::make_unique<Platform::QtCanvas>(&m_Image);
    canvas->SetViewportOrg(GetViewportOrigin());
    return canvas;
}

int32_t CWinChildView::SendWithPageCanvas(int32_t message, void* data)
{
    return SendWithPageCanvas(message, data, nullptr);
}

void CWinChildView::SendContextClick(GMouseEvent* mouse)
{
    SendWithPageCanvas(GViewMsg::kAlternateButtonDown, mouse, [mouse] {
        CWinPopupMenuShower::ShowIfAny(mouse->m_ContextMenu, mouse->m_nX, mouse->m_nY);
    });
}

void CWinChildView::ShowPageMenuAt(const QPoint& point, Qt::KeyboardModifiers modifiers)
{
    if (CurrentPage() == nullptr)
        return;
    GMouseEvent mouse = MakeMouseEvent(point, modifiers, false);
    SendPageContextClick(&mouse);
}

int32_t CWinChildView::SendWithPageCanvas(int32_t message, void* data,
                                          const std::function<void()>& afterwards)
{
    GPage* page = CurrentPage();
    if (page == nullptr) {
        const int32_t result = SendMessageToBrain(message, data);
        if (afterwards)
            afterwards();
        return result;
    }
    std::unique_ptr<Platform::QtCanvas> canvas = CreateViewCanvas();
    page->SetCDC(canvas.get());
    // A tool that runs out of memory ends with a message, the document as it was.
    int32_t result = 0;
    RunEndingOnNoMemory([&result, message, data] { result = SendMessageToBrain(message, data); });
    if (afterwards)
        afterwards();
    // The page may be gone (a document closed meanwhile): look it up again.
    if (GPage* current = CurrentPage(); current == page)
        page->SetCDC(nullptr);
    canvas.reset();
    viewport()->update();
    return result;
}

void CWinChildView::InvalidateAll() { InvalidateRect(viewport()->rect()); }

void CWinChildView::InvalidateRect(const QRect& rect)
{
    m_Dirty += rect;
    viewport()->update(rect);
}

void CWinChildView::ValidateRect(const QRect& rect) { m_Dirty -= rect; }

void CWinChildView::PaintPendingNow()
{
    if (!m_Dirty.isEmpty() && viewport()->isVisible())
        viewport()->repaint(m_Dirty.boundingRect());
}

void CWinChildView::RenderDirtyArea()
{
    if (m_Dirty.isEmpty())
        return;
    const QRect dirty = m_Dirty.boundingRect();
    m_Dirty = QRegion();
    if (m_nPaintCount == 0 || m_bDrawingSuspended)
        return;
    std::unique_ptr<Platform::QtCanvas> canvas = CreateViewCanvas();
    // The page draws only what meets the invalidated area, and only inside it.
    const QPoint offset = GetScrollOffset();
    canvas->IntersectClipRect(Platform::CanvasRect{
        dirty.left() + offset.x(), dirty.top() + offset.y(),
        dirty.left() + dirty.width() + offset.x(), dirty.top() + dirty.height() + offset.y()});
    Platform::Canvas* drawOn = canvas.get();
    try {
        SendMessageToBrain(GViewMsg::kDraw, drawOn);
    } catch (const std::bad_alloc&) {
        // The view keeps what was drawn; the user hears of it once the paint is over, as a box
        // shown inside a paint would paint the view again meanwhile.
        ReportRedrawOutOfMemory();
    }
    AfterPaintDrawn();
}

void CWinChildView::ReportRedrawOutOfMemory()
{
    if (m_bRedrawReportDue)
        return;
    m_bRedrawReportDue = true;
    QTimer::singleShot(0, this, [this] {
        ReportNotEnoughMemory(GStringID::kNotEnoughMemory);
        m_bRedrawReportDue = false;
    });
}

void CWinChildView::paintEvent(QPaintEvent* /*event*/)
{
    // Before the core exists the view has nothing to keep: its empty colour is painted
    // straight, and its picture is made once, at the size the first page is drawn in.
    if (m_nPaintCount == 0) {
        QPainter(viewport()).fillRect(viewport()->rect(), kEmptyViewColor);
        return;
    }
    if (m_Image.size() != viewport()->size()) {
        m_Image = QImage(viewport()->size(), QImage::Format_RGB32);
        m_Image.fill(kEmptyViewColor);
        m_Dirty = QRegion(viewport()->rect());
    }
    RenderDirtyArea();
    QPainter painter(viewport());
    painter.drawImage(0, 0, m_Image);
}

void CWinChildView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollSizes();
    InvalidateAll();
}

void CWinChildView::scrollContentsBy(int dx, int dy)
{
    // Open in-place editors stay over what they edit.
    const QPoint by(dx, dy);
    for (auto* editor :
         viewport()->findChildren<Platform::QtRichEditor*>(Qt::FindDirectChildrenOnly))
        editor->SetMaximumRect(editor->GetMaximumRect().translated(by));
    for (auto* editor :
         viewport()->findChildren<Platform::QtLineEditor*>(Qt::FindDirectChildrenOnly))
        editor->move(editor->pos() + by);
    InvalidateAll();
}

// ---- Mouse ----

bool CWinChildView::AcceptsMouse() const
{
    return m_Application.IsStarted() && m_Application.GetBrain() != nullptr && !m_bMouseSuspended &&
           CurrentPage() != nullptr;
}

GMouseEvent CWinChildView::MakeMouseEvent(const QMouseEvent* event, bool leftButton) const
{
    return MakeMouseEvent(ClientToLogical(event->position().toPoint()), event->modifiers(),
                          leftButton);
}

GMouseEvent CWinChildView::MakeMouseEvent(const QPoint& logical, Qt::KeyboardModifiers modifiers,
                                          bool leftButton)
{
    GMouseEvent mouse;
    mouse.m_bShift = (modifiers & Qt::ShiftModifier) != 0;
    mouse.m_bControl = (modifiers & Qt::ControlModifier) != 0;
    mouse.m_bLeftButton = leftButton;
    mouse.m_nX = logical.x();
    mouse.m_nY = logical.y();
    return mouse;
}

// The page clears the focus-return flag itself (ClearFocusReturnFlag).
void CWinChildView::SendMouseMessage(int32_t message, const QMouseEvent* event, bool leftButton)
{
    GMouseEvent mouse = MakeMouseEvent(event, leftButton);
    SendWithPageCanvas(message, &mouse);
}

void CWinChildView::ClearFocusReturnFlag()
{
    // Once the page has the mouse, commands no longer hand the focus back to the browser.
    if (CWinMainFrame* frame = m_Application.GetMainFrame())
        frame->SetBrowserHadFocus(false);
}

// Qt's own grab of a pressed button is not an explicit grab; only a grab the view took again
// is given up.
void CWinChildView::ReleaseMouseCapture()
{
    if (!m_bCaptureRetaken)
        return;
    m_bCaptureRetaken = false;
    if (QWidget::mouseGrabber() == viewport())
        viewport()->releaseMouse();
}

// Only while the drag's button is still down: a grab is always given up at its button up.
void CWinChildView::TakeMouseCapture()
{
    if (!m_bLeftButtonBusy || (QGuiApplication::mouseButtons() & Qt::LeftButton) == 0 ||
        !viewport()->isVisible() || QWidget::mouseGrabber() != nullptr)
        return;
    viewport()->grabMouse();
    m_bCaptureRetaken = true;
}

void CWinChildView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_bRubberBanding) {
        m_pRubberBand->setGeometry(
            QRect(m_RubberBandStart, event->position().toPoint()).normalized());
        return;
    }
    if (!AcceptsMouse())
        return;
    SendMouseMessage(GViewMsg::kMouseMove, event, (event->buttons() & Qt::LeftButton) != 0);
}

void CWinChildView::mousePressEvent(QMouseEvent* event)
{
    if (!AcceptsMouse())
        return;
    if (event->button() == Qt::LeftButton)
        LeftButtonDown(event);
    else if (event->button() == Qt::RightButton)
        RightButtonDown(event);
}

void CWinChildView::LeftButtonDown(const QMouseEvent* event)
{
    ClearFocusReturnFlag();
    m_bLeftButtonBusy = true;
    SendMessageToBrain(GViewMsg::kDeactivateEdit, nullptr);
    GPage* page = CurrentPage();
    if (page == nullptr) {
        m_bLeftButtonBusy = false;
        return;
    }
    GMouseEvent mouse = MakeMouseEvent(event, true);
    std::unique_ptr<Platform::QtCanvas> canvas = CreateViewCanvas();
    page->SetCDC(canvas.get());
    bool hit = false;
    const std::vector<GUIObject*> objects = page->GetObjectsVector();
    for (auto it = objects.rbegin(); it != objects.rend() && !hit; ++it)
        hit = (*it)->HitTest(&mouse) != GHitCode::kOutside;
    if (hit) {
        // Qt grabs the mouse for the viewport while the button is held.
        SendMessageToBrain(GViewMsg::kButtonDown, &mouse);
    } else {
        SendMessageToBrain(GQZMsg::kSetPageAsCurrentTarget, nullptr);
        page->SetCurrentSubTarget(GObjectRef{page->GetType(), page->GetID()});
        m_bRubberBanding = true;
        m_bRubberBandShift = mouse.m_bShift;
        m_RubberBandStart = event->position().toPoint();
        m_pRubberBand->setGeometry(QRect(m_RubberBandStart, QSize()));
        m_pRubberBand->show();
    }
    if (CurrentPage() == page)
        page->SetCDC(nullptr);
    viewport()->update();
    if (hit)
        SendMessageToBrain(GQZMsg::kUpdateToolbars, nullptr);
}

void CWinChildView::FinishRubberBand(const QMouseEvent* event)
{
    m_bRubberBanding = false;
    m_pRubberBand->hide();
    m_bLeftButtonBusy = false;
    GPage* page = CurrentPage();
    if (page == nullptr)
        return;
    // The band keeps its direction (right to left, bottom to top); the page normalises it.
    const QPoint start = ClientToLogical(m_RubberBandStart);
    const QPoint end = ClientToLogical(event->position().toPoint());
    const GRect pixels(start.x(), start.y(), end.x(), end.y());
    const GDoubleRect inches = GDrawing::ScreenPixelRectToInches(pixels);
    std::unique_ptr<Platform::QtCanvas> canvas = CreateViewCanvas();
    page->SetCDC(canvas.get());
    if (!m_bRubberBandShift)
        page->SelectAllObjects(false);
    page->SelectObjectsInRect(inches);
    if (CurrentPage() == page)
        page->SetCDC(nullptr);
    viewport()->update();
    SendMessageToBrain(GQZMsg::kUpdateToolbars, nullptr);
}

void CWinChildView::RightButtonDown(const QMouseEvent* event)
{
    if (m_bLeftButtonBusy && (event->buttons() & Qt::LeftButton) != 0)
        return;
    // The left button is up although its release never came here: a window that its press
    // opened (an axis's options, a message box) took the release.
    m_bLeftButtonBusy = false;
    GMouseEvent mouse = MakeMouseEvent(event, false);
    SendPageContextClick(&mouse);
}

void CWinChildView::SendPageContextClick(GMouseEvent* mouse)
{
    SendMessageToBrain(GQZMsg::kSetPageAsCurrentTarget, nullptr);
    if (GPage* page = CurrentPage())
        page->SetCurrentSubTarget(GObjectRef{page->GetType(), page->GetID()});
    SendContextClick(mouse);
}

void CWinChildView::mouseReleaseEvent(QMouseEvent* event)
{
    // A capture taken again mid-drag never outlives its button, whoever takes the release.
    if (event->button() == Qt::LeftButton)
        ReleaseMouseCapture();
    if (event->button() == Qt::LeftButton && m_bRubberBanding) {
        FinishRubberBand(event);
        return;
    }
    if (!AcceptsMouse())
        return;
    if (event->button() == Qt::LeftButton) {
        m_bLeftButtonBusy = false;
        SendMouseMessage(GViewMsg::kButtonUp, event, false);
    } else if (event->button() == Qt::RightButton) {
        SendMouseMessage(GViewMsg::kAlternateButtonUp, event, false);
    }
}

void CWinChildView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!AcceptsMouse())
        return;
    const bool left = (event->buttons() & Qt::LeftButton) != 0;
    if (event->button() == Qt::LeftButton)
        SendMouseMessage(GViewMsg::kButtonDoubleClick, event, left);
    else if (event->button() == Qt::RightButton)
        SendMouseMessage(GViewMsg::kAlternateButtonDoubleClick, event, left);
}

// ---- Keys and focus ----

// The table that the page keys scroll: the page's current sub-target when it is a table, else
// the first selected table.
GUITable* CWinChildView::TableForKeys() const
{
    GPage* page = CurrentPage();
    if (page == nullptr)
        return nullptr;
    GStdObject* target = page->FindDescendantByID(page->GetCurrentSubTarget().m_nID);
    if (auto* table = dynamic_cast<GUITable*>(target))
        return table;
    return dynamic_cast<GUITable*>(page->GetFirstSelectedTable());
}

// Page Up and Page Down move a table by its page of rows, Ctrl+Home and Ctrl+End to its first
// and last rows.
bool CWinChildView::ScrollTableByKey(const QKeyEvent* event)
{
    const bool control = (event->modifiers() & Qt::ControlModifier) != 0;
    const int key = event->key();
    const bool pageKey = key == Qt::Key_PageUp || key == Qt::Key_PageDown;
    const bool endKey = control && (key == Qt::Key_Home || key == Qt::Key_End);
    if (!pageKey && !endKey)
        return false;
    GUITable* table = m_Application.IsStarted() ? TableForKeys() : nullptr;
    if (table == nullptr)
        return false;
    if (key == Qt::Key_PageUp)
        table->ScrollRowsBy(-table->GetRowPageStep());
    else if (key == Qt::Key_PageDown)
        table->ScrollRowsBy(table->GetRowPageStep());
    else
        table->ScrollToRow(key == Qt::Key_Home ? 0 : std::numeric_limits<int>::max());
    viewport()->update();
    return true;
}

void CWinChildView::wheelEvent(QWheelEvent* event)
{
    GPage* page = AcceptsMouse() ? CurrentPage() : nullptr;
    if (page == nullptr) {
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    GMouseEvent mouse{};
    const QPoint logical = ClientToLogical(event->position().toPoint());
    mouse.m_nX = logical.x();
    mouse.m_nY = logical.y();
    // Over a table the wheel scrolls its rows, three a notch; elsewhere it scrolls the page.
    const std::vector<GUIObject*> objects = page->GetObjectsVector();
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        if ((*it)->HitTest(&mouse) == GHitCode::kOutside)
            continue;
        auto* table = dynamic_cast<GUITable*>(*it);
        if (table == nullptr)
            break;
        m_nWheelEighths += event->angleDelta().y();
        const int notches = m_nWheelEighths / kWheelNotch;
        m_nWheelEighths -= notches * kWheelNotch;
        table->ScrollRowsBy(-notches * kWheelRows);
        viewport()->update();
        event->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}

void CWinChildView::keyPressEvent(QKeyEvent* event)
{
    if (ScrollTableByKey(event)) {
        event->accept();
        return;
    }
    // Arrows reach the core through the application's key filter and do not scroll the view.
    const QString text = event->text();
    const bool typed = IsTypedText(text);
    if (!typed || m_Application.GetBrain() == nullptr) {
        event->ignore();
        return;
    }
    GKeyEvent key = GKeyEvent::Character(text.toUcs4().value(0));
    SendWithPageCanvas(GViewMsg::kKeyBoardEvent, &key);
}

// ---- Printing ----

std::string CWinChildView::DefaultPdfFileName(const std::string& documentPath,
                                              const std::string& userFileName)
{
    if (!documentPath.empty()) {
        const QFileInfo document(QString::fromStdString(documentPath));
        return document.dir()
            .filePath(document.completeBaseName() + QStringLiteral(".pdf"))
            .toStdString();
    }
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(folder)
        .filePath(QString::fromStdString(userFileName) + QStringLiteral(".pdf"))
        .toStdString();
}

bool CWinChildView::PrintDocument(bool showDialog)
{
    GApplicationBrain* brain = m_Application.GetBrain();
    GDocument* document = brain != nullptr ? brain->GetDocument() : nullptr;
    if (document == nullptr || document->GetNumPages() == 0)
        return false;
    m_Application.SetPrinterOrientation(document->IsPortrait());
    Platform::Printer& printer = Platform::GetPrinter();
    printer.SetPortrait(m_Application.IsPrinterPortrait());
    Platform::PrintChoice pages{document->IsPortrait(), 1, document->GetNumPages(), {}};
    pages.pdfFileName =
        DefaultPdfFileName(document->GetFileRef().GetPath(), document->GetUserFileName());
    if (showDialog && !Platform::GetPrintDialog().RunForPages(printer, pages))
        return false;

    const bool savedLargeText = brain->GetLargeText();
    const int32_t savedPage = document->GetCurrentPageIndex();
    document->SetCurrentPage(0, true);
    const bool printed = PrintPages(document->GetUserFileName(), std::max(pages.firstPage, 1),
                                    std::min(pages.lastPage, document->GetNumPages()));
    // Whatever page the job ended on, the user's page and text size come back.
    document->SetCurrentPage(savedPage, true);
    brain->SetLargeText(savedLargeText);
    InvalidateAll();
    return printed;
}

bool CWinChildView::PrintPages(const std::string& title, int32_t firstPage, int32_t lastPage)
{
    GApplicationBrain* brain = m_Application.GetBrain();
    Platform::Printer& printer = Platform::GetPrinter();
    if (firstPage > lastPage || !printer.Begin(title))
        return false;
    bool printed = true;
    for (int32_t n = firstPage; n <= lastPage && printed; ++n) {
        if (n > firstPage && !printer.NewPage()) {
            printed = false;
            break;
        }
        brain->GetDocument()->SetCurrentPage(n - 1, false);
        Platform::Canvas* canvas = printer.GetCanvas();
        printed = canvas != nullptr && SendMessageToBrain(GViewMsg::kDraw, canvas) != -1;
    }
    return printer.End() && printed;
}

void CWinChildView::PrintPreview()
{
    GApplicationBrain* brain = m_Application.GetBrain();
    GDocument* document = brain != nullptr ? brain->GetDocument() : nullptr;
    CWinMainFrame* frame = m_Application.GetMainFrame();
    if (document == nullptr || document->GetNumPages() == 0 || frame == nullptr)
        return;
    frame->EnterPreviewState();
    m_Application.SetPrinterOrientation(document->IsPortrait());
    Platform::Printer& printer = Platform::GetPrinter();
    printer.SetPortrait(document->IsPortrait());
    GDrawing::InitializePrinter();
    const int32_t savedPage = document->GetCurrentPageIndex();
    {
        // Paper is drawn in normal text, sheet by sheet: the window behind the preview, which
        // paints between the sheets, keeps its own.
        CWinPrintPreview preview(
            printer, document->GetNumPages(),
            [document, brain](int32_t index, Platform::Canvas& sheet) {
                const bool largeText = brain->GetLargeText();
                brain->SetLargeText(false);
                document->PrintPageOnSheet(index, &sheet);
                brain->SetLargeText(largeText);
            },
            frame);
        preview.Run(savedPage);
    }
    // Page 0 may be shown by now: it is made current first, so that the saved page takes over.
    document->SetCurrentPage(0, false);
    document->SetCurrentPage(savedPage, true);
    frame->LeavePreviewState();
    InvalidateAll();
}

const char* CWinChildView::GetObjectsClipboardFormat() { return kPageObjectsClipboardFormat; }

const char* CWinChildView::GetDataWorldClipboardFormat() { return kDataWorldClipboardFormat; }

bool CWinChildView::PutTextOnClipboard(const std::string& text, const std::string& format)
{
    // What the caller put on before stays; a refusal is shown with the system's reason.
    return PutFormatOnClipboard(format, text, false);
}

QRect CWinChildView::LogicalToClientRect(const QRect& rect) const
{
    return rect.translated(-GetScrollOffset());
}

QPoint CWinChildView::ClientToLogical(const QPoint& point) const
{
    return point + GetScrollOffset();
}

// ---- Timers ----

void CWinChildView::SetTimerTarget(int32_t timerID, GViewTimerTarget* target)
{
    m_TimerTargets[timerID] = target;
}

void CWinChildView::StartTimer(int32_t timerID)
{
    const int32_t period = GViewTimers::GetPeriod(timerID);
    if (period == 0)
        return;
    KillTimer(timerID);
    m_RunningTimers[timerID] = startTimer(period);
}

void CWinChildView::KillTimer(int32_t timerID)
{
    auto running = m_RunningTimers.find(timerID);
    if (running == m_RunningTimers.end())
        return;
    killTimer(running->second);
    m_RunningTimers.erase(running);
}

void CWinChildView::timerEvent(QTimerEvent* event)
{
    for (const auto& [timerID, qtTimer] : m_RunningTimers) {
        if (qtTimer != event->timerId())
            continue;
        if (GViewTimerTarget* target = m_TimerTargets[timerID])
            target->OnViewTimer(timerID);
        return;
    }
    QAbstractScrollArea::timerEvent(event);
}

void CWinChildView::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    if (m_Application.HasActiveEdit())
        m_Application.FocusActiveEdit();
}
