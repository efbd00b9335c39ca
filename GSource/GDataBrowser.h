// GDataBrowser: the core half of the data browser (type 6, fixed identifier 6), owned by the
// main-window object. The selection and the expanded rows live in its window; without a window
// the state is empty. This is the browser's first form: it answers the state messages.
#pragma once

#include "GSource/GDataBrowserState.h"
#include "GSource/GStdObject.h"

class GDataBrowser : public GStdObject {
public:
    explicit GDataBrowser(GStdObject* parent);
    ~GDataBrowser() override;

    bool OSInitialize() override;
    // The window's state; empty vectors and (-1, -1) without a visible window.
    GDataBrowserState GetState() const;
    // Hands the state to the window (nothing without one).
    void SetState(const GDataBrowserState& state);
    bool IsVisible() const { return false; }

    // GDataMsg::kDataBrowserGetState (data: GDataBrowserState to fill; 1 when given),
    // GDataMsg::kDataBrowserSetState (data: GDataBrowserState); other messages: base object.
    int32_t Message(int32_t message, void* data) override;
};
