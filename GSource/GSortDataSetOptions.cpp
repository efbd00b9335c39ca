#include "GSource/GSortDataSetOptions.h"

#include "GSource/GDialogRunner.h"

bool RunSortDataSetDialog(GSortDataSetOptions* options)
{
    if (options == nullptr)
        return false;
    GSortDataSetOptions edited = *options;
    if (!GetDialogRunner().RunSortDataSetDialog(&edited))
        return false;
    *options = edited;
    return true;
}
