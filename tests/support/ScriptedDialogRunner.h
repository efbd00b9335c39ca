// Dialogs for tests: registers itself while it lives, records each dialog run with the record
// it was given, lets the test edit the record and answers as scripted. The low-memory dialog
// answers the choices queued with ExpectRecordUndoFailed in turn; a run with nothing queued
// fails the test, and so does a queued choice that was never used.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "GSource/Core/GApplicationPreferences.h"
#include "GSource/Core/GDialogRunner.h"
#include "GSource/Core/GTipsData.h"
#include "GSource/Data/GCalcColumnDialogData.h"
#include "GSource/Data/GColumnOptions.h"
#include "GSource/Data/GDataSetOptions.h"
#include "GSource/Data/GManualColumnDialogData.h"
#include "GSource/Data/GSortDataSetOptions.h"
#include "GSource/Document/GAddNewPageOptions.h"
#include "GSource/Document/GFileSettings.h"
#include "GSource/Document/GPageOptions.h"
#include "GSource/Graphs/GCurveFitDialogData.h"
#include "GSource/Graphs/GCurveFitOptions.h"
#include "GSource/Graphs/GIntegralOptions.h"
#include "GSource/Graphs/GStatisticsOptions.h"
#include "GSource/Graphs/GCartesianGraphOptions.h"
#include "GSource/Graphs/GXAxisOptions.h"
#include "GSource/Graphs/GYAxisOptions.h"
#include "GSource/PageObjects/GTableOptions.h"
#include "GSource/PageObjects/GTextStyleOptions.h"
#include "GSource/Sources/GTIImportSettings.h"

class ScriptedDialogRunner : public GDialogRunner {
public:
    ScriptedDialogRunner();
    ~ScriptedDialogRunner() override;
    ScriptedDialogRunner(const ScriptedDialogRunner&) = delete;
    ScriptedDialogRunner& operator=(const ScriptedDialogRunner&) = delete;

    bool RunManualColumnDialog(const std::string& caption,
                               GManualColumnDialogData* record) override;
    bool RunColumnOptionsDialog(GColumnOptions* options) override;
    bool RunDataSetOptionsDialog(GDataSetOptions* options) override;
    bool RunSortDataSetDialog(GSortDataSetOptions* options) override;
    bool RunPreferencesDialog(GApplicationPreferences* record) override;
    int32_t RunRecordUndoFailedDialog() override;
    bool RunCalculatedColumnDialog(const std::string& caption,
                                   GCalcColumnDialogData* record) override;

    void ExpectRecordUndoFailed(int32_t choice) { m_RecordUndoFailedChoices.push_back(choice); }
    int RecordUndoFailedRuns() const { return m_nRecordUndoFailedRuns; }

    bool m_bAccept = true;  // the user presses OK
    std::function<void(GManualColumnDialogData&)> m_EditManualColumn;
    std::function<void(GColumnOptions&)> m_EditColumnOptions;
    std::function<void(GDataSetOptions&)> m_EditDataSetOptions;
    std::function<void(GSortDataSetOptions&)> m_EditSortOptions;
    std::function<void(GApplicationPreferences&)> m_EditPreferences;

    std::vector<std::string> m_Captions;                         // the caption of each sheet run
    std::vector<GManualColumnDialogData> m_ManualColumnRecords;  // the records given
    std::vector<GColumnOptions> m_ColumnOptions;                 // the options given
    std::vector<GDataSetOptions> m_DataSetOptions;               // the data-set records given
    std::vector<GSortDataSetOptions> m_SortOptions;              // the sort records given
    std::vector<GApplicationPreferences> m_PreferencesRecords;   // the preferences given
    // The calculated-column sheet: its edit, and the records given (captions go to m_Captions).
    std::function<void(GCalcColumnDialogData&)> m_EditCalculatedColumn;
    std::vector<GCalcColumnDialogData> m_CalculatedColumnRecords;

    // The front-end dialogs of the document and pages: each records what it was given and
    // applies the test's edit, if any.
    bool RunTipsDialog(GTipsData* tips) override;
    bool RunPageInfoDialog(std::string* text) override;
    bool RunSelectOneNameDialog(std::vector<std::string>* names, const std::string& caption,
                                int32_t selected) override;
    bool RunSelectNamesDialog(std::vector<std::string>* names, const std::string& caption,
                              int32_t selected) override;
    bool RunXAxisOptionsDialog(GXAxisOptions* options) override;
    bool RunYAxisOptionsDialog(GYAxisOptions* options) override;
    bool RunPrintOptionsDialog(GFooterOptions* options) override;
    bool RunTIImportDialog(GTIImportSettings* settings) override;
    bool RunFileSettingsDialog(GFileSettings* settings) override;
    bool RunPageOptionsDialog(GPageOptions* options) override;
    bool RunAddNewPageDialog(GAddNewPageOptions* options) override;

    std::function<void(GTipsData&)> m_EditTips;
    std::function<void(std::string&)> m_EditPageInfo;
    std::function<void(std::vector<std::string>&)> m_EditNames;  // both name dialogs
    std::function<void(GXAxisOptions&)> m_EditXAxis;
    std::function<void(GYAxisOptions&)> m_EditYAxis;
    std::function<void(GFooterOptions&)> m_EditPrintOptions;
    std::function<void(GTIImportSettings&)> m_EditTIImport;
    std::function<void(GFileSettings&)> m_EditFileSettings;
    std::function<void(GPageOptions&)> m_EditPageOptions;
    std::function<void(GAddNewPageOptions&)> m_EditAddNewPage;
    // "OneName" or "Names", the caption and the name selected first, of each name dialog run.
    struct NameDialogRun {
        std::string kind;
        std::string caption;
        int32_t selected = 0;
        std::vector<std::string> names;
    };
    std::vector<NameDialogRun> m_NameDialogs;
    std::vector<std::string> m_FrontEndDialogs;  // the front-end dialogs run, by name

    // Fit, integral and statistics box dialogs: each records its run by name ("CurveFit",
    // "LinearFitOptions", "CurveFitOptions", "IntegralOptions", "StatisticsOptions") in
    // m_FrontEndDialogs and applies the test's edit, if any.
    bool RunCurveFitDialog(GCurveFitDialogData* record) override;
    bool RunCurveFitOptionsDialog(GCurveFitOptions* options, bool linear) override;
    bool RunIntegralOptionsDialog(GIntegralOptions* options) override;
    bool RunStatisticsOptionsDialog(GStatisticsOptions* options) override;
    std::function<void(GCurveFitDialogData&)> m_EditCurveFit;
    std::function<void(GCurveFitOptions&)> m_EditCurveFitOptions;
    std::function<void(GIntegralOptions&)> m_EditIntegralOptions;
    std::function<void(GStatisticsOptions&)> m_EditStatisticsOptions;

    // Table Options: records what it was given ("TableOptions" in m_FrontEndDialogs) and
    // applies the test's edit, if any.
    bool RunTableOptionsDialog(GTableOptions* options) override;
    std::function<void(GTableOptions&)> m_EditTableOptions;

    // The Text Options dialog: its edit, and the records given.
    bool RunTextOptionsDialog(GTextStyleOptions* options) override;
    std::function<void(GTextStyleOptions&)> m_EditTextOptions;
    std::vector<GTextStyleOptions> m_TextOptions;
    // The Graph Options sheet of cartesian graphs: the records given and the test's edit.
    bool RunCartesianGraphOptionsDialog(GCartesianGraphOptions* options) override;
    std::function<void(GCartesianGraphOptions&)> m_EditCartesianGraph;
    std::vector<GCartesianGraphOptions> m_CartesianGraphRecords;

private:
    GDialogRunner* m_pPrevious;
    std::deque<int32_t> m_RecordUndoFailedChoices;
    int m_nRecordUndoFailedRuns = 0;
};
