#include "GSource/Core/GDialogRunner.h"

#include "GSource/Core/GRecordUndoFailedDialog.h"

namespace {

GDialogRunner& CancellingRunner()
{
    static GDialogRunner runner;
    return runner;
}

GDialogRunner*& RegisteredRunner()
{
    static GDialogRunner* runner = nullptr;
    return runner;
}

}  // namespace

bool GDialogRunner::RunManualColumnDialog(const std::string&, GManualColumnDialogData*)
{
    return false;
}

bool GDialogRunner::RunColumnOptionsDialog(GColumnOptions*) { return false; }

bool GDialogRunner::RunDataSetOptionsDialog(GDataSetOptions*) { return false; }

bool GDialogRunner::RunSortDataSetDialog(GSortDataSetOptions*) { return false; }

bool GDialogRunner::RunPreferencesDialog(GApplicationPreferences*) { return false; }

bool GDialogRunner::RunCalculatedColumnDialog(const std::string&, GCalcColumnDialogData*)
{
    return false;
}

int32_t GDialogRunner::RunRecordUndoFailedDialog()
{
    return GRecordUndoFailedChoice::kCancelAction;
}

GDialogRunner& GetDialogRunner()
{
    GDialogRunner* runner = RegisteredRunner();
    return runner != nullptr ? *runner : CancellingRunner();
}

GDialogRunner* SetDialogRunner(GDialogRunner* runner)
{
    GDialogRunner* previous = RegisteredRunner();
    RegisteredRunner() = runner;
    return previous;
}
