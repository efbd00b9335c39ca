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

// The browser is a tool window of the main window: it stays above it, and the main window's
// menu keys work while it is active. Its arrow keys move in its list and do not reach the page.
TEST_F(ChildViewBrowserTest, TheBrowserIsAToolWindowOfTheMainWindowAndKeepsItsArrowKeys)
{
    ASSERT_TRUE(Start());
    CWinDataBrowserDlg* window = m_pApplication->GetView()->GetDataBrowserWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->parentWidget(), m_pApplication->GetView()->window());
    EXPECT_EQ(window->windowType(), Qt::Tool);
    Brain()->GetDataBrowser()->OSShow();
    ASSERT_NE(window->windowHandle(), nullptr);
    const std::size_t before = Brain()->m_Received.size();
    QTest::keyClick(window->windowHandle(), Qt::Key_Down);
    QTest::keyClick(window->windowHandle(), Qt::Key_Right);
    const std::vector<int32_t> sent(Brain()->m_Received.begin() + static_cast<long>(before),
                                    Brain()->m_Received.end());
    EXPECT_EQ(std::find(sent.begin(), sent.end(), GViewMsg::kKeyBoardEvent), sent.end());

    // Alt and a letter open the main window's menu while the browser is the active window.
    QApplication::setActiveWindow(window);
    QTest::keyClick(window->windowHandle(), Qt::Key_F, Qt::AltModifier);
    QWidget* popup = QApplication::activePopupWidget();
    EXPECT_NE(popup, nullptr);
    if (popup != nullptr)
        popup->close();

    // On the main window the arrows still go to the page.
    QTest::keyClick(m_pApplication->GetView()->window()->windowHandle(), Qt::Key_Down);
    const std::vector<int32_t> after(Brain()->m_Received.begin() + static_cast<long>(before),
                                     Brain()->m_Received.end());
    EXPECT_NE(std::find(after.begin(), after.end(), GViewMsg::kKeyBoardEvent), after.end());
}

}  // namespace
