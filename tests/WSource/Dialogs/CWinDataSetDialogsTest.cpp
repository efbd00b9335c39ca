/*
 * Checks the dialogs that place, name, describe and sort data sets. A test fills a dialog through
 * its record or its controls, accepts it, and reads back the result code, the record and any
 * message shown. The answer to a message box is queued with Expect() before the accept() that
 * raises it, because the box is answered inside that call. A refused dialog must stay open with
 * the focus where the correction is due. The sort test through the runner uses WithModal()
 * instead, since the runner returns only after its dialog has closed.
 */
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "GSource/Data/GDataSet.h"
#include "WSource/Dialogs/CWinCalculatedColumnMultiDlg.h"
#include "WSource/Dialogs/CWinDataSetOptionsDlg.h"
#include "WSource/Dialogs/CWinDataSetsDlg.h"
#include "WSource/Dialogs/CWinNewDataSetDlg.h"
#include "WSource/Dialogs/CWinSortDataSetDlg.h"
#include "WSource/Shell/CWinDBListBox.h"
#include "WSource/Shell/CWinDialogRunner.h"
#include "tests/WSource/Dialogs/DialogsFixture.h"

namespace {

class DataSetDialogsTest : public DialogsFixture {
protected:
    void SetUp() override
    {
        DialogsFixture::SetUp();
        m_pRun = m_Build.Set("Run 1");
        m_Build.Column(m_pRun, "Time", {1.0});
        m_Build.Column(m_pRun, "Height", {1.0});
    }
    GDataSet* m_pRun = nullptr;
};

TEST_F(DataSetDialogsTest, ACalculatedColumnCanOnlyGoIntoExistingDataSets)
{
    // Two sets that must not be offered, one hidden from the data browser and one marked as a
    // histogram. They make the row count of 1 below meaningful: Run 1 alone remains.
    GDataSet* hidden = m_Build.Set("Hidden");
    hidden->SetShowInDataBrowser(false);
    GDataSet* histogram = m_Build.Set("Histogram");
    histogram->SetHistogram(true);
    CWinCalculatedColumnMultiDlg sheet("New Calculated Column");
    GCalcColumnDialogData record;
    // Run 1 is chosen in the record, which is why its row is expected to be checked once the page
    // is shown.
    record.m_Definition.m_DataSetChoice.m_DataSetIDs = {m_pRun->GetID()};
    sheet.SetDialogData(record);
    sheet.EnterCurrentPage();
    sheet.show();
    sheet.SetActivePage(2);
    EXPECT_FALSE(Control<QWidget>(&sheet, 1377)->isVisibleTo(&sheet));
    EXPECT_FALSE(Control<QWidget>(&sheet, CWinDataSetsDlg::kNewNameID)->isVisibleTo(&sheet));
    EXPECT_EQ(Control<QLabel>(&sheet, 1616)->text(),
              QStringLiteral("Check the data set(s) to which you wish to add this column."));
    auto* list = Control<CWinDBListBox>(&sheet, CWinDataSetsDlg::kListID);
    ASSERT_EQ(list->GetRowCount(), 1);
    EXPECT_EQ(list->GetRowObject(0), m_pRun->GetID());
    EXPECT_TRUE(list->IsChecked(m_pRun->GetID()));
}

TEST_F(DataSetDialogsTest, NewDatasetRefusesEmptyAndIllegalNames)
{
    struct Case {
        const char* typed;
        const char* message;
    };
    const Case cases[] = {
        {"A:B", "Names cannot contain the characters colon (:) or double quote (\").  Please "
                "choose another name."},
        {"say \"hi\"", "Names cannot contain the characters colon (:) or double quote (\").  "
                       "Please choose another name."},
        {"", "An empty name was entered; names must contain at least one character."},
    };
    // Each name gets a dialog of its own, so no case starts from the text or focus the previous
    // one left.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        CWinNewDataSetDlg dialog(nullptr);
        dialog.show();
        Control<QLineEdit>(&dialog, CWinNewDataSetDlg::kNameID)->setText(c.typed);
        m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
        dialog.accept();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(Shown().back(), c.message);
        EXPECT_EQ(FocusedID(&dialog), CWinNewDataSetDlg::kNameID);
    }
    // No answer is queued for the valid name, as it should be accepted without a message.
    CWinNewDataSetDlg dialog(nullptr);
    Control<QLineEdit>(&dialog, CWinNewDataSetDlg::kNameID)->setText("Fit data");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetNewName(), "Fit data");
}

TEST_F(DataSetDialogsTest, AnotherSetsNameAsksAndNoReturnsToTheName)
{
    // Gives the name typed below an owner other than the set being edited, which is what raises
    // the question.
    m_Build.Set("Run 2");
    GDataSetOptions options;
    options.m_Name = "Run 1";
    options.m_Comments = "first";
    options.m_CreationTime = "12/12/2026 10:00";
    options.m_SourceName = "Keyboard";
    options.m_pDataSet = m_pRun;
    CWinDataSetOptionsDlg dialog(nullptr);
    dialog.SetOptions(options);
    dialog.show();
    EXPECT_EQ(Control<QLabel>(&dialog, 1684)->text(), QStringLiteral("12/12/2026 10:00"));
    EXPECT_EQ(Control<QLabel>(&dialog, 1686)->text(), QStringLiteral("Keyboard"));
    auto* name = Control<QLineEdit>(&dialog, CWinDataSetOptionsDlg::kNameID);
    name->setText("Run 2");
    Control<QPlainTextEdit>(&dialog, CWinDataSetOptionsDlg::kCommentsID)->setPlainText("second");
    // No leaves the dialog open with the whole name selected, so that typing replaces it. The text
    // itself is not changed, and the second accept() therefore raises the same question again.
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::No);
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(Shown().back(), "Names must be unique.  The name you entered will have characters "
                              "appended to it to ensure uniqueness.  Continue anyway?");
    EXPECT_EQ(FocusedID(&dialog), CWinDataSetOptionsDlg::kNameID);
    EXPECT_EQ(name->selectedText(), QStringLiteral("Run 2"));
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::Yes);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The dialog hands back the name as typed. The characters announced by the message are not yet
    // part of it.
    EXPECT_EQ(dialog.GetOptions().m_Name, "Run 2");
    EXPECT_EQ(dialog.GetOptions().m_Comments, "second");
}

TEST_F(DataSetDialogsTest, SortIsTitledAfterTheSetAndADoubleClickSortsAtOnce)
{
    CWinDialogRunner runner;
    GSortDataSetOptions options;
    options.m_bAscending = false;
    options.m_ColumnNames = {"Time", "Height"};
    options.m_DataSetName = "Run 1";
    QString title;
    const bool accepted = WithModal(
        [&title](QWidget* dialog) {
            title = dialog->windowTitle();
            auto* list = Control<QListWidget>(dialog, CWinSortDataSetDlg::kColumnsID);
            // The record names no chosen column, so the first one is preselected.
            EXPECT_EQ(list->currentRow(), 0);
            EXPECT_TRUE(
                Control<QRadioButton>(dialog, CWinSortDataSetDlg::kDescendingID)->isChecked());
            list->setCurrentRow(1);
            // The signal stands for the double click. OK is not pressed here, so the accepted
            // result and the chosen "Height" must come from the double click itself.
            list->itemDoubleClicked(list->item(1));
        },
        [&] { return runner.RunSortDataSetDialog(&options); });
    EXPECT_TRUE(accepted);
    EXPECT_EQ(title, QStringLiteral("Sort Run 1"));
    EXPECT_EQ(options.m_ChosenColumn, "Height");
    EXPECT_FALSE(options.m_bAscending);
}

TEST_F(DataSetDialogsTest, SortWithoutAColumnCannotBeAccepted)
{
    CWinSortDataSetDlg dialog(nullptr);
    // The braces give, in order, the ascending flag, the column names, the chosen column and the
    // name of the set. The list of columns is the empty one.
    dialog.SetOptions(GSortDataSetOptions{true, {}, "", "Empty"});
    EXPECT_FALSE(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->isEnabled());
    // Goes past the disabled button, so the dialog's own accept() has to refuse as well.
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetOptions().m_ChosenColumn, "");
}

}  // namespace
