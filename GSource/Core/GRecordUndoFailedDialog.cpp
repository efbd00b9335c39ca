/*
 * Runs the undo-failure dialog and reduces its answer to two values, so a caller never has to
 * handle a third.
 */
#include "GSource/Core/GRecordUndoFailedDialog.h"

#include "GSource/Core/GDialogRunner.h"

bool GRunRecordUndoFailedDialog(int32_t* choice)
{
    int32_t answer = GetDialogRunner().RunRecordUndoFailedDialog();
    // Neither radio button selected reads as cancel.
    if (answer != GRecordUndoFailedChoice::kProceedWithoutUndo)
        answer = GRecordUndoFailedChoice::kCancelAction;
    // A null choice still runs the dialog; only the answer is dropped.
    if (choice != nullptr)
        *choice = answer;
    return true;
}
