#include "tests/support/ScriptedDialogRunner.h"

#include <gtest/gtest.h>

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
    m_Captions.push_back(caption);
    m_ManualColumnRecords.push_back(*record);
    if (m_EditManualColumn)
        m_EditManualColumn(*record);
    return m_bAccept;
}

bool ScriptedDialogRunner::RunColumnOptionsDialog(GColumnOptions* options)
{
    m_ColumnOptions.push_back(*options);
    if (m_EditColumnOptions)
        m_EditColumnOptions(*options);
    return m_bAccept;
}

bool ScriptedDialogRunner::RunDataSetOptionsDialog(GDataSetOptions* options)
{
    m_DataSetOptions.push_back(*options);
    if (m_EditDataSetOptions)
        m_EditDataSetOptions(*options);
    return m_bAccept;
}

bool ScriptedDialogRunner::RunSortDataSetDialog(GSortDataSetOptions* options)
{
    m_SortOptions.push_back(*options);
    if (m_EditSortOptions)
        m_EditSortOptions(*options);
    return m_bAccept;
}

bool ScriptedDialogRunner::RunPreferencesDialog(GApplicationPreferences* record)
{
    m_PreferencesRecords.push_back(*record);
    if (m_EditPreferences)
        m_EditPreferences(*record);
    return m_bAccept;
}

int32_t ScriptedDialogRunner::RunRecordUndoFailedDialog()
{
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
    m_Captions.push_back(caption);
    m_CalculatedColumnRecords.push_back(*record);
    if (m_EditCalculatedColumn)
        m_EditCalculatedColumn(*record);
    return m_bAccept;
}
