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
    return [] { return std::make_unique<Dialog>(nullptr); };
}

TEST_F(OptionDialogHelpTopicsTest, EachHelpButtonOpensItsDialogsTopicAndLeavesItOpen)
{
    struct Case {
        const char* dialog;
        std::function<std::unique_ptr<CWinSmartDialog>()> make;
        int topic;
    };
    const Case cases[] = {
        {"Table Options", Make<CWinTableOptionsDlg>(), 10},
        {"Text Options", Make<CWinTextOptionsDlg>(), 11},
        {"Add Page", Make<CWinAddNewPageDlg>(), 29},
        {"Page Options", Make<CWinPageOptionsDlg>(), 15},
        {"Page Information", Make<CWinPageShowInfoDlg>(), 41},
        {"Printing Options", Make<CWinPrintOptionsDlg>(), 30},
        {"Preferences", Make<CWinApplicationPreferencesDlg>(), 18},
        {"Settings for this file", Make<CWinFileSettingsDlg>(), 37},
    };
    for (const Case& c : cases) {
        FakeHelpViewer help;
        help.SetCompiledHelpShown(true);
        std::unique_ptr<CWinSmartDialog> dialog = c.make();
        EXPECT_EQ(dialog->windowTitle().toStdString(), c.dialog);
        dialog->show();
        ControlOf<QPushButton>(*dialog, 2358)->click();
        EXPECT_TRUE(dialog->isVisible()) << c.dialog;
        EXPECT_EQ(help.CompiledRequests(), std::vector<std::string>{HelpRequestOf(c.topic)})
            << c.dialog;
    }
}

}  // namespace
