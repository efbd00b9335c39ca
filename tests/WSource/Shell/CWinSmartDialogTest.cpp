/*
 * Checks the shared behaviour of dialogs and property sheets: the count of open dialogs, the help
 * button, and the way a sheet enters and leaves its pages. Small subclasses replace the virtual
 * calls with counters, so a test reads off how often the framework called them. A sheet's first
 * page is entered through EnterCurrentPage after the sheet is shown; later changes go through
 * SetActivePage, which asks the page being left for permission, as accept does.
 */
#include <QApplication>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "WSource/Shell/CWinSmartDialog.h"
#include "WSource/Shell/CWinSmartPropertyPage.h"
#include "WSource/Shell/CWinSmartPropertySheet.h"
#include "tests/WSource/Shell/ShellFixture.h"

namespace {

class DialogFrameworkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureWidgetApplication();
        // Made anew for each test, so the count of open dialogs starts at zero. It must exist
        // before a dialog is constructed, since dialogs are counted from construction to
        // destruction.
        m_pApplication = std::make_unique<CWinTavik>();
    }
    std::unique_ptr<CWinTavik> m_pApplication;
};

class CountingDialog : public CWinSmartDialog {
public:
    CountingDialog() : CWinSmartDialog(1000, nullptr) { m_pHelp = MakeHelpButton(); }
    void OpenHelpTopic() override { ++m_nHelps; }
    QPushButton* m_pHelp;
    int m_nHelps = 0;
};

// A page that records its calls and can refuse to be left.
class RecordingPage : public CWinSmartPropertyPage {
public:
    RecordingPage() : CWinSmartPropertyPage(2000) {}
    void OnInitDialog() override
    {
        CWinSmartPropertyPage::OnInitDialog();
        ++m_nInits;
    }
    bool OnSetActive() override
    {
        ++m_nEntered;
        return true;
    }
    bool OnKillActive() override
    {
        // Counts each request to leave, the refused ones too.
        ++m_nLeft;
        return m_bMayLeave;
    }
    int m_nInits = 0;
    int m_nEntered = 0;
    int m_nLeft = 0;
    bool m_bMayLeave = true;
};

class RecordingSheet : public CWinSmartPropertySheet {
public:
    RecordingSheet() : CWinSmartPropertySheet("Options") {}
    void OpenHelpTopic() override { ++m_nHelps; }
    int m_nHelps = 0;
};

TEST_F(DialogFrameworkTest, OpenDialogsAreCountedSoANestedCloseKeepsKeysAway)
{
    {
        CountingDialog outer;
        EXPECT_EQ(m_pApplication->GetOpenDialogCount(), 1);
        {
            RecordingSheet inner;
            EXPECT_EQ(m_pApplication->GetOpenDialogCount(), 2);
        }
        // Closing the inner sheet takes away one count, not all: the outer dialog is still open.
        EXPECT_EQ(m_pApplication->GetOpenDialogCount(), 1);
    }
    EXPECT_EQ(m_pApplication->GetOpenDialogCount(), 0);
}

TEST_F(DialogFrameworkTest, TheHelpButtonOpensTheTopicAndLeavesTheDialogOpen)
{
    CountingDialog dialog;
    dialog.show();
    EXPECT_EQ(dialog.m_pHelp->objectName(), QStringLiteral("2358"));
    QTest::mouseClick(dialog.m_pHelp, Qt::LeftButton);
    EXPECT_EQ(dialog.m_nHelps, 1);
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(DialogFrameworkTest, ASheetWithEveryPageVisitedHasOneHelpButton)
{
    RecordingSheet sheet;
    auto* first = new RecordingPage;
    auto* second = new RecordingPage;
    auto* third = new RecordingPage;
    sheet.AddPage(first, QStringLiteral("One"));
    sheet.AddPage(second, QStringLiteral("Two"));
    sheet.AddPage(third, QStringLiteral("Three"));
    sheet.show();
    sheet.EnterCurrentPage();
    sheet.SetActivePage(1);
    sheet.SetActivePage(2);
    sheet.SetActivePage(0);
    EXPECT_EQ(sheet.findChildren<QPushButton*>(QStringLiteral("2358")).size(), 1);
    // Initialisation happens once per page, however often it is entered; the first page is entered
    // twice here.
    for (RecordingPage* page : {first, second, third})
        EXPECT_EQ(page->m_nInits, 1);
    // Entered by EnterCurrentPage and again by the return to index 0; left once, on the way to
    // index 1.
    EXPECT_EQ(first->m_nEntered, 2);
    EXPECT_EQ(first->m_nLeft, 1);

    QTest::mouseClick(sheet.GetHelpButton(), Qt::LeftButton);
    EXPECT_EQ(sheet.m_nHelps, 1);
    EXPECT_TRUE(sheet.isVisible());
}

TEST_F(DialogFrameworkTest, APageThatRefusesToBeLeftKeepsItsTabAndOK)
{
    RecordingSheet sheet;
    auto* first = new RecordingPage;
    sheet.AddPage(first, QStringLiteral("One"));
    sheet.AddPage(new RecordingPage, QStringLiteral("Two"));
    sheet.show();
    sheet.EnterCurrentPage();
    first->m_bMayLeave = false;
    sheet.SetActivePage(1);
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    sheet.accept();
    // Zero is also the result of a sheet that was never closed, so the visibility is checked as
    // well.
    EXPECT_EQ(sheet.result(), 0);
    EXPECT_TRUE(sheet.isVisible());
    // The same sheet accepts once the page agrees, so an earlier refusal leaves nothing behind
    // that blocks OK.
    first->m_bMayLeave = true;
    sheet.accept();
    EXPECT_EQ(sheet.result(), QDialog::Accepted);
}

}  // namespace
