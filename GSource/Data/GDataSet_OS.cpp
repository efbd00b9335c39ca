// GDataSet: the operating-system half, the front-end of the Data Set Options dialog.
#include "GSource/Data/GDataSet.h"

#include "GSource/Core/GDialogRunner.h"

bool GDataSet::OSEditOptions(GDataSetOptions* options)
{
    return RunDialogOnCopy(options, [](GDataSetOptions& edited) {
        return GetDialogRunner().RunDataSetOptionsDialog(&edited);
    });
}
