// The low-memory dialog alone, for tests that script nothing else: queues the choices on the
// registered ScriptedDialogRunner, or on one of its own registered while it lives when there is
// none. The runner answers them in turn and fails the test on a run with nothing queued or on
// a choice never used.
#pragma once

#include <cstdint>
#include <memory>

#include "GSource/Core/GRecordUndoFailedDialog.h"
#include "tests/support/ScriptedDialogRunner.h"

class ScriptedRecordUndoFailedDialog final {
public:
    ScriptedRecordUndoFailedDialog();
    ScriptedRecordUndoFailedDialog(const ScriptedRecordUndoFailedDialog&) = delete;
    ScriptedRecordUndoFailedDialog& operator=(const ScriptedRecordUndoFailedDialog&) = delete;

    void Expect(int32_t choice) { m_pRunner->ExpectRecordUndoFailed(choice); }
    // The runs since this object was made.
    int Runs() const { return m_pRunner->RecordUndoFailedRuns() - m_nRunsBefore; }

private:
    std::unique_ptr<ScriptedDialogRunner> m_pOwnRunner;
    ScriptedDialogRunner* m_pRunner;
    int m_nRunsBefore;
};
