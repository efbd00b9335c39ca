/*
 * Lets the dialog runner edit a copy of the options, made through RunDialogOnCopy.
 */
#include "GSource/Data/GSortDataSetOptions.h"

#include "GSource/Core/GDialogRunner.h"

bool RunSortDataSetDialog(GSortDataSetOptions* options)
{
    return RunDialogOnCopy(options, [](GSortDataSetOptions& edited) {
        return GetDialogRunner().RunSortDataSetDialog(&edited);
    });
}
