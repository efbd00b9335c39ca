// The low-memory dialog shown when recording undo information runs out of memory ("Warning:
// Low memory"). The user chooses between cancelling the change and going on without undo;
// undo and redo then stay off until the application is restarted. The shell installs the
// runner that shows the real dialog; tests install a scripted one.
#pragma once

#include <cstdint>

namespace GRecordUndoFailedChoice {
inline constexpr int32_t kCancelAction = 2;        // the preselected answer
inline constexpr int32_t kProceedWithoutUndo = 3;
}  // namespace GRecordUndoFailedChoice

class GRecordUndoFailedDialogRunner {
public:
    virtual ~GRecordUndoFailedDialogRunner() = default;
    // Runs the dialog modally; answers the selected choice (2 or 3).
    virtual int32_t Run() = 0;
};

// Installs a runner (not owned; null uninstalls) and returns the previous one. Without one the
// dialog answers its preselected choice, cancel.
GRecordUndoFailedDialogRunner* InstallRecordUndoFailedDialogRunner(
    GRecordUndoFailedDialogRunner* runner);

// Runs the dialog and stores the user's choice; always answers true.
bool GRunRecordUndoFailedDialog(int32_t* choice);
