/*
 * Checks the two dialogs that let the user choose columns by name, one for a single name and one
 * for several, both directly and through the dialog runner. A dialog used directly gets its names,
 * caption and initial row as fields, and Fill must follow before the list can be used. The names
 * field works both ways: it holds the choices going in and, after OK, only the chosen ones. A
 * refused or cancelled dialog must leave it as it was.
 */
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "WSource/Dialogs/CWinSelectNamesDlg.h"
#include "WSource/Dialogs/CWinSelectOneNameDlg.h"
#include "WSource/Shell/CWinDialogRunner.h"
#include "tests/WSource/Dialogs/DialogsFixture.h"

namespace {

class NameChoosersTest : public DialogsFixture {
protected:
    // The runner writes its result into this list, so it doubles as the output. GoogleTest builds
    // a new fixture for every test, which gives each one the full three names.
    std::vector<std::string> m_Names{"Run 1:Time", "Run 1:X", "Run 2:X"};
    CWinDialogRunner m_Runner;
};

TEST_F(NameChoosersTest, ADoubleClickEndsTheOneNameChooserWithItsRow)
{
    QString title;
    const bool accepted = WithModal(
        [&title](QWidget* dialog) {
            title = dialog->windowTitle();
            auto* list = Control<QListWidget>(dialog, CWinSelectOneNameDlg::kListID);
            EXPECT_EQ(list->currentRow(), 1);
            // Sending the signal by hand does not move the current row as a real double click
            // would, so the row is set first. No accept follows: the double click alone has to end
            // the dialog.
            list->setCurrentRow(2);
            list->itemDoubleClicked(list->item(2));
        },
        [this] { return m_Runner.RunSelectOneNameDialog(&m_Names, "", 1); });
    EXPECT_TRUE(accepted);
    EXPECT_EQ(title, QStringLiteral("Select One Column"));
    EXPECT_EQ(m_Names, std::vector<std::string>{"Run 2:X"});
}

TEST_F(NameChoosersTest, TheOneNameChooserCannotBeAcceptedWithoutARow)
{
    CWinSelectOneNameDlg dialog(nullptr);
    dialog.m_Names = m_Names;
    // Row 7 does not exist among three names, so the dialog opens with no row chosen.
    dialog.m_nInitialSelection = 7;
    dialog.Fill();
    EXPECT_FALSE(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->isEnabled());
    // Calling accept directly goes round the disabled button, as the Return key or a double click
    // might, so the dialog itself has to refuse.
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_Names, m_Names);
}

TEST_F(NameChoosersTest, SeveralNamesComeBackInListOrderAndNoneIsRefused)
{
    CWinSelectNamesDlg dialog(nullptr);
    dialog.m_Names = m_Names;
    dialog.m_Caption = "Choose Columns to Edit";
    dialog.m_nInitialSelection = 1;
    dialog.Fill();
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Choose Columns to Edit"));
    auto* list = Control<QListWidget>(&dialog, CWinSelectNamesDlg::kListID);
    EXPECT_TRUE(list->item(1)->isSelected());
    list->item(1)->setSelected(false);
    // The answer to the message box has to be queued before accept, which shows the box and needs
    // the answer at once.
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(Shown(), std::vector<std::string>{"You must select at least one name (or cancel)."});
    // Row 2 is selected before row 0, so a result in order of selection would differ from the
    // expected list order.
    list->item(2)->setSelected(true);
    list->item(0)->setSelected(true);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_Names, (std::vector<std::string>{"Run 1:Time", "Run 2:X"}));
}

// The columns of a fit are chosen as files are: a click picks one row, Shift+click reaches
// to another row with every row between (it once toggled that one row only), Ctrl+click adds
// one more.
TEST_F(NameChoosersTest, ShiftClickChoosesARangeAndControlClickAddsARow)
{
    CWinSelectNamesDlg dialog(nullptr);
    dialog.m_Names = {"Run 1:Time", "Run 1:X", "Run 1:Y", "Run 1:Z", "Run 2:X"};
    dialog.m_nInitialSelection = 0;
    dialog.Fill();
    dialog.show();
    auto* list = Control<QListWidget>(&dialog, CWinSelectNamesDlg::kListID);
    const auto clickRow = [list](int row, Qt::KeyboardModifiers modifiers) {
        // Item views take mouse events on their viewport, and visualItemRect gives positions in
        // its coordinates.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers,
                          list->visualItemRect(list->item(row)).center());
    };
    // The plain click replaces the initial row 0 with row 1, Shift extends that to rows 1 to 3,
    // and Ctrl adds row 0 back. Row 4 stays out.
    clickRow(1, Qt::NoModifier);
    clickRow(3, Qt::ShiftModifier);
    clickRow(0, Qt::ControlModifier);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_Names,
              (std::vector<std::string>{"Run 1:Time", "Run 1:X", "Run 1:Y", "Run 1:Z"}));
}

// A window manager elides a title that is wider than its window.
TEST_F(NameChoosersTest, TheSeveralNamesChooserIsWideEnoughForItsTitle)
{
    for (const std::string caption : {"", "Choose the Columns of Every Trace to Fit"}) {
        CWinSelectNamesDlg dialog(nullptr);
        dialog.m_Names = m_Names;
        dialog.m_Caption = caption;
        dialog.Fill();
        dialog.show();
        // The title is read from the window and not from caption, so the empty caption is measured
        // by the title actually shown.
        const int title = dialog.fontMetrics().horizontalAdvance(dialog.windowTitle());
        EXPECT_GT(dialog.width(), title + 100) << dialog.windowTitle().toStdString();
    }
}

TEST_F(NameChoosersTest, CancelLeavesTheCallersNames)
{
    const std::vector<std::string> before = m_Names;
    const bool accepted = WithModal(
        [](QWidget* dialog) {
            // Row 2 is added to the initial row 0, so there is a changed selection for Cancel to
            // discard.
            Control<QListWidget>(dialog, CWinSelectNamesDlg::kListID)->item(2)->setSelected(true);
            static_cast<QDialog*>(dialog)->reject();
        },
        [this] { return m_Runner.RunSelectNamesDialog(&m_Names, "Choose", 0); });
    EXPECT_FALSE(accepted);
    EXPECT_EQ(m_Names, before);
}

}  // namespace
