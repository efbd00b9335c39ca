// A live copy of a cartesian graph inside a dialog (the curve fit's preview). The button
// clones the graph among the brain's temporary objects, sizes the clone to itself, paints it
// through the current page's drawing path into an image, and hands its mouse to the clone as
// view messages so the clone can be examined and dragged. The clone asks the button, as its
// host window, to repaint. Only one such button can exist at a time: going away, it empties the
// temporary objects.
#pragma once

#include <QWidget>

#include <cstdint>

#include "GSource/Core/GOSWindow.h"

class GUIGraphCartesian;
struct GMouseEvent;

class CWinSmartGraphButton : public QWidget, public GOSWindow {
public:
    explicit CWinSmartGraphButton(QWidget* parent = nullptr);
    ~CWinSmartGraphButton() override;

    // Clones the graph (nothing when it is not a cartesian graph); with a trace identifier the
    // clone shows that object alone.
    void AttachGraph(int32_t graphID, int32_t traceID);
    GUIGraphCartesian* GetGraph() const { return m_pGraph; }
    bool IsDragging() const { return m_bDragging; }
    // The clone drawn at the button's size.
    QImage RenderGraph() const;

    // ---- GOSWindow: the clone's host ----
    void RequestClose() override {}
    void InvalidateView(bool erase) override;
    void InvalidateViewRect(const Platform::CanvasRect& rect, bool erase) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

    // Hands one mouse event to the clone.
    virtual int32_t DeliverToGraph(int32_t message, GMouseEvent& mouse);

private:
    void SendMouse(int32_t message, QMouseEvent* event);

    GUIGraphCartesian* m_pGraph = nullptr;  // owned by the temporary objects
    bool m_bDragging = false;
};
