/*
 * Lets the registered dialog runner edit a copy of the import settings, through the shared
 * copy-and-take-back helper.
 */
#include "GSource/Sources/GTIImportDialog.h"

#include "GSource/Core/GDialogRunner.h"
#include "GSource/Sources/GTIImportSettings.h"

bool ShowTIImportDialog(GTIImportSettings& settings)
{
    return RunDialogOnCopy(&settings, [](GTIImportSettings& edited) {
        return GetDialogRunner().RunTIImportDialog(&edited);
    });
}
