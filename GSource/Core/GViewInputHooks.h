// What the page's mouse road asks of the shell's view around the view's mouse events: the main
// frame's focus-return flag cleared (once the page has had the mouse, a command no longer hands
// the focus back to the data browser), and the mouse capture given up while a modal dialog may
// show in the middle of a drag, then taken again. The shell's view implements and registers
// this; without a view the hooks do nothing.
#pragma once

class GViewInputHooks {
public:
    virtual ~GViewInputHooks() = default;
    virtual void ClearFocusReturnFlag() = 0;
    virtual void ReleaseMouseCapture() = 0;
    // Takes the capture again when the button of the drag is still held.
    virtual void TakeMouseCapture() = 0;
};

// The registered hooks; without a view, hooks that do nothing.
GViewInputHooks& GetViewInputHooks();
// Registers the view's hooks (not owned; null brings back the silent ones); answers the
// previous.
GViewInputHooks* SetViewInputHooks(GViewInputHooks* hooks);
