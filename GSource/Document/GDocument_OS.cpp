// The document's operating-system half: the file-settings dialog.
#include "GSource/Core/GDialogRunner.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GFileSettings.h"

bool GDocument::OSEditFileSettings(GFileSettings& settings)
{
    return RunDialogOnCopy(&settings, [](GFileSettings& edited) {
        return GetDialogRunner().RunFileSettingsDialog(&edited);
    });
}
