#include "tests/support/ScriptedRecordUndoFailedDialog.h"

#include <gtest/gtest.h>

ScriptedRecordUndoFailedDialog::ScriptedRecordUndoFailedDialog()
    : m_pPrevious(InstallRecordUndoFailedDialogRunner(this))
{
}

ScriptedRecordUndoFailedDialog::~ScriptedRecordUndoFailedDialog()
{
    InstallRecordUndoFailedDialogRunner(m_pPrevious);
    if (!m_Choices.empty())
        ADD_FAILURE() << m_Choices.size() << " expected low-memory dialog(s) never shown";
}

int32_t ScriptedRecordUndoFailedDialog::Run()
{
    ++m_nRuns;
    if (m_Choices.empty()) {
        ADD_FAILURE() << "unexpected low-memory dialog";
        return GRecordUndoFailedChoice::kCancelAction;
    }
    const int32_t choice = m_Choices.front();
    m_Choices.pop_front();
    return choice;
}
