/*
 * Drives the data browser by messages and direct calls, against a window and a clipboard that are
 * fakes. The tests write the selection, the expanded sets and the visibility straight into the
 * fake window, send a command, and then look at the window, the data world, the clipboard or the
 * undo menu. The browser therefore has to read the window's state when a command arrives. Undo is
 * covered both for commands that change data and for the browser's own state.
 */
#include "GSource/Data/GDataBrowser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GUndoStack.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Data/GFunctionModel.h"
#include "tests/support/DataWorldBuilder.h"
#include "tests/support/FakeClipboard.h"

namespace {

// Every test starts with the set Run 1 holding the single column Time and with nothing selected by
// the fixture; the child counts and names expected below build on that.
class GDataBrowserTest : public DataWorldFixture {
protected:
    void SetUp() override
    {
        DataWorldFixture::SetUp();
        m_pRun = m_Build.Set("Run 1");
        m_pTime = m_Build.Column(m_pRun, "Time", {1.0, 2.0});
    }

    GDataBrowser* Browser() const { return Brain()->GetDataBrowser(); }

    // The question carries the address of the message asked about, so the parameter itself serves
    // as the message's data.
    bool IsEnabled(int32_t message)
    {
        return Browser()->Message(GCoreMsg::kIsEnabledForMessage, &message) == GMessageResult::kYes;
    }

    // Replaces the selection in the window without telling the browser, as a user's click would
    // leave it.
    void Select(std::vector<int> ids) { m_BrowserWindow.m_State.m_SelectedIDs = std::move(ids); }

    FakeClipboard m_Clipboard;
    GDataSet* m_pRun = nullptr;
    GColumn* m_pTime = nullptr;
};

}  // namespace

TEST_F(GDataBrowserTest, GetStateNeedsDataAndAVisibleWindow)
{
    // A call without a place for the state answers 0, although a selection exists and the window
    // is visible.
    Select({m_pTime->GetID()});
    EXPECT_EQ(Browser()->Message(GDataMsg::kDataBrowserGetState, nullptr), 0);

    GDataBrowserState state;
    EXPECT_EQ(Browser()->Message(GDataMsg::kDataBrowserGetState, &state), 1);
    EXPECT_EQ(state.m_SelectedIDs, std::vector<int>{m_pTime->GetID()});

    // The state still holds the selection from the call before, so the empty lists and the -1
    // values show that a hidden window overwrites what it is given. It answers 1 all the same.
    m_BrowserWindow.m_bVisible = false;
    EXPECT_EQ(Browser()->Message(GDataMsg::kDataBrowserGetState, &state), 1);
    EXPECT_TRUE(state.m_SelectedIDs.empty());
    EXPECT_TRUE(state.m_ExpandedDataSetIDs.empty());
    EXPECT_EQ(state.m_nFirst, -1);
    EXPECT_EQ(state.m_nSecond, -1);

    // Without a window nothing is reached and nothing fails.
    Browser()->SetWindow(nullptr);
    EXPECT_FALSE(Browser()->IsVisible());
    Browser()->Message(GQZMsg::kToggleDataBrowser, nullptr);
    Browser()->Message(GDataMsg::kDataBrowserSetState, &state);
    EXPECT_EQ(Browser()->GetState().m_nFirst, -1);
}

TEST_F(GDataBrowserTest, ToggleHidesThenShowsRebuilt)
{
    Browser()->Message(GQZMsg::kToggleDataBrowser, nullptr);
    EXPECT_FALSE(m_BrowserWindow.m_bVisible);
    // Counted after the hiding toggle, so the one refresh expected next belongs to showing the
    // window again.
    const int refreshes = m_BrowserWindow.m_nRefreshCount;
    Browser()->Message(GQZMsg::kToggleDataBrowser, nullptr);
    EXPECT_TRUE(m_BrowserWindow.m_bVisible);
    EXPECT_EQ(m_BrowserWindow.m_nRefreshCount, refreshes + 1);
}

TEST_F(GDataBrowserTest, SelectDataSetShowsTheBrowserWithThatSetAlone)
{
    m_BrowserWindow.m_bVisible = false;
    // The column selected beforehand must drop out: the expected selection is the set alone, not
    // the set added to it.
    Select({m_pTime->GetID()});
    int id = m_pRun->GetID();
    Browser()->Message(GDataMsg::kDataBrowserSelectDataSet, &id);
    EXPECT_TRUE(m_BrowserWindow.m_bVisible);
    EXPECT_EQ(m_BrowserWindow.m_State.m_SelectedIDs, std::vector<int>{id});
}

TEST_F(GDataBrowserTest, CommandsAreEnabledByTheSelectionAndTheClipboard)
{
    // With nothing selected, copy and delete are off, while Select All needs no selection.
    EXPECT_FALSE(IsEnabled(GCoreMsg::kEditCopy));
    EXPECT_FALSE(IsEnabled(GCoreMsg::kEditDelete));
    EXPECT_TRUE(IsEnabled(GCoreMsg::kEditSelectAll));
    EXPECT_FALSE(IsEnabled(GUndoMsg::kUndo));

    // Columns of histogram and FFT sets can be cut and duplicated but not deleted while they are
    // the whole selection. One ordinary column among them, Time here, is enough to enable
    // deleting.
    GDataSet* histogram = m_Build.Set("Histogram");
    histogram->SetHistogram(true);
    GColumn* counts = m_Build.Column(histogram, "Counts", {3.0});
    GDataSet* fft = m_Build.Set("FFT");
    fft->SetFFT(true);
    GColumn* power = m_Build.Column(fft, "Power", {3.0});
    Select({counts->GetID(), power->GetID()});
    EXPECT_TRUE(IsEnabled(GCoreMsg::kEditCut));
    EXPECT_TRUE(IsEnabled(GCoreMsg::kEditDuplicate));
    EXPECT_FALSE(IsEnabled(GCoreMsg::kEditDelete));
    Select({counts->GetID(), m_pTime->GetID()});
    EXPECT_TRUE(IsEnabled(GCoreMsg::kEditDelete));

    EXPECT_FALSE(IsEnabled(GCoreMsg::kEditPaste));
    // Having something on the clipboard is not enough: plain text leaves paste off, and only
    // contents under the data world's own format name turn it on.
    m_Clipboard.SetContents({{"text/plain", "1\t2"}});
    EXPECT_FALSE(IsEnabled(GCoreMsg::kEditPaste));
    m_Clipboard.SetContents({{"Quorvane Tavik DataWorld (1.0)", "<Stop></Stop>"}});
    EXPECT_TRUE(IsEnabled(GCoreMsg::kEditPaste));
}

TEST_F(GDataBrowserTest, DropsOnlyTakeColumnsOntoDataSets)
{
    GDataSet* other = m_Build.Set("Run 2");
    const int modelID = other->NewFunctionModel("Linear")->GetID();
    // A reference pairs a type code with an ID; in this test 34 goes with a data set, 36 with a
    // function model and 37 with a column.
    const std::vector<GObjectRef> models{{36, modelID}};
    TakeBrainMessages({});
    EXPECT_FALSE(Browser()->DropOnDataSet(models, {34, m_pRun->GetID()}));
    EXPECT_EQ(m_pRun->GetNumChildren(), 1);

    // Here the dragged column is fine but the target is a column and not a set. The beeps are read
    // only after both refused drops and come to one.
    EXPECT_FALSE(Browser()->DropOnDataSet({{37, m_pTime->GetID()}}, {37, m_pTime->GetID()}));
    EXPECT_EQ(m_Fakes.m_Boxes.Beeps(), 1);

    // A mixed drop succeeds for the part that can move: the column goes over and the model is
    // passed by.
    EXPECT_TRUE(
        Browser()->DropOnDataSet({{37, m_pTime->GetID()}, {36, modelID}}, {34, other->GetID()}));
    EXPECT_EQ(other->GetColumnIDs().size(), 1u);
}

TEST_F(GDataBrowserTest, DuplicateCopiesTheSelectionAsItsOwnUndoStep)
{
    Select({m_pRun->GetID()});
    EXPECT_EQ(Browser()->Message(GCoreMsg::kEditDuplicate, nullptr), 1);
    // The copy is named by adding a number to the full name, so Run 1 becomes Run 1 2 and not Run
    // 2.
    EXPECT_EQ(World()->GetDataSetNames(), (std::vector<std::string>{"Run 1", "Run 1 2"}));
    EXPECT_EQ(GetUndoMenuText(), "Undo Duplicate");
    // The clipboard is not touched.
    EXPECT_EQ(m_Clipboard.Puts(), 0);
    PerformUndo();
    EXPECT_EQ(World()->GetDataSetNames(), std::vector<std::string>{"Run 1"});
}

TEST_F(GDataBrowserTest, CutCopyAndPasteGoThroughTheClipboard)
{
    GDataSet* other = m_Build.Set("Run 2");
    GColumn* speed = m_Build.Column(other, "Speed", {4.0});
    Select({speed->GetID()});
    EXPECT_EQ(Browser()->Message(GCoreMsg::kEditCut, nullptr), 0);
    EXPECT_EQ(other->GetNumChildren(), 0);
    // Run 1 is selected when pasting, yet the cut column does not land in it: it arrives in a new
    // set with the default name.
    Select({m_pRun->GetID()});
    EXPECT_EQ(Browser()->Message(GCoreMsg::kEditPaste, nullptr), 1);
    EXPECT_EQ(World()->GetDataSetNames(), (std::vector<std::string>{"Run 1", "Run 2", "Data Set"}));
    // The pasted set and its column join the selection.
    EXPECT_EQ(m_BrowserWindow.m_State.m_SelectedIDs.size(), 3u);
}

TEST_F(GDataBrowserTest, UndoRestoresTheStateTheBrowserHadBeforeTheStep)
{
    Select({m_pTime->GetID()});
    m_BrowserWindow.m_State.m_ExpandedDataSetIDs = {m_pRun->GetID()};
    // The checkpoint has to come before the selection and the expanded list are cleared. Those
    // changes are made directly in the window, so only the state held by the checkpoint can bring
    // the old values back.
    ASSERT_TRUE(Brain()->RecordUndoCheckpoint(GDataMsg::kDataBrowserNewDataSet, false, false, false,
                                              false, true));
    Select({});
    m_BrowserWindow.m_State.m_ExpandedDataSetIDs.clear();
    PerformUndo();
    EXPECT_EQ(m_BrowserWindow.m_State.m_SelectedIDs, std::vector<int>{m_pTime->GetID()});
    EXPECT_EQ(m_BrowserWindow.m_State.m_ExpandedDataSetIDs, std::vector<int>{m_pRun->GetID()});
    // Redo returns to the empty selection that stood when undo was performed, so undoing must have
    // kept that state first.
    PerformRedo();
    EXPECT_TRUE(m_BrowserWindow.m_State.m_SelectedIDs.empty());
}

TEST_F(GDataBrowserTest, DeactivatingEditsCommitsTheRename)
{
    Browser()->Message(GViewMsg::kDeactivateEdit, nullptr);
    EXPECT_EQ(m_BrowserWindow.m_nEndNameEdit, 1);
}
