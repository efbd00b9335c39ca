/*
 * Checks GUITable's columns, widths, selection, messages, document text, clipboard text and print
 * pagination with no page and no painting. Each test gets a new table with a null parent and two
 * small data sets, and compares columns by ID, since the table lists IDs rather than column
 * pointers. The table starts empty, so most tests call SetColumns or AddColumn before they select,
 * send a message or write. For printing, a subclass overrides the last step and keeps the computed
 * sheets, so the path from columns to sheets runs without a printer.
 */
#include "GSource/PageObjects/GUITable.h"

#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <tuple>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GClipboardText.h"
#include "GSource/Core/GIDRemapPair.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Core/GXMBLTag.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Document/GNonPageRefsRequest.h"
#include "GSource/Document/GPageObjectFactory.h"
#include "tests/support/DataWorldBuilder.h"
#include "tests/support/DebugSinkRecorder.h"
#include "tests/support/DocumentStreamSupport.h"
#include "tests/support/FakeClipboard.h"
#include "tests/support/RecordingObject.h"

namespace {

class GUITableTest : public DataWorldFixture {
protected:
    void SetUp() override
    {
        // The base fixture goes first, because m_Build, used below, is inherited from it.
        DataWorldFixture::SetUp();
        m_pTable = std::make_unique<GUITable>(GObjectTypeCode::kPageTable, nullptr);
        m_pFirst = m_Build.Set("Run");
        // The three columns differ in length (3, 2 and 4 rows), so a row count tells which are
        // shown: 3 means A is in and C is not.
        m_pA = m_Build.Column(m_pFirst, "A", {1, 2, 3});
        m_pB = m_Build.Column(m_pFirst, "B", {4, 5});
        m_pSecond = m_Build.Set("Other");
        m_pC = m_Build.Column(m_pSecond, "C", {7, 8, 9, 10});
    }
    void TearDown() override
    {
        // Destroys the table while the data world still stands. Left to the member's destructor,
        // it would outlive the base TearDown.
        m_pTable.reset();
        DataWorldFixture::TearDown();
    }
    GUITable* Table() const { return m_pTable.get(); }
    // Returns a copy, so a list taken earlier does not change with the table.
    std::list<int> Shown() const { return Table()->GetColumns(); }
    int A() const { return m_pA->GetID(); }
    int B() const { return m_pB->GetID(); }
    int C() const { return m_pC->GetID(); }

    std::unique_ptr<GUITable> m_pTable;
    // Borrowed pointers: the fixture deletes neither the sets nor the columns.
    GDataSet* m_pFirst = nullptr;
    GDataSet* m_pSecond = nullptr;
    GColumn* m_pA = nullptr;
    GColumn* m_pB = nullptr;
    GColumn* m_pC = nullptr;
};

}  // namespace

TEST_F(GUITableTest, TheFactoryMakesTables)
{
    GPageObjectMakers makers = GetPageObjectMakers(GObjectTypeCode::kPageTable);
    // An assertion that stops the test, since the next line calls through this pointer.
    ASSERT_NE(makers.m_pMakeDefault, nullptr);
    std::unique_ptr<GStdObject> made(makers.m_pMakeDefault());
    EXPECT_NE(dynamic_cast<GUITable*>(made.get()), nullptr);
}

TEST_F(GUITableTest, AnEmptyTableAnswersWithZeros)
{
    EXPECT_EQ(Table()->GetFirstColumnID(), 0);
    EXPECT_EQ(Table()->GetLastColumnID(), 0);
    // The row count of an empty table is 1, not 0. Missing IDs read as 0, while a missing index
    // reads as -1, because 0 is a valid index.
    EXPECT_EQ(Table()->GetMaxRowCount(), 1);
    EXPECT_EQ(Table()->GetColumnIDAt(0), 0);
    EXPECT_EQ(Table()->GetColumnIndex(A()), -1);
    Table()->SetFocused(true);
    // With no columns there is no cell to move to, so even a focused table must not gain a
    // selection from an arrow key.
    Table()->MoveSelectionByArrow(GViewMsg::kArrowDown);
    EXPECT_FALSE(Table()->HasSelection());
}

TEST_F(GUITableTest, NewObjectFromCreateShowsTheBrowsersDataSets)
{
    // The flag is cleared before the message, which picks its columns by it. C is then left out,
    // and the row count is 3 from A instead of 4 from C.
    m_pSecond->SetShowInDataBrowser(false);
    Table()->Message(GGraphMsg::kInitFromCreateNewUIObject, nullptr);
    EXPECT_EQ(Shown(), (std::list<int>{A(), B()}));
    EXPECT_EQ(Table()->GetMaxRowCount(), 3);
}

TEST_F(GUITableTest, AddingAColumnWhereItStandsChangesNothing)
{
    // The second argument is the column to insert before, with 0 for the end. The result tells
    // whether the list changed: B at the end when it is already last, A before B where it already
    // stands, and A before itself all return false.
    EXPECT_TRUE(Table()->AddColumn(A(), 0, true));
    EXPECT_TRUE(Table()->AddColumn(B(), 0, true));
    EXPECT_FALSE(Table()->AddColumn(B(), 0, true));
    EXPECT_FALSE(Table()->AddColumn(A(), B(), true));
    EXPECT_FALSE(Table()->AddColumn(A(), A(), true));
    // A data set's ID is not a column's, so it is refused.
    EXPECT_FALSE(Table()->AddColumn(m_pFirst->GetID(), 0, true));
    // A column already shown is moved, not added twice: A, B becomes B, A.
    EXPECT_TRUE(Table()->AddColumn(B(), A(), true));
    EXPECT_EQ(Shown(), (std::list<int>{B(), A()}));
}

TEST_F(GUITableTest, NewColumnsFollowTheLastShownOfTheirDataSet)
{
    Table()->SetColumns({A(), C()}, true);
    // Position 0 does not mean the very end here. B goes after A, the last shown column of its own
    // set, and so ahead of C from the other set.
    EXPECT_TRUE(Table()->AddColumns({B()}, 0));
    EXPECT_EQ(Shown(), (std::list<int>{A(), B(), C()}));
    EXPECT_FALSE(Table()->AddColumns({}, 0));
}

TEST_F(GUITableTest, NeighboursAndOrder)
{
    Table()->SetColumns({A(), B(), C()}, true);
    EXPECT_EQ(Table()->GetColumnAfter(A()), B());
    EXPECT_EQ(Table()->GetColumnAfter(C()), 0);
    // The two ends differ: the column before the first is the first itself, while the column after
    // the last is 0.
    EXPECT_EQ(Table()->GetColumnBefore(A()), A());
    EXPECT_EQ(Table()->GetColumnBefore(C()), B());
    EXPECT_TRUE(Table()->ColumnPrecedes(A(), C()));
    EXPECT_FALSE(Table()->ColumnPrecedes(C(), A()));
    // Each set appears once, in the order of its columns, though A and B both belong to the first.
    EXPECT_EQ(Table()->GetDataSetIDs(), (std::vector<int>{m_pFirst->GetID(), m_pSecond->GetID()}));
    EXPECT_TRUE(Table()->RemoveDataSetColumns(m_pFirst->GetID()));
    EXPECT_EQ(Shown(), (std::list<int>{C()}));
}

TEST_F(GUITableTest, WidthsDefaultToOneInchAndFollowRenumbering)
{
    Table()->SetColumns({A(), B()}, true);
    Table()->SetColumnWidth(A(), 2.5);
    // 2.5 for A plus the default 1.0 for B, which has no stored width.
    EXPECT_DOUBLE_EQ(Table()->GetTotalColumnWidth(Table()->GetColumns()), 3.5);
    // Selecting A puts its old ID in the selection too, so the renumbering below has three places
    // to update: the column list, the stored width and the selection.
    Table()->SelectCell(A(), 1);
    GIDRemapPair pair{A(), 9999};
    Table()->Message(GTempMsg::kChangeOldIDToNewID, &pair);
    EXPECT_EQ(Shown(), (std::list<int>{9999, B()}));
    EXPECT_DOUBLE_EQ(Table()->GetColumnWidth(9999), 2.5);
    EXPECT_EQ(Table()->GetSelectedColumnIDs(), (std::vector<int32_t>{9999}));
    Table()->RemoveColumnWidth(9999);
    EXPECT_DOUBLE_EQ(Table()->GetColumnWidth(9999), 1.0);
}

TEST_F(GUITableTest, ArrowsWrapAtTheRowEnds)
{
    Table()->SetColumns({A(), B()}, true);
    Table()->SelectCell(B(), 0);
    ASSERT_TRUE(Table()->IsFocused());
    // Right from the last column goes to the first column of the next row: B in row 0 to A in row
    // 1.
    Table()->MoveSelectionByArrow(GViewMsg::kArrowRight);
    // Starting values that differ from the expected answers, so outputs left unwritten would fail
    // the test.
    int row = -1;
    int column = 0;
    Table()->GetSelectionAnchor(&row, &column);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(column, A());
    Table()->SelectCell(A(), 0);
    // Row 0 has no row above, so Left from its first column wraps to the last column of the same
    // row.
    Table()->MoveSelectionByArrow(GViewMsg::kArrowLeft);
    Table()->GetSelectionAnchor(&row, &column);
    EXPECT_EQ(row, 0);
    EXPECT_EQ(column, B());
    Table()->MoveSelectionByArrow(GViewMsg::kArrowUp);
    Table()->GetSelectionAnchor(&row, &column);
    EXPECT_EQ(row, 0);
}

TEST_F(GUITableTest, UpwardRangesKeepTheirAnchorButReportTheirLowerEnd)
{
    Table()->SetColumns({A(), B()}, true);
    // The range starts at row 5 and ends at row 2. The anchor keeps the start, while the first row
    // is the smaller end. A has only rows 0 to 2, so a selection may reach below the data.
    Table()->SetSelection(GDataSelection{true, {GColumnSelection{A(), {5}, {2}}}});
    int row = -1;
    int column = 0;
    EXPECT_TRUE(Table()->GetSelectionAnchor(&row, &column));
    EXPECT_EQ(row, 5);
    EXPECT_EQ(Table()->GetFirstSelectedRow(), 2);
    EXPECT_EQ(Table()->GetLastSelectedRow(), 5);
    Table()->GetFirstSelectedCell(&row, &column);
    EXPECT_EQ(row, 2);
    EXPECT_EQ(column, A());
}

TEST_F(GUITableTest, SelectAllCoversEveryColumnAndDeselectKeepsTheRanges)
{
    Table()->SetColumns({A(), B()}, true);
    EXPECT_EQ(Table()->Message(GCoreMsg::kEditSelectAll, nullptr), 1);
    GDataSelection all = Table()->GetSelection();
    // Each column's range ends at its own last row: 2 for A, 1 for B.
    EXPECT_EQ(all, (GDataSelection{true, {{A(), {0}, {2}}, {B(), {0}, {1}}}}));
    EXPECT_EQ(Table()->Message(GCoreMsg::kEditDeSelectAll, nullptr), 1);
    EXPECT_FALSE(Table()->HasSelection());
    // Deselecting clears only the selected flag and leaves the ranges. Code that reads the ranges
    // must check the flag first, as GetFirstSelectedRow does when it answers -1.
    EXPECT_EQ(Table()->GetSelection().columns.size(), 2u);
    EXPECT_EQ(Table()->GetFirstSelectedRow(), -1);
}

TEST_F(GUITableTest, AnEmptyColumnsWholeRangeNamesNoRow)
{
    GColumn* empty = m_Build.Column(m_pFirst, "Empty");
    Table()->SetColumns({empty->GetID()}, true);
    // Selecting a column without cells gives a range with no row in it, reported as -1 rather than
    // row 0.
    Table()->SelectColumn(empty->GetID());
    EXPECT_EQ(Table()->GetFirstSelectedRow(), -1);
}

TEST_F(GUITableTest, CopiesCarryColumnsWidthsAndSelection)
{
    Table()->SetColumns({A(), C()}, true);
    Table()->SetColumnWidth(C(), 1.5);
    Table()->SelectRow(1);
    // A negative start index is raised to 0.
    Table()->SetStartIndex(-3);
    EXPECT_EQ(Table()->GetStartIndex(), 0);
    GUITable copy(Table());
    EXPECT_EQ(copy.GetColumns(), Shown());
    EXPECT_DOUBLE_EQ(copy.GetColumnWidth(C()), 1.5);
    EXPECT_EQ(copy.GetSelection(), Table()->GetSelection());
}

namespace {

// A table that keeps the sheets it is asked to print.
class SheetRecordingTable : public GUITable {
public:
    using GUITable::GUITable;
    // Takes a copy, since the parameter is only a reference to the caller's list.
    void PrintPages(const std::vector<GTablePrintPage>& sheets) override { m_Sheets = sheets; }
    // Agrees to any number of sheets without opening a message box.
    bool ConfirmPageCount(int sheets) override
    {
        m_nAsked = sheets;
        return true;
    }
    std::vector<GTablePrintPage> m_Sheets;
    int m_nAsked = 0;
};

// Reduces each group to its column count, so a case can be compared without listing IDs.
std::vector<std::size_t> GroupSizes(const std::vector<std::list<int>>& groups)
{
    std::vector<std::size_t> sizes;
    for (const auto& group : groups)
        sizes.push_back(group.size());
    return sizes;
}

}  // namespace

TEST_F(GUITableTest, OptionsApplyOnlyTheirSetValuesAndNotifyOnce)
{
    Table()->SetColumns({A(), B()}, true);
    // Attached after the columns are set, so it hears only what SetOptions sends.
    RecordingObject* listener = Listen(Table());
    GTableOptions options = Table()->GetOptions();
    // Each option value has a flag beside it, and SetOptions leaves a value alone when its flag is
    // false. The emptied column list and the black-and-white value below must therefore have no
    // effect, and only the size of 20 gets through.
    options.columnsSet = options.fontNameSet = options.boldSet = options.italicSet = false;
    options.blackAndWhiteSet = options.addNewDataSet = false;
    options.columns.clear();
    options.size = 20;
    options.blackAndWhite = true;
    Table()->SetOptions(options);
    EXPECT_EQ(Table()->GetFont().GetSize(), 20);
    EXPECT_EQ(Shown(), (std::list<int>{A(), B()}));
    EXPECT_FALSE(Table()->GetDisplayBlackAndWhite());
    EXPECT_EQ(listener->CountOf(GTempMsg::kObjectOptionsChanged), 1);
    EXPECT_TRUE(GUITable::GetDefaultOptions().addNewData);
}

TEST_F(GUITableTest, EmptyColumnsNeedConfirming)
{
    GTableOptions options = GUITable::GetDefaultOptions();
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::No);
    // True means the user answered No to the question about an empty column list. With a column
    // listed the result is false, and no second answer is prepared because no question is
    // expected.
    EXPECT_TRUE(GUITable::ConfirmOptions(options));
    options.columns = {A()};
    EXPECT_FALSE(GUITable::ConfirmOptions(options));
}

TEST_F(GUITableTest, WriteAndReadAgain)
{
    Table()->SetColumns({A(), B()}, true);
    Table()->SetColumnWidth(B(), 2.5);
    Table()->SetStartIndex(4);
    Table()->SetDisplayBlackAndWhite(true);
    const std::string text =
        WriteDocumentText([&](std::ostream& out) { Table()->WriteToXMBL(out); });
    // A column is written as its ID followed by its width, which the reader below must understand.
    EXPECT_NE(text.find("<TableColumn> " + std::to_string(B()) + " 2.5 </TableColumn>"),
              std::string::npos)
        << text;
    GUITable read(GObjectTypeCode::kPageTable, nullptr);
    // Gives the reading table a column of its own. Reading must replace it, not append to it, so C
    // may not remain.
    read.SetColumns({C()}, false);
    DocumentTextReader reader(text);
    // The opening tag has to be consumed here, before PrepareForRead and ReadFromXMBL take the
    // contents.
    ASSERT_EQ(reader.Reader().ReadTag(), GXMBLTag::kPageTable);
    read.PrepareForRead();
    read.ReadFromXMBL(reader.Reader());
    EXPECT_EQ(read.GetColumns(), Shown());
    EXPECT_DOUBLE_EQ(read.GetColumnWidth(B()), 2.5);
    // A start index of 4 survives although the longest column has 3 rows: reading does not limit
    // it to the data.
    EXPECT_EQ(read.GetStartIndex(), 4);
    EXPECT_TRUE(read.GetDisplayBlackAndWhite());
    EXPECT_EQ(read.GetFont().GetSize(), Table()->GetFont().GetSize());
}

TEST_F(GUITableTest, DamagedColumnElementsStoreNoWidth)
{
    // A width that is not a number, too small, negative or missing falls back to the default 1.0.
    // The ID is still read, so a bad width does not lose the column.
    const std::pair<std::string, double> cases[] = {{" 101 2.5 ", 2.5}, {" 101 1.0 ", 1.0},
                                                    {" 101 nan ", 1.0}, {" 101 0.01 ", 1.0},
                                                    {" 101 -3 ", 1.0},  {" 101 ", 1.0}};
    for (const auto& [content, width] : cases) {
        GUITable read(GObjectTypeCode::kPageTable, nullptr);
        DocumentTextReader reader("<TableColumn>" + content + "</TableColumn>");
        read.ReadElement(reader.Reader(), reader.Reader().ReadTag());
        EXPECT_EQ(read.GetColumns(), (std::list<int>{101})) << content;
        EXPECT_DOUBLE_EQ(read.GetColumnWidth(101), width) << content;
    }
    GUITable read(GObjectTypeCode::kPageTable, nullptr);
    // The number does not fit a 32-bit int. It is limited to 1000000000 instead of wrapping round.
    DocumentTextReader reader("<StartIndex> 99999999999 </StartIndex>");
    read.ReadElement(reader.Reader(), reader.Reader().ReadTag());
    EXPECT_EQ(read.GetStartIndex(), 1000000000);
}

TEST_F(GUITableTest, ColumnsAreGroupedToFitThePrintedWidth)
{
    // Each case gives the number of columns, their width and the group sizes for a printed width
    // of 10.0. Not all of that width goes to columns: five of 2.0 would fill it exactly, yet only
    // four share a group. A column of 15.0 is wider than the page and still gets a group of its
    // own.
    const std::tuple<int, double, std::vector<std::size_t>> cases[] = {{12, 2.0, {4, 4, 4}},
                                                                       {10, 2.5, {3, 3, 3, 1}},
                                                                       {5, 5.0, {1, 1, 1, 1, 1}},
                                                                       {1, 15.0, {1}},
                                                                       {4, 1.0, {4}}};
    for (const auto& [count, width, sizes] : cases) {
        std::list<int> ids;
        for (int i = 0; i < count; ++i) {
            ids.push_back(1000 + i);
            // No column is made for these IDs, because grouping needs only the stored widths.
            Table()->SetColumnWidth(1000 + i, width);
        }
        Table()->SetColumns(ids, false);
        EXPECT_EQ(GroupSizes(Table()->GroupColumnsForWidth(10.0)), sizes) << count;
        // A width of 0 puts all columns into one group rather than one group each.
        EXPECT_EQ(Table()->GroupColumnsForWidth(0.0).size(), 1u);
    }
}

TEST_F(GUITableTest, RowsAreCutIntoBandsCoveringEveryRow)
{
    // Rows 0 to 99. The height limits the rows of a band: 7.95 holds 0.45 + 50 x 0.15, so 50 rows.
    // The width limits the bands of a sheet: at 100.0 both bands stand on one sheet, at 2.0 each
    // needs its own.
    std::vector<Cell> cells(100, Cell(1.0));
    GColumn* column = m_Build.Column(m_pFirst, "Long", cells);
    // 40 rows a band: 0.45 header + 40 x 0.15.
    const std::tuple<double, double, std::vector<std::vector<GTableRowBand>>> cases[] = {
        {6.45, 100.0, {{{0, 39}, {40, 79}, {80, 99}}}},
        {7.95, 100.0, {{{0, 49}, {50, 99}}}},
        {7.95, 2.0, {{{0, 49}}, {{50, 99}}}},
        {0.2, 100.0, {}}};
    for (const auto& [height, width, expected] : cases) {
        std::vector<GTablePrintPage> sheets;
        // The cases list the height first, but the call takes the width first.
        Table()->PaginateGroup(&sheets, {column->GetID()}, width, height);
        if (expected.empty()) {  // a page too short for the header: one row a band
            std::size_t bands = 0;
            for (const GTablePrintPage& sheet : sheets)
                bands += sheet.bands.size();
            EXPECT_EQ(bands, 100u);
            EXPECT_EQ(sheets.back().bands.back(), (GTableRowBand{99, 99}));
            continue;
        }
        // Must stop the test on a mismatch, since the loop below uses one index for both lists.
        ASSERT_EQ(sheets.size(), expected.size()) << height;
        for (std::size_t i = 0; i < sheets.size(); ++i)
            EXPECT_EQ(sheets[i].bands, expected[i]);
    }
}

TEST_F(GUITableTest, PrintDataTableHandsOverTheSheetsAndKeepsTheColumns)
{
    SheetRecordingTable table(GObjectTypeCode::kPageTable, nullptr);
    table.SetColumns({A(), B(), C()}, true);
    // Runs the grouping and pagination and ends in the overridden PrintPages. Three columns of the
    // default width fit one group, so the first sheet names them all.
    table.PrintDataTable();
    ASSERT_FALSE(table.m_Sheets.empty());
    EXPECT_EQ(table.m_Sheets.front().columns, (std::list<int>{A(), B(), C()}));
    EXPECT_EQ(table.GetColumns(), (std::list<int>{A(), B(), C()}));
}

TEST_F(GUITableTest, NewColumnsJoinWhileAddNewDataIsOn)
{
    Table()->SetColumns({A()}, true);
    GColumn* added = m_Build.Column(m_pSecond, "D", {1});
    std::vector<int> ids{added->GetID()};
    Table()->SetAddNewData(false);
    Table()->Message(GDataMsg::kNewDataObjectsAdded, &ids);
    EXPECT_EQ(Shown(), (std::list<int>{A()}));
    Table()->SetAddNewData(true);
    // The same message was ignored while the option was off. Now D joins at the end, since no
    // other column of its set is shown.
    Table()->Message(GDataMsg::kNewDataObjectsAdded, &ids);
    EXPECT_EQ(Shown(), (std::list<int>{A(), added->GetID()}));
}

TEST_F(GUITableTest, ReferencesNameTheShownColumnsAndMissingOnesAreDropped)
{
    // 987654 belongs to no column, and SetColumns accepts it unchecked.
    Table()->SetColumns({A(), 987654, C()}, false);
    GNonPageRefsRequest request;
    Table()->Message(GPageMsg::kGetNonPageRefs, &request);
    EXPECT_EQ(request.m_IDs, (std::vector<int32_t>{A(), 987654, C()}));
    // When the request asks for owned data the table adds nothing: it refers to its columns but
    // does not own them.
    request.m_bOwnedData = true;
    request.m_IDs.clear();
    Table()->Message(GPageMsg::kGetNonPageRefs, &request);
    EXPECT_TRUE(request.m_IDs.empty());
    // Removes the IDs that no longer lead to a column. Until this call they stay in the list and
    // are reported as references.
    Table()->ValidateReferences();
    EXPECT_EQ(Shown(), (std::list<int>{A(), C()}));
}

TEST_F(GUITableTest, ASelectionFromAGraphFocusesTheTable)
{
    Table()->SetColumns({A()}, true);
    GDataSelection selection{true, {{A(), {0}, {1}}}};
    // One message both sets the selection and focuses the table, with no separate SetFocused call.
    Table()->Message(GGraphMsg::kUpdateSelectionFromGraph, &selection);
    EXPECT_TRUE(Table()->IsFocused());
    EXPECT_EQ(Table()->GetSelection(), selection);
}

TEST_F(GUITableTest, CopyGivesTheWholeRectangleOfTheSelection)
{
    Table()->SetColumns({A(), B()}, true);
    FakeClipboard clipboard;
    Table()->SetSelection(GDataSelection{true, {{A(), {2}, {0}}, {B(), {1}, {1}}}});
    // The text covers the rectangle around both ranges, rows 0 to 2 of A and B, so the unselected
    // 4 in B is included. B has no third row, which leaves an empty field after the last tab.
    // Lines are separated, not ended, by a newline.
    EXPECT_EQ(Table()->GetSelectionText(), "1\t4\n2\t5\n3\t");
    EXPECT_EQ(Table()->Message(GCoreMsg::kEditCopy, nullptr), 1);
    std::string text;
    ASSERT_TRUE(GetTextFromClipboard(&text));
    EXPECT_EQ(text, "1\t4\n2\t5\n3\t");
    EXPECT_TRUE(Table()->IsEnabledForMessage(GCoreMsg::kEditCopy));
    Table()->SelectAll(true);
    // Everything is selected already, so there is nothing left for Select All to do.
    EXPECT_FALSE(Table()->CanSelectAll());
    Table()->SetFocused(false);
    EXPECT_FALSE(Table()->IsEnabledForMessage(GCoreMsg::kEditCopy));
    // Without focus the kept selection no longer counts: Copy is disabled and Select All is
    // available again.
    EXPECT_TRUE(Table()->IsEnabledForMessage(GCoreMsg::kEditSelectAll));
}

TEST_F(GUITableTest, AnOpenCellEditIsWrittenWithItsCell)
{
    Table()->SetColumns({A(), B()}, true);
    // Row 3 lies below B's two values, so an edit may be open in a cell that holds no data yet.
    Table()->SelectCell(B(), 3);
    Table()->SetEditActive(true);
    const std::string text =
        WriteDocumentText([&](std::ostream& out) { Table()->WriteToXMBL(out); });
    // The element gives the row first and the column's ID second.
    EXPECT_NE(text.find("<TableEditActive> 3 " + std::to_string(B()) + " </TableEditActive>"),
              std::string::npos)
        << text;
    Table()->SetEditActive(false);
    const std::string closed =
        WriteDocumentText([&](std::ostream& out) { Table()->WriteToXMBL(out); });
    // With the edit closed the element is left out altogether, not written with an empty value.
    EXPECT_EQ(closed.find("TableEditActive"), std::string::npos);
}

TEST_F(GUITableTest, TheDumpListsSelectionAndColumns)
{
    Table()->SetColumns({A()}, true);
    Table()->SetColumnWidth(A(), 1.5);
    Table()->SelectCell(A(), 2);
    // Has to exist before the trace message is sent, to record its output.
    DebugSinkRecorder sink;
    Table()->Message(GCoreMsg::kDebugTrace, nullptr);
    std::string dump;
    // Joins the recorded parts, because the expected text may be spread over several of them.
    for (const std::string& part : sink.m_DebugOutput)
        dump += part;
    EXPECT_NE(dump.find("    Selection:\n        ColumnID: " + std::to_string(A()) +
                        " start: 2 end: 2\n"),
              std::string::npos)
        << dump;
    EXPECT_NE(dump.find("    Columns:\n        ID: " + std::to_string(A()) + " width: 1.5\n"),
              std::string::npos);
}
