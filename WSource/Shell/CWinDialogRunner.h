// The dialogs the core runs (GDialogRunner), shown as this shell's Qt dialogs: each is made
// without a parent, given a copy of the record, run modally, and the record is taken back
// only when the user accepted. Dialogs this shell does not have yet answer as cancelled.
#pragma once

#include "GSource/Core/GDialogRunner.h"

class CWinDialogRunner : public GDialogRunner {
public:
    bool RunTipsDialog(GTipsData* tips) override;

    // Pages, printing, preferences, files and shapes.
    bool RunPreferencesDialog(GApplicationPreferences* record) override;
    bool RunPageInfoDialog(std::string* text) override;
    bool RunPrintOptionsDialog(GFooterOptions* options) override;
    bool RunPageOptionsDialog(GPageOptions* options) override;
    bool RunFileSettingsDialog(GFileSettings* settings) override;
    bool RunAddNewPageDialog(GAddNewPageOptions* options) override;
    bool RunOvalAndRectOptionsDialog(GOvalAndRectOptions* options) override;
    int32_t RunRecordUndoFailedDialog() override;
    bool RunTextOptionsDialog(GTextStyleOptions* options) override;
    bool RunTableOptionsDialog(GTableOptions* options) override;
    // Import From TI Calculator.
    bool RunTIImportDialog(GTIImportSettings* settings) override;
    // Columns and data sets.
    bool RunManualColumnDialog(const std::string& caption,
                               GManualColumnDialogData* record) override;
    bool RunCalculatedColumnDialog(const std::string& caption,
                                   GCalcColumnDialogData* record) override;
    bool RunColumnOptionsDialog(GColumnOptions* options) override;
    bool RunDataSetOptionsDialog(GDataSetOptions* options) override;
    bool RunSortDataSetDialog(GSortDataSetOptions* options) override;
    bool RunSelectOneNameDialog(std::vector<std::string>* names, const std::string& caption,
                                int32_t selected) override;
    bool RunSelectNamesDialog(std::vector<std::string>* names, const std::string& caption,
                              int32_t selected) override;

    // The curve fit of a graph's column.
    bool RunCurveFitDialog(GCurveFitDialogData* record) override;
    // Options of the boxes on graphs: fits, integrals, statistics, examine boxes, legends.
    bool RunCurveFitOptionsDialog(GCurveFitOptions* options, bool linear) override;
    bool RunIntegralOptionsDialog(GIntegralOptions* options) override;
    bool RunStatisticsOptionsDialog(GStatisticsOptions* options) override;
    bool RunPointsTangentOptionsDialog(GPointsTangentOptions* options) override;
    bool RunLegendOptionsDialog(GLegendOptions* options) override;

    // ---- Graph option dialogs ----
    bool RunCartesianGraphOptionsDialog(GCartesianGraphOptions* options) override;
    bool RunHistogramGraphOptionsDialog(const std::string& caption,
                                        GHistogramGraphOptions* options) override;
    bool RunFFTGraphOptionsDialog(GFFTGraphOptions* options) override;
    bool RunXAxisOptionsDialog(GXAxisOptions* options) override;
    bool RunYAxisOptionsDialog(GYAxisOptions* options) override;
};
