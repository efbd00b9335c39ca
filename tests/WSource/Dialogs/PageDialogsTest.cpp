/*
 * Drives four page dialogs as a user would: a record goes in, controls looked up by number are
 * read and changed while the dialog runs, and the record read back afterwards is compared. RunWith
 * runs a dialog built by the test and passes it to a lambda. Two tests go through CWinDialogRunner
 * instead, to see what happens to the caller's own record on cancel; there the user's part is
 * queued on a timer before the call, because the call returns only when the dialog has closed.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "GSource/Drawing/GColorConversion.h"
#include "GSource/Drawing/GDrawing.h"
#include "WSource/Dialogs/CWinAddNewPageDlg.h"
#include "WSource/Dialogs/CWinPageOptionsDlg.h"
#include "WSource/Dialogs/CWinPageShowInfoDlg.h"
#include "WSource/Dialogs/CWinPrintOptionsDlg.h"
#include "WSource/Shell/CWinDialogRunner.h"
#include "tests/WSource/Dialogs/DialogTestSupport.h"

namespace {

class PageDialogsTest : public DialogTest {
protected:
    // Gives both colours definite values, so that a test can tell whether they come back
    // unchanged; the remaining fields keep their defaults.
    static GPageOptions TitledPage(const std::string& title, int32_t number)
    {
        GPageOptions page;
        page.m_Title = title;
        page.m_nPageNumber = number;
        page.m_PageColor = GDrawing::GetNamedColor(41);
        page.m_GraphPaperLineColor = GDrawing::GetNamedColor(25);
        return page;
    }
    // Numbers the new page one above the current one: for current page 3 it is 4. The starting
    // contents and the side of insertion stay at their defaults, which the dialog shows as blank
    // and after.
    static GAddNewPageOptions AddAfterPage(const GPageOptions& current)
    {
        GAddNewPageOptions options;
        options.m_CurrentPage = current;
        options.m_NewPage.m_nPageNumber = current.m_nPageNumber + 1;
        return options;
    }
};

// ---- Page Information ----

TEST_F(PageDialogsTest, PageInformationReturnsTheEditedTextOnlyOnOK)
{
    CWinDialogRunner runner;
    std::string text = "first";
    // Has to be queued before the run. The timer fires inside the dialog's modal loop, when the
    // active modal widget is the dialog itself.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ControlOf<QPlainTextEdit>(*dialog, 1769)->setPlainText("edited");
        // Escape rejects a QDialog, so the edit made just before must be dropped and the runner
        // must answer false.
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    EXPECT_FALSE(runner.RunPageInfoDialog(&text));
    EXPECT_EQ(text, "first");

    CWinPageShowInfoDlg dialog(nullptr);
    dialog.SetText("first");
    // findChild gives a null pointer when no child has the name, which is the wanted result here.
    EXPECT_EQ(dialog.findChild<QPushButton*>("2"), nullptr) << "the dialog has no Cancel";
    const int result = RunWith<CWinPageShowInfoDlg>(dialog, [](CWinPageShowInfoDlg& d) {
        EXPECT_EQ(ControlOf<QPlainTextEdit>(d, 1769)->toPlainText(), "first");
        // Two lines, to see that the line break comes back as a single newline character.
        ControlOf<QPlainTextEdit>(d, 1769)->setPlainText("edited\nsecond line");
        d.accept();
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(dialog.GetText(), "edited\nsecond line");
}

// ---- Printing Options ----

TEST_F(PageDialogsTest, UncheckingTheFooterDisablesItsControlsAndStoresThemAsTyped)
{
    CWinPrintOptionsDlg dialog(nullptr);
    dialog.SetFooterOptions({true, "Ann", "Lab 3", true, false, true});
    std::vector<bool> enabledAfterClick;
    RunWith<CWinPrintOptionsDlg>(dialog, [&enabledAfterClick](CWinPrintOptionsDlg& d) {
        // Typed while the footer is still on. The new text has to be stored even though its field
        // is disabled by the time the dialog closes.
        ControlOf<QLineEdit>(d, 1771)->setText("Lab 4");
        ControlOf<QCheckBox>(d, 1773)->click();
        // Control 1773, the footer box just clicked, is left out of this list of the controls that
        // depend on it.
        for (int id : {1770, 1771, 1772, 1774, 1775})
            enabledAfterClick.push_back(ControlOf<QWidget>(d, id)->isEnabled());
        d.accept();
    });
    EXPECT_EQ(enabledAfterClick, std::vector<bool>(5, false));
    const GFooterOptions stored = dialog.GetFooterOptions();
    EXPECT_FALSE(stored.ShowFooter);
    EXPECT_EQ(stored.FooterName, "Ann");
    EXPECT_EQ(stored.FooterComment, "Lab 4");
    // These three flags come back as they went in: switching the footer off disables their boxes
    // but does not clear them.
    EXPECT_TRUE(stored.ShowFooterDate);
    EXPECT_FALSE(stored.ShowFooterPageTitle);
    EXPECT_TRUE(stored.ShowFooterPageNumber);
}

// ---- Page Options ----

TEST_F(PageDialogsTest, PageOptionsShowTheNumberAndReadASpacingNotOfferedAsNoLines)
{
    GPageOptions page = TitledPage("Run", 3);
    // The list does not offer 0.3, so it opens without a selection (index -1), and the spacing
    // reads back as -1.0.
    page.m_GraphPaperSpacing = 0.3;
    page.m_bGraphPaper = false;
    CWinPageOptionsDlg dialog(nullptr);
    dialog.SetPageOptions(page);
    RunWith<CWinPageOptionsDlg>(dialog, [](CWinPageOptionsDlg& d) {
        EXPECT_EQ(ControlOf<QLabel>(d, 1960)->text(), "Page 3");
        EXPECT_EQ(ControlOf<QComboBox>(d, 1344)->currentIndex(), -1);
        // Disabled because graph paper is off, not because the spacing is unknown.
        EXPECT_FALSE(ControlOf<QComboBox>(d, 1344)->isEnabled());
        EXPECT_FALSE(ControlOf<QWidget>(d, 1716)->isEnabled());
        ControlOf<QLineEdit>(d, 1603)->setText("Run 2");
        d.accept();
    });
    const GPageOptions stored = dialog.GetPageOptions();
    EXPECT_EQ(stored.m_GraphPaperSpacing, -1.0);
    EXPECT_EQ(stored.m_Title, "Run 2");
    EXPECT_EQ(stored.m_nPageNumber, 3);
    // Neither colour was touched in the dialog, so both must survive the trip through the
    // controls.
    EXPECT_EQ(stored.m_PageColor, page.m_PageColor);
    EXPECT_EQ(stored.m_GraphPaperLineColor, page.m_GraphPaperLineColor);
}

TEST_F(PageDialogsTest, PageOptionsTakeGraphPaperSpacingAndAColourPickedFromTheList)
{
    CWinPageOptionsDlg dialog(nullptr);
    dialog.SetPageOptions(TitledPage("", 1));
    RunWith<CWinPageOptionsDlg>(dialog, [](CWinPageOptionsDlg& d) {
        // The page starts without graph paper, so this click turns it on and enables the spacing
        // list.
        ControlOf<QCheckBox>(d, 1342)->click();
        EXPECT_TRUE(ControlOf<QComboBox>(d, 1344)->isEnabled());
        // Entry 2 of the list stands for the spacing 0.5 expected below.
        ControlOf<QComboBox>(d, 1344)->setCurrentIndex(2);
        auto* list = ControlOf<QComboBox>(d, 1607);
        list->setCurrentIndex(1 + 2);  // after "custom": named colour 2
        // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the
        // test emits it as a pick from the list would.
        emit list->activated(list->currentIndex());
        ControlOf<QCheckBox>(d, 1610)->setChecked(true);
        ControlOf<QPlainTextEdit>(d, 1612)->setPlainText("Read me");
        d.accept();
    });
    const GPageOptions stored = dialog.GetPageOptions();
    EXPECT_TRUE(stored.m_bGraphPaper);
    EXPECT_EQ(stored.m_GraphPaperSpacing, 0.5);
    EXPECT_EQ(stored.m_PageColor, GDrawing::GetNamedColor(2));
    EXPECT_TRUE(stored.m_bDisplayPageInfo);
    EXPECT_EQ(stored.m_PageInfo, "Read me");
}

// ---- Add Page ----

TEST_F(PageDialogsTest, AddPageOpensBlankAfterTheCurrentPageAndFollowsBeforeAndAfter)
{
    CWinAddNewPageDlg dialog(nullptr);
    dialog.SetOptions(AddAfterPage(TitledPage("Run", 3)));
    RunWith<CWinAddNewPageDlg>(dialog, [](CWinAddNewPageDlg& d) {
        EXPECT_TRUE(ControlOf<QRadioButton>(d, 1690)->isChecked());
        EXPECT_TRUE(ControlOf<QRadioButton>(d, 1881)->isChecked());
        EXPECT_EQ(ControlOf<QLabel>(d, 1960)->text(), "Page 4");
        // Before page 3 the new page itself becomes page 3, while after it the number was 4; the
        // label must follow the click at once.
        ControlOf<QRadioButton>(d, 1880)->click();
        EXPECT_EQ(ControlOf<QLabel>(d, 1960)->text(), "Page 3");
        // This button is stored as kNewDataSetAndGraph.
        ControlOf<QRadioButton>(d, 1692)->click();
        d.accept();
    });
    EXPECT_FALSE(dialog.GetOptions().m_bInsertAfter);
    EXPECT_EQ(dialog.GetOptions().m_nStartingContents, GAddNewPageOptions::kNewDataSetAndGraph);
}

TEST_F(PageDialogsTest, CopyingTheCurrentPageFillsItsAttributesAndLocksColoursAndGraphPaper)
{
    struct Case {
        std::string currentTitle;
        std::string shownTitle;
    };
    // A title gets a suffix, so "Run" becomes "Run-Copy", but an empty title stays empty and does
    // not become "-Copy".
    for (const Case& c : {Case{"Run", "Run-Copy"}, Case{"", ""}}) {
        GPageOptions current = TitledPage(c.currentTitle, 3);
        current.m_bGraphPaper = true;
        current.m_GraphPaperSpacing = 0.3;  // not offered
        CWinAddNewPageDlg dialog(nullptr);
        // The dialog is filled twice: first for an untitled page 0, then with the record read back
        // and given another current page. The copy must use the page from the second call.
        dialog.SetOptions(AddAfterPage(TitledPage("", 0)));
        GAddNewPageOptions options = dialog.GetOptions();
        options.m_CurrentPage = current;
        // Differs from the current page's 0.3 to show which one is used. The copy takes over 0.3,
        // which the list does not offer, so -1.0 is stored and not 0.125.
        options.m_NewPage.m_GraphPaperSpacing = 0.125;
        dialog.SetOptions(options);
        RunWith<CWinAddNewPageDlg>(dialog, [&c](CWinAddNewPageDlg& d) {
            ControlOf<QRadioButton>(d, 1694)->click();
            EXPECT_EQ(ControlOf<QLineEdit>(d, 1696)->text().toStdString(), c.shownTitle);
            // 1703 is the graph paper box. A copy keeps the look of the current page, so these
            // controls are locked, while the title in 1696 can still be edited.
            for (int id : {1715, 1701, 1718, 1713, 1703, 1706})
                EXPECT_FALSE(ControlOf<QWidget>(d, id)->isEnabled()) << id;
            EXPECT_TRUE(ControlOf<QWidget>(d, 1696)->isEnabled());
            EXPECT_FALSE(ControlOf<QRadioButton>(d, 1690)->isChecked());
            d.accept();
        });
        const GAddNewPageOptions stored = dialog.GetOptions();
        EXPECT_EQ(stored.m_nStartingContents, GAddNewPageOptions::kCopyOfCurrentPage);
        EXPECT_EQ(stored.m_NewPage.m_Title, c.shownTitle);
        EXPECT_TRUE(stored.m_NewPage.m_bGraphPaper);
        EXPECT_EQ(stored.m_NewPage.m_GraphPaperSpacing, -1.0) << "graph paper without a spacing";
        EXPECT_EQ(stored.m_NewPage.m_GraphPaperLineColor, current.m_GraphPaperLineColor);
    }
}

// The graph paper's colour and spacing, enabled again, follow the graph paper box.
TEST_F(PageDialogsTest, BlankAfterCopyEnablesTheAttributesAgainAndKeepsTheCopiedValues)
{
    GAddNewPageOptions options = AddAfterPage(TitledPage("Run", 2));
    // Not in the list either, but graph paper stays off in this test, and then Add Page leaves the
    // spacing as it was given. Page Options differs: it reads back -1.0 even with graph paper off.
    options.m_NewPage.m_GraphPaperSpacing = 0.3;
    CWinAddNewPageDlg dialog(nullptr);
    dialog.SetOptions(options);
    RunWith<CWinAddNewPageDlg>(dialog, [](CWinAddNewPageDlg& d) {
        ControlOf<QRadioButton>(d, 1694)->click();
        ControlOf<QRadioButton>(d, 1690)->click();
        for (int id : {1715, 1701, 1703})
            EXPECT_TRUE(ControlOf<QWidget>(d, id)->isEnabled()) << id;
        // The next three controls are expected to be disabled only because this box is off.
        ASSERT_FALSE(ControlOf<QCheckBox>(d, 1703)->isChecked());
        for (int id : {1718, 1713, 1706})
            EXPECT_FALSE(ControlOf<QWidget>(d, id)->isEnabled()) << id;
        d.accept();
    });
    const GAddNewPageOptions stored = dialog.GetOptions();
    EXPECT_EQ(stored.m_nStartingContents, GAddNewPageOptions::kBlank);
    // Going back to blank does not undo the copy: the title stays "Run-Copy" and is not reset to
    // the empty one.
    EXPECT_EQ(stored.m_NewPage.m_Title, "Run-Copy");
    EXPECT_FALSE(stored.m_NewPage.m_bGraphPaper);
    EXPECT_EQ(stored.m_NewPage.m_GraphPaperSpacing, 0.3) << "unread without graph paper";
}

TEST_F(PageDialogsTest, CancelledAddPageLeavesTheCallersRecord)
{
    CWinDialogRunner runner;
    GAddNewPageOptions options = AddAfterPage(TitledPage("Run", 1));
    // Kept for comparison, because the runner gets a pointer to the caller's record and could
    // write through it.
    const GAddNewPageOptions before = options;
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // Choosing the copy changes both the starting contents and the title within the dialog, so
        // a record written in spite of the cancel would show in the two comparisons below.
        ControlOf<QRadioButton>(*dialog, 1694)->click();
        dialog->reject();
    });
    EXPECT_FALSE(runner.RunAddNewPageDialog(&options));
    EXPECT_EQ(options.m_nStartingContents, before.m_nStartingContents);
    EXPECT_EQ(options.m_NewPage.m_Title, before.m_NewPage.m_Title);
}

}  // namespace
