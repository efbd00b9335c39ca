/*
 * Hands the registered runner a copy of the caller's options and returns what RunDialogOnCopy
 * answers.
 */
#include "GSource/Data/GSortDataSetDialog.h"

#include "GSource/Core/GDialogRunner.h"
#include "GSource/Data/GSortDataSetOptions.h"

bool ShowSortDataSetDialog(GSortDataSetOptions& options)
{
    return RunDialogOnCopy(&options, [](GSortDataSetOptions& edited) {
        return GetDialogRunner().RunSortDataSetDialog(&edited);
    });
}
