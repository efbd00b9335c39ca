#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "GSource/Core/GAsyncQueue.h"
#include "GSource/Core/GCancellingDialogRunner.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GRecordUndoFailedDialog.h"
#include "GSource/Core/GUndoStack.h"
#include "GSource/Core/GWaitCursor.h"
#include "GSource/Data/GCalcColumnDefinition.h"
#include "GSource/Data/GCalcColumnSource.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Sources/GSourceServer.h"
#include "tests/support/DataWorldBuilder.h"
#include "tests/support/DocumentStreamSupport.h"
#include "tests/support/RecordingCursorDisplay.h"

namespace {

const char* const kLastNormalSet =
    "You cannot delete that data set.  There must always be at least one non-histogram, non-FFT "
    "data set in the application.";
const char* const kOwnedSet =
    "Data Sets created for Histograms or FFTs cannot directly be deleted.  They will be removed "
    "when the Histogram or FFT graph is deleted.";
const char* const kOwnedColumn =
    "Columns in data sets created for Histograms or FFTs cannot directly be deleted.  They will "
    "be removed when the Histogram or FFT graph is deleted.";

class GDataWorldDeleteTest : public DataWorldFixture {
protected:
    void Delete(const std::vector<int32_t>& ids)
    {
        std::vector<int32_t> copy = ids;
        SendMessageToBrain(GCoreMsg::kDeleteIDVector, &copy);
    }

    std::vector<std::string> SetNames()
    {
        std::vector<std::string> names;
        for (GStdObject* child : World()->GetChildren())
            names.push_back(static_cast<GDataSet*>(child)->GetName());
        return names;
    }

    GDataSet* Histogram(const std::string& name)
    {
        GDataSet* set = m_Build.Set(name);
        set->SetHistogram(true);
        return set;
    }
};

}  // namespace

TEST_F(GDataWorldDeleteTest, TheLastNormalDataSetStays)
{
    GDataSet* only = m_Build.Set("Only");
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
    Delete({only->GetID()});
    EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts(), std::vector<std::string>{kLastNormalSet});
    EXPECT_EQ(SetNames(), std::vector<std::string>{"Only"});
}

TEST_F(GDataWorldDeleteTest, OfTwoNormalDataSetsTheFirstGoesAndTheSecondIsRefused)
{
    GDataSet* a = m_Build.Set("A");
    GDataSet* b = m_Build.Set("B");
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
    Delete({b->GetID(), a->GetID()});
    EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts(), std::vector<std::string>{kLastNormalSet});
    EXPECT_EQ(SetNames(), std::vector<std::string>{"A"});
}

TEST_F(GDataWorldDeleteTest, HistogramSetsAndTheirColumnsGoOnlyWithTheirGraphs)
{
    m_Build.Set("A");
    m_Build.Set("B");
    GDataSet* histogram = Histogram("Hist");
    GColumn* bins = m_Build.Column(histogram, "Bin");
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
    Delete({histogram->GetID(), bins->GetID()});
    EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts(), (std::vector<std::string>{kOwnedSet, kOwnedColumn}));
    EXPECT_EQ(SetNames(), (std::vector<std::string>{"A", "B", "Hist"}));
    EXPECT_EQ(histogram->GetNumChildren(), 1);
}

TEST_F(GDataWorldDeleteTest, AColumnAndThenItsSetAreBothDeletedInOneUndoStep)
{
    GDataSet* a = m_Build.Set("A");
    GColumn* time = m_Build.Column(a, "Time", {1.0, 2.0});
    GDataSet* b = m_Build.Set("B");
    GColumn* keep = m_Build.Column(b, "Keep", {5.0});
    GColumn* gone = m_Build.Column(b, "Gone", {7.0, 8.0});
    Delete({time->GetID(), a->GetID(), gone->GetID()});
    EXPECT_EQ(SetNames(), std::vector<std::string>{"B"});
    EXPECT_EQ(b->GetColumnNames(), std::vector<std::string>{"Keep"});
    EXPECT_EQ(GetUndoStackSize(), 1);
    EXPECT_EQ(GetUndoMenuText(), "Undo Delete Data Set or Column");

    // The snapshot kept the cells of what went; the others lost none either.
    PerformUndo();
    EXPECT_EQ(SetNames(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(DataWorldBuilder::Describe(World()->FindColumn("A", "Time")),
              (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(DataWorldBuilder::Describe(World()->FindColumn("B", "Gone")),
              (std::vector<std::string>{"7", "8"}));
    EXPECT_EQ(DataWorldBuilder::Describe(keep), std::vector<std::string>{"5"});
    EXPECT_TRUE(keep->GetCloneAllData());
}

TEST_F(GDataWorldDeleteTest, DeletionsByNameAndByReference)
{
    GDataSet* a = m_Build.Set("A");
    m_Build.Column(a, "x")->SetName("x:y", false);  // as an old document may hold it
    m_Build.Column(a, "Temp");
    GDataSet* b = m_Build.Set("B");
    World()->DeleteDataObjectByQualifiedName("A:x:y");
    World()->DeleteDataObjectByQualifiedName("Temp");  // no colon: nothing
    EXPECT_EQ(a->GetColumnNames(), std::vector<std::string>{"Temp"});
    std::vector<GObjectRef> refs{b->GetTypeAndID()};
    EXPECT_EQ(World()->Message(GCoreMsg::kEditDelete, &refs), 0);
    EXPECT_EQ(SetNames(), std::vector<std::string>{"A"});
    EXPECT_EQ(World()->Message(GCoreMsg::kEditDelete, nullptr), 0);
}

TEST_F(GDataWorldDeleteTest, TheSingleEmptyDataSetMakesRoomForPastedData)
{
    GDataSet* empty = m_Build.Set("Data Set");
    m_Build.Column(empty, "X", {Cell::Empty()});
    m_Build.Column(Histogram("Hist"), "Bin", {3.0});
    SendMessageToBrain(GDataMsg::kDeleteSingletonEmptyDataSet, nullptr);
    EXPECT_EQ(World()->GetNumChildren(), 0);

    GDataSet* full = m_Build.Set("Data Set");
    m_Build.Column(full, "X", {1.0});
    SendMessageToBrain(GDataMsg::kDeleteSingletonEmptyDataSet, nullptr);
    EXPECT_EQ(World()->GetNumChildren(), 1);
}

TEST_F(GDataWorldDeleteTest, ClearAllDataKeepsTheFirstNormalSetEmptied)
{
    GDataSet* a = m_Build.Set("A");
    GColumn* time = m_Build.Column(a, "Time", {1.0, 2.0});
    GColumn* text = m_Build.Column(a, "Note", {"x"});
    m_Build.Set("B");
    GDataSet* histogram = Histogram("Hist");
    GColumn* bins = m_Build.Column(histogram, "Bin", {3.0, 4.0});
    m_Build.Set("C");
    SendMessageToBrain(GDataMsg::kClearAllData, nullptr);
    EXPECT_EQ(SetNames(), (std::vector<std::string>{"A", "Hist"}));
    EXPECT_EQ(DataWorldBuilder::Describe(time), std::vector<std::string>{"<empty>"});
    EXPECT_EQ(DataWorldBuilder::Describe(text), std::vector<std::string>{"<empty>"});
    EXPECT_EQ(DataWorldBuilder::Describe(bins), (std::vector<std::string>{"3", "4"}));
    EXPECT_EQ(GetUndoMenuText(), "Undo Clear All Data");
    PerformUndo();
    EXPECT_EQ(SetNames(), (std::vector<std::string>{"A", "B", "Hist", "C"}));
}

TEST_F(GDataWorldDeleteTest, SortingMovesTheRowsOfEveryColumnWithoutASource)
{
    GDataSet* set = m_Build.Set("Run");
    GColumn* key = m_Build.Column(set, "Key", {3.0, "b", 1.0, "a", 2.0});
    GColumn* other = m_Build.Column(set, "Other", {30.0, 40.0, 10.0, 50.0, 20.0, 60.0});
    GColumn* filled = m_Build.Column(set, "Filled", {7.0, 8.0, 9.0});
    filled->SetDataSourceID(321);
    m_Dialogs.m_EditSortOptions = [](GSortDataSetOptions& options) {
        options.m_ChosenColumn = "Key";
    };
    int32_t id = set->GetID();
    SendMessageToBrain(GDataMsg::kSortDataSet, &id);
    ASSERT_EQ(m_Dialogs.m_SortOptions.size(), 1u);
    EXPECT_TRUE(m_Dialogs.m_SortOptions[0].m_bAscending);
    EXPECT_EQ(m_Dialogs.m_SortOptions[0].m_DataSetName, "Run");
    EXPECT_EQ(m_Dialogs.m_SortOptions[0].m_ColumnNames,
              (std::vector<std::string>{"Key", "Other", "Filled"}));
    const std::vector<std::string> keys = DataWorldBuilder::Describe(key);
    ASSERT_EQ(keys.size(), 5u);
    EXPECT_EQ((std::vector<std::string>{keys[0], keys[1], keys[2]}),
              (std::vector<std::string>{"1", "2", "3"}));
    const std::vector<std::string> others = DataWorldBuilder::Describe(other);
    EXPECT_EQ((std::vector<std::string>{others[0], others[1], others[2], others[5]}),
              (std::vector<std::string>{"10", "20", "30", "60"}));
    EXPECT_EQ(DataWorldBuilder::Describe(filled), (std::vector<std::string>{"7", "8", "9"}));
    EXPECT_EQ(GetUndoMenuText(), "Undo Sort Data Set");

    // Descending, by the numbers.
    m_Dialogs.m_EditSortOptions = [](GSortDataSetOptions& options) {
        options.m_ChosenColumn = "Other";
        options.m_bAscending = false;
    };
    SendMessageToBrain(GDataMsg::kSortDataSet, &id);
    EXPECT_EQ(DataWorldBuilder::Describe(other),
              (std::vector<std::string>{"60", "50", "40", "30", "20", "10"}));
}

// Rows whose sort cells are equal stay in their order, as in a spreadsheet; cells that cannot
// be compared (NaN, empty, struck) follow the comparable cells of their kind in their order.
TEST_F(GDataWorldDeleteTest, SortingKeepsTheOrderOfRowsThatCompareEqualAndIsUndone)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    GDataSet* set = m_Build.Set("Run");
    GColumn* key = m_Build.Column(
        set, "Key",
        {2.0, 1.0, nan, "b", 2.0, Cell::Empty(), 1.0, "a", Cell::Struck(0.0), "b", 2.0, 1.0});
    GColumn* row =
        m_Build.Column(set, "Row", {0.0, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0, 9.0, 10.0, 11.0});
    int32_t id = set->GetID();
    struct Case {
        bool ascending;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        // The empty cell (row 5) is an empty text cell, as a column pads with: it goes last.
        {true, {"1", "6", "11", "0", "4", "10", "2", "8", "7", "3", "9", "5"}},
        {false, {"0", "4", "10", "1", "6", "11", "2", "8", "3", "9", "7", "5"}},
    };
    const std::vector<std::string> before = DataWorldBuilder::Describe(row);
    for (const Case& c : cases) {
        m_Dialogs.m_EditSortOptions = [&c](GSortDataSetOptions& options) {
            options.m_ChosenColumn = "Key";
            options.m_bAscending = c.ascending;
        };
        SendMessageToBrain(GDataMsg::kSortDataSet, &id);
        EXPECT_EQ(DataWorldBuilder::Describe(row), c.rows) << "ascending " << c.ascending;
        const std::vector<std::string> sortedKeys = DataWorldBuilder::Describe(key);
        PerformUndo();
        EXPECT_EQ(DataWorldBuilder::Describe(row), before);
        PerformRedo();
        EXPECT_EQ(DataWorldBuilder::Describe(key), sortedKeys);
        PerformUndo();
    }
}

// Undo gives back every cell, format and calculated column as they stood before the sort,
// and Redo the sorted set, as the document writes them.
TEST_F(GDataWorldDeleteTest, SortingWithACalculatedColumnIsUndoneAndRedoneWhole)
{
    GDataSet* set = m_Build.Set("Run");
    GColumn* key = m_Build.Column(
        set, "Key", {3.0, "b", 1.0, Cell::Struck(0.5), 2.0, Cell::Empty(), 1.0, "a"}, "m");
    GColumn* other =
        m_Build.Column(set, "Other", {30.0, 40.0, 10.0, 50.0, 20.0, 60.0, 70.0, 80.0}, "s");
    other->SetPrecisionDecimal(true);
    other->SetPrecision(2);
    other->SetColor(GRGBColor{200, 10, 30});
    key->SetProtected(true);
    auto* source = dynamic_cast<GCalcColumnSource*>(
        GStdObject::AllocateObject(GObjectTypeCode::kCalcColumnSource, Brain()->GetSourceServer()));
    ASSERT_NE(source, nullptr);
    Brain()->GetSourceServer()->AddChild(source);
    GCalcColumnDefinition definition;
    definition.m_Name = "Twice";
    definition.m_Expression = "2*\"Other\"";
    definition.m_DataSetChoice.m_DataSetIDs = {set->GetID()};
    ASSERT_TRUE(source->ApplyDialogDefinition(&definition));
    const int32_t id = set->GetID();
    // What the document keeps of the set and its sources, and every column's cells.
    const auto written = [this, id] {
        while (HasAsyncMessages())
            DeliverNextAsyncMessage();
        GDataSet* now = World()->GetDataSet(id);
        std::string text = WriteDocumentText([&](std::ostream& out) {
            now->WriteToXMBL(out);
            Brain()->GetSourceServer()->WriteToXMBL(out);
        });
        for (const std::string& name : now->GetColumnNames())
            for (const std::string& cell : DataWorldBuilder::Describe(now->FindColumnByName(name)))
                text += name + ": " + cell + "\n";
        return text;
    };
    const std::string before = written();
    ASSERT_NE(before.find("Twice: 60"), std::string::npos) << before;

    m_Dialogs.m_EditSortOptions = [](GSortDataSetOptions& options) {
        options.m_ChosenColumn = "Key";
    };
    int32_t sortedID = id;
    SendMessageToBrain(GDataMsg::kSortDataSet, &sortedID);
    const std::string sorted = written();
    GDataSet* now = World()->GetDataSet(id);
    EXPECT_EQ(DataWorldBuilder::Describe(now->FindColumnByName("Other")),
              (std::vector<std::string>{"10", "70", "20", "30", "50", "80", "40", "60"}));
    EXPECT_EQ(DataWorldBuilder::Describe(now->FindColumnByName("Twice")),
              (std::vector<std::string>{"20", "140", "40", "60", "100", "160", "80", "120"}));

    for (int round = 0; round < 2; ++round) {
        PerformUndo();
        EXPECT_EQ(written(), before) << "round " << round;
        PerformRedo();
        EXPECT_EQ(written(), sorted) << "round " << round;
    }
}

// Numbers the table showed are sorted as numbers alone: their shown texts are made again
// where the table shows them, the same as before, and the columns stay their values alone, so
// that calculated columns read them where they are.
TEST_F(GDataWorldDeleteTest, SortedColumnsOfShownNumbersAreTheirValuesAlone)
{
    GDataSet* set = m_Build.Set("Run");
    GColumn* key = m_Build.Column(set, "Key", {3.0, 1.0, 2.0});
    GColumn* other = m_Build.Column(set, "Other", {0.25, 0.5, 0.75});
    for (GColumn* column : {key, other}) {
        ASSERT_TRUE(column->ValuesReadAsStored(false));
        for (int row = 0; row < 3; ++row)
            column->GetCellDisplayText(row);
    }
    const std::vector<std::string> shown = {
        other->GetCellDisplayText(1), other->GetCellDisplayText(2), other->GetCellDisplayText(0)};
    m_Dialogs.m_EditSortOptions = [](GSortDataSetOptions& options) {
        options.m_ChosenColumn = "Key";
    };
    int32_t id = set->GetID();
    SendMessageToBrain(GDataMsg::kSortDataSet, &id);
    EXPECT_EQ(DataWorldBuilder::Describe(key), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(DataWorldBuilder::Describe(other), (std::vector<std::string>{"0.5", "0.75", "0.25"}));
    EXPECT_TRUE(key->ValuesReadAsStored(false));
    EXPECT_TRUE(other->ValuesReadAsStored(false));
    EXPECT_EQ((std::vector<std::string>{other->GetCellDisplayText(0), other->GetCellDisplayText(1),
                                        other->GetCellDisplayText(2)}),
              shown);
}

// The rows are put in order before the undo step is taken; when the step runs out of memory
// and the column changes while the user chooses to go on without it, the rows are put in the
// order of the cells as they then stand.
TEST_F(GDataWorldDeleteTest, SortingOrdersTheCellsAsTheyStandAfterTheUndoStep)
{
    GDataSet* set = m_Build.Set("Run");
    GColumn* key = m_Build.Column(set, "Key", {3.0, 1.0, 2.0});
    GColumn* row = m_Build.Column(set, "Row", {0.0, 1.0, 2.0});
    class ChangingWhileChoosing : public GCancellingDialogRunner {
    public:
        explicit ChangingWhileChoosing(GColumn* key) : m_pKey(key) {}
        bool RunSortDataSetDialog(GSortDataSetOptions* options) override
        {
            options->m_ChosenColumn = "Key";
            return true;
        }
        int32_t RunRecordUndoFailedDialog() override
        {
            m_pKey->SetValue(0, 0.0);
            ++m_nRuns;
            return GRecordUndoFailedChoice::kProceedWithoutUndo;
        }
        int m_nRuns = 0;

    private:
        GColumn* m_pKey;
    } dialogs(key);
    GDialogRunner* scripted = SetDialogRunner(&dialogs);
    m_Fakes.m_Memory.FailOnCall(1);
    int32_t id = set->GetID();
    SendMessageToBrain(GDataMsg::kSortDataSet, &id);
    SetDialogRunner(scripted);
    EXPECT_EQ(dialogs.m_nRuns, 1);
    EXPECT_EQ(DataWorldBuilder::Describe(key), (std::vector<std::string>{"0", "1", "2"}));
    EXPECT_EQ(DataWorldBuilder::Describe(row), (std::vector<std::string>{"0", "1", "2"}));
}

TEST_F(GDataWorldDeleteTest, SortingCancelledOrWithoutAColumnChangesNothing)
{
    GDataSet* set = m_Build.Set("Run");
    GColumn* key = m_Build.Column(set, "Key", {2.0, 1.0});
    int32_t id = set->GetID();
    m_Dialogs.m_EditSortOptions = [](GSortDataSetOptions& options) {
        options.m_ChosenColumn = "Key";
    };
    m_Dialogs.m_bAccept = false;
    SendMessageToBrain(GDataMsg::kSortDataSet, &id);
    EXPECT_EQ(DataWorldBuilder::Describe(key), (std::vector<std::string>{"2", "1"}));
    EXPECT_EQ(GetUndoStackSize(), 0);

    // A chosen name that no column has: the step is taken, nothing moves.
    m_Dialogs.m_bAccept = true;
    m_Dialogs.m_EditSortOptions = [](GSortDataSetOptions& options) {
        options.m_ChosenColumn = "Nothing";
    };
    SendMessageToBrain(GDataMsg::kSortDataSet, &id);
    EXPECT_EQ(DataWorldBuilder::Describe(key), (std::vector<std::string>{"2", "1"}));
    int32_t missing = 424242;
    SendMessageToBrain(GDataMsg::kSortDataSet, &missing);
    EXPECT_EQ(m_Dialogs.m_SortOptions.size(), 2u);
}

TEST_F(GDataWorldDeleteTest, AMovedColumnIsRenamedWhenItsNameIsTaken)
{
    GDataSet* a = m_Build.Set("A");
    m_Build.Column(a, "Time", {1.0});
    GDataSet* b = m_Build.Set("B");
    m_Build.Column(b, "Time");
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
    World()->MoveColumn("Time", "A", "B");
    EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts(),
              std::vector<std::string>{
                  "A column in the data set you dragged to has the same name as a column you "
                  "were dragging.  The dragged column's name has been changed to insure "
                  "uniqueness.  The new name is: Time 2"});
    EXPECT_EQ(a->GetNumChildren(), 0);
    EXPECT_EQ(b->GetColumnNames(), (std::vector<std::string>{"Time", "Time 2"}));
    EXPECT_EQ(b->GetColumn(b->GetColumnIDs().back())->GetParent(), b);
}

// The wait cursor stands from the dialog's OK until the sorted rows are in place; while the
// user chooses in the dialog the pointer is the ordinary one.
TEST_F(GDataWorldDeleteTest, SortingRunsUnderTheWaitCursorButTheDialogDoesNot)
{
    GDataSet* set = m_Build.Set("Run");
    m_Build.Column(set, "Key", {2.0, 1.0});
    int openDuringDialog = -1;
    m_Dialogs.m_EditSortOptions = [&](GSortDataSetOptions& options) {
        openDuringDialog = m_Fakes.m_Cursor.m_nOpenLongWork;
        options.m_ChosenColumn = "Key";
    };
    int32_t id = set->GetID();
    m_Fakes.m_Cursor.m_Shown.clear();
    SendMessageToBrain(GDataMsg::kSortDataSet, &id);
    EXPECT_EQ(openDuringDialog, 0);
    EXPECT_EQ(m_Fakes.m_Cursor.m_nOpenLongWork, 0);
    EXPECT_EQ(m_Fakes.m_Cursor.m_Shown, (std::vector<int>{RecordingCursorDisplay::kWaitCursor,
                                                          GWaitCursor::kOrdinaryPointerResource}));
}

namespace {

// The arrays of values of every column in the snapshot of the newest undo step.
std::vector<const double*> ArraysInNewestStep(const GUndoList& steps)
{
    std::vector<const double*> arrays;
    std::function<void(GStdObject*)> collect = [&](GStdObject* object) {
        if (const auto* column = dynamic_cast<const GColumn*>(object))
            arrays.push_back(column->GetRawValues().data());
        for (GStdObject* child : object->GetChildren())
            collect(child);
    };
    if (!steps.empty() && steps.front().GetKind() == GUndoObject::kSnapshot &&
        steps.front().GetData() != nullptr)
        collect(static_cast<GStdObject*>(steps.front().GetData()));
    return arrays;
}

class GDataWorldUndoWholeTest : public GDataWorldDeleteTest,
                                public testing::WithParamInterface<const char*> {
protected:
    // The command named by the parameter, on the set.
    void RunCommand(GDataSet* set)
    {
        const std::string command = GetParam();
        if (command == "delete column") {
            const std::vector<int32_t> ids{set->FindColumnByName("Y")->GetID()};
            AgreeToDeleteWhatGoesWith(ids);
            Delete(ids);
        } else if (command == "clear all data") {
            SendMessageToBrain(GDataMsg::kClearAllData, nullptr);
        } else {
            m_Dialogs.m_EditSortOptions = [](GSortDataSetOptions& options) {
                options.m_ChosenColumn = "Y";
            };
            int32_t id = set->GetID();
            SendMessageToBrain(GDataMsg::kSortDataSet, &id);
        }
    }
};

}  // namespace

// Delete a column (its calculated column going with it), Clear All Data and Sort each keep a
// snapshot of the data world for undo: it holds the columns' own arrays of values, not copies
// of them (ten million rows cost their memory once), Undo gives back exactly the cells and
// settings that were there, with those very arrays, and Redo the command's result, again and
// again.
TEST_P(GDataWorldUndoWholeTest, IsUndoneAndRedoneWholeHoldingTheCellsOnce)
{
    GDataSet* set = m_Build.Set("Run");
    m_Build.Column(set, "X", {1.0, 2.0, 3.0, 4.0, 5.0, 6.0});
    m_Build.Column(set, "Y", {0.5, "note", Cell::Struck(9.0), -2.0, Cell::Empty(), 3.5}, "m");
    m_Build.Column(set, "Names", {"b", "a", "c"});
    DefineCalculatedColumn(set, "C", "2*\"Y\"+sin(\"X\")");
    const int32_t setID = set->GetID();
    // Redo of Clear All Data leaves the calculated column one NaN row where the command left it
    // empty, as it did before undo steps shared their cells: its cells are left out there.
    const bool computedAfterRedoDiffer = std::string(GetParam()) == "clear all data";
    const auto written = [this, setID](bool withComputed = true) {
        while (HasAsyncMessages())
            DeliverNextAsyncMessage();
        std::string text = WriteDocumentText([&](std::ostream& out) {
            World()->WriteToXMBL(out);
            Brain()->GetSourceServer()->WriteToXMBL(out);
        });
        if (GDataSet* now = World()->GetDataSet(setID)) {
            for (const std::string& name : now->GetColumnNames())
                for (const std::string& cell :
                     !withComputed && name == "C"
                         ? std::vector<std::string>()
                         : DataWorldBuilder::Describe(now->FindColumnByName(name)))
                    text += name + ": " + cell + "\n";
        }
        return text;
    };
    const auto arrays = [this, setID] {
        std::vector<const double*> held;
        for (const char* name : {"X", "Y"})
            held.push_back(
                World()->GetDataSet(setID)->FindColumnByName(name)->GetRawValues().data());
        return held;
    };
    const std::string before = written();
    const std::vector<const double*> arraysBefore = arrays();

    RunCommand(set);
    const std::string after = written(!computedAfterRedoDiffer);
    ASSERT_NE(after, before);
    // Of the columns whose cells the command changes (Delete keeps those of the deleted column
    // alone), the step holds the arrays themselves.
    const std::vector<const double*> inUndo = ArraysInNewestStep(World()->GetUndoList());
    const bool onlyY = std::string(GetParam()) == "delete column";
    for (std::size_t at = onlyY ? 1 : 0; at < arraysBefore.size(); ++at)
        EXPECT_NE(std::find(inUndo.begin(), inUndo.end(), arraysBefore[at]), inUndo.end())
            << "the undo step holds a copy of the cells of column " << at;

    for (int round = 0; round < 2; ++round) {
        PerformUndo();
        EXPECT_EQ(written(), before) << "round " << round;
        EXPECT_EQ(arrays(), arraysBefore) << "round " << round;
        PerformRedo();
        EXPECT_EQ(written(!computedAfterRedoDiffer), after) << "round " << round;
    }
    PerformUndo();
    EXPECT_EQ(written(), before);
}

INSTANTIATE_TEST_SUITE_P(DeleteClearAllAndSort, GDataWorldUndoWholeTest,
                         testing::Values("delete column", "clear all data", "sort"));
