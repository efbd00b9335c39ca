// GDataSource: the operating-system half, the front-end of the calculated-column dialog.
#include "GSource/Core/GDialogRunner.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Data/GCalcColumnDialogData.h"
#include "GSource/Data/GDataSource.h"
#include "Resources/StringIDs.h"

// The dialog edits a copy, so a cancelled dialog leaves the caller's record as it was.
bool GDataSource::OSEditCalculatedColumn(GCalcColumnDialogData* record)
{
    return RunDialogOnCopy(record, [](GCalcColumnDialogData& edited) {
        // The caption is chosen from the copy before the dialog runs, so edits made there cannot
        // change it.
        const std::string caption =
            LoadResourceString(edited.m_bEditingExisting ? GStringID::kColumnOptionsCaption
                                                         : GStringID::kNewCalculatedColumnCaption);
        return GetDialogRunner().RunCalculatedColumnDialog(caption, &edited);
    });
}
