// GDataBrowser: the core half of the data browser (type 6, fixed identifier 6), owned by the
// main-window object. The selection and the expanded rows live in its window; without a
// visible window the state is empty. This is the browser's first form: it answers the state
// messages.
#pragma once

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
    bool IsVisible() const;
    // The window the shell attaches (not owned); null detaches.
    void SetWindow(GDataBrowserWindow* window) { m_pWindow = window; }

    // GDataMsg::kDataBrowserGetState (data: GDataBrowserState to fill; 1 when given),
    // GDataMsg::kDataBrowserSetState (data: GDataBrowserState); other messages: the undoable
    // base.
    int32_t Message(int32_t message, void* data) override;

private:
    GDataBrowserWindow* m_pWindow = nullptr;
};
