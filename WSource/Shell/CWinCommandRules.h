// The update rules of the main window's commands: each asks the core whether a command can run
// now, and for some what its check mark and item text are. The rules assume a brain exists;
// the frame disables every ruled command before it does and during print preview.
#pragma once

#include <cstdint>

#include "WSource/Shell/CWinCommand.h"

class CWinCommandRules {
public:
    // Brain and no preview only.
    static CWinCommandState Enabled(bool enabled = true);
    // The current target answers yes to the enabling query for the message.
    static bool TargetAnswersYes(int32_t message);
    // The object edited inside the current target answers yes, else the current target does.
    static bool DeepOrTargetAnswersYes(int32_t message);
    // Cut, Copy, Paste, Clear, Delete and Duplicate; Clear and Delete also name what they act
    // on ("Clear Cells", "Delete Cells" for a data table).
    static CWinCommandState EditCommand(int32_t message);
    // The graph tools over the selected graphs of the page, or all of them when none is
    // selected: enabled when one graph can take the tool's message (and, for the fits, has a
    // column trace); the on/off tools are checked by the graphs' common state, 2 when they
    // differ.
    static CWinCommandState GraphTool(int32_t message, bool needsColumnTrace);
    // The current page has a selected object, or any object, of the type.
    static bool PageHasSelected(int32_t type);
    static bool PageHas(int32_t type);
    // "Can't Undo" or the core's undo text, with the accelerator's text; likewise for redo.
    static CWinCommandState Undo();
    static CWinCommandState Redo();
    // "Settings For " and the document's file name.
    static CWinCommandState FileSettings();
    // Whether one of the selected fit boxes is a linear fit (linear) or a curve fit.
    static bool SelectedFitIs(bool linear);
    // The data table being edited in place is the deep current target.
    static bool IsTableEditActive();
};
