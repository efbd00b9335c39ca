#include "tests/support/ScriptedDialogRunner.h"

ScriptedDialogRunner::ScriptedDialogRunner() : m_pPrevious(SetDialogRunner(this)) {}

ScriptedDialogRunner::~ScriptedDialogRunner()
{
    SetDialogRunner(m_pPrevious);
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
