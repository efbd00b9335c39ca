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
#include "GSource/Graphs/GCartesianGraphOptions.h"
#include "GSource/Graphs/GCurveFitDialogData.h"
#include "GSource/Graphs/GCurveFitOptions.h"
#include "GSource/Graphs/GFFTGraphOptions.h"
#include "GSource/Graphs/GHistogramGraphOptions.h"
#include "GSource/Graphs/GIntegralOptions.h"
#include "GSource/Graphs/GLegendOptions.h"
#include "GSource/Graphs/GPointsTangentOptions.h"
#include "GSource/Graphs/GStatisticsOptions.h"
#include "GSource/Graphs/GXAxisOptions.h"
#include "GSource/Graphs/GYAxisOptions.h"
#include "GSource/PageObjects/GOvalAndRectOptions.h"
#include "GSource/PageObjects/GTableOptions.h"
#include "GSource/PageObjects/GTextStyleOptions.h"
#include "GSource/Sources/GTIImportSettings.h"

// A test scripts a dialog by editing its record, and the walks of every row make a default one:
// each record a row takes must be complete here, not only declared by GDialogRunner.h. A row
// whose record's header is missing above stops the build here, with the row's name.
template <class Parameter>
inline constexpr bool kScriptedRecordIsComplete = true;  // a number, a flag
template <class Record>
inline constexpr bool kScriptedRecordIsComplete<Record*> = requires
{
    sizeof(Record);
};
template <class Record>
inline constexpr bool kScriptedRecordIsComplete<const Record&> = requires
{
    sizeof(Record);
};

template <class Answer, class... Parameters>
constexpr bool ScriptedRecordsAreComplete(Answer (*)(Parameters...))
{
    return (kScriptedRecordIsComplete<Parameters> && ...);
}

#define TABULIX_DIALOG(name, answer, parameters, cancelled)                                        \
    static_assert(ScriptedRecordsAreComplete(static_cast<answer(*) parameters>(nullptr)),          \
                  "the record of the dialog " #name " is only declared: include its header in "    \
                  "tests/support/ScriptedDialogRunner.h");
#include "GSource/Core/GDialogTable.inc"
#undef TABULIX_DIALOG

class ScriptedDialogRunner : public GDialogRunner {
public:
    ScriptedDialogRunner();
    ~ScriptedDialogRunner() override;
    ScriptedDialogRunner(const ScriptedDialogRunner&) = delete;
    ScriptedDialogRunner& operator=(const ScriptedDialogRunner&) = delete;

    // Every row of GSource/Core/GDialogTable.inc, defined in ScriptedDialogRunner.cpp: a row
    // left undefined there does not link.
#define TABULIX_DIALOG(name, answer, parameters, cancelled)                                        \
    answer Run##name##Dialog parameters override;
#include "GSource/Core/GDialogTable.inc"
#undef TABULIX_DIALOG

    void ExpectRecordUndoFailed(int32_t choice) { m_RecordUndoFailedChoices.push_back(choice); }
    int RecordUndoFailedRuns() const { return m_nRecordUndoFailedRuns; }

    bool m_bAccept = true;  // the user presses OK
    // Every dialog run, by its row, in the order they ran.
    std::vector<GDialogKind> m_Runs;
    int CountRuns(GDialogKind kind) const;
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
    std::function<void(GCurveFitDialogData&)> m_EditCurveFit;
    std::function<void(GCurveFitOptions&)> m_EditCurveFitOptions;
    std::function<void(GIntegralOptions&)> m_EditIntegralOptions;
    std::function<void(GStatisticsOptions&)> m_EditStatisticsOptions;

    // Table Options: records what it was given ("TableOptions" in m_FrontEndDialogs) and
    // applies the test's edit, if any.
    std::function<void(GTableOptions&)> m_EditTableOptions;

    // The Text Options dialog: its edit, and the records given.
    std::function<void(GTextStyleOptions&)> m_EditTextOptions;
    std::vector<GTextStyleOptions> m_TextOptions;
    // The Graph Options sheet of cartesian graphs: the records given and the test's edit.
    std::function<void(GCartesianGraphOptions&)> m_EditCartesianGraph;
    std::vector<GCartesianGraphOptions> m_CartesianGraphRecords;
    // The histogram graph options sheet: its caption goes to m_Captions, the record given to
    // m_HistogramOptions, and the test's edit, if any, is applied.
    std::function<void(GHistogramGraphOptions&)> m_EditHistogramOptions;
    std::vector<GHistogramGraphOptions> m_HistogramOptions;

    // FFT Graph Options: the records given and the test's edit.
    std::function<void(GFFTGraphOptions&)> m_EditFFTGraph;
    std::vector<GFFTGraphOptions> m_FFTGraphRecords;

    // The options of shapes, examine boxes and legends: each records its run by name
    // ("OvalAndRectOptions", "PointsTangentOptions", "LegendOptions") in m_FrontEndDialogs and
    // applies the test's edit, if any.
    std::function<void(GOvalAndRectOptions&)> m_EditOvalAndRectOptions;
    std::function<void(GPointsTangentOptions&)> m_EditPointsTangentOptions;
    std::function<void(GLegendOptions&)> m_EditLegendOptions;

private:
    // Every Run<Name>Dialog answers through here: records the run under its kind (and, given
    // a name, among the front-end dialogs), applies the test's edit, if any, and answers as
    // scripted.
    template <class Record>
    bool Answer(GDialogKind kind, Record* record, const std::function<void(Record&)>& edit,
                const char* frontEndName = nullptr)
    {
        m_Runs.push_back(kind);
        if (frontEndName != nullptr)
            m_FrontEndDialogs.push_back(frontEndName);
        if (edit && record != nullptr)
            edit(*record);
        return m_bAccept;
    }

    GDialogRunner* m_pPrevious;
    std::deque<int32_t> m_RecordUndoFailedChoices;
    int m_nRecordUndoFailedRuns = 0;
};
