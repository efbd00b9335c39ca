// The main window's toolbar: its controls, their commands and enabling, the autoscale and state
// buttons in place, and the page list.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QTest>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "GSource/Core/GFileRef.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GPage.h"
#include "WSource/Shell/CWinDelayedPopupButton.h"
#include "WSource/Shell/CWinSmartToolbar.h"
#include "WSource/Shell/CWinStateButton.h"
#include "WSource/Shell/CWinTavik.h"
#include "tests/WSource/Shell/ExamineGraph.h"
#include "tests/WSource/Shell/MainFrameFixture.h"
#include "tests/WSource/Shell/ManualControlTimers.h"

namespace {

class SmartToolbarTest : public MainFrameFixture {
protected:
    CWinSmartToolbar* Toolbar() const { return Frame()->GetToolbar(); }
    // The ID is the command's number, the same one the tests hand to Trigger, so a control and its
    // menu command can be compared.
    QWidget* Control(int id) const { return Toolbar()->GetControl(id); }
    // Lets a test fire a control's timer by hand, so that holding a button down takes no real
    // time.
    ManualControlTimers m_Timers;
};

// Compares the message number alone and ignores the arguments; a test that cares about those must
// look for the whole SentMessage.
int Count(const std::vector<SentMessage>& sent, int32_t message)
{
    return static_cast<int>(std::count_if(
        sent.begin(), sent.end(), [message](const auto& m) { return m.m_nMessage == message; }));
}

TEST_F(SmartToolbarTest, TheToolbarHoldsItsEighteenControlsInOrderWithTheirTips)
{
    StartShell();
    std::vector<int> ids;
    // Reads each control's number back from its object name. A name that is not a number would
    // come out as 0 and fail the comparison below.
    for (QAction* action : Toolbar()->actions())
        if (QWidget* widget = Toolbar()->widgetForAction(action))
            ids.push_back(widget->objectName().toInt());
    EXPECT_EQ(ids, (std::vector<int>{1985, 1984, 1982, 1974, 2065, 1735, 2066, 1989, 1979, 1649,
                                     2027, 2029, 2088, 2125, 2127, 2126, 2017, 2019}));
    EXPECT_EQ(Control(1985)->toolTip(), "File New");
    EXPECT_EQ(Control(1979)->toolTip(), "Import From TI Calculator");
    EXPECT_EQ(Control(1989)->toolTip(), "Toggle Data Browser");
    EXPECT_EQ(Frame()->toolBarArea(Toolbar()), Qt::TopToolBarArea);
    EXPECT_FALSE(Toolbar()->isMovable());
    if (const char* keep = std::getenv("TABULIX_KEEP_GRAB")) {
        // The window is shown and its events are run first, so that the toolbar has its final
        // layout when it is grabbed.
        Frame()->show();
        QApplication::processEvents();
        Toolbar()->grab().save(QString::fromLocal8Bit(keep) + "/toolbar.png");
    }
}

TEST_F(SmartToolbarTest, AButtonRunsItsCommandAndIsEnabledWithIt)
{
    StartShell();
    Frame()->show();
    // The menu's recording serves as the expected result, so the messages need not be listed here.
    // It must not be empty, or a button that did nothing would match it.
    const std::vector<SentMessage> byMenu = Trigger(1985);
    ASSERT_FALSE(byMenu.empty());
    EXPECT_EQ(Recording([this] { QTest::mouseClick(Control(1985), Qt::LeftButton); }), byMenu);

    Frame()->EnterPreviewState();
    // The update is asked for after each change of state, before the buttons are looked at.
    Frame()->UpdateToolbarCommands();
    EXPECT_FALSE(Control(1985)->isEnabled());
    EXPECT_FALSE(Control(1649)->isEnabled());
    Frame()->LeavePreviewState();
    Frame()->UpdateToolbarCommands();
    EXPECT_TRUE(Control(1985)->isEnabled());
}

TEST_F(SmartToolbarTest, AnAutoscaleClickAutoscalesOnceAndAHoldOpensTheMenuInstead)
{
    StartShell();
    Frame()->show();
    Document()->SetAutoscaleFromZero(true);
    Page()->DeleteAllChildren();                        // the default content's objects
    Page()->AddChild(new ExamineGraph(Page(), false));  // something to autoscale
    Frame()->UpdateToolbarCommands();
    // A disabled button takes no mouse input, and the hold below, which expects no autoscale
    // message, would then pass without testing anything.
    ASSERT_TRUE(Control(1649)->isEnabled());
    QWidget* button = Control(1649);
    const std::vector<SentMessage> click =
        Recording([button] { QTest::mouseClick(button, Qt::LeftButton); });
    EXPECT_EQ(Count(click, 4033), 1);
    // Count has shown that there is one such message; this looks at its argument, 1, as well.
    EXPECT_NE(std::find(click.begin(), click.end(), SentMessage{4033, {1}, false}), click.end());

    auto* popup = dynamic_cast<CWinDelayedPopupButton*>(button);
    ASSERT_NE(popup, nullptr);
    int checked = 0;
    // Stands in for the real menu, which would wait for the user. It notes the item to be checked
    // and answers 0, after which no autoscale may follow.
    popup->SetMenuRunner([&checked](const std::vector<GPopupMenuItem>&, int check, QPoint) {
        checked = check;
        return 0;
    });
    const std::vector<SentMessage> held = Recording([&] {
        QTest::mousePress(button, Qt::LeftButton);
        // Firing the timer between press and release is what makes this a hold; without it the
        // same two events are the plain click tested above.
        m_Timers.Fire(popup, 2);
        QTest::mouseRelease(button, Qt::LeftButton);
    });
    // The variable started at 0, so this also shows that the menu runner was called.
    EXPECT_EQ(checked, 2143);
    EXPECT_EQ(Count(held, 4033), 0);
}

TEST_F(SmartToolbarTest, TheExamineButtonShowsTheGraphsStateAndQueuesItsCommandOnRelease)
{
    StartShell();
    Frame()->show();
    Page()->DeleteAllChildren();  // the default content's graph
    auto* button = static_cast<CWinStateButton*>(Control(2088));
    EXPECT_EQ(button->GetState(), 2);  // no graph
    // The state is 1 only when every graph that counts is on: one graph that is on gives 1, and
    // adding one that is off gives 0.
    auto* on = new ExamineGraph(Page(), true);
    Page()->AddChild(on);
    EXPECT_EQ(button->GetState(), 1);
    auto* off = new ExamineGraph(Page(), false);
    Page()->AddChild(off);
    EXPECT_EQ(button->GetState(), 0);  // none selected: every graph counts
    // Once something is selected, only the selected graphs count: the graph that is on gives 1
    // although the other is still on the page, and selecting both gives 0 again.
    on->SetSelected(true);
    EXPECT_EQ(button->GetState(), 1);
    off->SetSelected(true);
    EXPECT_EQ(button->GetState(), 0);

    const std::vector<SentMessage> byMenu = Trigger(2088);
    // Delivers what the menu command left in the queue, so that it does not turn up in the
    // recordings below.
    CWinTavik::DeliverAsyncMessages();
    std::vector<SentMessage> outside = Recording([button] {
        QTest::mousePress(button, Qt::LeftButton);
        // The point lies outside the button, so the release must cancel the press. The event loop
        // is run inside the recording so that a command queued by mistake would be caught.
        QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(-5, -5));
        QApplication::processEvents();
    });
    // Running the event loop may also repaint the view; those draws are no part of the command and
    // are dropped before comparing.
    std::erase_if(outside, [](const SentMessage& m) { return m.m_nMessage == GViewMsg::kDraw; });
    EXPECT_EQ(outside, std::vector<SentMessage>{});
    std::vector<SentMessage> inside = Recording([button] {
        QTest::mousePress(button, Qt::LeftButton);
        EXPECT_TRUE(button->IsPressed());
        QTest::mouseRelease(button, Qt::LeftButton);
    });
    EXPECT_TRUE(inside.empty());  // queued, not run
    // The release only queued the command, so it is this turn of the event loop that sends the
    // same messages as the menu.
    inside = Recording([] { QApplication::processEvents(); });
    std::erase_if(inside, [](const SentMessage& m) { return m.m_nMessage == GViewMsg::kDraw; });
    EXPECT_EQ(inside, byMenu);
}

TEST_F(SmartToolbarTest, ThePageListRefillsOnARenameAndOnlyMovesOnASwitch)
{
    StartShell();
    // Two pages join the one the document starts with. The indexes run from 0 but the labels from
    // 1, so the page at index 1 titled "Run" reads "2: Run", and an untitled one at index 2 reads
    // "Page 3".
    for (int n = 0; n < 2; ++n)
        Document()->AddChild(new GPage(GObjectTypeCode::kPage, Document()));
    Document()->GetPage(1)->SetTitle("Run");
    Document()->SetCurrentPage(1, true);
    Frame()->UpdateToolbar();
    QComboBox* combo = Toolbar()->GetPageCombo();
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(0), "Page 1");
    EXPECT_EQ(combo->itemText(1), "2: Run");
    EXPECT_EQ(combo->itemText(2), "Page 3");
    EXPECT_EQ(combo->currentIndex(), 1);

    Document()->GetPage(2)->SetTitle("Fit");
    EXPECT_EQ(combo->itemText(2), "Page 3");  // until the next update
    Frame()->UpdateToolbar();
    EXPECT_EQ(combo->itemText(2), "3: Fit");

    Document()->SetCurrentPage(0, true);
    Frame()->UpdateToolbar();
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_EQ(combo->count(), 3);

    // Choosing the current page does nothing; another one becomes current.
    EXPECT_TRUE(Recording([combo] { emit combo->activated(0); }).empty());
    // Setting the index from code does not emit activated, which Qt keeps for the user's choice,
    // so the test emits it itself.
    combo->setCurrentIndex(2);
    emit combo->activated(2);
    EXPECT_EQ(Document()->GetCurrentPageIndex(), 2);
}

}  // namespace

namespace {

TEST_F(SmartToolbarTest, ThePageListShowsTheFirstPageAfterAnOpen)
{
    StartShell();
    // The process ID in the name keeps test runs going on at the same time from sharing a file.
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() /
        ("tabulix-toolbar-" + std::to_string(::getpid()) + ".qz3");
    Document()->AddChild(new GPage(GObjectTypeCode::kPage, Document()));
    Document()->GetPage(1)->SetTitle("Fit");
    Document()->GetFileRef().AssignPath(path.string());
    Document()->SetUserFileName(path.filename().string());
    ASSERT_TRUE(Document()->Save());
    Frame()->UpdateToolbar();
    QComboBox* combo = Toolbar()->GetPageCombo();
    ASSERT_EQ(combo->currentIndex(), 0);

    // The second round opens the file over a document that came from the same file, where neither
    // the page count nor the titles differ.
    for (int open = 0; open < 2; ++open) {
        GFileRef ref;
        ref.AssignPath(path.string());
        ASSERT_EQ(SendMessageToBrain(GDocMsg::kFileOpen, &ref), 0);
        ASSERT_EQ(Document()->GetCurrentPageIndex(), 0);
        // UpdateToolbar is not called in this loop, so the list must have followed the open
        // without the test's help.
        EXPECT_EQ(combo->count(), 2) << open;
        EXPECT_EQ(combo->currentIndex(), 0) << open;
        EXPECT_EQ(combo->currentText(), "Page 1") << open;
    }
    std::filesystem::remove(path);
}

}  // namespace
