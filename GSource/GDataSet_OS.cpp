// GDataSet: the operating-system half, the front-end of the Data Set Options dialog.
#include "GSource/GDataSet.h"

#include "GSource/GDialogRunner.h"

bool GDataSet::OSEditOptions(GDataSetOptions* options)
{
    if (options == nullptr)
        return false;
    GDataSetOptions edited = *options;
    if (!GetDialogRunner().RunDataSetOptionsDialog(&edited))
        return false;
    *options = edited;
    return true;
}
