// The modal dialogs that the core runs: the core's front-ends (RunManualColumnDialog,
// RunColumnOptionsDialog, RunPreferencesDialog, GRunRecordUndoFailedDialog) hand a record to the
// one registered runner, which the shell implements with its dialogs and tests script. Each
// record dialog answers true when the user accepted it, the record then holding what the user
// edited; a runner that does not know a dialog answers as if the user had cancelled and leaves
// the record.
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

class GDialogRunner {
public:
    virtual ~GDialogRunner() = default;

    // The New Manual Column / Column Options property sheet with that caption, opened on its
    // first page; its OK checks the record with GColumn::ValidateDialogDefinition.
    virtual bool RunManualColumnDialog(const std::string& caption, GManualColumnDialogData* record);
    // The column-options dialog.
    virtual bool RunColumnOptionsDialog(GColumnOptions* options);
    // The Data Set Options dialog; its OK checks the record with GDataSet::ValidateOptions.
    virtual bool RunDataSetOptionsDialog(GDataSetOptions* options);
    // The sort dialog: the order and the column to sort by.
    virtual bool RunSortDataSetDialog(GSortDataSetOptions* options);
    // The preferences dialog.
    virtual bool RunPreferencesDialog(GApplicationPreferences* record);
    // Tip of the Day; its Close button accepts.
    virtual bool RunTipsDialog(GTipsData* tips);
    // Page Information: the page's information text.
    virtual bool RunPageInfoDialog(std::string* text);
    // Select One Column (the list then holds the chosen name) and Select One Or More Columns
    // (the list then holds the names selected), each with its caption and the name selected
    // first.
    virtual bool RunSelectOneNameDialog(std::vector<std::string>* names, const std::string& caption,
                                        int32_t selected);
    virtual bool RunSelectNamesDialog(std::vector<std::string>* names, const std::string& caption,
                                      int32_t selected);
    // X Axis Options and Y Axis Options.
    virtual bool RunXAxisOptionsDialog(GXAxisOptions* options);
    virtual bool RunYAxisOptionsDialog(GYAxisOptions* options);
    // Printing Options: the page footer.
    virtual bool RunPrintOptionsDialog(GFooterOptions* options);
    // Import From TI Calculator.
    virtual bool RunTIImportDialog(GTIImportSettings* settings);
    // Page Options: the page's settings, its page number shown.
    virtual bool RunPageOptionsDialog(GPageOptions* options);
    // Settings for this file.
    virtual bool RunFileSettingsDialog(GFileSettings* settings);
    // Add Page: the new page's contents, place and settings.
    virtual bool RunAddNewPageDialog(GAddNewPageOptions* options);
    // The options dialog of rectangles and ovals.
    virtual bool RunOvalAndRectOptionsDialog(GOvalAndRectOptions* options);
    // The Text Options dialog of text boxes; its OK checks the record with
    // GUIText::ConfirmTextOptions and stays open while that answers true.
    virtual bool RunTextOptionsDialog(GTextStyleOptions* options);
    // The calculated-column property sheet with that caption; its OK checks the record with
    // GCalcColumnSource::ValidateDialogDefinition.
    virtual bool RunCalculatedColumnDialog(const std::string& caption,
                                           GCalcColumnDialogData* record);
    // The low-memory dialog ("Warning: Low memory") shown when recording undo information runs
    // out of memory: answers the choice selected (GRecordUndoFailedChoice). Unless overridden,
    // the preselected choice, cancel.
    virtual int32_t RunRecordUndoFailedDialog();

    // Table Options: the table's options record; its OK checks the record with
    // GUITable::ConfirmOptions.
    virtual bool RunTableOptionsDialog(GTableOptions* options);

    // ---- Graph dialogs ----
    // The curve-fit dialog: it makes the fit box (the record's box) and fits it; true on OK with
    // a box. Unless overridden, Cancel.
    virtual bool RunCurveFitDialog(GCurveFitDialogData* record);
    // Examine Options: the examine box's font.
    virtual bool RunPointsTangentOptionsDialog(GPointsTangentOptions* options);
    // Legend Object Options: the legend's font.
    virtual bool RunLegendOptionsDialog(GLegendOptions* options);

    // ---- Fit, integral and statistics box dialogs (Cancel unless overridden) ----
    // Linear Fit Options when linear, else Curve Fit Options: font, colour, precision and
    // the fit's extra lines.
    virtual bool RunCurveFitOptionsDialog(GCurveFitOptions* options, bool linear);
    // Integral Options: font, colour and precision.
    virtual bool RunIntegralOptionsDialog(GIntegralOptions* options);
    // Statistics Options: font, colour and precision.
    virtual bool RunStatisticsOptionsDialog(GStatisticsOptions* options);

    // The Graph Options sheet of cartesian graphs; its OK checks the record with
    // GUIGraphCartesian::ValidateOptions.
    virtual bool RunCartesianGraphOptionsDialog(GCartesianGraphOptions* options);

    // FFT Graph Options; its OK checks the record with GUIGraphFFT::ValidateOptions. Unless
    // overridden, Cancel.
    virtual bool RunFFTGraphOptionsDialog(GFFTGraphOptions* options);
    // The histogram graph options sheet with that caption, opened on its first page; its OK
    // checks the record with GUIGraphHistogram::ValidateOptions.
    virtual bool RunHistogramGraphOptionsDialog(const std::string& caption,
                                                GHistogramGraphOptions* options);
};

// The registered runner; without one, a runner that cancels every dialog.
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
