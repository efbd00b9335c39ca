// GDataSource: the operating-system half, the front-end of the calculated-column dialog.
#include "GSource/Core/GDialogRunner.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Data/GCalcColumnDialogData.h"
#include "GSource/Data/GDataSource.h"

namespace {

constexpr int kColumnOptionsCaption = 20276;
constexpr int kNewCalculatedColumnCaption = 20277;

}  // namespace

bool GDataSource::OSEditCalculatedColumn(GCalcColumnDialogData* record)
{
    return RunDialogOnCopy(record, [](GCalcColumnDialogData& edited) {
        const std::string caption = LoadResourceString(
            edited.m_bEditingExisting ? kColumnOptionsCaption : kNewCalculatedColumnCaption);
        return GetDialogRunner().RunCalculatedColumnDialog(caption, &edited);
    });
}
