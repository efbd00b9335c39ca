// The low-memory dialog shown when recording undo information runs out of memory ("Warning:
// Low memory"). The user chooses between cancelling the change and going on without undo;
// undo and redo then stay off until the application is restarted. The dialog is run by the
// registered dialog runner (GDialogRunner); without one it answers its preselected choice,
// cancel.
#pragma once

#include <cstdint>

namespace GRecordUndoFailedChoice {
inline constexpr int32_t kCancelAction = 2;  // the preselected answer
inline constexpr int32_t kProceedWithoutUndo = 3;
}  // namespace GRecordUndoFailedChoice

// Runs the dialog and stores the user's choice; always answers true.
bool GRunRecordUndoFailedDialog(int32_t* choice);
