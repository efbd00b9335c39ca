/*
 * Shows a cloned cartesian graph in a Qt widget and passes the mouse on to it. AttachGraph has to
 * run first: until it sets m_pGraph, painting gives a plain white image and mouse input is
 * dropped. Mouse events pass through SendMouse and DeliverToGraph as view messages. Repaint
 * requests come back through the two invalidate methods, and the next paint event draws the whole
 * picture again with RenderGraph.
 */
#include "WSource/Shell/CWinSmartGraphButton.h"

#include <QMouseEvent>
#include <QPainter>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GMouseEvent.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GRect.h"
#include "GSource/Core/GTemporaryObjects.h"
#include "GSource/Document/GPage.h"
#include "GSource/Drawing/GDrawing.h"
#include "GSource/Graphs/GUIGraphCartesian.h"
#include "Platform/Qt/QtCanvas.h"

namespace {

constexpr const char* kSource = "WSource/Shell/CWinSmartGraphButton";

GTemporaryObjects* TemporaryObjects()
{
    GApplicationBrain* brain = GetApplicationBrainPtr();
    return brain != nullptr ? brain->GetTemporaryObjects() : nullptr;
}

}  // namespace

CWinSmartGraphButton::CWinSmartGraphButton(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    // Qt does not erase the background for this widget, so each paint has to cover all of it;
    // RenderGraph's white fill does that even without a graph.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CWinSmartGraphButton::~CWinSmartGraphButton()
{
    // With the brain gone, the temporary objects cannot be reached and nothing is left to do here.
    if (GetApplicationBrainPtr() == nullptr)
        return;
    GTemporaryObjects* temporary = TemporaryObjects();
    AssertCheck(temporary != nullptr, kSource, __LINE__);
    if (temporary != nullptr)
        temporary->DeleteAllChildren();
    m_pGraph = nullptr;
    SendMessageToBrain(GCoreMsg::kRemoveNullListeners, nullptr);
}

void CWinSmartGraphButton::AttachGraph(int32_t graphID, int32_t traceID)
{
    if (GetApplicationBrainPtr() == nullptr)
        return;
    // A null lookup result and an object of another class both end as null here, and the button
    // keeps what it showed before.
    auto* graph = dynamic_cast<GUIGraphCartesian*>(GetDocumentObjectPtr(graphID));
    if (graph == nullptr)
        return;
    auto* clone = dynamic_cast<GUIGraphCartesian*>(GStdObject::AllocateCloneOf(graph));
    if (clone == nullptr)
        return;
    m_pGraph = clone;
    clone->SetHostedInButton(true);
    clone->SetHostButton(this);
    // A preview is only a picture of the data: no tools, no title.
    clone->SetShowPoints(false);
    clone->SetShowTangent(false);
    clone->SetShowLegend(false);
    clone->SetShowCursorStatus(false);
    clone->SetTitle("");
    GTemporaryObjects* temporary = TemporaryObjects();
    // The container is expected to be empty. After an earlier attach, the deletion below removes
    // the old clone, to which m_pGraph no longer points.
    AssertCheck(temporary != nullptr && temporary->GetNumChildren() == 0, kSource, __LINE__);
    if (temporary != nullptr) {
        temporary->DeleteAllChildren();
        temporary->AddChild(clone);
    }
    // The widget's size is read once, at attach, so the button should already have its final size.
    clone->SetBounds(GDrawing::ScreenPixelRectToInches(GRect(0, 0, width(), height())));
    clone->SetSelected(false);
    clone->SetParent(temporary);
    // Zero keeps the traces that came with the copy.
    if (traceID != 0) {
        clone->ClearTraces();
        clone->AddTrace(traceID);
    }
    update();
}

QImage CWinSmartGraphButton::RenderGraph() const
{
    QImage image(size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    GApplicationBrain* brain = GetApplicationBrainPtr();
    GPage* page = brain != nullptr ? brain->GetCurrentPage() : nullptr;
    if (m_pGraph == nullptr || page == nullptr)
        return image;
    Platform::QtCanvas canvas(&image);
    // The canvas is a local object, so the page must get its previous one back before this
    // returns; otherwise it would keep a pointer to a destroyed canvas.
    Platform::Canvas* previous = page->GetCDC();
    page->SetCDC(&canvas);
    m_pGraph->DrawWithHandles();
    page->SetCDC(previous);
    return image;
}

void CWinSmartGraphButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), RenderGraph());
}

// The arguments are ignored here and below because a paint always draws the full image.
void CWinSmartGraphButton::InvalidateView(bool) { update(); }

void CWinSmartGraphButton::InvalidateViewRect(const Platform::CanvasRect&, bool) { update(); }

void CWinSmartGraphButton::SendMouse(int32_t message, QMouseEvent* event)
{
    if (m_pGraph == nullptr)
        return;
    GMouseEvent mouse;
    // buttons() gives the buttons still held after the event, so a left press reports true and the
    // left release reports false.
    mouse.m_bLeftButton = (event->buttons() & Qt::LeftButton) != 0;
    const QPoint point = event->position().toPoint();
    mouse.m_nX = point.x();
    mouse.m_nY = point.y();
    DeliverToGraph(message, mouse);
}

int32_t CWinSmartGraphButton::DeliverToGraph(int32_t message, GMouseEvent& mouse)
{
    // Needs a graph; SendMouse has already tested for null.
    return m_pGraph->Message(message, &mouse);
}

void CWinSmartGraphButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    SendMouse(GViewMsg::kButtonDown, event);
    // Set after the message, so IsDragging is still false while the clone handles the press. The
    // grab then brings moves and the release here even outside the widget.
    m_bDragging = true;
    grabMouse();
}

void CWinSmartGraphButton::mouseMoveEvent(QMouseEvent* event)
{
    SendMouse(GViewMsg::kMouseMove, event);
    if (m_bDragging)
        update();
}

void CWinSmartGraphButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The clone handles the release while IsDragging is still true.
    SendMouse(GViewMsg::kButtonUp, event);
    m_bDragging = false;
    releaseMouse();
}
