/*
 * Paints a toolbar button with one of three images and turns a left press and release into a
 * queued action. Nothing caches the state: painting fetches the current page and scans its graphs
 * again, so a change shows only at the next repaint. The press grabs the mouse and sets
 * m_bTracking, which the release needs before it acts.
 */
#include "WSource/Shell/CWinStateButton.h"

#include <QAction>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPainter>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Document/GPage.h"
#include "GSource/Graphs/GUIGraph.h"
#include "WSource/Shell/CWinImageButton.h"

CWinStateButton::CWinStateButton(QWidget* parent) : QAbstractButton(parent)
{
    // A click leaves the keyboard focus where it was.
    setFocusPolicy(Qt::NoFocus);
}

void CWinStateButton::SetKind(int kind, int image0, int image1, int image2)
{
    m_nKind = kind;
    m_nImage0 = image0;
    m_nImage1 = image1;
    m_nImage2 = image2;
    update();
}

int CWinStateButton::GetState() const
{
    GApplicationBrain* brain = GetApplicationBrainPtr();
    return StateOfPage(brain != nullptr ? brain->GetCurrentPage() : nullptr, m_nKind);
}

int CWinStateButton::StateOfPage(GPage* page, int kind)
{
    if (page == nullptr)
        return 2;
    GUIObjectList graphs = page->GetSelectedGraphs(false);
    if (graphs.empty())
        graphs = page->GetAllGraphs();
    const int32_t message = kind == kExamine ? GGraphMsg::kExamineOn : GGraphMsg::kTangentOn;
    // Stays 2 unless some graph accepts the tool's message; graphs that do not are skipped.
    int state = 2;
    for (GUIObject* object : graphs) {
        auto* graph = dynamic_cast<GUIGraph*>(object);
        if (graph == nullptr || !graph->IsEnabledForMessage(message))
            continue;
        state = 1;
        const bool on = kind == kExamine ? graph->IsExamineOn() : graph->GetShowTangent();
        // One accepting graph with the tool off decides: on, off, on returns 0 at the second.
        if (!on)
            return 0;
    }
    return state;
}

QSize CWinStateButton::sizeHint() const
{
    // Scale 1 keeps the hint independent of the screen's pixel ratio.
    const QImage image = CWinImageButton::LoadImage(m_nImage0, 1);
    return image.isNull() ? QSize(24, 24) : image.size();
}

void CWinStateButton::paintEvent(QPaintEvent*)
{
    // While held, the button shows image 1 whatever the graphs say.
    const int state = m_bPressed ? 1 : GetState();
    const int id = state == 0 ? m_nImage0 : state == 1 ? m_nImage1 : m_nImage2;
    const QImage image = CWinImageButton::LoadImage(id, devicePixelRatioF());
    if (image.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), image);
}

void CWinStateButton::mousePressEvent(QMouseEvent* event)
{
    // No click of its own: the command goes out on release.
    if (event->button() != Qt::LeftButton)
        return;
    m_bPressed = true;
    m_bTracking = true;
    update();
    grabMouse();
}

void CWinStateButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_bTracking)
        return;
    m_bPressed = false;
    // Queued, so the command runs after the grab and flags are cleared.
    if (rect().contains(event->position().toPoint()) && m_pCommandAction != nullptr)
        QMetaObject::invokeMethod(m_pCommandAction, &QAction::trigger, Qt::QueuedConnection);
    m_bTracking = false;
    releaseMouse();
    update();
}
