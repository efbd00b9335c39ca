// The view makes the data browser's window with the brain and hands it to the core's browser,
// which shows and hides it.
#include "GSource/Data/GDataBrowser.h"
#include "WSource/Dialogs/CWinDataBrowserDlg.h"
#include "WSource/Shell/CWinChildView.h"
#include "tests/WSource/Shell/ShellFixture.h"

namespace {

using ChildViewBrowserTest = ShellFixture;

TEST_F(ChildViewBrowserTest, TheCoreShowsAndHidesTheViewsBrowserWindow)
{
    ASSERT_TRUE(Start());
    CWinDataBrowserDlg* window = m_pApplication->GetView()->GetDataBrowserWindow();
    ASSERT_NE(window, nullptr);
    GDataBrowser* browser = Brain()->GetDataBrowser();
    browser->OSHide();
    EXPECT_FALSE(window->isVisible());
    browser->OSShow();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(browser->IsVisible());
    browser->OSHide();
    EXPECT_FALSE(browser->IsVisible());
}

}  // namespace
