// The window side of the data browser (the modeless browser dialog), which the shell attaches
// to the data browser object. The selection and the expanded rows live there. Each answer
// defaults to that of a window that is never shown, holds no rows and selects nothing.
#pragma once

#include "GSource/Data/GDataBrowserState.h"

class GDataBrowserWindow {
public:
    virtual ~GDataBrowserWindow() = default;
    virtual bool IsVisible();
    virtual void Show();
    virtual void Hide();
    // The selected identifiers and the expanded data sets of its list.
    virtual GDataBrowserState GetState();
    // Applies the selection and the expansion of the state.
    virtual void SetState(const GDataBrowserState& state);
    // Rebuilds the rows from the data world's data sets, then applies the state when one is
    // given.
    virtual void RefreshWithState(const GDataBrowserState* state);
    // Ends an in-place rename, committing the typed name when asked.
    virtual void EndNameEdit(bool commit);
};
