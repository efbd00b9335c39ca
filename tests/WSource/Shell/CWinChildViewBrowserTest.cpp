// The view makes the data browser's window with the brain and hands it to the core's browser,
// which shows and hides it.
#include <QApplication>
#include <QTest>

#include <algorithm>

#include "GSource/Core/GMessageID.h"
#include "GSource/Data/GDataBrowser.h"
#include "WSource/Dialogs/CWinDataBrowserDlg.h"
#include "WSource/Shell/CWinChildView.h"
#include "WSource/Shell/CWinDBListBox.h"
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

TEST_F(ChildViewBrowserTest, TheBrowsersEditShortcutsRunTheMainWindowsCommandsAfterTheKey)
{
    ASSERT_TRUE(Start());
    CWinDataBrowserDlg* window = m_pApplication->GetView()->GetDataBrowserWindow();
    CWinDBListBox* list = window->GetList();
    ASSERT_TRUE(list->HasCommandKeys());
    // The keys are typed in the browser's own window, so the main window's shortcuts do not
    // take them.
    Brain()->GetDataBrowser()->OSShow();
    QApplication::setActiveWindow(window);
    const std::size_t before = Brain()->m_Received.size();
    QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);  // Select All
    EXPECT_EQ(Brain()->m_Received.size(), before);          // posted, not yet run
    QApplication::processEvents();
    const std::vector<int32_t> sent(Brain()->m_Received.begin() + static_cast<long>(before),
                                    Brain()->m_Received.end());
    EXPECT_NE(std::find(sent.begin(), sent.end(), GCoreMsg::kEditSelectAll), sent.end());
}

}  // namespace
