/*
 * Checks that the help button of eight option dialogs asks for the dialog's own topic. A table
 * pairs a window title with a factory and a topic; one test walks it, shows the dialog without a
 * modal loop, clicks the button and compares the page requests recorded by a fake viewer.
 */
#include <QPushButton>

#include <functional>
#include <memory>

#include "WSource/Dialogs/CWinAddNewPageDlg.h"
#include "WSource/Dialogs/CWinApplicationPreferencesDlg.h"
#include "WSource/Dialogs/CWinFileSettingsDlg.h"
#include "WSource/Dialogs/CWinPageOptionsDlg.h"
#include "WSource/Dialogs/CWinPageShowInfoDlg.h"
#include "WSource/Dialogs/CWinPrintOptionsDlg.h"
#include "WSource/Dialogs/CWinTableOptionsDlg.h"
#include "WSource/Dialogs/CWinTextOptionsDlg.h"
#include "tests/WSource/Dialogs/DialogTestSupport.h"

namespace {

class OptionDialogHelpTopicsTest : public DialogTest {};

template <class Dialog>
std::function<std::unique_ptr<CWinSmartDialog>()> Make()
{
    // Returns the common base type, so dialogs of different classes fit in one table; nothing is
    // built until the loop calls it.
    return [] { return std::make_unique<Dialog>(nullptr); };
}

TEST_F(OptionDialogHelpTopicsTest, EachHelpButtonOpensItsDialogsTopicAndLeavesItOpen)
{
    struct Case {
        const char* dialog;
        std::function<std::unique_ptr<CWinSmartDialog>()> make;
        GHelpTopic topic;
    };
    const Case cases[] = {
        {"Table Options", Make<CWinTableOptionsDlg>(), GHelpTopic::kTableOptions},
        {"Text Options", Make<CWinTextOptionsDlg>(), GHelpTopic::kTextOptions},
        {"Add Page", Make<CWinAddNewPageDlg>(), GHelpTopic::kAddPage},
        {"Page Options", Make<CWinPageOptionsDlg>(), GHelpTopic::kPageOptions},
        {"Page Information", Make<CWinPageShowInfoDlg>(), GHelpTopic::kShowPageInfo},
        {"Printing Options", Make<CWinPrintOptionsDlg>(), GHelpTopic::kPrintingOptions},
        {"Preferences", Make<CWinApplicationPreferencesDlg>(), GHelpTopic::kUserPreferences},
        {"Settings for this file", Make<CWinFileSettingsDlg>(), GHelpTopic::kSettingsForFile},
    };
    for (const Case& c : cases) {
        // Made anew for each case, so that requests from earlier dialogs cannot reach the
        // comparison below.
        FakeHelpViewer help;
        help.ShowEveryPage();
        std::unique_ptr<CWinSmartDialog> dialog = c.make();
        EXPECT_EQ(dialog->windowTitle().toStdString(), c.dialog);
        dialog->show();
        ControlOf<QPushButton>(*dialog, 2358)->click();
        EXPECT_TRUE(dialog->isVisible()) << c.dialog;
        // Comparing with a one-element list also fails when the click asks for nothing or asks
        // twice.
        EXPECT_EQ(help.PageRequests(), std::vector<std::string>{HelpRequestOf(c.topic)})
            << c.dialog;
    }
}

}  // namespace
