// The shell's runner shows every dialog of the core's table (GSource/Core/GDialogTable.inc) as
// a Qt dialog that the row's shell part (WSource/Shell/CWinDialogTable.inc) names, and a dialog
// the user cancels answers as cancelled.
#include "WSource/Shell/CWinDialogRunner.h"

#include <QDialog>

#include <set>
#include <string>

#include "tests/WSource/Dialogs/DialogsFixture.h"
#include "tests/WSource/Dialogs/EveryDialog.h"
#include "tests/support/DialogOnDefaults.h"
#include "tests/support/FakeSerialLines.h"
#include "tests/support/ScriptedDialogRunner.h"  // the records of every dialog

namespace {

// The core's table and the shell's name the same dialogs: a core row without a shell row would
// be answered by no Qt dialog, and a shell row for a dialog the core no longer has is left over.
TEST(CWinDialogTables, TheShellNamesEveryDialogOfTheCoreAndNoOther)
{
    std::set<std::string> core;
#define TABULIX_DIALOG(name, answer, parameters, cancelled) core.insert(#name);
#include "GSource/Core/GDialogTable.inc"
#undef TABULIX_DIALOG
    std::set<std::string> shell;
#define TABULIX_SHELL_DIALOG(row, ...) shell.insert(#row);
#define TABULIX_SHELL_ONLY_DIALOG(...)
#include "WSource/Shell/CWinDialogTable.inc"
#undef TABULIX_SHELL_ONLY_DIALOG
#undef TABULIX_SHELL_DIALOG
    EXPECT_EQ(shell, core);
}

class CWinDialogRunnerTableTest : public DialogsFixture {
protected:
    // Runs the row's dialog on default arguments and cancels the window it opens; records
    // whether that window is one the shell's table names for the row.
    template <class Run>
    auto CancelShownDialog(GDialogKind row, bool* shownAsNamed, Run run)
    {
        return WithModal(
            [row, shownAsNamed](QWidget* window) {
                *shownAsNamed = IsShellDialogOf(row, window);
                if (auto* dialog = qobject_cast<QDialog*>(window))
                    dialog->reject();
            },
            [this, run] { return RunDialogOnDefaults(m_Runner, run); });
    }

    CWinDialogRunner m_Runner;
    FakeSerialLines m_Ports;
};

TEST_F(CWinDialogRunnerTableTest, EveryDialogOfTheCoreOpensTheQtDialogItsShellRowNames)
{
#define TABULIX_DIALOG(name, answer, parameters, cancelled)                                        \
    {                                                                                              \
        bool shownAsNamed = false;                                                                 \
        EXPECT_EQ(CancelShownDialog(GDialogKind::k##name, &shownAsNamed,                           \
                                    &GDialogRunner::Run##name##Dialog),                            \
                  cancelled)                                                                       \
            << #name;                                                                              \
        EXPECT_TRUE(shownAsNamed) << #name;                                                        \
    }
#include "GSource/Core/GDialogTable.inc"
#undef TABULIX_DIALOG
}

}  // namespace
