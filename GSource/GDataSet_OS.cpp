// GDataSet: the operating-system half, the front-end of the Data Set Options dialog.
#include "GSource/GDataSet.h"

#include "GSource/GDialogRunner.h"

bool GDataSet::OSEditOptions(GDataSetOptions* options)
{
    return RunDialogOnCopy(options, [](GDataSetOptions& edited) {
        return GetDialogRunner().RunDataSetOptionsDialog(&edited);
    });
}
