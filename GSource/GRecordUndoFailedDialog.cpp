/*
 * Keeps one process-wide runner pointer and turns whatever the runner answers into one of the two
 * defined choices.
 */
#include "GSource/GRecordUndoFailedDialog.h"

namespace {
GRecordUndoFailedDialogRunner* g_pRunner = nullptr;
}

GRecordUndoFailedDialogRunner* InstallRecordUndoFailedDialogRunner(
    GRecordUndoFailedDialogRunner* runner)
{
    // Returning the earlier runner lets a caller put it back afterwards.
    GRecordUndoFailedDialogRunner* previous = g_pRunner;
    g_pRunner = runner;
    return previous;
}

bool GRunRecordUndoFailedDialog(int32_t* choice)
{
    int32_t answer = g_pRunner != nullptr ? g_pRunner->Run()
                                          : GRecordUndoFailedChoice::kCancelAction;
    // Neither radio button selected reads as cancel.
    if (answer != GRecordUndoFailedChoice::kProceedWithoutUndo)
        answer = GRecordUndoFailedChoice::kCancelAction;
    // A null choice is allowed: the dialog still runs and its answer is dropped.
    if (choice != nullptr)
        *choice = answer;
    return true;
}
