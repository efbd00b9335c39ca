// Every dialog of the core's table reaches the registered runner: the tests' scripted runner
// answers each as the test scripts it, and without a registered runner each is cancelled.
#include "GSource/Core/GDialogRunner.h"

#include <gtest/gtest.h>

#include <vector>

#include "GSource/Core/GRecordUndoFailedDialog.h"
#include "tests/support/DialogOnDefaults.h"
#include "tests/support/ScriptedDialogRunner.h"

namespace {

TEST(GDialogRunnerTable, TheScriptedRunnerAnswersEveryDialogAsScripted)
{
    ScriptedDialogRunner scripted;
    scripted.ExpectRecordUndoFailed(GRecordUndoFailedChoice::kProceedWithoutUndo);
#define TABULIX_DIALOG(name, answer, parameters, cancelled)                                        \
    EXPECT_NE(RunDialogOnDefaults(GetDialogRunner(), &GDialogRunner::Run##name##Dialog),           \
              cancelled)                                                                           \
        << #name " answered as cancelled";
#include "GSource/Core/GDialogTable.inc"
#undef TABULIX_DIALOG
}

// The tests that count which dialogs a command opened read the scripted runner's record of
// runs: each row's run is recorded once, under its own row.
TEST(GDialogRunnerTable, TheScriptedRunnerRecordsEachRunUnderItsRow){
#define TABULIX_DIALOG(name, answer, parameters, cancelled)                                        \
    {                                                                                              \
        ScriptedDialogRunner scripted;                                                             \
        if (GDialogKind::k##name == GDialogKind::kRecordUndoFailed)                                \
            scripted.ExpectRecordUndoFailed(GRecordUndoFailedChoice::kProceedWithoutUndo);         \
        RunDialogOnDefaults(GetDialogRunner(), &GDialogRunner::Run##name##Dialog);                 \
        EXPECT_EQ(scripted.m_Runs, std::vector<GDialogKind>{GDialogKind::k##name})                 \
            << "Run" #name "Dialog of tests/support/ScriptedDialogRunner.cpp recorded its run "    \
               "under another row: give Answer GDialogKind::k" #name;                              \
    }
#include "GSource/Core/GDialogTable.inc"
#undef TABULIX_DIALOG
}

TEST(GDialogRunnerTable, WithoutARegisteredRunnerEveryDialogIsCancelled)
{
    GDialogRunner* registered = SetDialogRunner(nullptr);
#define TABULIX_DIALOG(name, answer, parameters, cancelled)                                        \
    EXPECT_EQ(RunDialogOnDefaults(GetDialogRunner(), &GDialogRunner::Run##name##Dialog),           \
              cancelled)                                                                           \
        << #name;
#include "GSource/Core/GDialogTable.inc"
#undef TABULIX_DIALOG
    SetDialogRunner(registered);
}

}  // namespace
