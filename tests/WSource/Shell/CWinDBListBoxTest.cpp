// The data-set list on screen: rows, clicks with the shift and control rules, expansion and
// check boxes, Space, renaming in place, the browser's context menus, dragging rows onto other
// rows, and the focus.
#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

#include <memory>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GFixedObjectID.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Data/GFunctionModel.h"
#include "Platform/Qt/QtLineEditor.h"
#include "WSource/Shell/CWinDBListBox.h"
#include "WSource/Shell/CWinPopupMenuShower.h"
#include "tests/WSource/Shell/DBListClicks.h"
#include "tests/WSource/Shell/ShellFixture.h"
#include "tests/support/DataWorldBuilder.h"

namespace {

using Layout = CWinDBListLayout;

// Takes the place of the menu shower for as long as the object lives: the constructor installs it
// and the destructor clears it, so a test keeps one as a local variable. Showing a menu records
// its items and returns at once, with nothing picked, so no menu blocks the test and no command
// follows.
class RecordingMenus : public CWinPopupMenuShower {
public:
    RecordingMenus() { Set(this); }
    ~RecordingMenus() override { Set(nullptr); }
    void ShowPopupMenu(const std::vector<GPopupMenuItem>& items, int32_t, int32_t) override
    {
        m_Shown.push_back(items);
    }
    std::vector<std::vector<GPopupMenuItem>> m_Shown;
};

// Reduces a menu to its command numbers in order, so that two menus can be compared without their
// texts or states.
std::vector<int32_t> Commands(const std::vector<GPopupMenuItem>& items)
{
    std::vector<int32_t> commands;
    for (const GPopupMenuItem& item : items)
        commands.push_back(item.m_nCommandID);
    return commands;
}

// Builds a small world and a visible list over it. With both sets expanded the rows are 0 Run 1, 1
// Time, 2 X, 3 Y, 4 Run 2 and 5 Z, and the row numbers in the tests count from there. Mouse events
// go to the list's viewport, and results are read back as object IDs, as brain messages or as the
// texts of message boxes.
class DBListBoxTest : public DataWorldFixture {
protected:
    void SetUp() override
    {
        // The application must exist before the list widget is made, and the world before the sets
        // and columns are built in it.
        EnsureWidgetApplication();
        DataWorldFixture::SetUp();
        m_pRun1 = m_Build.Set("Run 1");
        m_pTime = m_Build.Column(m_pRun1, "Time", {1.0});
        m_pX = m_Build.Column(m_pRun1, "X", {2.0});
        m_pY = m_Build.Column(m_pRun1, "Y", {3.0});
        m_pRun2 = m_Build.Set("Run 2");
        m_pZ = m_Build.Column(m_pRun2, "Z", {4.0});
        m_pList = std::make_unique<CWinDBListBox>(nullptr);
        m_pList->resize(220, 200);
        m_pList->show();
        // The list has to be in the active window to take the keyboard focus, which the key and
        // name editor tests need.
        QApplication::setActiveWindow(m_pList.get());
        Show({m_pRun1->GetID(), m_pRun2->GetID()});
    }
    void TearDown() override
    {
        // The list goes before the world, because its rows refer to objects of that world.
        m_pList.reset();
        DataWorldFixture::TearDown();
    }

    // Shows the sets the world holds at the time of the call, with the given ones expanded. A set
    // made after SetUp gets its row through another call. The rebuild comes last, so that the rows
    // are made from both the new sets and the new expansion.
    void Show(std::vector<int> expanded)
    {
        m_pList->SetDataSets(World()->GetChildIDs());
        m_pList->SetExpandedIDs(std::move(expanded));
        m_pList->RebuildList();
    }
    void Click(GStdObject* object, Layout::Part part, Qt::KeyboardModifiers modifiers = {})
    {
        ClickDBListPart(m_pList.get(), object->GetID(), part, modifiers);
    }
    // Keeps the order of the objects given. The selection and check lists are compared with it in
    // order, so an expected list also states which object was picked first.
    std::vector<int> IDs(const std::vector<GStdObject*>& objects) const
    {
        std::vector<int> ids;
        for (const GStdObject* object : objects)
            ids.push_back(object->GetID());
        return ids;
    }
    std::vector<std::string> Shown() const { return m_Fakes.m_Boxes.ShownTexts(); }
    // Reads the object ID of each row from top to bottom.
    std::vector<int> Rows() const
    {
        std::vector<int> rows;
        for (int row = 0; row < m_pList->GetRowCount(); ++row)
            rows.push_back(m_pList->GetRowObject(row));
        return rows;
    }

    GDataSet* m_pRun1 = nullptr;
    GColumn* m_pTime = nullptr;
    GColumn* m_pX = nullptr;
    GColumn* m_pY = nullptr;
    GDataSet* m_pRun2 = nullptr;
    GColumn* m_pZ = nullptr;
    std::unique_ptr<CWinDBListBox> m_pList;
};

// Looking up fails softly in both directions: an object without a row gives row -1, and a row past
// the end gives object 0.
TEST_F(DBListBoxTest, RowsFollowTheShownAndExpandedSetsAndSkipWhatIsGone)
{
    EXPECT_EQ(Rows(), IDs({m_pRun1, m_pTime, m_pX, m_pY, m_pRun2, m_pZ}));
    EXPECT_EQ(m_pList->GetRowOfObject(m_pZ->GetID()), 5);
    EXPECT_EQ(m_pList->GetRowHeight(), Layout::RowHeight(m_pList->fontMetrics().lineSpacing()));
    Show({m_pRun2->GetID()});
    EXPECT_EQ(Rows(), IDs({m_pRun1, m_pRun2, m_pZ}));
    EXPECT_EQ(m_pList->GetRowOfObject(m_pX->GetID()), -1);
    // A set deleted after the rebuild takes no row: the rows after it move up.
    World()->DeleteChild(m_pRun1->GetID());
    // With Run 1 gone, Run 2 moves from row 1 to row 0 and Z to row 1, without a rebuild. Row 2 no
    // longer exists and gives 0.
    EXPECT_EQ(m_pList->GetRowObject(0), m_pRun2->GetID());
    EXPECT_EQ(m_pList->GetRowObject(2), 0);
}

// The selection is kept in the order of picking, not of the rows. Time is in row 1, above X, yet
// comes last in the list because it was control-clicked last.
TEST_F(DBListBoxTest, ClicksSelectWithTheShiftAndControlRules)
{
    Click(m_pX, Layout::kObjectName);
    EXPECT_EQ(m_pList->GetSelectedIDs(), IDs({m_pX}));
    Click(m_pRun2, Layout::kSetName, Qt::ShiftModifier);  // the rows from the anchor X
    // Shift takes the rows from the anchor to the clicked one, both included: rows 2 to 4.
    EXPECT_EQ(m_pList->GetSelectedIDs(), IDs({m_pX, m_pY, m_pRun2}));
    Click(m_pY, Layout::kSwatch, Qt::ControlModifier);
    // Control on a selected row takes that one out and leaves the others in their order.
    EXPECT_EQ(m_pList->GetSelectedIDs(), IDs({m_pX, m_pRun2}));
    Click(m_pTime, Layout::kIndent, Qt::ControlModifier);
    EXPECT_EQ(m_pList->GetSelectedIDs(), IDs({m_pX, m_pRun2, m_pTime}));
    Click(m_pZ, Layout::kObjectName);
    EXPECT_EQ(m_pList->GetSelectedIDs(), IDs({m_pZ}));
    // With its anchor Z no longer shown, a shift-click selects nothing new.
    Show({m_pRun1->GetID()});
    Click(m_pTime, Layout::kObjectName, Qt::ShiftModifier);
    // Z stays selected although its set is collapsed and it has no row any more.
    EXPECT_EQ(m_pList->GetSelectedIDs(), IDs({m_pZ}));
    // A click below the rows clears the selection.
    QTest::mouseClick(m_pList->viewport(), Qt::LeftButton, {}, QPoint(50, 190));
    EXPECT_TRUE(m_pList->GetSelectedIDs().empty());
}

// Opening a set rebuilds the rows, which could lose the scroll position. The list must keep its
// top row and put the caret on the clicked set.
TEST_F(DBListBoxTest, TheExpanderOpensASetAndTheListReturnsToTheClickedRow)
{
    std::vector<GDataSet*> sets;
    for (int i = 0; i < 12; ++i) {
        sets.push_back(m_Build.Set("Trial"));
        m_Build.Column(sets.back(), "A", {1.0});
        m_Build.Column(sets.back(), "B", {1.0});
    }
    m_pList->resize(220, 80);  // about four rows in view
    Show({});
    // Run 1, Run 2 and the twelve new sets, collapsed: 2 + 12 = 14 rows. Opening one of them adds
    // its two columns, which makes 16.
    ASSERT_EQ(m_pList->GetRowCount(), 14);
    m_pList->SetTopIndex(5);
    // Two rows come before the new sets, so sets[4] is in row 2 + 4 = 6, the second row in view
    // when the top is 5.
    const int clicked = m_pList->GetRowOfObject(sets[4]->GetID());  // row 6
    Click(sets[4], Layout::kExpander);
    EXPECT_TRUE(m_pList->IsExpanded(sets[4]->GetID()));
    EXPECT_EQ(m_pList->GetRowCount(), 16);
    EXPECT_EQ(m_pList->GetTopIndex(), 5);
    EXPECT_EQ(m_pList->GetCaretRow(), clicked);
    EXPECT_TRUE(m_pList->GetSelectedIDs().empty());  // the expander selects nothing
    Click(sets[4], Layout::kExpander);
    EXPECT_FALSE(m_pList->IsExpanded(sets[4]->GetID()));
    EXPECT_EQ(m_pList->GetRowCount(), 14);
}

// Ticking and selecting are separate: a click on a box changes the checked IDs, and a click on a
// row without a box selects as usual. A second click on a box removes the tick.
TEST_F(DBListBoxTest, CheckBoxesTickOnlyTheRowsOfTheirMode)
{
    m_pList->SetCheckMode(CWinDBListBox::kCheckDataSets);
    Show({m_pRun1->GetID()});
    Click(m_pRun1, Layout::kSetCheckBox);
    EXPECT_EQ(m_pList->GetCheckedIDs(), IDs({m_pRun1}));
    // A column row has no box: the same place is its name, and a click there selects it.
    QTest::mouseClick(m_pList->viewport(), Qt::LeftButton, {},
                      DBListPartCentre(m_pList.get(), m_pRun1->GetID(), Layout::kSetCheckBox) +
                          QPoint(0, m_pList->GetRowHeight()));
    EXPECT_EQ(m_pList->GetCheckedIDs(), IDs({m_pRun1}));
    // The click fell one row height below the box of Run 1 in row 0, so it hit Time in row 1.
    EXPECT_EQ(m_pList->GetSelectedIDs(), IDs({m_pTime}));
    Click(m_pRun1, Layout::kSetCheckBox);
    EXPECT_TRUE(m_pList->GetCheckedIDs().empty());

    m_pList->SetCheckMode(CWinDBListBox::kCheckDataObjects);
    m_pList->RebuildList();
    Click(m_pY, Layout::kObjectCheckBox);
    Click(m_pTime, Layout::kObjectCheckBox);
    // Ticks are listed in the order they were made, Y before Time, although Time is the higher
    // row.
    EXPECT_EQ(m_pList->GetCheckedIDs(), IDs({m_pY, m_pTime}));
}

// Space acts on the focused row if there is one and otherwise on the whole selection. Setting the
// selection from code does not move the focus, which lets the test hold the two apart.
TEST_F(DBListBoxTest, SpaceTogglesTheFocusedRowOrElseEverySelectedOne)
{
    m_pList->SetSelectedIDs(IDs({m_pX, m_pZ}));
    QTest::keyClick(m_pList.get(), Qt::Key_Space);  // no row has been focused
    // Both selected rows were toggled, and so deselected.
    EXPECT_TRUE(m_pList->GetSelectedIDs().empty());

    Click(m_pY, Layout::kObjectName);
    ASSERT_EQ(m_pList->GetFocusedID(), m_pY->GetID());
    m_pList->SetSelectedIDs(IDs({m_pX, m_pY}));
    QTest::keyClick(m_pList.get(), Qt::Key_Space);
    // Y has the focus, so Space takes out Y alone and X stays selected.
    EXPECT_EQ(m_pList->GetSelectedIDs(), IDs({m_pX}));
    // The arrows move the focused row; with check boxes Space ticks it.
    m_pList->SetCheckMode(CWinDBListBox::kCheckAll);
    QTest::keyClick(m_pList.get(), Qt::Key_Down);
    // Down goes from Y in row 3 to Run 2 in row 4, across the border between the sets.
    EXPECT_EQ(m_pList->GetFocusedID(), m_pRun2->GetID());
    QTest::keyClick(m_pList.get(), Qt::Key_Space);
    EXPECT_EQ(m_pList->GetCheckedIDs(), IDs({m_pRun2}));
    // With check boxes on, Space ticks the row and leaves the selection as it was.
    EXPECT_EQ(m_pList->GetSelectedIDs(), IDs({m_pX}));
}

// A click on a name opens the editor when that row is already selected and the list is in browser
// mode. The first two clicks show that a second click does nothing without that mode.
TEST_F(DBListBoxTest, AClickOnTheSelectedNameRenamesInPlaceInTheBrowserOnly)
{
    Click(m_pX, Layout::kObjectName);
    Click(m_pX, Layout::kObjectName);
    EXPECT_EQ(m_pList->GetNameEdit(), nullptr);

    m_pList->SetBrowserMode(true);
    // One click is enough here, as X is still selected from the clicks before.
    Click(m_pX, Layout::kObjectName);
    Platform::QtLineEditor* edit = m_pList->GetNameEdit();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), QStringLiteral("X"));
    // The whole name starts out selected, so that typing replaces it.
    EXPECT_EQ(edit->selectedText(), QStringLiteral("X"));
    const Layout::Rect name =
        Layout::LayOutDataObjectRow(m_pList->GetRowRect(m_pList->GetRowOfObject(m_pX->GetID())), 0)
            .m_Name;
    EXPECT_EQ(edit->geometry().left(), name.left);
    EXPECT_EQ(edit->geometry().top(), name.top);
    // The layout's right edge lies just outside the rectangle, while QRect::right() is the last
    // pixel inside it, hence the 1.
    EXPECT_EQ(edit->geometry().right(), name.right - 1);
    edit->setText("Speed");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(m_pX->GetName(), "Speed");
    EXPECT_EQ(m_pList->GetNameEdit(), nullptr);

    // Escape leaves the name as it was.
    Click(m_pX, Layout::kObjectName);
    ASSERT_NE(m_pList->GetNameEdit(), nullptr);
    m_pList->GetNameEdit()->setText("Lost");
    QTest::keyClick(m_pList->GetNameEdit(), Qt::Key_Escape);
    EXPECT_EQ(m_pX->GetName(), "Speed");
    EXPECT_EQ(m_pList->GetNameEdit(), nullptr);
}

// A refused name keeps the same editor open with its text selected for another try. While the
// editor is open, a click elsewhere first tries to finish the renaming, and the click takes effect
// only if that succeeds.
TEST_F(DBListBoxTest, ANameInUseKeepsTheEditorAndAClickElsewhereRetriesFirst)
{
    m_pList->SetBrowserMode(true);
    Click(m_pX, Layout::kObjectName);
    Click(m_pX, Layout::kObjectName);
    Platform::QtLineEditor* edit = m_pList->GetNameEdit();
    ASSERT_NE(edit, nullptr);
    edit->setText("Time");
    const std::string taken = "The name entered is already in use.  Please choose another.";
    // The answer is queued before the key is sent, because the message box comes up while the key
    // is being handled.
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(Shown(), std::vector<std::string>{taken});
    EXPECT_EQ(m_pList->GetNameEdit(), edit);
    EXPECT_EQ(edit->selectedText(), QStringLiteral("Time"));
    // The click on another row tries the name again and does nothing else.
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
    Click(m_pZ, Layout::kObjectName);
    EXPECT_EQ(Shown().size(), 2u);
    EXPECT_EQ(m_pList->GetNameEdit(), edit);
    // X is still the selected row: the click on Z was used up by the failed try.
    EXPECT_EQ(m_pList->GetSelectedIDs(), IDs({m_pX}));
    EXPECT_EQ(m_pX->GetName(), "X");
    // Typing the name it has closes the editor without a word.
    edit->setText("X");
    Click(m_pZ, Layout::kObjectName);
    EXPECT_EQ(Shown().size(), 2u);
    EXPECT_EQ(m_pList->GetNameEdit(), nullptr);
    // The renaming ended this time, so the same click went on to select Z.
    EXPECT_EQ(m_pList->GetSelectedIDs(), IDs({m_pZ}));
}

// In the browser a right click selects first and then shows the menu for what was hit: 1169 for a
// set, 1170 for a column, and 1103 below the rows, where the selection is cleared instead. Outside
// the browser it changes nothing.
TEST_F(DBListBoxTest, ARightClickInTheBrowserSelectsTheRowAndShowsItsMenu)
{
    RecordingMenus menus;
    const auto rightClick = [this](QPoint point) {
        QTest::mouseClick(m_pList->viewport(), Qt::RightButton, {}, point);
    };
    const QPoint onX = DBListPartCentre(m_pList.get(), m_pX->GetID(), Layout::kObjectName);
    rightClick(onX);
    EXPECT_TRUE(menus.m_Shown.empty());  // a picker has no menus
    EXPECT_TRUE(m_pList->GetSelectedIDs().empty());

    m_pList->SetBrowserMode(true);
    rightClick(DBListPartCentre(m_pList.get(), m_pRun1->GetID(), Layout::kSetName));
    rightClick(onX);
    EXPECT_EQ(m_pList->GetSelectedIDs(), IDs({m_pX}));
    // Six rows are shown here, so this point is below them as long as a row is at most 31 pixels
    // high.
    rightClick(QPoint(50, 190));
    EXPECT_TRUE(m_pList->GetSelectedIDs().empty());
    // A function model is selected but has no menu.
    GFunctionModel* fit = m_pRun2->NewFunctionModel("Linear Fit");
    // The new model belongs to Run 2, which is expanded, and gets its row with this rebuild.
    m_pList->RebuildList();
    rightClick(DBListPartCentre(m_pList.get(), fit->GetID(), Layout::kObjectName));
    EXPECT_EQ(m_pList->GetSelectedIDs(), IDs({fit}));
    // Still three menus after four right clicks in the browser: the one on the function model
    // added none. The check also guards the indexing below.
    ASSERT_EQ(menus.m_Shown.size(), 3u);
    EXPECT_EQ(Commands(menus.m_Shown[0]), Commands(Layout::ContextMenu(1169)));
    EXPECT_EQ(Commands(menus.m_Shown[1]), Commands(Layout::ContextMenu(1170)));
    EXPECT_EQ(Commands(menus.m_Shown[2]), Commands(Layout::ContextMenu(1103)));
}

// The dragged rows land as copies in the set under the mouse, in the order they were selected. Y
// was picked before Time, so Y comes first in the new set although it is the lower row in Run 1.
TEST_F(DBListBoxTest, DraggedRowsDropInSelectionOrderOnTheRowUnderTheMouse)
{
    GDataSet* empty = m_Build.Set("Empty");
    Show({m_pRun1->GetID()});
    m_pList->SetDragEnabled(true);
    m_pList->SetBrowserMode(true);
    Click(m_pY, Layout::kObjectName);
    Click(m_pTime, Layout::kObjectName, Qt::ControlModifier);
    // Takes out cursor messages left from the clicks, so that the check after the move sees those
    // of the drag alone.
    TakeBrainMessages({GCoreMsg::kSetCursorType});
    QWidget* viewport = m_pList->viewport();
    // The press is on a row that is already selected and must keep the whole selection, or Time
    // would not be dragged along.
    QTest::mousePress(viewport, Qt::LeftButton, {},
                      DBListPartCentre(m_pList.get(), m_pY->GetID(), Layout::kObjectName));
    const QPoint target = DBListPartCentre(m_pList.get(), empty->GetID(), Layout::kSetName);
    QTest::mouseMove(viewport, target);
    EXPECT_EQ(TakeBrainMessages({GCoreMsg::kSetCursorType}),
              std::vector<int32_t>{GCoreMsg::kSetCursorType});
    // While dragging, the viewport has a cursor of its own. The release must take it away again,
    // or the drag cursor would stay over the list.
    EXPECT_TRUE(viewport->testAttribute(Qt::WA_SetCursor));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, target);
    EXPECT_FALSE(viewport->testAttribute(Qt::WA_SetCursor));
    std::vector<std::string> names;
    for (GStdObject* child : empty->GetChildren())
        names.push_back(dynamic_cast<GData*>(child)->GetName());
    EXPECT_EQ(names, (std::vector<std::string>{"Y", "Time"}));
    EXPECT_EQ(m_pRun1->GetChildren().size(), 3u);  // copies, the originals stay
}

// The two numbers serve as the filter for the messages and as the expected order: 1009 comes from
// the double-click on the set and 1005 from the one on the column. Outside the browser neither is
// sent.
TEST_F(DBListBoxTest, DoubleClicksEditTheRowsObjectInTheBrowserOnly)
{
    const std::vector<int32_t> edits{1009, 1005};
    const QPoint onSet = DBListPartCentre(m_pList.get(), m_pRun1->GetID(), Layout::kSetName);
    const QPoint onColumn = DBListPartCentre(m_pList.get(), m_pX->GetID(), Layout::kObjectName);
    QTest::mouseDClick(m_pList->viewport(), Qt::LeftButton, {}, onSet);
    EXPECT_TRUE(TakeBrainMessages(edits).empty());
    m_pList->SetBrowserMode(true);
    QTest::mouseDClick(m_pList->viewport(), Qt::LeftButton, {}, onSet);
    // A double-click also delivers plain clicks, which may open the name editor on a selected set.
    // Ending it lets the next double-click start without one.
    m_pList->EndNameEdit(false);
    QTest::mouseDClick(m_pList->viewport(), Qt::LeftButton, {}, onColumn);
    EXPECT_EQ(TakeBrainMessages(edits), edits);
}

// Qt reports a focus change only when the focus really moves, so another window is made active
// first and the list then gains the focus anew, this time in browser mode.
TEST_F(DBListBoxTest, TakingTheFocusInTheBrowserEndsPageEditsAndMakesItTheTarget)
{
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    m_pList->SetBrowserMode(true);
    QApplication::setActiveWindow(m_pList.get());
    m_pList->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(TakeBrainMessages({GViewMsg::kDeactivateEdit}).empty());
    EXPECT_EQ(GetApplicationBrain()->GetCurrentTarget().m_nID, GFixedObjectID::kDataBrowser);
}

}  // namespace

// A column renamed in the browser takes along the short name left as it was, as Column
// Options does: "X" (short name "X") renamed "Time" reads "Tim" in a narrow header, never "X".
TEST_F(DBListBoxTest, ARenameInPlaceTakesTheShortNameLeftAsItWasAlong)
{
    // Z is renamed because Run 2 has no other column: in Run 1 the name "Time" is taken and would
    // be refused.
    m_pList->SetBrowserMode(true);
    Click(m_pZ, Layout::kObjectName);
    Click(m_pZ, Layout::kObjectName);
    Platform::QtLineEditor* edit = m_pList->GetNameEdit();
    ASSERT_NE(edit, nullptr);
    edit->setText("Time");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(m_pZ->GetName(), "Time");
    // The short name holds the first three letters of the new name, so "Time" gives "Tim".
    EXPECT_EQ(m_pZ->GetShortName(), "Tim");
}
