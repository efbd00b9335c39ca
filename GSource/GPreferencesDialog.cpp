/*
 * Joins the copy helper to the dialog runner, which is given the address of the edited copy, not
 * of the record.
 */
#include "GSource/GPreferencesDialog.h"

#include "GSource/GDialogRunner.h"

bool RunPreferencesDialog(GApplicationPreferences* record)
{
    return RunDialogOnCopy(
        record, [](GApplicationPreferences& edited) { return GetDialogRunner().RunPreferencesDialog(&edited); });
}
