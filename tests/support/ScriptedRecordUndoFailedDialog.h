// The low-memory dialog for tests: answers the queued choices in turn and counts its runs;
// a run with nothing queued fails the test. Installs itself while it lives, and the test fails
// when a queued choice was never used.
#pragma once

#include <cstdint>
#include <deque>

#include "GSource/GRecordUndoFailedDialog.h"

class ScriptedRecordUndoFailedDialog final : public GRecordUndoFailedDialogRunner {
public:
    ScriptedRecordUndoFailedDialog();
    ~ScriptedRecordUndoFailedDialog() override;

    void Expect(int32_t choice) { m_Choices.push_back(choice); }
    int32_t Run() override;
    int Runs() const { return m_nRuns; }

private:
    GRecordUndoFailedDialogRunner* m_pPrevious;
    std::deque<int32_t> m_Choices;
    int m_nRuns = 0;
};
