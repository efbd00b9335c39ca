// The window side of the data browser (the modeless browser dialog), which the shell attaches
// to the data browser object. The selection and the expanded rows live there.
#pragma once

#include "GSource/Data/GDataBrowserState.h"

class GDataBrowserWindow {
public:
    virtual ~GDataBrowserWindow() = default;
    virtual bool IsVisible() = 0;
    // The selected identifiers and the expanded data sets of its list.
    virtual GDataBrowserState GetState() = 0;
    virtual void SetState(const GDataBrowserState& state) = 0;
};
