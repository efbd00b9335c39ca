/*
 * Gives RunDialogOnCopy a callback that runs the registered runner's dialog on the copy.
 */
#include "GSource/Core/GPreferencesDialog.h"

#include "GSource/Core/GDialogRunner.h"

bool RunPreferencesDialog(GApplicationPreferences* record)
{
    return RunDialogOnCopy(record, [](GApplicationPreferences& edited) {
        return GetDialogRunner().RunPreferencesDialog(&edited);
    });
}
