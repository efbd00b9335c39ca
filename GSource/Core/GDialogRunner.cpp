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

bool GDialogRunner::RunTipsDialog(GTipsData*) { return false; }

bool GDialogRunner::RunPageInfoDialog(std::string*) { return false; }

bool GDialogRunner::RunOvalAndRectOptionsDialog(GOvalAndRectOptions*) { return false; }

bool GDialogRunner::RunTextOptionsDialog(GTextStyleOptions*) { return false; }

bool GDialogRunner::RunSelectOneNameDialog(std::vector<std::string>*, const std::string&, int32_t)
{
    return false;
}

bool GDialogRunner::RunSelectNamesDialog(std::vector<std::string>*, const std::string&, int32_t)
{
    return false;
}

bool GDialogRunner::RunXAxisOptionsDialog(GXAxisOptions*) { return false; }

bool GDialogRunner::RunYAxisOptionsDialog(GYAxisOptions*) { return false; }

bool GDialogRunner::RunPrintOptionsDialog(GFooterOptions*) { return false; }

bool GDialogRunner::RunTIImportDialog(GTIImportSettings*) { return false; }

bool GDialogRunner::RunPageOptionsDialog(GPageOptions*) { return false; }

bool GDialogRunner::RunFileSettingsDialog(GFileSettings*) { return false; }

bool GDialogRunner::RunAddNewPageDialog(GAddNewPageOptions*) { return false; }

int32_t GDialogRunner::RunRecordUndoFailedDialog()
{
    return GRecordUndoFailedChoice::kCancelAction;
}

bool GDialogRunner::RunTableOptionsDialog(GTableOptions*) { return false; }

// ---- Graph dialogs ----

bool GDialogRunner::RunCurveFitDialog(GCurveFitDialogData*) { return false; }

bool GDialogRunner::RunPointsTangentOptionsDialog(GPointsTangentOptions*) { return false; }

bool GDialogRunner::RunLegendOptionsDialog(GLegendOptions*) { return false; }

bool GDialogRunner::RunCurveFitOptionsDialog(GCurveFitOptions*, bool) { return false; }

bool GDialogRunner::RunIntegralOptionsDialog(GIntegralOptions*) { return false; }

bool GDialogRunner::RunStatisticsOptionsDialog(GStatisticsOptions*) { return false; }

bool GDialogRunner::RunCartesianGraphOptionsDialog(GCartesianGraphOptions*) { return false; }

bool GDialogRunner::RunFFTGraphOptionsDialog(GFFTGraphOptions*) { return false; }

bool GDialogRunner::RunHistogramGraphOptionsDialog(const std::string&, GHistogramGraphOptions*)
{
    return false;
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
