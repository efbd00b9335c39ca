/*
 * Answers the program's dialogs in tests without showing them. Every Run method but the low-memory
 * one ends in Answer, which logs the kind in m_Runs, lets the test's edit function change the
 * program's own record in place and returns m_bAccept. The low-memory dialog instead hands out
 * queued choices, and the destructor reports those left over. Tests set the edits, m_bAccept and
 * the queue before the program opens a dialog, then read the logs.
 */
#include "tests/support/ScriptedDialogRunner.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "GSource/Core/GRecordUndoFailedDialog.h"

// SetDialogRunner hands back the runner it replaces, kept for the destructor; nested runners must
// therefore be destroyed in reverse order, or a runner already gone could be installed again.
ScriptedDialogRunner::ScriptedDialogRunner() : m_pPrevious(SetDialogRunner(this)) {}

ScriptedDialogRunner::~ScriptedDialogRunner()
{
    SetDialogRunner(m_pPrevious);
    // ADD_FAILURE marks the test failed without leaving the destructor. With two choices queued
    // and one run, it reports 1 left.
    if (!m_RecordUndoFailedChoices.empty())
        ADD_FAILURE() << m_RecordUndoFailedChoices.size()
                      << " expected low-memory dialog(s) never shown";
}

bool ScriptedDialogRunner::RunManualColumnDialog(const std::string& caption,
                                                 GManualColumnDialogData* record)
{
    m_Captions.push_back(caption);
    // Copied before Answer, since the edit works on *record itself: the copy shows what the
    // program passed in, without the test's changes. The record must not be null here.
    m_ManualColumnRecords.push_back(*record);
    return Answer(GDialogKind::kManualColumn, record, m_EditManualColumn);
}

bool ScriptedDialogRunner::RunColumnOptionsDialog(GColumnOptions* options)
{
    m_ColumnOptions.push_back(*options);
    // No front-end name is passed, so this run shows in m_Runs but not in m_FrontEndDialogs.
    return Answer(GDialogKind::kColumnOptions, options, m_EditColumnOptions);
}

bool ScriptedDialogRunner::RunDataSetOptionsDialog(GDataSetOptions* options)
{
    m_DataSetOptions.push_back(*options);
    return Answer(GDialogKind::kDataSetOptions, options, m_EditDataSetOptions);
}

bool ScriptedDialogRunner::RunSortDataSetDialog(GSortDataSetOptions* options)
{
    m_SortOptions.push_back(*options);
    return Answer(GDialogKind::kSortDataSet, options, m_EditSortOptions);
}

bool ScriptedDialogRunner::RunPreferencesDialog(GApplicationPreferences* record)
{
    m_PreferencesRecords.push_back(*record);
    // The edit is applied even when m_bAccept is false, so a test can check that the caller drops
    // the changes of a cancelled dialog.
    return Answer(GDialogKind::kPreferences, record, m_EditPreferences);
}

// Answers with a number rather than accept or cancel, so it bypasses Answer, and m_bAccept has no
// effect on it.
int32_t ScriptedDialogRunner::RunRecordUndoFailedDialog()
{
    m_Runs.push_back(GDialogKind::kRecordUndoFailed);
    ++m_nRecordUndoFailedRuns;
    // Calling front() on an empty deque is undefined, so an unplanned run fails the test and
    // returns the cancel choice. With one choice queued and two runs, the first run gets the
    // choice, the second takes this branch, and the count is 2.
    if (m_RecordUndoFailedChoices.empty()) {
        ADD_FAILURE() << "unexpected low-memory dialog";
        return GRecordUndoFailedChoice::kCancelAction;
    }
    const int32_t choice = m_RecordUndoFailedChoices.front();
    m_RecordUndoFailedChoices.pop_front();
    return choice;
}

bool ScriptedDialogRunner::RunCalculatedColumnDialog(const std::string& caption,
                                                     GCalcColumnDialogData* record)
{
    // m_Captions is shared with the manual column and histogram sheets, so its index follows the
    // order of all three, not that of m_CalculatedColumnRecords.
    m_Captions.push_back(caption);
    m_CalculatedColumnRecords.push_back(*record);
    return Answer(GDialogKind::kCalculatedColumn, record, m_EditCalculatedColumn);
}

bool ScriptedDialogRunner::RunTipsDialog(GTipsData* tips)
{
    // Keeps no copy of the tips; a test that wants to see them must look from within m_EditTips.
    return Answer(GDialogKind::kTips, tips, m_EditTips, "Tips");
}

bool ScriptedDialogRunner::RunPageInfoDialog(std::string* text)
{
    return Answer(GDialogKind::kPageInfo, text, m_EditPageInfo, "PageInfo");
}

bool ScriptedDialogRunner::RunSelectOneNameDialog(std::vector<std::string>* names,
                                                  const std::string& caption, int32_t selected)
{
    // The kind logged here is "OneName", while m_FrontEndDialogs gets "SelectOneName". The
    // selected value is only logged; a test makes its choice by editing names.
    m_NameDialogs.push_back({"OneName", caption, selected, *names});
    return Answer(GDialogKind::kSelectOneName, names, m_EditNames, "SelectOneName");
}

bool ScriptedDialogRunner::RunSelectNamesDialog(std::vector<std::string>* names,
                                                const std::string& caption, int32_t selected)
{
    // m_EditNames serves both name dialogs, so a test that meets both can tell them apart by the
    // last m_NameDialogs entry, already added when the edit runs.
    m_NameDialogs.push_back({"Names", caption, selected, *names});
    return Answer(GDialogKind::kSelectNames, names, m_EditNames, "SelectNames");
}

bool ScriptedDialogRunner::RunXAxisOptionsDialog(GXAxisOptions* options)
{
    return Answer(GDialogKind::kXAxisOptions, options, m_EditXAxis, "XAxisOptions");
}

bool ScriptedDialogRunner::RunYAxisOptionsDialog(GYAxisOptions* options)
{
    return Answer(GDialogKind::kYAxisOptions, options, m_EditYAxis, "YAxisOptions");
}

bool ScriptedDialogRunner::RunPrintOptionsDialog(GFooterOptions* options)
{
    return Answer(GDialogKind::kPrintOptions, options, m_EditPrintOptions, "PrintOptions");
}

bool ScriptedDialogRunner::RunTIImportDialog(GTIImportSettings* settings)
{
    return Answer(GDialogKind::kTIImport, settings, m_EditTIImport, "TIImport");
}

bool ScriptedDialogRunner::RunPageOptionsDialog(GPageOptions* options)
{
    return Answer(GDialogKind::kPageOptions, options, m_EditPageOptions, "PageOptions");
}

bool ScriptedDialogRunner::RunFileSettingsDialog(GFileSettings* settings)
{
    return Answer(GDialogKind::kFileSettings, settings, m_EditFileSettings, "FileSettings");
}

bool ScriptedDialogRunner::RunAddNewPageDialog(GAddNewPageOptions* options)
{
    return Answer(GDialogKind::kAddNewPage, options, m_EditAddNewPage, "AddNewPage");
}

// ---- Fit, integral and statistics box dialogs ----

bool ScriptedDialogRunner::RunCurveFitDialog(GCurveFitDialogData* record)
{
    return Answer(GDialogKind::kCurveFit, record, m_EditCurveFit, "CurveFit");
}

bool ScriptedDialogRunner::RunCurveFitOptionsDialog(GCurveFitOptions* options, bool linear)
{
    // The linear flag changes only the logged name: both variants share the kind and
    // m_EditCurveFitOptions, so one linear and one curve run make CountRuns return 2.
    return Answer(GDialogKind::kCurveFitOptions, options, m_EditCurveFitOptions,
                  linear ? "LinearFitOptions" : "CurveFitOptions");
}

bool ScriptedDialogRunner::RunIntegralOptionsDialog(GIntegralOptions* options)
{
    return Answer(GDialogKind::kIntegralOptions, options, m_EditIntegralOptions, "IntegralOptions");
}

bool ScriptedDialogRunner::RunStatisticsOptionsDialog(GStatisticsOptions* options)
{
    return Answer(GDialogKind::kStatisticsOptions, options, m_EditStatisticsOptions,
                  "StatisticsOptions");
}

bool ScriptedDialogRunner::RunTableOptionsDialog(GTableOptions* options)
{
    return Answer(GDialogKind::kTableOptions, options, m_EditTableOptions, "TableOptions");
}

bool ScriptedDialogRunner::RunTextOptionsDialog(GTextStyleOptions* options)
{
    m_TextOptions.push_back(*options);
    return Answer(GDialogKind::kTextOptions, options, m_EditTextOptions, "TextOptions");
}

bool ScriptedDialogRunner::RunCartesianGraphOptionsDialog(GCartesianGraphOptions* options)
{
    m_CartesianGraphRecords.push_back(*options);
    return Answer(GDialogKind::kCartesianGraphOptions, options, m_EditCartesianGraph,
                  "CartesianGraphOptions");
}

bool ScriptedDialogRunner::RunHistogramGraphOptionsDialog(const std::string& caption,
                                                          GHistogramGraphOptions* options)
{
    m_Captions.push_back(caption);
    // Null options are accepted: the caption and the run are logged, no copy is kept and Answer
    // skips the edit. m_HistogramOptions can then hold fewer entries than there were runs.
    if (options != nullptr)
        m_HistogramOptions.push_back(*options);
    return Answer(GDialogKind::kHistogramGraphOptions, options, m_EditHistogramOptions,
                  "HistogramGraphOptions");
}

bool ScriptedDialogRunner::RunFFTGraphOptionsDialog(GFFTGraphOptions* options)
{
    m_FFTGraphRecords.push_back(*options);
    return Answer(GDialogKind::kFFTGraphOptions, options, m_EditFFTGraph, "FFTGraphOptions");
}

// ---- Options of shapes, examine boxes and legends ----

bool ScriptedDialogRunner::RunOvalAndRectOptionsDialog(GOvalAndRectOptions* options)
{
    return Answer(GDialogKind::kOvalAndRectOptions, options, m_EditOvalAndRectOptions,
                  "OvalAndRectOptions");
}

bool ScriptedDialogRunner::RunPointsTangentOptionsDialog(GPointsTangentOptions* options)
{
    return Answer(GDialogKind::kPointsTangentOptions, options, m_EditPointsTangentOptions,
                  "PointsTangentOptions");
}

bool ScriptedDialogRunner::RunLegendOptionsDialog(GLegendOptions* options)
{
    return Answer(GDialogKind::kLegendOptions, options, m_EditLegendOptions, "LegendOptions");
}

int ScriptedDialogRunner::CountRuns(GDialogKind kind) const
{
    // Cancelled runs count too, as Answer logs the kind whatever m_bAccept says.
    return static_cast<int>(std::count(m_Runs.begin(), m_Runs.end(), kind));
}
