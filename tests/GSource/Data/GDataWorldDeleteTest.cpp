#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GUndoStack.h"
#include "GSource/Core/GWaitCursor.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "tests/support/DataWorldBuilder.h"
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
