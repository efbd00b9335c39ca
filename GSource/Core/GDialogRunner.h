// The modal dialogs that the core runs, one row each in GSource/Core/GDialogTable.inc: the
// core's front-ends (RunManualColumnDialog, RunColumnOptionsDialog, ShowPageInfoDialog,
// GDocument::OSEditFileSettings, ...) hand a record to the one registered runner, which the
// shell implements with its dialogs and tests script. Each record dialog answers true when the
// user accepted it, the record then holding what the user edited.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct GAddNewPageOptions;
struct GApplicationPreferences;
struct GFileSettings;
struct GFooterOptions;
struct GPageOptions;
struct GTIImportSettings;
struct GTipsData;
struct GXAxisOptions;
struct GYAxisOptions;
struct GCalcColumnDialogData;
struct GColumnOptions;
struct GDataSetOptions;
struct GManualColumnDialogData;
struct GSortDataSetOptions;
struct GOvalAndRectOptions;
struct GTableOptions;
struct GTextStyleOptions;
// Graph and result-box dialogs.
struct GCartesianGraphOptions;
struct GCurveFitDialogData;
struct GCurveFitOptions;
struct GFFTGraphOptions;
struct GHistogramGraphOptions;
struct GIntegralOptions;
struct GLegendOptions;
struct GPointsTangentOptions;
struct GStatisticsOptions;

// The dialogs of GSource/Core/GDialogTable.inc, one constant a row, in the table's order.
enum class GDialogKind : int {
#define TABULIX_DIALOG(name, answer, parameters, cancelled) k##name,
#include "GSource/Core/GDialogTable.inc"
#undef TABULIX_DIALOG
};
inline constexpr int kDialogKindCount = 0
#define TABULIX_DIALOG(name, answer, parameters, cancelled) +1
#include "GSource/Core/GDialogTable.inc"
#undef TABULIX_DIALOG
    ;

// One pure virtual Run<name>Dialog a row of the table: a runner answers every dialog or is not
// a runner. GCancellingDialogRunner answers each as cancelled.
class GDialogRunner {
public:
    virtual ~GDialogRunner() = default;

#define TABULIX_DIALOG(name, answer, parameters, cancelled)                                        \
    virtual answer Run##name##Dialog parameters = 0;
#include "GSource/Core/GDialogTable.inc"
#undef TABULIX_DIALOG
};

// The registered runner; without one, a GCancellingDialogRunner.
GDialogRunner& GetDialogRunner();
// Registers a runner (not owned; null brings back the cancelling one) and returns the previous.
GDialogRunner* SetDialogRunner(GDialogRunner* runner);

// What the front-ends of record dialogs share: run shows the dialog on a copy of the record,
// which is taken back only when the user accepted. A null record shows nothing and answers
// false.
template <class Record, class Run>
bool RunDialogOnCopy(Record* record, Run run)
{
    if (record == nullptr)
        return false;
    Record edited = *record;
    if (!run(edited))
        return false;
    *record = edited;
    return true;
}
