// GDataBrowser: the core half of the data browser (type 6, fixed identifier 6), owned by the
// main-window object. The selection and the expanded rows live in its window; without a
// visible window the state is empty. It turns the browser's edit commands into data-world
// requests, shows and hides the window, and keeps the window's state for undo: its undo
// records hold a copy of the state.
#pragma once

#include <vector>

#include "GSource/Core/GObjectRef.h"
#include "GSource/Core/GStdUndoObject.h"
#include "GSource/Data/GDataBrowserState.h"

class GDataBrowserWindow;

class GDataBrowser : public GStdUndoObject {
public:
    // An unfilled snapshot copy (Clone).
    GDataBrowser();
    explicit GDataBrowser(GStdObject* parent);
    ~GDataBrowser() override;

    GStdObject* Clone() override;

    bool OSInitialize() override;
    // The window's state; empty vectors and (-1, -1) without a visible window.
    GDataBrowserState GetState() const;
    // Hands the state to the window (nothing without one).
    void SetState(const GDataBrowserState& state);
    // The window rebuilds its rows from the data world.
    void Refresh();
    bool IsVisible() const;
    void OSShow();
    void OSHide();
    // Refresh, the state when one is given, then shows the window.
    void ShowWithState(const GDataBrowserState* state);
    void EndNameEdit(bool commit);
    void OSRefresh() {}
    void OSSelectAll() {}
    // The window the shell attaches (not owned); null detaches.
    void SetWindow(GDataBrowserWindow* window) { m_pWindow = window; }

    std::vector<int> GetSelectedIDs() const;
    // Each selected identifier with its type code.
    std::vector<GObjectRef> GetSelectedTypesAndIDs() const;

    // ---- Edit commands ----
    // 0 when the selection reached the clipboard, -1 otherwise.
    int Copy();
    int Paste();
    int Delete();
    // Writes the selection and reads it straight back; -1 without a data world or when the
    // selection cannot be written.
    int Duplicate();
    // Columns dragged onto a data set join it as similar columns; any other target beeps.
    bool DropOnDataSet(const std::vector<GObjectRef>& dragged, const GObjectRef& target);

    // The edit commands, the browser's show, hide, state and refresh messages, and the
    // browser's share of the current undo step; see the handlers for the data.
    int32_t Message(int32_t message, void* data) override;
    bool IsEnabledForMessage(int32_t message) override;

    // ---- Undo: records hold a copy of the state ----
    GUndoObject MakeUndoRecord(int32_t kind) override;
    void RestoreUndoRecord(GUndoObject record) override;
    GUndoObject::Deleter GetUndoDataDeleter() override;
    static void DeleteUndoData(GUndoObject* record);

private:
    bool CanDeleteSelection() const;
    void AppendToCurrentUndo();

    GDataBrowserWindow* m_pWindow = nullptr;
};
