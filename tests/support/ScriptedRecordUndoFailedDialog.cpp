/*
 * Finds the registered ScriptedDialogRunner, or creates one first so that the second lookup finds
 * it, then takes that runner's count as the baseline.
 */
#include "tests/support/ScriptedRecordUndoFailedDialog.h"

namespace {

ScriptedDialogRunner* RegisteredScriptedRunner()
{
    return dynamic_cast<ScriptedDialogRunner*>(&GetDialogRunner());
}

}  // namespace

ScriptedRecordUndoFailedDialog::ScriptedRecordUndoFailedDialog()
    : m_pOwnRunner(RegisteredScriptedRunner() == nullptr ? std::make_unique<ScriptedDialogRunner>()
                                                         : nullptr),
      m_pRunner(RegisteredScriptedRunner()), m_nRunsBefore(m_pRunner->RecordUndoFailedRuns())
{}
