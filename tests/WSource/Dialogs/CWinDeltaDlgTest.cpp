// The step dialog of a coefficient row: it shows the step it is given, the edit follows the
// automatic box, and OK reads both back.
#include <QCheckBox>
#include <QLineEdit>

#include "WSource/Dialogs/CWinDeltaDlg.h"
#include "tests/WSource/Dialogs/DialogsFixture.h"

namespace {

class DeltaDialogTest : public DialogsFixture {};

TEST_F(DeltaDialogTest, ShowsTheStepAndReadsBothBack)
{
    CWinDeltaDlg dialog(nullptr);
    // The fields are filled before InitControls(), which carries them into the controls; accept()
    // carries the controls back into the fields.
    dialog.m_bAutomatic = true;
    dialog.m_dDelta = 0.1;
    dialog.InitControls();
    auto* delta = Control<QLineEdit>(&dialog, CWinDeltaDlg::kDeltaID);
    auto* automatic = Control<QCheckBox>(&dialog, CWinDeltaDlg::kAutomaticID);
    EXPECT_EQ(delta->text(), "0.1");
    EXPECT_TRUE(automatic->isChecked());
    EXPECT_FALSE(delta->isEnabled());
    automatic->click();
    EXPECT_TRUE(delta->isEnabled());
    delta->setText("0.25");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.m_bAutomatic);
    EXPECT_DOUBLE_EQ(dialog.m_dDelta, 0.25);
}

TEST_F(DeltaDialogTest, StepIsReadEvenWhileAutomaticAndKeptWhenNoNumber)
{
    // "2e-3" reads as 0.002. "abc" and the empty text are no numbers, so the step of 0.5 set below
    // survives.
    const std::tuple<const char*, double> cases[] = {{"2e-3", 0.002}, {"abc", 0.5}, {"", 0.5}};
    for (const auto& [typed, step] : cases) {
        CWinDeltaDlg dialog(nullptr);
        dialog.m_bAutomatic = true;
        dialog.m_dDelta = 0.5;
        dialog.InitControls();
        // setText() works on a disabled edit too, so the text can change while the automatic box
        // stays checked.
        Control<QLineEdit>(&dialog, CWinDeltaDlg::kDeltaID)->setText(typed);
        dialog.accept();
        EXPECT_TRUE(dialog.m_bAutomatic);
        EXPECT_DOUBLE_EQ(dialog.m_dDelta, step) << typed;
    }
}

TEST_F(DeltaDialogTest, Picture)
{
    CWinDeltaDlg dialog(nullptr);
    // With the automatic box off, the edit is enabled when the picture is taken.
    dialog.m_bAutomatic = false;
    dialog.InitControls();
    GrabToPng(&dialog, "delta");
}

}  // namespace
