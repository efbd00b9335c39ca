// The Help button of every dialog here opens its topic (a sheet's by its active page) and
// leaves the dialog open.
#include <QPushButton>

#include "GSource/Core/GHelp.h"
#include "WSource/Dialogs/CWinCalculatedColumnMultiDlg.h"
#include "WSource/Dialogs/CWinColumnOptionsDlg.h"
#include "WSource/Dialogs/CWinDataSetOptionsDlg.h"
#include "WSource/Dialogs/CWinManualColumnMultiDlg.h"
#include "WSource/Dialogs/CWinNewDataSetDlg.h"
#include "WSource/Dialogs/CWinSelectNamesDlg.h"
#include "WSource/Dialogs/CWinSortDataSetDlg.h"
#include "WSource/Shell/CWinSmartDialog.h"
#include "tests/WSource/Dialogs/DialogsFixture.h"
#include "tests/support/FakeHelpViewer.h"

namespace {

// m_Viewer records what the Help buttons ask for, and RequestsOf records what ShowHelp asks for
// the expected topics. The tests compare the two lists, so no page path is written here.
class DialogHelpTopicsTest : public DialogsFixture {
protected:
    void SetUp() override
    {
        DialogsFixture::SetUp();
        m_Viewer.ShowEveryPage();
    }

    // What ShowHelp asks the viewer for each of the topics.
    static std::vector<std::string> RequestsOf(const std::vector<GHelpTopic>& topics)
    {
        // A viewer of its own keeps the expected requests in a list apart from the clicked ones;
        // they come back in the order of the topics.
        FakeHelpViewer viewer;
        viewer.ShowEveryPage();
        for (GHelpTopic topic : topics)
            ShowHelp(topic);
        return viewer.PageRequests();
    }

    static void ClickHelp(QWidget* dialog)
    {
        Control<QPushButton>(dialog, CWinSmartDialog::kHelpButtonID)->click();
    }

    FakeHelpViewer m_Viewer;
};

// Two sheets of three pages make six requests, the calculated column's pages 0 to 2 first. A page
// that asked twice, or not at all, would shift the list and fail the comparison.
TEST_F(DialogHelpTopicsTest, SheetsOpenTheTopicOfTheirActivePage)
{
    CWinCalculatedColumnMultiDlg calculated("New Calculated Column");
    calculated.SetDialogData(GCalcColumnDialogData{});
    CWinManualColumnMultiDlg manual("New Manual Column");
    manual.SetDialogData(GManualColumnDialogData{});
    for (CWinSmartPropertySheet* sheet :
         std::initializer_list<CWinSmartPropertySheet*>{&calculated, &manual}) {
        sheet->EnterCurrentPage();
        sheet->show();
        for (int page = 0; page < 3; ++page) {
            sheet->SetActivePage(page);
            ClickHelp(sheet);
        }
        // Checked after all three clicks, since Help must leave the sheet open.
        EXPECT_TRUE(sheet->isVisible());
    }
    EXPECT_EQ(
        m_Viewer.PageRequests(),
        RequestsOf({GHelpTopic::kCalculatedColumnDefinition, GHelpTopic::kCalculatedColumnOptions,
                    GHelpTopic::kCalculatedColumnDataSets, GHelpTopic::kColumnDefinition,
                    GHelpTopic::kColumnOptionsTab, GHelpTopic::kColumnDataSets}));
}

TEST_F(DialogHelpTopicsTest, DialogsOpenTheirOwnTopic)
{
    CWinColumnOptionsDlg options(nullptr);
    CWinNewDataSetDlg newDataSet(nullptr);
    CWinDataSetOptionsDlg dataSetOptions(nullptr);
    CWinSortDataSetDlg sort(nullptr);
    for (QDialog* dialog :
         std::initializer_list<QDialog*>{&options, &newDataSet, &dataSetOptions, &sort}) {
        // Shown before the click, or the visibility check below would fail whatever Help did.
        dialog->show();
        ClickHelp(dialog);
        EXPECT_TRUE(dialog->isVisible());
    }
    // This dialog is never shown: its topic is opened by a direct call, and the request becomes
    // the fifth in the list, after the four clicks.
    CWinSelectNamesDlg names(nullptr);
    names.OpenHelpTopic();
    // New Dataset opens the page about new data set names, which it asks for.
    EXPECT_EQ(m_Viewer.PageRequests(),
              RequestsOf({GHelpTopic::kColumnOptions, GHelpTopic::kNewDataSetName,
                          GHelpTopic::kDataSetOptions, GHelpTopic::kSortDataSet,
                          GHelpTopic::kSelectOneName}));
}

}  // namespace
