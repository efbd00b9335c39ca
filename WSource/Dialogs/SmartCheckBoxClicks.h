// The graph option dialogs' rule for a click on a box showing "differs": the click settles the
// value as off (the box's own click would check it), and from then on toggles.
#pragma once

class CWinSmartCheckBox;

// Connect before any other click handler of the box, which then sees the settled state.
void ClearIndeterminateOnClick(CWinSmartCheckBox* box);
