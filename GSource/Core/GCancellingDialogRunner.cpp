/*
 * Expands every row of the dialog table into a method that returns the row's cancelled answer.
 */
#include "GSource/Core/GCancellingDialogRunner.h"

#include "GSource/Core/GRecordUndoFailedDialog.h"

#define TABULIX_DIALOG(name, answer, parameters, cancelled)                                        \
    answer GCancellingDialogRunner::Run##name##Dialog parameters { return cancelled; }
#include "GSource/Core/GDialogTable.inc"
#undef TABULIX_DIALOG
