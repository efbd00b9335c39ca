/*
 * Drives the data browser window from outside, against the core it belongs to. The fixture builds
 * one data set with two columns, hands the window to the core's GDataBrowser and lets the core
 * show it. The tests then press buttons, send keys or load a GDataBrowserState, and read the
 * outcome from the list, from GetState() or from the data set itself. In such a state the first
 * braces hold the selected IDs and the second the expanded data sets. The window has to be taken
 * back from the core before it is destroyed.
 */
#include <QAbstractButton>
#include <QTest>

#include "GSource/Core/GMessageID.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataBrowser.h"
#include "GSource/Data/GDataSet.h"
#include "WSource/Dialogs/CWinDataBrowserDlg.h"
#include "WSource/Shell/CWinDBListBox.h"
#include "WSource/Shell/CWinSmartIconButton.h"
#include "tests/WSource/Dialogs/DialogsFixture.h"

namespace {

using Browser = CWinDataBrowserDlg;

class DataBrowserWindowTest : public DialogsFixture {
protected:
    void SetUp() override
    {
        // The base fixture goes first, because the builder and the brain used below come from it.
        DialogsFixture::SetUp();
        m_pRun = m_Build.Set("Run 1");
        m_pTime = m_Build.Column(m_pRun, "Time", {1.0, 2.0});
        m_pX = m_Build.Column(m_pRun, "X", {3.0, 4.0});
        m_pBrowser = std::make_unique<Browser>(nullptr);
        Brain()->GetDataBrowser()->SetWindow(m_pBrowser.get());
        // Showing goes through the core, so each test starts with a visible window that has
        // already read the data built above.
        Brain()->GetDataBrowser()->ShowWithState(nullptr);
    }
    void TearDown() override
    {
        // The core was given a bare pointer, so it is cleared while both sides still exist.
        // Destroying the window first would leave the core pointing at freed memory.
        Brain()->GetDataBrowser()->SetWindow(nullptr);
        m_pBrowser.reset();
        DialogsFixture::TearDown();
    }

    CWinDBListBox* List() const { return m_pBrowser->GetList(); }

    GDataSet* m_pRun = nullptr;
    GColumn* m_pTime = nullptr;
    GColumn* m_pX = nullptr;
    std::unique_ptr<Browser> m_pBrowser;
};

TEST_F(DataBrowserWindowTest, TheButtonsCarryTheirTips)
{
    const std::pair<int, const char*> tips[] = {
        {Browser::kNewDataSetID, "New Data Set"},
        {Browser::kNewManualColumnID, "New Manual Column"},
        {Browser::kNewCalculatedColumnID, "New Calculated Column"},
        {Browser::kExpandCollapseID, "Expand/Collapse"},
        {Browser::kSelectSameNameID, "Select Same Name"},
        {Browser::kDeleteID, "Delete"},
    };
    for (const auto& [id, tip] : tips)
        EXPECT_EQ(Control<CWinSmartIconButton>(m_pBrowser.get(), id)->GetTipText(),
                  QString::fromUtf8(tip));
    EXPECT_TRUE(m_pBrowser->isVisible());
    // One row although the set has two columns: the set starts collapsed, and its columns take
    // rows only once it is expanded.
    EXPECT_EQ(List()->GetRowCount(), 1);
    EXPECT_EQ(List()->GetRowObject(0), m_pRun->GetID());
}

TEST_F(DataBrowserWindowTest, EnterAndEscapeNeverCloseItButTheCloseBoxAsksTheCore)
{
    QTest::keyClick(List(), Qt::Key_Return);
    QTest::keyClick(List(), Qt::Key_Escape);
    QTest::keyClick(m_pBrowser.get(), Qt::Key_Escape);
    // Called directly too, so that the refusal does not depend on which widget happened to receive
    // the keys.
    m_pBrowser->accept();
    EXPECT_TRUE(m_pBrowser->isVisible());
    // Finding no message here shows that the one taken below comes from close() alone.
    EXPECT_TRUE(TakeBrainMessages({GQZMsg::kHideDataBrowser}).empty());
    m_pBrowser->close();
    EXPECT_EQ(TakeBrainMessages({GQZMsg::kHideDataBrowser}),
              std::vector<int32_t>{GQZMsg::kHideDataBrowser});
    EXPECT_FALSE(m_pBrowser->isVisible());
}

TEST_F(DataBrowserWindowTest, ANewDataSetShowsOpenBesideTheSetsOpenBefore)
{
    // Run 1 is expanded beforehand, so the click has an open set to preserve: both the old and the
    // new one must be open afterwards.
    const GDataBrowserState before{{}, {m_pRun->GetID()}, 0, 0};
    m_pBrowser->RefreshWithState(&before);
    Control<QAbstractButton>(m_pBrowser.get(), Browser::kNewDataSetID)->click();
    ASSERT_EQ(List()->GetDataSets().size(), 2u);
    EXPECT_TRUE(List()->IsExpanded(List()->GetDataSets()[0]));
    EXPECT_TRUE(List()->IsExpanded(List()->GetDataSets()[1]));
    EXPECT_EQ(m_pBrowser->GetState().m_ExpandedDataSetIDs.size(), 2u);
}

TEST_F(DataBrowserWindowTest, TheDeleteKeyDeletesTheSelectionLikeTheButton)
{
    const GDataBrowserState state{{m_pX->GetID()}, {m_pRun->GetID()}, 0, 0};
    m_pBrowser->SetState(state);
    EXPECT_TRUE(List()->IsSelected(m_pX->GetID()));
    QTest::keyClick(List(), Qt::Key_Delete);
    EXPECT_EQ(m_pRun->FindColumnByName("X"), nullptr);
    EXPECT_NE(m_pRun->FindColumnByName("Time"), nullptr);
    EXPECT_EQ(List()->GetRowCount(), 2);  // the set and its remaining column
    // Typing a full stop deletes nothing.
    m_pBrowser->SetState(GDataBrowserState{{m_pTime->GetID()}, {m_pRun->GetID()}, 0, 0});
    // Time is selected at this point, so a wrong delete would show. The full stop's character
    // code, 46, is also the Windows virtual-key code of the Delete key.
    QTest::keyClick(List(), Qt::Key_Period);
    EXPECT_NE(m_pRun->FindColumnByName("Time"), nullptr);
    // Backspace deletes like the Delete key.
    QTest::keyClick(List(), Qt::Key_Backspace);
    EXPECT_EQ(m_pRun->FindColumnByName("Time"), nullptr);
}

TEST_F(DataBrowserWindowTest, OnlyTheEditShortcutsArePostedAndOnlyOnceEnabled)
{
    std::vector<int32_t> posted;
    QTest::keyClick(List(), Qt::Key_U, Qt::ControlModifier);
    EXPECT_TRUE(posted.empty());
    List()->EnableCommandKeys([&posted](int32_t command) { posted.push_back(command); });
    for (Qt::Key key : {Qt::Key_U, Qt::Key_B, Qt::Key_E, Qt::Key_F, Qt::Key_Z})
        QTest::keyClick(List(), key, Qt::ControlModifier);
    // Five shortcuts go in and two commands come out. Comparing the whole vector also catches a
    // repeated post or a changed order.
    EXPECT_EQ(posted, (std::vector<int32_t>{2046, 1966}));
}

TEST_F(DataBrowserWindowTest, AResizeKeepsTheSelectionAndTheOpenSets)
{
    m_pBrowser->SetState(GDataBrowserState{{m_pTime->GetID()}, {m_pRun->GetID()}, 0, 0});
    m_pBrowser->resize(300, 400);
    QApplication::processEvents();
    const GDataBrowserState state = m_pBrowser->GetState();
    EXPECT_EQ(state.m_SelectedIDs, std::vector<int>{m_pTime->GetID()});
    EXPECT_EQ(state.m_ExpandedDataSetIDs, std::vector<int>{m_pRun->GetID()});
    // The list fills the window below the buttons with a margin of 8: 300 - 8 - 8 = 284 wide and
    // 400 - 36 - 8 = 356 high.
    EXPECT_EQ(List()->geometry(), QRect(8, 36, 284, 356));
}

TEST_F(DataBrowserWindowTest, ExpandCollapseAndSelectSameName)
{
    GDataSet* run2 = m_Build.Set("Run 2");
    GColumn* otherX = m_Build.Column(run2, "X", {1.0});
    // The second set was built after the window was shown, so the list is refreshed before the
    // button acts on it.
    m_pBrowser->Refresh();
    Control<QAbstractButton>(m_pBrowser.get(), Browser::kExpandCollapseID)->click();
    EXPECT_EQ(m_pBrowser->GetState().m_ExpandedDataSetIDs,
              (std::vector<int>{m_pRun->GetID(), run2->GetID()}));
    // The expanded sets are passed back unchanged, so that only the selection differs before the
    // next click.
    m_pBrowser->SetState(
        GDataBrowserState{{m_pX->GetID()}, m_pBrowser->GetState().m_ExpandedDataSetIDs, 0, 0});
    Control<QAbstractButton>(m_pBrowser.get(), Browser::kSelectSameNameID)->click();
    EXPECT_EQ(m_pBrowser->GetState().m_SelectedIDs,
              (std::vector<int>{m_pX->GetID(), otherX->GetID()}));
    // With both sets open the same button works the other way and collapses them.
    Control<QAbstractButton>(m_pBrowser.get(), Browser::kExpandCollapseID)->click();
    EXPECT_TRUE(m_pBrowser->GetState().m_ExpandedDataSetIDs.empty());
}

}  // namespace
