#include "tests/support/ScriptedDialogRunner.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "GSource/Core/GRecordUndoFailedDialog.h"

ScriptedDialogRunner::ScriptedDialogRunner() : m_pPrevious(SetDialogRunner(this)) {}

ScriptedDialogRunner::~ScriptedDialogRunner()
{
    SetDialogRunner(m_pPrevious);
    if (!m_RecordUndoFailedChoices.empty())
        ADD_FAILURE() << m_RecordUndoFailedChoices.size()
                      << " expected low-memory dialog(s) never shown";
}

bool ScriptedDialogRunner::RunManualColumnDialog(const std::string& caption,
                                                 GManualColumnDialogData* record)
{
    m_Runs.push_back(GDialogKind::kManualColumn);
    m_Captions.push_back(caption);
    m_ManualColumnRecords.push_back(*record);
    if (m_EditManualColumn)
        m_EditManualColumn(*record);
    return m_bAccept;
}

bool ScriptedDialogRunner::RunColumnOptionsDialog(GColumnOptions* options)
{
    m_Runs.push_back(GDialogKind::kColumnOptions);
    m_ColumnOptions.push_back(*options);
    if (m_EditColumnOptions)
        m_EditColumnOptions(*options);
    return m_bAccept;
}

bool ScriptedDialogRunner::RunDataSetOptionsDialog(GDataSetOptions* options)
{
    m_Runs.push_back(GDialogKind::kDataSetOptions);
    m_DataSetOptions.push_back(*options);
    if (m_EditDataSetOptions)
        m_EditDataSetOptions(*options);
    return m_bAccept;
}

bool ScriptedDialogRunner::RunSortDataSetDialog(GSortDataSetOptions* options)
{
    m_Runs.push_back(GDialogKind::kSortDataSet);
    m_SortOptions.push_back(*options);
    if (m_EditSortOptions)
        m_EditSortOptions(*options);
    return m_bAccept;
}

bool ScriptedDialogRunner::RunPreferencesDialog(GApplicationPreferences* record)
{
    m_Runs.push_back(GDialogKind::kPreferences);
    m_PreferencesRecords.push_back(*record);
    if (m_EditPreferences)
        m_EditPreferences(*record);
    return m_bAccept;
}

int32_t ScriptedDialogRunner::RunRecordUndoFailedDialog()
{
    m_Runs.push_back(GDialogKind::kRecordUndoFailed);
    ++m_nRecordUndoFailedRuns;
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
    m_Runs.push_back(GDialogKind::kCalculatedColumn);
    m_Captions.push_back(caption);
    m_CalculatedColumnRecords.push_back(*record);
    if (m_EditCalculatedColumn)
        m_EditCalculatedColumn(*record);
    return m_bAccept;
}

namespace {

template <class Record>
bool RunScripted(std::vector<std::string>& runs, const char* name, Record* record,
                 const std::function<void(Record&)>& edit, bool accept)
{
    runs.push_back(name);
    if (edit)
        edit(*record);
    return accept;
}

}  // namespace

bool ScriptedDialogRunner::RunTipsDialog(GTipsData* tips)
{
    m_Runs.push_back(GDialogKind::kTips);
    return RunScripted(m_FrontEndDialogs, "Tips", tips, m_EditTips, m_bAccept);
}

bool ScriptedDialogRunner::RunPageInfoDialog(std::string* text)
{
    m_Runs.push_back(GDialogKind::kPageInfo);
    return RunScripted(m_FrontEndDialogs, "PageInfo", text, m_EditPageInfo, m_bAccept);
}

bool ScriptedDialogRunner::RunSelectOneNameDialog(std::vector<std::string>* names,
                                                  const std::string& caption, int32_t selected)
{
    m_Runs.push_back(GDialogKind::kSelectOneName);
    m_NameDialogs.push_back({"OneName", caption, selected, *names});
    return RunScripted(m_FrontEndDialogs, "SelectOneName", names, m_EditNames, m_bAccept);
}

bool ScriptedDialogRunner::RunSelectNamesDialog(std::vector<std::string>* names,
                                                const std::string& caption, int32_t selected)
{
    m_Runs.push_back(GDialogKind::kSelectNames);
    m_NameDialogs.push_back({"Names", caption, selected, *names});
    return RunScripted(m_FrontEndDialogs, "SelectNames", names, m_EditNames, m_bAccept);
}

bool ScriptedDialogRunner::RunXAxisOptionsDialog(GXAxisOptions* options)
{
    m_Runs.push_back(GDialogKind::kXAxisOptions);
    return RunScripted(m_FrontEndDialogs, "XAxisOptions", options, m_EditXAxis, m_bAccept);
}

bool ScriptedDialogRunner::RunYAxisOptionsDialog(GYAxisOptions* options)
{
    m_Runs.push_back(GDialogKind::kYAxisOptions);
    return RunScripted(m_FrontEndDialogs, "YAxisOptions", options, m_EditYAxis, m_bAccept);
}

bool ScriptedDialogRunner::RunPrintOptionsDialog(GFooterOptions* options)
{
    m_Runs.push_back(GDialogKind::kPrintOptions);
    return RunScripted(m_FrontEndDialogs, "PrintOptions", options, m_EditPrintOptions, m_bAccept);
}

bool ScriptedDialogRunner::RunTIImportDialog(GTIImportSettings* settings)
{
    m_Runs.push_back(GDialogKind::kTIImport);
    return RunScripted(m_FrontEndDialogs, "TIImport", settings, m_EditTIImport, m_bAccept);
}

bool ScriptedDialogRunner::RunPageOptionsDialog(GPageOptions* options)
{
    m_Runs.push_back(GDialogKind::kPageOptions);
    return RunScripted(m_FrontEndDialogs, "PageOptions", options, m_EditPageOptions, m_bAccept);
}

bool ScriptedDialogRunner::RunFileSettingsDialog(GFileSettings* settings)
{
    m_Runs.push_back(GDialogKind::kFileSettings);
    return RunScripted(m_FrontEndDialogs, "FileSettings", settings, m_EditFileSettings, m_bAccept);
}

bool ScriptedDialogRunner::RunAddNewPageDialog(GAddNewPageOptions* options)
{
    m_Runs.push_back(GDialogKind::kAddNewPage);
    return RunScripted(m_FrontEndDialogs, "AddNewPage", options, m_EditAddNewPage, m_bAccept);
}

// ---- Fit, integral and statistics box dialogs ----

bool ScriptedDialogRunner::RunCurveFitDialog(GCurveFitDialogData* record)
{
    m_Runs.push_back(GDialogKind::kCurveFit);
    return RunScripted(m_FrontEndDialogs, "CurveFit", record, m_EditCurveFit, m_bAccept);
}

bool ScriptedDialogRunner::RunCurveFitOptionsDialog(GCurveFitOptions* options, bool linear)
{
    m_Runs.push_back(GDialogKind::kCurveFitOptions);
    return RunScripted(m_FrontEndDialogs, linear ? "LinearFitOptions" : "CurveFitOptions", options,
                       m_EditCurveFitOptions, m_bAccept);
}

bool ScriptedDialogRunner::RunIntegralOptionsDialog(GIntegralOptions* options)
{
    m_Runs.push_back(GDialogKind::kIntegralOptions);
    return RunScripted(m_FrontEndDialogs, "IntegralOptions", options, m_EditIntegralOptions,
                       m_bAccept);
}

bool ScriptedDialogRunner::RunStatisticsOptionsDialog(GStatisticsOptions* options)
{
    m_Runs.push_back(GDialogKind::kStatisticsOptions);
    return RunScripted(m_FrontEndDialogs, "StatisticsOptions", options, m_EditStatisticsOptions,
                       m_bAccept);
}

bool ScriptedDialogRunner::RunTableOptionsDialog(GTableOptions* options)
{
    m_Runs.push_back(GDialogKind::kTableOptions);
    return RunScripted(m_FrontEndDialogs, "TableOptions", options, m_EditTableOptions, m_bAccept);
}

bool ScriptedDialogRunner::RunTextOptionsDialog(GTextStyleOptions* options)
{
    m_Runs.push_back(GDialogKind::kTextOptions);
    m_TextOptions.push_back(*options);
    return RunScripted(m_FrontEndDialogs, "TextOptions", options, m_EditTextOptions, m_bAccept);
}

bool ScriptedDialogRunner::RunCartesianGraphOptionsDialog(GCartesianGraphOptions* options)
{
    m_Runs.push_back(GDialogKind::kCartesianGraphOptions);
    m_CartesianGraphRecords.push_back(*options);
    return RunScripted(m_FrontEndDialogs, "CartesianGraphOptions", options, m_EditCartesianGraph,
                       m_bAccept);
}

bool ScriptedDialogRunner::RunHistogramGraphOptionsDialog(const std::string& caption,
                                                          GHistogramGraphOptions* options)
{
    m_Runs.push_back(GDialogKind::kHistogramGraphOptions);
    m_Captions.push_back(caption);
    if (options != nullptr)
        m_HistogramOptions.push_back(*options);
    return RunScripted(m_FrontEndDialogs, "HistogramGraphOptions", options, m_EditHistogramOptions,
                       m_bAccept);
}

bool ScriptedDialogRunner::RunFFTGraphOptionsDialog(GFFTGraphOptions* options)
{
    m_Runs.push_back(GDialogKind::kFFTGraphOptions);
    m_FFTGraphRecords.push_back(*options);
    return RunScripted(m_FrontEndDialogs, "FFTGraphOptions", options, m_EditFFTGraph, m_bAccept);
}

// ---- Options of shapes, examine boxes and legends ----

bool ScriptedDialogRunner::RunOvalAndRectOptionsDialog(GOvalAndRectOptions* options)
{
    m_Runs.push_back(GDialogKind::kOvalAndRectOptions);
    return RunScripted(m_FrontEndDialogs, "OvalAndRectOptions", options, m_EditOvalAndRectOptions,
                       m_bAccept);
}

bool ScriptedDialogRunner::RunPointsTangentOptionsDialog(GPointsTangentOptions* options)
{
    m_Runs.push_back(GDialogKind::kPointsTangentOptions);
    return RunScripted(m_FrontEndDialogs, "PointsTangentOptions", options,
                       m_EditPointsTangentOptions, m_bAccept);
}

bool ScriptedDialogRunner::RunLegendOptionsDialog(GLegendOptions* options)
{
    m_Runs.push_back(GDialogKind::kLegendOptions);
    return RunScripted(m_FrontEndDialogs, "LegendOptions", options, m_EditLegendOptions, m_bAccept);
}

int ScriptedDialogRunner::CountRuns(GDialogKind kind) const
{
    return static_cast<int>(std::count(m_Runs.begin(), m_Runs.end(), kind));
}
