// GPage: one page of the document (type 38). This is the page's first form: it holds its
// page objects as children, keeps the object being edited on it (its current sub-target),
// answers the deep-current-target query, repaints on a refresh and keeps its bounds.
#pragma once

#include <string>

#include "GSource/Core/GDoubleRect.h"
#include "GSource/Core/GObjectRef.h"
#include "GSource/Core/GStdUndoObject.h"

class GPage : public GStdUndoObject {
public:
    // An unfilled snapshot copy (Clone).
    GPage();
    GPage(int32_t type, GStdObject* parent);
    ~GPage() override;

    GStdObject* Clone() override;

    // The object being edited on the page.
    GObjectRef GetCurrentSubTarget() const { return m_CurrentSubTarget; }
    // Stores the sub-target unless its identifier is unchanged, and refreshes the old and
    // the new one.
    void SetCurrentSubTarget(GObjectRef subTarget);
    // The page's bounds in inches.
    GDoubleRect GetBounds() const { return m_Bounds; }
    void SetBounds(const GDoubleRect& bounds) { m_Bounds = bounds; }
    // Takes the bounds when they differ from the present ones.
    void SetPageBounds(const GDoubleRect& bounds);
    // Whether the page holds page objects, and the union of their bounds (empty without).
    bool HasObjects() const;
    GDoubleRect GetObjectsBoundsUnion() const;
    // The page title; empty when untitled.
    std::string GetTitle() const { return m_Title; }
    // Asks the page's window side to repaint the whole page (nothing without a window).
    void Invalidate();

    // GCoreMsg::kGetDeepCurrentTarget: data is a GObjectRef that receives the sub-target; 1.
    // GViewMsg::kRefresh: repaints. GPageMsg::kSetPageBoundsForPrinting and
    // kSetPageBoundsToMaxClient: the printer's or the screen's page becomes the bounds; 0. GUndoMsg::kRemoveOldestUndo: drops the oldest undo record.
    // Other messages: the undoable base, then (except Undo and Redo) the page objects.
    int32_t Message(int32_t message, void* data) override;

private:
    GObjectRef m_CurrentSubTarget;
    GDoubleRect m_Bounds;
    std::string m_Title;
};
