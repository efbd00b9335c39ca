// GMainWindow: the core side of the main frame (type 5, fixed identifier 5). It owns the data
// browser object and holds the frame window that the shell registers. This is its first form:
// it passes what it does not handle to the data browser.
#pragma once

#include "GSource/Core/GStdObject.h"

class GDataBrowser;
class GOSWindow;

class GMainWindow : public GStdObject {
public:
    // Creates the data browser object as its child.
    GMainWindow();
    ~GMainWindow() override;

    GDataBrowser* GetDataBrowser();
    // The main frame window; null until the shell registers it.
    GOSWindow* GetOSWindow() const { return m_pOSWindow; }
    void SetOSWindow(GOSWindow* window) { m_pOSWindow = window; }

    int32_t Message(int32_t message, void* data) override;

private:
    GOSWindow* m_pOSWindow = nullptr;
};
