/*
 * Runs the commands that create, name, adopt, copy, save and undo data sets and columns, and
 * checks what they leave behind. Most commands enter as messages to the brain or to the data
 * world, with the argument passed by pointer and the answer as a number. Scripted dialogs, memory
 * tests and message boxes stand in for the user and the machine, so a test must set them up before
 * it sends the command. Afterwards the tests compare the children, the undo stack, the messages
 * sent and the state given back to the data browser.
 */
#include "GSource/Data/GDataWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "GSource/Core/GAllocateStdObjectRequest.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GTextUtilities.h"
#include "GSource/Core/GUndoStack.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GFunctionModel.h"
#include "GSource/Document/GPage.h"
#include "GSource/Drawing/GDrawing.h"
#include "GSource/PageObjects/GUITable.h"
#include "tests/support/DataWorldBuilder.h"
#include "tests/support/DocumentStreamSupport.h"
#include "tests/support/ScriptedRecordUndoFailedDialog.h"

namespace {

class GDataWorldTest : public DataWorldFixture {
protected:
    // Hidden sets are missing from this list, so it can be shorter than the number of the data
    // world's children.
    std::vector<std::string> SetNames() { return World()->GetDataSetNames(); }

    // Needs at least one child, because back() on an empty list is undefined. Unlike SetNames, it
    // can return a hidden set.
    GDataSet* LastSet() { return dynamic_cast<GDataSet*>(World()->GetChildren().back()); }

    // Every data set and data object of the data world keeps the cells of its snapshots.
    bool EveryObjectClonesAllData()
    {
        for (GStdObject* set : World()->GetChildren()) {
            if (!set->GetCloneAllData())
                return false;
            for (GStdObject* child : set->GetChildren()) {
                if (!child->GetCloneAllData())
                    return false;
            }
        }
        return true;
    }
};

// A data table whose current cell the test chooses.
class TableWithCell : public GUITable {
public:
    // The row and column are plain public members, so a test can move the current cell between
    // edits without working a real selection.
    TableWithCell(GStdObject* page, int row, int columnID)
        : GUITable(GObjectTypeCode::kPageTable, page), m_nRow(row), m_nColumnID(columnID)
    {}
    bool HasSelection() override { return true; }
    void GetFirstSelectedCell(int* row, int* columnID) override
    {
        *row = m_nRow;
        *columnID = m_nColumnID;
    }
    int m_nRow;
    int m_nColumnID;
};

}  // namespace

TEST_F(GDataWorldTest, DataSetNamesAreMadeUniqueAndLoseTheirColons)
{
    // With "Data Set" and "Data Set 3" taken, the first free number is 2. The next call must step
    // over 3 and arrives at 4.
    m_Build.Set("Data Set");
    m_Build.Set("Data Set 3");
    EXPECT_EQ(World()->NewEmptyNamedDataSet()->GetName(), "Data Set 2");
    EXPECT_EQ(World()->NewEmptyNamedDataSet()->GetName(), "Data Set 4");
    // An empty name falls back to "Data Set" and its next free number, 5. A taken name is extended
    // as a whole, so "Data Set 2" becomes "Data Set 2 2" and not "Data Set 3".
    const struct {
        std::string wanted;
        std::string unique;
    } cases[] = {
        {"", "Data Set 5"}, {"Data Set 2", "Data Set 2 2"}, {"a:b:c", "abc"},
        {"Run", "Run"},     {"data set", "data set"},  // names compare exactly
    };
    for (const auto& c : cases)
        EXPECT_EQ(World()->MakeUniqueDataSetName(c.wanted), c.unique) << c.wanted;
}

TEST_F(GDataWorldTest, AdoptedSetsAreNamedUniquelyAndAppended)
{
    m_Build.Set("Data Set");
    auto* read = new GDataSet(GObjectTypeCode::kDataSet, World());
    read->SetName("Data Set");
    // Adoption returns the very object it was given and renames that object in place, so the
    // caller's pointer stays good.
    EXPECT_EQ(World()->AdoptDataSet(read), read);
    EXPECT_EQ(read->GetName(), "Data Set 2");
    EXPECT_EQ(LastSet(), read);
    auto* colons = new GDataSet(GObjectTypeCode::kDataSet, World());
    colons->SetName("Run:1:b");
    World()->AdoptDataSet(colons);
    EXPECT_EQ(colons->GetName(), "Run1b");
}

TEST_F(GDataWorldTest, NewDataSetWithoutTemplateMakesTheDefaultColumnsInOneUndoStep)
{
    m_Build.Set("Data Set");
    m_Build.Set("Other");
    // Without a template the command makes the default X and Y columns, which is the case checked
    // here.
    Brain()->SetNewDataSetTemplate(false);
    TakeBrainMessages({});
    GDataSet* created = nullptr;
    // The new set comes back in two ways: its pointer through the argument and its identifier as
    // the answer.
    const int32_t id = SendMessageToBrain(GDataMsg::kCreateNewDataSet, &created);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(id, created->GetID());
    EXPECT_EQ(created->GetName(), "Data Set 2");
    EXPECT_EQ(created, LastSet());

    ASSERT_EQ(created->GetNumChildren(), 2);
    const auto* x = dynamic_cast<GColumn*>(created->GetChildren().front());
    const auto* y = dynamic_cast<GColumn*>(created->GetChildren().back());
    ASSERT_NE(x, nullptr);
    ASSERT_NE(y, nullptr);
    EXPECT_EQ(x->GetName(), "X");
    EXPECT_EQ(x->GetShortName(), "X");
    EXPECT_EQ(y->GetName(), "Y");
    EXPECT_EQ(y->GetShortName(), "Y");
    EXPECT_EQ(x->GetUnits(), "");
    EXPECT_EQ(y->GetUnits(), "");
    // These agree with the marker formula worked in
    // DefaultColumnAppearanceFollowsTheFirstChosenSet: for set 0, column 0 gives 0 + 0 + 1 = 1 and
    // column 1 gives 2 + 0 + 1 = 3. Set index 2 would give the same markers, so it is the colours
    // below that show which row was used.
    EXPECT_EQ(x->GetPointProtectorStyle(), 1);
    EXPECT_EQ(y->GetPointProtectorStyle(), 3);
    // The first row of the default colours, although the set is the third one.
    EXPECT_EQ(x->GetColor(), GDrawing::GetDefaultTraceColor(0, 0));
    EXPECT_EQ(y->GetColor(), GDrawing::GetDefaultTraceColor(0, 1));
    EXPECT_EQ(x->CountNonEmptyValidCells(), 0);
    EXPECT_EQ(y->CountNonEmptyValidCells(), 0);

    // One undo step: the data world, the source server and the data browser.
    ASSERT_EQ(GetUndoStackSize(), 1);
    const GUndoStep& step = GetUndoStack().front();
    ASSERT_EQ(step.size(), 3u);
    EXPECT_EQ(step[0].m_nObjectID, 2);
    EXPECT_EQ(step[1].m_nObjectID, 7);
    EXPECT_EQ(step[2].m_nObjectID, 6);
    EXPECT_EQ(GetUndoMenuText(), "Undo Create New Data Set");

    // The first list names the message kinds to pick out; the second is the order they came in,
    // with the browser update twice. The browser's state is fetched before the updates and set
    // after them, so that it outlasts the refresh.
    EXPECT_EQ(TakeBrainMessages({GDataMsg::kDataBrowserGetState, GDataMsg::kNewDataObjectsAdded,
                                 GQZMsg::kUpdateDataBrowser, GDataMsg::kDataBrowserSetState}),
              (std::vector<int32_t>{GDataMsg::kDataBrowserGetState, GQZMsg::kUpdateDataBrowser,
                                    GDataMsg::kNewDataObjectsAdded, GQZMsg::kUpdateDataBrowser,
                                    GDataMsg::kDataBrowserSetState}));
    EXPECT_EQ(m_BrowserWindow.m_State.m_ExpandedDataSetIDs, std::vector<int>{created->GetID()});

    // One undo takes away the set together with both its columns, since they were made under a
    // single checkpoint.
    PerformUndo();
    EXPECT_EQ(SetNames(), (std::vector<std::string>{"Data Set", "Other"}));
}

TEST_F(GDataWorldTest, NewDataSetWithACancelledCheckpointMakesNothing)
{
    Brain()->SetNewDataSetTemplate(false);
    ScriptedRecordUndoFailedDialog lowMemory;
    lowMemory.Expect(GRecordUndoFailedChoice::kCancelAction);
    m_Fakes.m_Memory.FailOnCall(1);  // the data world's snapshot runs out of memory
    // A cancelled command answers -1 in place of an identifier. The caller may also pass null when
    // it does not want the pointer.
    EXPECT_EQ(SendMessageToBrain(GDataMsg::kCreateNewDataSet, nullptr), -1);
    EXPECT_EQ(World()->GetNumChildren(), 0);
    // The data browser is updated and gets its state back all the same.
    EXPECT_EQ(m_BrowserWindow.m_nSetCount, 1);
}

TEST_F(GDataWorldTest, TheHiddenCurveFitSetIsMadeOnceAndHoldsTheModels)
{
    m_Build.Set("Data Set");
    // A null name makes the hidden set and adds no model. The later message with a name must find
    // that set again, which the child count of two confirms.
    SendMessageToBrain(GTempMsg::kAddFunctionToDataWorld, nullptr);
    GDataSet* hidden = World()->FindDataSetByName("&&^% CurveFitFunctions %^&&");
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->GetShowInDataBrowser());
    EXPECT_FALSE(hidden->IsNormalDataSet());
    std::string model = "Linear Fit";
    SendMessageToBrain(GTempMsg::kAddFunctionToDataWorld, &model);
    EXPECT_EQ(World()->GetNumChildren(), 2);
    ASSERT_EQ(hidden->GetNumChildren(), 1);
    EXPECT_EQ(hidden->GetChildren().front()->GetType(), GObjectTypeCode::kFunctionModel);
    EXPECT_EQ(SetNames(), std::vector<std::string>{"Data Set"});
}

TEST_F(GDataWorldTest, NewManualColumnProposesANameFreeInEverySelectedSet)
{
    GDataSet* first = m_Build.Set("First");
    GDataSet* second = m_Build.Set("Second");
    // "Column" is free in the first set but taken in the second. The proposed name has to suit
    // both, so it becomes "Column 2" even for the first.
    m_Build.Column(second, "Column");
    m_BrowserWindow.m_State.m_SelectedIDs = {first->GetID(), second->GetID()};
    TakeBrainMessages({});

    // With a null list the command takes its sets from the data browser's selection.
    SendMessageToBrain(GDataMsg::kCreateNewManualColumn, nullptr);
    ASSERT_EQ(m_Dialogs.m_ManualColumnRecords.size(), 1u);
    const GManualColumnDialogData& proposed = m_Dialogs.m_ManualColumnRecords[0];
    EXPECT_EQ(m_Dialogs.m_Captions[0], "New Manual Column");
    EXPECT_FALSE(proposed.m_bEditing);
    EXPECT_EQ(proposed.m_Definition.m_Name, "Column 2");
    EXPECT_EQ(proposed.m_Definition.m_ShortName, "C");
    EXPECT_EQ(proposed.m_DataSetChoice.m_DataSetIDs,
              (std::vector<int>{first->GetID(), second->GetID()}));
    // The colour and marker of the first chosen set's next column: set 0 with no column.
    EXPECT_EQ(proposed.m_Options.m_Color, GDrawing::GetDefaultTraceColor(0, 0));
    EXPECT_EQ(proposed.m_Options.m_nStyle, 1);

    ASSERT_EQ(first->GetNumChildren(), 1);
    ASSERT_EQ(second->GetNumChildren(), 2);
    auto* inFirst = dynamic_cast<GColumn*>(first->GetChildren().back());
    auto* inSecond = dynamic_cast<GColumn*>(second->GetChildren().back());
    EXPECT_EQ(inFirst->GetName(), "Column 2");
    EXPECT_EQ(inSecond->GetName(), "Column 2");
    // The new columns are added to the selection behind the sets that were already selected, in
    // the order of those sets.
    EXPECT_EQ(
        m_BrowserWindow.m_State.m_SelectedIDs,
        (std::vector<int>{first->GetID(), second->GetID(), inFirst->GetID(), inSecond->GetID()}));
    EXPECT_EQ(GetUndoStackSize(), 1);
    EXPECT_EQ(GetUndoMenuText(), "Undo Create New Manual Column");
    EXPECT_TRUE(EveryObjectClonesAllData());
    EXPECT_EQ(TakeBrainMessages({GDataMsg::kNewDataObjectsAdded, GQZMsg::kUpdateDataBrowser,
                                 GDataMsg::kDataBrowserSetState}),
              (std::vector<int32_t>{GDataMsg::kNewDataObjectsAdded, GQZMsg::kUpdateDataBrowser,
                                    GDataMsg::kDataBrowserSetState}));
}

TEST_F(GDataWorldTest, NewManualColumnWithoutAChosenSetMakesOne)
{
    m_Build.Set("Data Set");
    // Plays the user editing the dialog's record before it is accepted. Clearing the chosen sets
    // leaves the column without a home, so the command makes a default-named set for it.
    m_Dialogs.m_EditManualColumn = [](GManualColumnDialogData& record) {
        record.m_DataSetChoice.m_DataSetIDs.clear();
        record.m_Definition.m_Name = "Time";
    };
    // An empty list is not the same argument as null. The cast is needed because the message takes
    // a plain pointer; the vector itself is const, so the handler must not write to it.
    const std::vector<int32_t> none;
    SendMessageToBrain(GDataMsg::kCreateNewManualColumn, const_cast<std::vector<int32_t>*>(&none));
    EXPECT_EQ(SetNames(), (std::vector<std::string>{"Data Set", "Data Set 2"}));
    ASSERT_EQ(LastSet()->GetNumChildren(), 1);
    EXPECT_EQ(LastSet()->GetColumnNames(), std::vector<std::string>{"Time"});

    // With the create flag, the set takes the entered name.
    m_Dialogs.m_EditManualColumn = [](GManualColumnDialogData& record) {
        record.m_DataSetChoice.m_bCreateNewDataSet = true;
        record.m_DataSetChoice.m_NewDataSetName = "Run 9";
    };
    // The chosen set stays chosen when the create flag is set, so the column is made twice: once
    // in "Data Set", which was empty until now, and once in the new "Run 9".
    std::vector<int32_t> chosen{World()->GetDataSetIDByName("Data Set")};
    World()->NewManualColumn(&chosen);
    EXPECT_EQ(SetNames(), (std::vector<std::string>{"Data Set", "Data Set 2", "Run 9"}));
    EXPECT_EQ(World()->FindDataSetByName("Data Set")->GetNumChildren(), 1);
    EXPECT_EQ(LastSet()->GetNumChildren(), 1);
}

TEST_F(GDataWorldTest, NewManualColumnCancelledChangesNothing)
{
    GDataSet* set = m_Build.Set("Data Set");
    // Refusing the dialog leaves no column and no undo step, but the data browser still gets its
    // state back once.
    m_Dialogs.m_bAccept = false;
    std::vector<int32_t> chosen{set->GetID()};
    World()->NewManualColumn(&chosen);
    EXPECT_EQ(set->GetNumChildren(), 0);
    EXPECT_EQ(GetUndoStackSize(), 0);
    EXPECT_EQ(m_BrowserWindow.m_nSetCount, 1);
}

TEST_F(GDataWorldTest, AFailureWhileMakingTheColumnsStillResetsTheCloneAllDataFlags)
{
    GDataSet* set = m_Build.Set("Data Set");
    m_Build.Column(set, "Time", {1.0, 2.0, 3.0});
    std::vector<int32_t> chosen{set->GetID()};

    // How many memory tests the undo checkpoint of the command makes.
    m_Fakes.m_Memory.FailOnCall(0);
    // A trial run that counts the memory tests of a checkpoint. Its message and flags must match
    // those the command uses, or the count would be off and the failure would strike at another
    // place.
    ASSERT_TRUE(Brain()->RecordUndoCheckpoint(GDataMsg::kCreateNewManualColumn, false, true, true,
                                              true, true));
    const int checkpointTests = m_Fakes.m_Memory.m_nCalls;
    ClearUndoStack();

    // The first memory test after the checkpoint is the one before the first column is made.
    m_Dialogs.m_EditManualColumn = [&](GManualColumnDialogData&) {
        // Set from within the dialog, so that the count starts just before the command's
        // checkpoint. If the trial made four tests, the fifth fails: the checkpoint succeeds and
        // making the column does not.
        m_Fakes.m_Memory.FailOnCall(checkpointTests + 1);
    };
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
    World()->NewManualColumn(&chosen);
    EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts(), std::vector<std::string>{"Out of memory."});
    EXPECT_EQ(set->GetNumChildren(), 1);
    // The command must put the flags back on its failure path too. A flag left off would make
    // later snapshots drop the cells, which the rest of the test would notice.
    EXPECT_TRUE(EveryObjectClonesAllData());
    EXPECT_EQ(m_BrowserWindow.m_nSetCount, 1);

    // A later change's snapshot therefore keeps the cells, and its undo brings them back.
    ASSERT_TRUE(
        Brain()->RecordUndoCheckpoint(GDataMsg::kSortDataSet, false, false, true, false, false));
    auto* time = dynamic_cast<GColumn*>(set->GetChildren().front());
    DataWorldBuilder::Fill(time, {9.0});
    PerformUndo();
    // Looks the column up again, because the pointer from before the undo may no longer be the one
    // in the data world.
    time = dynamic_cast<GColumn*>(World()->FindColumn("Data Set", "Time"));
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(DataWorldBuilder::Describe(time), (std::vector<std::string>{"1", "2", "3"}));
}

TEST_F(GDataWorldTest, DefaultColumnAppearanceFollowsTheFirstChosenSet)
{
    m_Build.Set("A");
    GDataSet* second = m_Build.Set("B");
    // Eight existing columns make the next one index 8, far enough for the marker to wrap: 16 mod
    // 14 is 2, and 2 + 1 + 1 gives 4.
    for (int i = 0; i < 8; ++i)
        m_Build.Column(second, "C");
    GColumnOptions options;
    World()->SetDefaultColumnAppearance(&options, {second->GetID()});
    // (2 * 8 mod 14) + (1 mod 2) + 1
    EXPECT_EQ(options.m_nStyle, 4);
    EXPECT_EQ(options.m_Color, GDrawing::GetDefaultTraceColor(1, 8));
    GColumnOptions untouched;
    untouched.m_nStyle = 9;
    // An identifier without a data set leaves the options as they were, so the preset 9 survives.
    World()->SetDefaultColumnAppearance(&untouched, {424242});
    EXPECT_EQ(untouched.m_nStyle, 9);
}

TEST_F(GDataWorldTest, TheFactoryMakesDataSetsModelsAndColumnsOnly)
{
    GDataSet* set = m_Build.Set("Run");
    GColumn* column = m_Build.Column(set, "Time", {1.0});
    // Mode 0 makes a new object from nothing, mode 1 copies the given object, and mode 2 is given
    // the object that would hold the new one: the data world for a set, a set for a column or
    // model. Type 35 and mode 3 are refused with -1 and no result.
    const struct {
        int32_t mode;
        int32_t type;
        void* given;
        int32_t answer;
        const char* made;  // the class, or "" for none
    } cases[] = {
        {0, 34, nullptr, 1, "set"},   {1, 34, set, 1, "set"},    {2, 34, World(), 1, "set"},
        {0, 36, nullptr, 1, "model"}, {2, 36, set, 1, "model"},  {0, 37, nullptr, 1, "column"},
        {1, 37, column, 1, "column"}, {2, 37, set, 1, "column"}, {0, 35, nullptr, -1, ""},
        {3, 37, nullptr, -1, ""},
    };
    for (const auto& c : cases) {
        GAllocateStdObjectRequest request{c.mode, c.type, c.given, nullptr};
        EXPECT_EQ(World()->Message(GCoreMsg::kAllocateStdObject, &request), c.answer);
        // The result belongs to the caller, since the factory attaches it to no parent; the smart
        // pointer deletes it at the end of each round. For a refused request it holds null, which
        // the casts below turn into "".
        std::unique_ptr<GStdObject> made(request.m_pResult);
        const std::string kind = dynamic_cast<GDataSet*>(made.get()) != nullptr         ? "set"
                                 : dynamic_cast<GFunctionModel*>(made.get()) != nullptr ? "model"
                                 : dynamic_cast<GColumn*>(made.get()) != nullptr        ? "column"
                                                                                        : "";
        EXPECT_EQ(kind, c.made) << c.mode << " " << c.type;
    }
    EXPECT_EQ(World()->Message(GCoreMsg::kAllocateStdObject, nullptr), -1);
    // A copy carries the name; nothing is attached to a parent.
    GAllocateStdObjectRequest copy{1, 37, column, nullptr};
    World()->AllocateStdObject(&copy);
    std::unique_ptr<GStdObject> made(copy.m_pResult);
    EXPECT_EQ(static_cast<GColumn*>(made.get())->GetName(), "Time");
    EXPECT_EQ(set->GetNumChildren(), 1);
    EXPECT_EQ(World()->GetNumChildren(), 1);
}

TEST_F(GDataWorldTest, AnswersItsCreationMessages)
{
    EXPECT_EQ(World()->Message(GDataMsg::kDeleteColumn, nullptr), 0);  // nothing to ask
    std::string wanted = "a:b";
    const int32_t id = SendMessageToBrain(GDataMsg::kAddNewDataSet, &wanted);
    EXPECT_EQ(World()->GetDataSet(id)->GetName(), "ab");
    const int32_t unnamed = World()->Message(GDataMsg::kAddNewDataSet, nullptr);
    EXPECT_EQ(World()->GetDataSet(unnamed)->GetName(), "Data Set");
    const int32_t empty = SendMessageToBrain(GDataMsg::kNewEmptyDataSet, nullptr);
    EXPECT_EQ(World()->GetDataSet(empty)->GetNumChildren(), 0);

    int32_t setID = id;
    // Takes a pointer to the set's identifier and answers with the new column's. An identifier
    // that is no data set, or a null pointer, gives -1.
    const int32_t columnID = World()->Message(GDataMsg::kNewSingleDefaultColumn, &setID);
    ASSERT_GT(columnID, 0);
    EXPECT_EQ(World()->GetColumnName(columnID), "Column");
    int32_t notASet = columnID;
    EXPECT_EQ(World()->Message(GDataMsg::kNewSingleDefaultColumn, &notASet), -1);
    EXPECT_EQ(World()->Message(GDataMsg::kNewSingleDefaultColumn, nullptr), -1);
    EXPECT_EQ(World()->NewColumnInDataSet("ab", "Volts")->GetName(), "Volts");
    EXPECT_EQ(World()->NewColumnInDataSet("nowhere", "Volts"), nullptr);
}

TEST_F(GDataWorldTest, UndoAndRedoStayWithTheDataWorld)
{
    GDataSet* set = m_Build.Set("Run");
    RecordingObject* listener = Listen(set);
    (void)listener;
    // A data set would answer the undo of its own history; the data world keeps it.
    ASSERT_EQ(set->RecordUndo(GDataMsg::kSortDataSet), 1);
    set->SetName("Changed");
    // The set has one undo step of its own, and passing the message on would use it up. The name
    // staying "Changed" and the count staying 1 show that it was not passed on.
    World()->Message(GUndoMsg::kUndo, nullptr);
    EXPECT_EQ(set->GetName(), "Changed");
    EXPECT_EQ(set->GetUndoCount(), 1);
}

TEST_F(GDataWorldTest, AnEditPastTheEndUndoneCutsTheColumnBackToItsLength)
{
    GDataSet* set = m_Build.Set("Run");
    GColumn* column = m_Build.Column(set, "Time", {1.0, 2.0, 3.0});
    // Rows count from 0, so row 3 is the first one past the three cells. The table must be on the
    // page and be its current sub-target before the data world can read the cell from it.
    auto* table = new TableWithCell(Brain()->GetCurrentPage(), 3, column->GetID());
    Brain()->GetCurrentPage()->AddChild(table);
    Brain()->GetCurrentPage()->SetCurrentSubTarget(table->GetTypeAndID());

    int row = 0;
    int columnID = 0;
    World()->GetCurrentTableCell(&row, &columnID);
    EXPECT_EQ(row, 3);
    EXPECT_EQ(columnID, column->GetID());

    // One row past the end: the undo takes the grown row away again.
    ASSERT_TRUE(
        Brain()->RecordUndoCheckpoint(GPageMsg::kEditCell, false, false, true, false, false));
    // The edit must hit the row that the table reported at the checkpoint, since that is the cell
    // the undo step covers. The test goes on using the same column pointer after undo and redo.
    column->SetCellFromText(3, "7");
    PerformUndo();
    EXPECT_EQ(DataWorldBuilder::Describe(column), (std::vector<std::string>{"1", "2", "3"}));
    PerformRedo();
    EXPECT_EQ(DataWorldBuilder::Describe(column), (std::vector<std::string>{"1", "2", "3", "7"}));

    // Two rows past the end: the undo removes the empty cells that filled up to it too.
    table->m_nRow = 6;
    ASSERT_TRUE(
        Brain()->RecordUndoCheckpoint(GPageMsg::kEditCell, false, false, true, false, false));
    column->SetCellFromText(6, "9");
    PerformUndo();
    EXPECT_EQ(DataWorldBuilder::Describe(column), (std::vector<std::string>{"1", "2", "3", "7"}));

    // Inside the column: the old cell comes back.
    table->m_nRow = 0;
    ASSERT_TRUE(
        Brain()->RecordUndoCheckpoint(GPageMsg::kEditCell, false, false, true, false, false));
    column->SetCellFromText(0, "x");
    PerformUndo();
    EXPECT_EQ(DataWorldBuilder::Describe(column).front(), "1");
}

TEST_F(GDataWorldTest, TheCurrentTableCellNeedsADataTableBeingEdited)
{
    // Both start at 5 so that the expected -1 and 0 must have been written by the call.
    int row = 5;
    int columnID = 5;
    World()->GetCurrentTableCell(&row, &columnID);
    EXPECT_EQ(row, -1);
    EXPECT_EQ(columnID, 0);
    // A graph being edited: no table cell.
    Brain()->GetCurrentPage()->SetCurrentSubTarget(GObjectRef{39, 1234});
    World()->GetCurrentTableCell(&row, &columnID);
    EXPECT_EQ(row, -1);
    EXPECT_EQ(columnID, 0);
}

TEST_F(GDataWorldTest, SavingWritesEveryDataSetInChildOrderHiddenOnesToo)
{
    SendMessageToBrain(GTempMsg::kAddFunctionToDataWorld, nullptr);  // hidden, first
    m_Build.Set("Run 1");
    m_Build.Set("Run 2");
    // The stream travels as the message's pointer argument, so the handler must be given the
    // address of a std::ostream.
    const std::string text = WriteDocumentText(
        [&](std::ostream& out) { World()->Message(GTempMsg::kWriteToXMBLStream, &out); });
    std::vector<std::string> written;
    // Collects the text between each opening tag and the next "<". Searching on from at + 1 keeps
    // the same tag from being found again.
    for (std::size_t at = text.find("<DataSetName>"); at != std::string::npos;
         at = text.find("<DataSetName>", at + 1)) {
        const std::size_t begin = at + std::string("<DataSetName>").size();
        // The hidden set's name contains "&" signs, which are escaped in the stream, so the text
        // is unescaped before it is compared.
        written.push_back(UnescapeStreamTextAndSpecialCharacters(
            text.substr(begin, text.find('<', begin) - begin)));
    }
    EXPECT_EQ(written, (std::vector<std::string>{"&&^% CurveFitFunctions %^&&", "Run 1", "Run 2"}));
}
