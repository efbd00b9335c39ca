/*
 * Passes the sort options through the copy helper, so the dialog runner edits a copy.
 */
#include "GSource/GSortDataSetOptions.h"

#include "GSource/GDialogRunner.h"

bool RunSortDataSetDialog(GSortDataSetOptions* options)
{
    return RunDialogOnCopy(
        options, [](GSortDataSetOptions& edited) { return GetDialogRunner().RunSortDataSetDialog(&edited); });
}
