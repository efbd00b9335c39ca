// The data table's Edit commands, paste and drop, end to end through the brain and the page.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <list>
#include <string>
#include <vector>

#include "GSource/Core/GClipboardText.h"
#include "GSource/Core/GFixedObjectID.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GUndoStack.h"
#include "GSource/Data/GDataExamine.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GDropRecord.h"
#include "GSource/Graphs/GTableSelectionRecord.h"
#include "GSource/Graphs/GUIGraph.h"
#include "GSource/Sources/GTextFileInput.h"
#include "tests/GSource/PageObjects/TableOnPageFixture.h"
#include "tests/support/AggregateFieldCount.h"
#include "tests/support/DocumentStreamSupport.h"
#include "tests/support/RecordingObject.h"

namespace {

class GUITableCommandsTest : public TableOnPageFixture {
protected:
    void SetUp() override
    {
        TableOnPageFixture::SetUp();
        m_pSet = m_Build.Set("Run");
        m_pP = m_Build.Column(m_pSet, "P");
        m_pQ = m_Build.Column(m_pSet, "Q");
        m_pR = m_Build.Column(m_pSet, "R");
        Table()->SetColumns({m_pP->GetID(), m_pQ->GetID(), m_pR->GetID()}, true);
        Target(Table());
    }
    void Paste(const std::string& text)
    {
        PutText(text);
        EXPECT_EQ(Command(GCoreMsg::kEditPaste), 1);
    }
    void PutText(const std::string& text) { ASSERT_TRUE(CopyTextToClipboard(text, true)); }
    std::string ClipboardText()
    {
        std::string text;
        GetTextFromClipboard(&text);
        return text;
    }

    GDataSet* m_pSet = nullptr;
    GColumn* m_pP = nullptr;
    GColumn* m_pQ = nullptr;
    GColumn* m_pR = nullptr;
};

using Column = std::vector<std::string>;

}  // namespace

// A number beyond what a cell holds stays the text pasted: 1e30 and 1e-30 used to become empty
// cells.
TEST_F(GUITableCommandsTest, PastedFieldsBecomeNumbersTextsOrEmptyCells)
{
    const struct {
        const char* text;
        Column p, q, r;
    } cases[] = {
        {"1\t\t3", {"1"}, {" "}, {"3"}},
        {"\t5", {" "}, {"5"}, {}},
        {"5\t", {"5"}, {}, {}},
        {"1e30\n1e-30\n0\n12abc\n-2.5e3x\n+7\n.5\nabc\ninf\n0x10\n -2.5e3 \n1e400\n1e25",
         {"1e30", "1e-30", "0", "12abc", "-2.5e3x", "7", "0.5", "abc", "inf", "0x10", "-2500",
          "1e400", "1e+25"},
         {},
         {}},
        {"1\n\n2", {"1", "<empty>", "2"}, {}, {}},
    };
    for (const auto& c : cases) {
        for (GColumn* column : {m_pP, m_pQ, m_pR})
            column->DeleteAllCells();
        Table()->SelectCell(m_pP->GetID(), 0);
        Paste(c.text);
        EXPECT_EQ(Cells(m_pP), c.p) << c.text;
        EXPECT_EQ(Cells(m_pQ), c.q) << c.text;
        EXPECT_EQ(Cells(m_pR), c.r) << c.text;
    }
}

// A number shows as it was written by one rule, whether it was typed, pasted or imported: every
// place or figure up to what a double holds, in the exponent form when the column's first number
// was written so, never with a figure no one wrote. A typed first 0.0000000001 showed
// 1.000000000E-010 while the import showed it otherwise.
TEST_F(GUITableCommandsTest, WrittenNumbersShowAlikeTypedPastedAndImported)
{
    struct Case {
        std::vector<std::string> written;
        Column shown;
    };
    const Case cases[] = {
        {{"0.0000000001"}, {"0.0000000001"}},
        {{"1000"}, {"1000"}},
        {{"25.4", "3"}, {"25.4", "3.0"}},
        {{"0.1234567891", "0.1234567892"}, {"0.1234567891", "0.1234567892"}},
        {{"1.5e5", "2.25e5"}, {"1.50E+005", "2.25E+005"}},
        {{"2.5", "1.5e-12"}, {"2.5", "1.5E-012"}},
        {{"0.5", "0.25", "0.000000000000000000001"}, {"0.50", "0.25", "1.0E-021"}},
        {{"12345678901234567", "12345678901234569"},
         {"1.23456789012346E+016", "1.23456789012346E+016"}},
    };
    const auto shownIn = [](GColumn* column) {
        Column shown;
        for (int row = 0; row < column->GetCellCount(); ++row)
            shown.push_back(column->GetCellDisplayText(row));
        return shown;
    };
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("tabulix-written-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         ".txt");
    for (const Case& c : cases) {
        std::string lines;
        for (const std::string& number : c.written)
            lines += number + "\n";

        GColumn typed;
        for (std::size_t row = 0; row < c.written.size(); ++row)
            typed.SetCellFromText(static_cast<int>(row), c.written[row]);
        EXPECT_EQ(shownIn(&typed), c.shown) << "typed " << lines;

        m_pP->DeleteAllCells();
        Table()->SelectCell(m_pP->GetID(), 0);
        Paste(lines.substr(0, lines.size() - 1));
        EXPECT_EQ(shownIn(m_pP), c.shown) << "pasted " << lines;

        std::ofstream(file, std::ios::binary) << lines;
        GTextFileInput input;
        input.m_Path = file.string();
        ASSERT_EQ(SendMessageToID(GFixedObjectID::kSourceServer, GSourceMsg::kImportText, &input),
                  0);
        auto* imported = dynamic_cast<GDataSet*>(World()->GetChildren().back());
        ASSERT_NE(imported, nullptr);
        ASSERT_FALSE(imported->GetColumnIDs().empty());
        EXPECT_EQ(shownIn(imported->GetColumn(imported->GetColumnIDs().front())), c.shown)
            << "imported " << lines;
    }
    std::filesystem::remove(file);
}

// A column that treats its cells as text keeps a pasted number as the text pasted, as it keeps
// a typed one; the column beside it takes the number.
TEST_F(GUITableCommandsTest, PasteIntoColumnTreatingCellsAsTextKeepsTheText)
{
    m_pP->SetTreatAsText(true);
    Table()->SelectCell(m_pP->GetID(), 0);
    Paste("12\t12");
    ASSERT_EQ(m_pP->GetCellCount(), 1);
    ASSERT_EQ(m_pQ->GetCellCount(), 1);
    EXPECT_NE(m_pP->GetCellAt(0).GetKind(), kCellNumber);
    EXPECT_EQ(m_pP->GetCellAt(0).GetText(), "12");
    EXPECT_EQ(m_pQ->GetCellAt(0).GetKind(), kCellNumber);
    EXPECT_EQ(m_pQ->GetCellAt(0).GetValue(), 12.0);
}

// Clipboard text is UTF-8. A text holding a byte that is not ("101\xF3" "3") used to be stored
// raw and to reopen as another character; it is refused whole, with the reason, and changes
// nothing.
TEST_F(GUITableCommandsTest, PastedTextWithBytesThatAreNotUtf8IsRefusedWhole)
{
    m_pP->AppendValue(9.0, 1);
    Table()->SelectCell(m_pP->GetID(), 0);
    const std::string undoBefore = GetUndoMenuText();
    for (const std::string& text :
         {std::string("101\xF3"
                      "3\t5"),
          std::string("7\n\xC3"), std::string("\xED\xA0\x80"), std::string("1\t\xFF")}) {
        m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
        Paste(text);
        EXPECT_EQ(Cells(m_pP), (Column{"9"}));
        EXPECT_EQ(Cells(m_pQ), (Column{}));
        EXPECT_EQ(Table()->GetColumns().size(), 3u);
    }
    EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts(),
              std::vector<std::string>(4, "The text on the clipboard holds bytes that are not "
                                          "UTF-8 text and was not pasted; the document is "
                                          "unchanged."));
    EXPECT_EQ(GetUndoMenuText(), undoBefore);
    // Text that is UTF-8 pastes as it is.
    Paste("10\xC2\xB5"
          "3\t5");
    EXPECT_EQ(Cells(m_pP), (Column{"10\xC2\xB5"
                                   "3"}));
    EXPECT_EQ(Cells(m_pQ), (Column{"5"}));
}

// A line of more fields than an imported table may have columns once made a new column of
// each (thousands of them, in one step); such a text is refused whole, with the reason.
TEST_F(GUITableCommandsTest, PastedTextWiderThanATableMayBeIsRefusedWhole)
{
    Table()->SelectCell(m_pP->GetID(), 0);
    const std::string undoBefore = GetUndoMenuText();
    std::string wide = "1";
    for (int field = 2; field <= 16385; ++field)
        wide += "\t1";
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
    Paste("2\n" + wide);
    EXPECT_EQ(Cells(m_pP), (Column{}));
    EXPECT_EQ(Table()->GetColumns().size(), 3u);
    EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts(),
              std::vector<std::string>{"The text on the clipboard has more than 16384 columns "
                                       "and was not pasted; the document is unchanged."});
    EXPECT_EQ(GetUndoMenuText(), undoBefore);
}

// Empty fields count as fields: a line of nothing but tabs, one field too many, is refused the
// same way (each empty field was once marked by an insertion into the rest of the line, so a
// long such line took minutes; bench/GUITablePasteRefusalBench measures it).
TEST_F(GUITableCommandsTest, PastedLineOfEmptyFieldsWiderThanATableMayBeIsRefusedWhole)
{
    Table()->SelectCell(m_pP->GetID(), 0);
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
    Paste(std::string(16385, '\t'));
    EXPECT_EQ(Cells(m_pP), (Column{}));
    EXPECT_EQ(Table()->GetColumns().size(), 3u);
    EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts(),
              std::vector<std::string>{"The text on the clipboard has more than 16384 columns "
                                       "and was not pasted; the document is unchanged."});
}

TEST_F(GUITableCommandsTest, PastingIntoAnEmptyTableMakesADataSetAndCopyGivesTheTextBack)
{
    GUITable* empty = AddTable(GDoubleRect(4.0, 0.5, 7.0, 7.5));
    Target(empty);
    Paste("1\t2\r\n3\t4\r\n");
    ASSERT_EQ(empty->GetColumns().size(), 2u);
    GColumn* first = World()->GetColumn(empty->GetColumns().front());
    GColumn* second = World()->GetColumn(empty->GetColumns().back());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->GetDataSetName(), "Data Set");
    EXPECT_EQ(second->GetDataSetName(), "Data Set");
    EXPECT_EQ(Cells(first), (Column{"1", "3"}));
    EXPECT_EQ(Cells(second), (Column{"2", "4"}));
    EXPECT_EQ(empty->GetSelection(),
              (GDataSelection{true, {{first->GetID(), {0}, {1}}, {second->GetID(), {0}, {1}}}}));
    EXPECT_EQ(Command(GCoreMsg::kEditCopy), 1);
    EXPECT_EQ(ClipboardText(), "1\t2\n3\t4");
    EXPECT_EQ(GetUndoMenuText(), "Undo Paste");
}

TEST_F(GUITableCommandsTest, UndoAndRedoOfAPasteRestoreCellsColumnsAndTheTable)
{
    m_pP->AppendValue(9.0, 1);
    Table()->SetColumns({m_pP->GetID()}, true);
    Table()->SelectCell(m_pP->GetID(), 0);
    Paste("1\t2\t3\r\n");
    const std::list<int> after = Table()->GetColumns();
    ASSERT_EQ(after.size(), 3u);
    const std::vector<std::string> pasted = Cells(m_pP);
    Command(GUndoMsg::kUndo);
    EXPECT_EQ(Cells(m_pP), (Column{"9"}));
    EXPECT_EQ(Table()->GetColumns(), (std::list<int>{m_pP->GetID()}));
    EXPECT_EQ(m_pSet->GetChildIDs().size(), 3u);
    Command(GUndoMsg::kRedo);
    EXPECT_EQ(Cells(m_pP), pasted);
    EXPECT_EQ(Table()->GetColumns(), after);
    EXPECT_EQ(m_pSet->GetChildIDs().size(), 5u);
}

TEST_F(GUITableCommandsTest, ExtraFieldsJoinTheDataSetOfTheLinesLastColumn)
{
    GDataSet* other = m_Build.Set("Other");
    GColumn* x = m_Build.Column(other, "X");
    Table()->SetColumns({m_pP->GetID(), x->GetID()}, true);
    Table()->SelectCell(m_pP->GetID(), 0);
    Paste("1\t2\t3");
    ASSERT_EQ(Table()->GetColumns().size(), 3u);
    GColumn* added = World()->GetColumn(Table()->GetColumns().back());
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->GetParent(), other);
    EXPECT_EQ(Cells(added), (Column{"3"}));
}

// A paste is all or nothing: a line one of whose fields would land in a locked column places
// none of its fields, says why, and records no step. The fields beside it used to be placed,
// the paste done by half.
TEST_F(GUITableCommandsTest, APasteLandingInALockedColumnPlacesNothing)
{
    m_pQ->AppendValue(8.0, 1);
    m_pQ->SetProtected(true);
    Table()->SelectCell(m_pP->GetID(), 0);
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
    Paste("1\t2\t3");
    EXPECT_EQ(Cells(m_pP), (Column{}));
    EXPECT_EQ(Cells(m_pQ), (Column{"8"}));
    EXPECT_EQ(Cells(m_pR), (Column{}));
    EXPECT_EQ(
        m_Fakes.m_Boxes.ShownTexts(),
        std::vector<std::string>{"The column Run:Q is locked: its cells cannot be typed into."});
    EXPECT_EQ(GetUndoMenuText(), "");
}

// The data browser's copy of a histogram's set (bins and counts) pasted at the last column of a
// data set whose next column on screen is calculated: the bins went into the last column and the
// counts were refused, the copy split. The paste now places none of it, with the reason; pasted
// where its columns fit, it goes in whole.
TEST_F(GUITableCommandsTest, ACopyThatWouldLandPartlyInACalculatedColumnIsRefusedWhole)
{
    GDataSet* histogram = m_Build.Set("Histogram 1");
    m_Build.Column(histogram, "Bins", {0.5, 1.5, 2.5});
    m_Build.Column(histogram, "Counts", {4.0, 7.0, 1.0});
    DataWorldBuilder::Fill(m_pP, {1.0, 2.0});
    DefineCalculatedColumn(m_pSet, "C", "2*\"P\"");
    GColumn* calculated = World()->GetColumn(m_pSet->FindColumnByName("C")->GetID());
    ASSERT_NE(calculated, nullptr);
    Table()->SetColumns({m_pQ->GetID(), m_pP->GetID(), calculated->GetID()}, true);
    std::vector<GObjectRef> chosen{histogram->GetTypeAndID()};
    ASSERT_EQ(World()->Message(GDataMsg::kDataBrowserCopy, &chosen), 0);
    Command(GUndoMsg::kEmptyUndoAndRedoStacks);

    Table()->SelectCell(m_pP->GetID(), 0);
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
    EXPECT_EQ(Command(GCoreMsg::kEditPaste), 1);
    EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts(),
              std::vector<std::string>{
                  "The cells of the column Run:C are calculated and cannot be typed into."});
    EXPECT_EQ(Cells(m_pP), (Column{"1", "2"}));
    EXPECT_EQ(Cells(calculated), (Column{"2", "4"}));
    EXPECT_EQ(Table()->GetColumns().size(), 3u);
    EXPECT_EQ(GetUndoMenuText(), "");

    // Where both columns take it, it goes in whole as one step.
    m_Fakes.m_Boxes.Forget();
    Table()->SelectCell(m_pQ->GetID(), 0);
    EXPECT_EQ(Command(GCoreMsg::kEditPaste), 1);
    EXPECT_TRUE(m_Fakes.m_Boxes.ShownTexts().empty());
    EXPECT_EQ(Cells(m_pQ), (Column{"0.5", "1.5", "2.5"}));
    EXPECT_EQ(Cells(m_pP), (Column{"4", "7", "1"}));
    EXPECT_EQ(Cells(calculated), (Column{"8", "14", "2"}));
    EXPECT_EQ(GetUndoMenuText(), "Undo Paste");
}

// Paste, Clear and Delete on cells of a calculated or locked column say why those cells stay,
// once; a command that changes nothing else records no step, one that changes other cells
// records its step.
TEST_F(GUITableCommandsTest, PasteClearAndDeleteOnCalculatedOrLockedCellsSayWhyTheyStay)
{
    const std::string calculated =
        "The cells of the column Run:Q are calculated and cannot be typed into.";
    const std::string locked = "The column Run:Q is locked: its cells cannot be typed into.";
    const struct {
        const char* what;
        int sourceID;  // a calculated column has a source
        int32_t command;
        bool withP;  // P, which takes the command, is selected too
        std::string message;
        Column p, q;
        const char* undo;
    } cases[] = {
        {"paste on a calculated column",
         9999,
         GCoreMsg::kEditPaste,
         false,
         calculated,
         {"1", "2"},
         {"8", "9"},
         ""},
        {"paste on a locked column",
         0,
         GCoreMsg::kEditPaste,
         false,
         locked,
         {"1", "2"},
         {"8", "9"},
         ""},
        {"clear on a calculated column",
         9999,
         GCoreMsg::kEditClear,
         false,
         calculated,
         {"1", "2"},
         {"8", "9"},
         ""},
        {"delete on a locked column",
         0,
         GCoreMsg::kEditDelete,
         false,
         locked,
         {"1", "2"},
         {"8", "9"},
         ""},
        {"delete beside a calculated column",
         9999,
         GCoreMsg::kEditDelete,
         true,
         calculated,
         {"2"},
         {"8", "9"},
         "Undo Delete"},
        {"clear beside a locked column",
         0,
         GCoreMsg::kEditClear,
         true,
         locked,
         {"<empty>", "2"},
         {"8", "9"},
         "Undo Delete"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Command(GUndoMsg::kEmptyUndoAndRedoStacks);
        DataWorldBuilder::Fill(m_pP, {1.0, 2.0});
        DataWorldBuilder::Fill(m_pQ, {8.0, 9.0});
        m_pQ->SetProtected(true);
        m_pQ->SetDataSourceID(c.sourceID);
        GDataSelection selection{true, {{m_pQ->GetID(), {0}, {0}}}};
        if (c.withP)
            selection.columns.insert(selection.columns.begin(), {m_pP->GetID(), {0}, {0}});
        Table()->SetSelection(selection);
        m_Fakes.m_Boxes.Forget();
        m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
        if (c.command == GCoreMsg::kEditPaste)
            Paste("5\n6");
        else
            EXPECT_EQ(Command(c.command), 1);
        EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts(), std::vector<std::string>{c.message});
        EXPECT_EQ(Cells(m_pP), c.p);
        EXPECT_EQ(Cells(m_pQ), c.q);
        EXPECT_EQ(GetUndoMenuText(), c.undo);
    }
    m_pQ->SetDataSourceID(0);
}

// A row chosen by its number, in a table that also shows computed columns, deletes the row of
// the columns that take typing without a word; the computed ones follow their sources.
TEST_F(GUITableCommandsTest, ARowChosenByItsNumberDeletesTheRowOfTheTypedColumns)
{
    DataWorldBuilder::Fill(m_pP, {1.0, 2.0});
    DataWorldBuilder::Fill(m_pQ, {8.0, 9.0});
    DataWorldBuilder::Fill(m_pR, {5.0, 6.0});
    m_pQ->SetProtected(true);
    m_pQ->SetDataSourceID(9999);
    Table()->SelectRow(0);
    EXPECT_EQ(Command(GCoreMsg::kEditDelete), 1);
    EXPECT_TRUE(m_Fakes.m_Boxes.Shown().empty());
    EXPECT_EQ(Cells(m_pP), (Column{"2"}));
    EXPECT_EQ(Cells(m_pQ), (Column{"8", "9"}));
    EXPECT_EQ(Cells(m_pR), (Column{"6"}));
    EXPECT_EQ(GetUndoMenuText(), "Undo Delete");
    m_pQ->SetDataSourceID(0);
}

// Delete on the cells of a histogram's column alone says that they go with the graph, not
// that they cannot be typed into.
TEST_F(GUITableCommandsTest, DeleteOnAHistogramsColumnSaysItGoesWithTheGraph)
{
    GDataSet* bins = m_Build.Set("Histogram 1");
    bins->SetHistogram(true);
    GColumn* bin = m_Build.Column(bins, "Bin - X", {1.0, 2.0});
    bin->SetProtected(true);
    bin->SetDataSourceID(9999);
    Table()->SetColumns({m_pP->GetID(), bin->GetID()}, true);
    Table()->SetSelection(GDataSelection{true, {{bin->GetID(), {0}, {0}}}});
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
    EXPECT_EQ(Command(GCoreMsg::kEditDelete), 1);
    EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts(),
              std::vector<std::string>{
                  "Columns in data sets created for Histograms or FFTs cannot directly be "
                  "deleted.  They will be removed when the Histogram or FFT graph is deleted."});
    EXPECT_EQ(Cells(bin), (Column{"1", "2"}));
    EXPECT_EQ(GetUndoMenuText(), "");
    bin->SetDataSourceID(0);
}

TEST_F(GUITableCommandsTest, PastingDataObjectsPastesNothingAndRecordsNothing)
{
    const std::string text = "1";
    EXPECT_FALSE(Table()->PasteData(2, const_cast<std::string*>(&text)));
    EXPECT_EQ(GetUndoMenuText(), "");
    EXPECT_TRUE(Cells(m_pP).empty());
}

TEST_F(GUITableCommandsTest, DeleteRemovesExactlyTheNamedCellsInAnyOrder)
{
    DataWorldBuilder::Fill(m_pP, {0.0, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0, 9.0});
    // Rows 6-7 named first, 3-2 dragged upward, an overlap with 2.
    Table()->SetSelection(GDataSelection{true, {{m_pP->GetID(), {6, 3, 2}, {7, 2, 2}}}});
    EXPECT_EQ(Command(GCoreMsg::kEditDelete), 1);
    EXPECT_EQ(Cells(m_pP), (Column{"0", "1", "4", "5", "8", "9"}));
    EXPECT_FALSE(Table()->HasSelection());
    EXPECT_EQ(GetUndoMenuText(), "Undo Delete");
    Command(GUndoMsg::kUndo);
    EXPECT_EQ(Cells(m_pP).size(), 10u);
}

TEST_F(GUITableCommandsTest, DeletingEveryCellDeletesTheColumnAndClearKeepsIt)
{
    DataWorldBuilder::Fill(m_pP, {1.0, 2.0});
    DataWorldBuilder::Fill(m_pQ, {3.0, 4.0});
    Table()->SetSelection(GDataSelection{true, {{m_pQ->GetID(), {0}, {1}}}});
    Command(GCoreMsg::kEditClear);
    EXPECT_EQ(Cells(m_pQ), (Column{"<empty>", "<empty>"}));
    Table()->SetSelection(GDataSelection{true, {{m_pP->GetID(), {0}, {1}}}});
    const int p = m_pP->GetID();
    Command(GCoreMsg::kEditDelete);
    EXPECT_EQ(World()->GetColumn(p), nullptr);
    EXPECT_FALSE(Table()->IsColumnDisplayed(p));
    Command(GUndoMsg::kUndo);
    ASSERT_NE(World()->GetColumn(p), nullptr);
    EXPECT_EQ(Cells(World()->GetColumn(p)), (Column{"1", "2"}));
}

TEST_F(GUITableCommandsTest, AnEmptiedPastedColumnGoesItselfNotItsNamesake)
{
    GUITable* empty = AddTable(GDoubleRect(4.0, 0.5, 7.0, 7.5));
    Target(empty);
    Paste("1\t2");
    ASSERT_EQ(empty->GetColumns().size(), 2u);
    GColumn* first = World()->GetColumn(empty->GetColumns().front());
    const int second = empty->GetColumns().back();
    empty->SetSelection(GDataSelection{true, {{second, {0}, {0}}}});
    Command(GCoreMsg::kEditDelete);
    EXPECT_EQ(World()->GetColumn(second), nullptr);
    ASSERT_EQ(World()->GetColumn(first->GetID()), first);
    EXPECT_EQ(Cells(first), (Column{"1"}));
}

TEST_F(GUITableCommandsTest, CutOfAnUpwardDragTakesTheWholeRangeAndARefusedClipboardKeepsIt)
{
    DataWorldBuilder::Fill(m_pP, {0.0, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0});
    Table()->SetSelection(GDataSelection{true, {{m_pP->GetID(), {5}, {2}}}});
    m_Clipboard.RefusePuts("busy");
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
    EXPECT_EQ(Command(GCoreMsg::kEditCut), 0);
    EXPECT_EQ(Cells(m_pP).size(), 7u);
    m_Clipboard.RefusePuts("");
    Table()->SetSelection(GDataSelection{true, {{m_pP->GetID(), {5}, {2}}}});
    EXPECT_EQ(Command(GCoreMsg::kEditCut), 1);
    EXPECT_EQ(ClipboardText(), "2\n3\n4\n5");
    EXPECT_EQ(Cells(m_pP), (Column{"0", "1", "6"}));
    EXPECT_EQ(GetUndoMenuText(), "Undo Cut");
}

TEST_F(GUITableCommandsTest, StrikeAndRestoreActOnTheRangesAndRestoreIsOneStep)
{
    DataWorldBuilder::Fill(m_pP, {1.0, 2.0, 3.0});
    Table()->SetSelection(GDataSelection{true, {{m_pP->GetID(), {1}, {0}}}});
    EXPECT_FALSE(Table()->IsEnabledForMessage(GCoreMsg::kRestoreDataCells));
    EXPECT_TRUE(Table()->IsEnabledForMessage(GCoreMsg::kStrikeThroughDataCells));
    EXPECT_EQ(Table()->Message(GCoreMsg::kStrikeThroughDataCells, nullptr), 1);
    EXPECT_EQ(Cells(m_pP), (Column{"<struck>", "<struck>", "3"}));
    EXPECT_TRUE(Table()->IsEnabledForMessage(GCoreMsg::kRestoreDataCells));
    EXPECT_FALSE(Table()->IsEnabledForMessage(GCoreMsg::kStrikeThroughDataCells));
    EXPECT_EQ(Command(GCoreMsg::kRestoreDataCells), 1);
    EXPECT_EQ(Cells(m_pP), (Column{"1", "2", "3"}));
    EXPECT_EQ(GetUndoMenuText(), "Undo Restore Data Cells");
    Command(GUndoMsg::kUndo);
    EXPECT_EQ(Cells(m_pP), (Column{"<struck>", "<struck>", "3"}));
    // Empty cells and rows past the end can be struck.
    Table()->SetSelection(GDataSelection{true, {{m_pQ->GetID(), {0}, {0}}}});
    EXPECT_TRUE(Table()->CanStrikeSelection());
}

TEST_F(GUITableCommandsTest, DroppingColumnsAddsOrMovesThemAsOneStep)
{
    GUITable* other = AddTable(GDoubleRect(4.0, 0.5, 7.0, 7.5));
    other->SetColumns({m_pP->GetID()}, true);
    // Dropped on the right of the last column: at the end.
    const GPoint point = GDrawing::ToScreenPixelPoint(6.9, 3.0);
    GDropRecord drop{2, {m_pR->GetTypeAndID(), m_pSet->GetTypeAndID()}, 0, point.x, point.y, ""};
    EXPECT_TRUE(other->WouldDropChange(2, &drop.m_Objects, drop.m_nX, drop.m_nY));
    other->Message(GQZMsg::kDropRequest, &drop);
    // Each dropped column follows the last shown column of its data set.
    EXPECT_EQ(other->GetColumns(), (std::list<int>{m_pR->GetID(), m_pP->GetID(), m_pQ->GetID()}));
    EXPECT_TRUE(other->IsSelected());
    EXPECT_EQ(GetUndoMenuText(), "Undo Drag and Drop");
    Command(GUndoMsg::kUndo);
    other = dynamic_cast<GUITable*>(Page()->FindDescendantByID(other->GetID()));
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->GetColumns(), (std::list<int>{m_pP->GetID()}));
    // Text, and a column where it stands, change nothing.
    GDropRecord text{0, {m_pR->GetTypeAndID()}, 0, point.x, point.y, "A"};
    EXPECT_FALSE(other->WouldDropChange(0, &text.m_Objects, point.x, point.y));
    GDropRecord same{2, {m_pP->GetTypeAndID()}, 0, point.x, point.y, ""};
    EXPECT_FALSE(other->WouldDropChange(2, &same.m_Objects, point.x, point.y));
}

TEST_F(GUITableCommandsTest, ANewTableLooksLikeTheNewestButStartsEmpty)
{
    GTableOptions look = Table()->GetOptions();
    look.size = 18;
    look.blackAndWhite = true;
    Table()->SetOptions(look);
    Table()->SetBounds(GDoubleRect(0.5, 0.5, 5.0, 7.5));
    AddTable(GDoubleRect(0.5, 0.5, 3.5, 7.5));
    GUITable fresh(GObjectTypeCode::kPageTable, Page());
    EXPECT_EQ(fresh.GetFont().GetSize(), 18);
    EXPECT_TRUE(fresh.GetDisplayBlackAndWhite());
    EXPECT_TRUE(fresh.GetColumns().empty());
}

TEST_F(GUITableCommandsTest, SelectedRangesGoToTheGraphsAsValuesAtTheirValidEnds)
{
    DataWorldBuilder::Fill(m_pP, {Cell::Empty(), 2.0, 3.0, 5.0, Cell::Struck(6.0)});
    DataWorldBuilder::Fill(m_pQ, {1.0, 1.0});
    RecordingObject* listener = Listen(m_pP);
    RecordingObject* flat = Listen(m_pQ);
    std::vector<GTableSelectionRecord> told;
    listener->m_Reaction = [&told](int32_t message, void* data) {
        if (message == GGraphMsg::kSetSelectionFromTable)
            told.push_back(*static_cast<GTableSelectionRecord*>(data));
    };
    // Dragged upward from row 4 to 0: the ends move in to rows 1 and 3.
    Table()->SetSelection(
        GDataSelection{true, {{m_pP->GetID(), {4}, {0}}, {m_pQ->GetID(), {0}, {1}}}});
    Table()->BroadcastSelectionToGraphs();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].m_nColumnID, m_pP->GetID());
    EXPECT_DOUBLE_EQ(told[0].m_Lo, 2.0);
    EXPECT_DOUBLE_EQ(told[0].m_Hi, 5.0);
    // Equal values at both ends tell nothing.
    EXPECT_EQ(flat->CountOf(GGraphMsg::kSetSelectionFromTable), 0);
}

TEST_F(GUITableCommandsTest, ExamineMarksNameTheShownBaseAndTraceCells)
{
    DataWorldBuilder::Fill(m_pP, {1.0, 2.0, 3.0});
    DataWorldBuilder::Fill(m_pQ, {4.0, 5.0, 6.0});
    Table()->SetColumns({m_pP->GetID(), m_pQ->GetID()}, true);
    GDataExamine examine(
        2.0, false, true, false,
        {GTracePair{m_pP->GetID(), m_pQ->GetID()}, GTracePair{m_pP->GetID(), m_pR->GetID()}}, 0);
    Table()->Message(GGraphMsg::kExamineChanged, &examine);
    EXPECT_TRUE(Table()->IsExamineCell(1, m_pP->GetID()));
    EXPECT_TRUE(Table()->IsExamineCell(1, m_pQ->GetID()));
    EXPECT_FALSE(Table()->IsExamineCell(0, m_pP->GetID()));
    Table()->Message(GGraphMsg::kExamineOff, nullptr);
    EXPECT_FALSE(Table()->IsExamineCell(1, m_pP->GetID()));
    GDataExamine between(2.0, true, true, false, {GTracePair{m_pP->GetID(), m_pQ->GetID()}}, 0);
    Table()->Message(GGraphMsg::kExamineChanged, &between);
    EXPECT_FALSE(Table()->IsExamineCell(1, m_pP->GetID()));
}

TEST_F(GUITableCommandsTest, TableOptionsRunOnACopyAndApplyThroughThePage)
{
    m_Dialogs.m_EditTableOptions = [](GTableOptions& options) { options.size = 20; };
    GTableOptions options = Table()->GetOptions();
    EXPECT_TRUE(GUITable::RunTableOptionsDialog(&options));
    EXPECT_EQ(options.size, 20);
    m_Dialogs.m_bAccept = false;
    GTableOptions kept = Table()->GetOptions();
    EXPECT_FALSE(GUITable::RunTableOptionsDialog(&kept));
    EXPECT_EQ(kept, Table()->GetOptions());
    // The page's table option routine reaches the table through its registered access.
    m_Dialogs.m_bAccept = true;
    Page()->EditTableOptions({Table()});
    EXPECT_EQ(Table()->GetFont().GetSize(), 20);
    EXPECT_EQ(m_Dialogs.m_FrontEndDialogs.back(), "TableOptions");
}

TEST_F(GUITableCommandsTest, LeftAndRightBelongToAGraphShowingItsExaminePoints)
{
    auto* graph = new GUIGraph(GObjectTypeCode::kPageGraphCartesian, Page());
    Page()->AddChild(graph);
    DataWorldBuilder::Fill(m_pP, {1.0, 2.0});
    Table()->SelectCell(m_pP->GetID(), 0);
    graph->SetShowPoints(true);
    EXPECT_EQ(Table()->Message(GViewMsg::kArrowRight, nullptr), 0);
    EXPECT_EQ(Table()->Message(GViewMsg::kArrowDown, nullptr), 1);
    graph->SetShowPoints(false);
    EXPECT_EQ(Table()->Message(GViewMsg::kArrowRight, nullptr), 1);
    EXPECT_EQ(Table()->GetSelection(), (GDataSelection{true, {{m_pQ->GetID(), {1}, {1}}}}));
}

// The data browser's copy puts its data sets on the clipboard as the text export writes them:
// pasted into the table, its cells land in cells, and its lines of names, short names and
// units name the columns the paste makes; they never became cells. (The names line used to
// land in the first row, the units line in the third.)
TEST_F(GUITableCommandsTest, PastingTheDataBrowsersCopyPastesItsCells)
{
    GDataSet* copied = m_Build.Set("Trial");
    GColumn* time = m_Build.Column(copied, "Time", {0.5, 1.5, 2.5});
    time->SetUnits("s");
    time->SetShortName("t");
    GColumn* height = m_Build.Column(copied, "Height", {12.0, Cell::Empty(), 9.0});
    height->SetUnits("m");
    GDataSet* other = m_Build.Set("Other");
    m_Build.Column(other, "Mass", {3.25});
    const std::vector<GObjectRef> selection{copied->GetTypeAndID(), other->GetTypeAndID()};
    ASSERT_EQ(World()->CopySelectionAsText(selection, true), 0);
    const std::string copy = ClipboardText();
    ASSERT_EQ(copy.rfind("Quorvane Format 2", 0), 0u) << copy;

    const struct {
        const char* what;
        GColumn* anchor;
        Column p, q, r;
        std::vector<std::string> newNames, newShortNames, newUnits;
        std::vector<Column> newCells;
    } cases[] = {
        {"into the table's three columns",
         m_pP,
         {"0.5", "1.5", "2.5"},
         {"12", " ", "9"},
         {"3.25", " ", " "},
         {},
         {},
         {},
         {}},
        {"past the table's right edge, every column made new",
         m_pR,
         {},
         {},
         {"0.5", "1.5", "2.5"},
         {"Height", "Mass"},
         {"Hei", "Mas"},
         {"m", ""},
         {{"12", " ", "9"}, {"3.25", " ", " "}}},
    };
    for (const auto& c : cases) {
        for (GColumn* column : {m_pP, m_pQ, m_pR})
            column->DeleteAllCells();
        Table()->SetColumns({m_pP->GetID(), m_pQ->GetID(), m_pR->GetID()}, true);
        Table()->SelectCell(c.anchor->GetID(), 0);
        Paste(copy);
        EXPECT_EQ(Cells(m_pP), c.p) << c.what;
        EXPECT_EQ(Cells(m_pQ), c.q) << c.what;
        EXPECT_EQ(Cells(m_pR), c.r) << c.what;
        const std::vector<int> shown(Table()->GetColumns().begin(), Table()->GetColumns().end());
        ASSERT_EQ(shown.size(), 3 + c.newNames.size()) << c.what;
        for (std::size_t i = 0; i < c.newNames.size(); ++i) {
            const GColumn* made = World()->GetColumn(shown[3 + i]);
            ASSERT_NE(made, nullptr) << c.what;
            EXPECT_EQ(made->GetName(), c.newNames[i]) << c.what;
            EXPECT_EQ(made->GetShortName(), c.newShortNames[i]) << c.what;
            EXPECT_EQ(made->GetUnits(), c.newUnits[i]) << c.what;
            EXPECT_EQ(Cells(made), c.newCells[i]) << c.what;
        }
    }
}

// The data browser's copy holds its numbers exactly in its fragment and in twelve figures in
// the text beside it: 1234567890123456 and 1234567890123457 typed, copied in the data browser
// and pasted into the table both read back as 1.23456789012E+015. The table takes the copy's
// numbers, wherever its cells land.
TEST_F(GUITableCommandsTest, PastingTheDataBrowsersCopyKeepsItsNumbersExactly)
{
    const std::vector<double> big{1234567890123456.0, 1234567890123457.0, 2.0 / 3.0, 0.1,
                                  -9.87654321098765e-7};
    GDataSet* copied = m_Build.Set("Big");
    GColumn* n = m_Build.Column(copied, "N", {big[0], big[1], big[2], big[3], big[4]});
    m_Build.Column(copied, "M", {"label", Cell::Empty(), 1e20 / 3.0});
    const auto copy = [this](const std::vector<GObjectRef>& selection) {
        std::vector<GObjectRef> chosen = selection;
        ASSERT_EQ(World()->Message(GDataMsg::kDataBrowserCopy, &chosen), 0);
    };
    const auto valuesOf = [](const GColumn* column) {
        std::vector<double> values;
        for (int row = 0; row < column->GetCellCount(); ++row) {
            double value = 0.0;
            values.push_back(column->GetValue(row, &value) ? value : -1.0);
        }
        return values;
    };
    const struct {
        const char* what;
        std::vector<GObjectRef> selection;
        GColumn* anchor;
    } cases[] = {
        {"the data set into the table's columns", {copied->GetTypeAndID()}, m_pP},
        {"the data set past the table's right edge", {copied->GetTypeAndID()}, m_pR},
        {"one column of it", {n->GetTypeAndID()}, m_pP},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (GColumn* column : {m_pP, m_pQ, m_pR})
            column->DeleteAllCells();
        Table()->SetColumns({m_pP->GetID(), m_pQ->GetID(), m_pR->GetID()}, true);
        copy(c.selection);
        ASSERT_NE(ClipboardText().find("1.23456789012E+015"), std::string::npos);
        Table()->SelectCell(c.anchor->GetID(), 0);
        EXPECT_EQ(Command(GCoreMsg::kEditPaste), 1);
        EXPECT_EQ(valuesOf(c.anchor), big);
        // The other column lands beside it, its text and empty cell as they were.
        if (c.selection.front().m_nID == copied->GetID()) {
            const std::vector<int> shown(Table()->GetColumns().begin(),
                                         Table()->GetColumns().end());
            const auto at = std::find(shown.begin(), shown.end(), c.anchor->GetID());
            ASSERT_TRUE(at != shown.end() && at + 1 != shown.end());
            const GColumn* beside = World()->GetColumn(*(at + 1));
            ASSERT_NE(beside, nullptr);
            // Its copy writes a blank for each row past its end.
            EXPECT_EQ(valuesOf(beside), (std::vector<double>{-1.0, -1.0, 1e20 / 3.0, -1.0, -1.0}));
            EXPECT_EQ(Cells(beside)[0], "label");
        }
    }
}

// The table's own copy wrote 1234567890123456 and 1234567890123457 in twelve figures, so that
// pasting it gave both as 1.23456789012E+015. A number whose twelve figures read back as another
// is copied exactly; the others keep their usual form.
TEST_F(GUITableCommandsTest, PastingTheTablesCopyKeepsItsNumbersExactly)
{
    const std::vector<double> typed{1234567890123456.0, 1234567890123457.0, 0.1, 2.5};
    DataWorldBuilder::Fill(m_pP, {typed[0], typed[1], typed[2], typed[3]});
    Table()->SetSelection(GDataSelection{true, {{m_pP->GetID(), {0}, {3}}}});
    ASSERT_EQ(Command(GCoreMsg::kEditCopy), 1);
    EXPECT_EQ(ClipboardText(), "1234567890123456\n1234567890123457\n0.1\n2.5");
    Table()->SelectCell(m_pQ->GetID(), 0);
    EXPECT_EQ(Command(GCoreMsg::kEditPaste), 1);
    ASSERT_EQ(m_pQ->GetCellCount(), 4);
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(m_pQ->GetValueAt(row), typed[static_cast<std::size_t>(row)]) << row;
}

// The fragment's numbers are taken only where the text shows them: a fragment whose numbers
// the text does not show, or a damaged one, leaves the text's numbers as the text has them. The
// fragment is the data browser's own copy, changed as each case says.
TEST_F(GUITableCommandsTest, APastedCopysFragmentIsTakenOnlyWhereTheTextShowsItsNumbers)
{
    const std::string text = "Quorvane Format 2\nlab.qz3 2026\nBig\nN\nN\n\n\n"
                             "1.23456789012E+015\n0.5\n";
    GDataSet* big = m_Build.Set("Big");
    m_Build.Column(big, "N", {1234567890123457.0, 0.5});
    std::vector<GObjectRef> chosen{big->GetTypeAndID()};
    ASSERT_EQ(World()->Message(GDataMsg::kDataBrowserCopy, &chosen), 0);
    const std::string copied = m_Clipboard.Contents().at("Quorvane Tavik DataWorld (1.0)");
    const auto changed = [&copied](const std::string& from, const std::string& to) {
        std::string fragment = copied;
        const std::size_t at = fragment.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? fragment : fragment.replace(at, from.size(), to);
    };
    const struct {
        const char* what;
        std::string fragment;
        std::vector<double> values;
    } cases[] = {
        {"numbers the text shows", copied, {1234567890123457.0, 0.5}},
        {"a number the text does not show",
         changed("1234567890123457", "1234567890000000"),
         {1.23456789012e15, 0.5}},
        {"another data set's numbers",
         changed("<DataSetName>Big<", "<DataSetName>Other<"),
         {1.23456789012e15, 0.5}},
        {"a damaged fragment", changed("<Stop>", "</DataSet>\n<Stop>"), {1.23456789012e15, 0.5}},
        {"a cell line Open refuses",
         changed("1234567890123457", "1234567890123457x"),
         {1.23456789012e15, 0.5}},
        {"a cell count Open refuses",
         changed("<ColumnCellCount>2<", "<ColumnCellCount>3<"),
         {1.23456789012e15, 0.5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_pP->DeleteAllCells();
        m_Clipboard.SetContents(
            {{"text/plain", text}, {"Quorvane Tavik DataWorld (1.0)", c.fragment}});
        Table()->SelectCell(m_pP->GetID(), 0);
        EXPECT_EQ(Command(GCoreMsg::kEditPaste), 1);
        ASSERT_EQ(m_pP->GetCellCount(), 2);
        EXPECT_EQ(m_pP->GetValueAt(0), c.values[0]);
        EXPECT_EQ(m_pP->GetValueAt(1), c.values[1]);
    }
}

// An exported text edited by hand, its empty line after the units gone: the first data line
// took the empty line's place in the headings and was lost. A line there that is not empty is
// data, as the text import reads it.
TEST_F(GUITableCommandsTest, AnExportWithoutItsEmptyLineLosesNoDataLine)
{
    for (const char* gap : {"\n", ""}) {
        SCOPED_TRACE(gap[0] == 0 ? "without the empty line" : "with it");
        m_pP->DeleteAllCells();
        Table()->SetColumns({m_pP->GetID()}, true);
        Table()->SelectCell(m_pP->GetID(), 0);
        Paste(std::string("Quorvane Format 2\nlab.qz3 2026\nTrial\nTime\nt\ns\n") + gap +
              "0.5\n1.5\n");
        EXPECT_EQ(Cells(m_pP), (Column{"0.5", "1.5"}));
    }
}

// An open cell editor refuses what the table refuses to paste, with the same reason, rather
// than holding a line of thousands of fields as one text cell.
TEST_F(GUITableCommandsTest, AnOpenCellEditorRefusesWhatTheTableRefusesToPaste)
{
    std::string wide = "1";
    for (int field = 2; field <= 16390; ++field)
        wide += "\t1";
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
    EXPECT_FALSE(Table()->OnEditorPaste(wide));
    EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts(),
              std::vector<std::string>{"The text on the clipboard has more than 16384 columns "
                                       "and was not pasted; the document is unchanged."});
    // A text a cell holds pastes into the editor as it is, without a word.
    EXPECT_TRUE(Table()->OnEditorPaste("12.5"));
    EXPECT_TRUE(Table()->OnEditorPaste("1\t2"));
    EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts().size(), 1u);
}

namespace {

// The sheet's options of a table, as a text a failure can show.
std::string Described(const GTableOptions& options)
{
    std::string text = options.fontName + " " + std::to_string(options.size);
    text += options.bold ? " bold" : "";
    text += options.italic ? " italic" : "";
    text += options.blackAndWhite ? ", black and white" : "";
    text += options.addNewData ? ", adds new data" : "";
    text += ", columns";
    for (int id : options.columns)
        text += " " + std::to_string(id);
    return text;
}

// Table Options as the menu sends it, every option of the sheet changed, then Edit > Undo and
// Edit > Redo: each takes the whole record back and forth, and Save and Open keep it. Undo kept
// the font the sheet had set (its face, size, bold and italic), taking back only the other
// options.
TEST_F(GUITableCommandsTest, UndoAndRedoOfTableOptionsTakeBackEveryOption)
{
    // Each option, with its set flag, is changed by the edit below.
    static_assert(AggregateFieldCount<GTableOptions>() == 14,
                  "an option was added to GTableOptions: change it in this test's edit and count "
                  "it here");
    SetUndoLevel(10);
    Page()->SelectAllObjects(false);
    Table()->SetSelected(true);
    const GTableOptions before = Table()->GetOptions();
    const auto edit = [](GTableOptions& options) {
        options.columns.pop_back();
        options.fontName = options.fontName == "Courier New" ? "Arial" : "Courier New";
        options.size += 8;
        options.bold = !options.bold;
        options.italic = !options.italic;
        options.blackAndWhite = !options.blackAndWhite;
        options.addNewData = !options.addNewData;
    };
    m_Dialogs.m_EditTableOptions = edit;
    Command(GPageMsg::kTableOptions);
    // The table takes every option the sheet hands back.
    GTableOptions edited = before;
    edit(edited);
    const GTableOptions changed = Table()->GetOptions();
    EXPECT_EQ(Described(changed), Described(edited));
    ASSERT_EQ(changed, edited);

    // Undo, Redo and Open put new objects in place of the old: the page's one table is looked
    // up each time.
    auto theTable = [this] {
        const std::vector<int32_t> tables = Page()->GetObjectIDsOfType(GObjectTypeCode::kPageTable);
        EXPECT_EQ(tables.size(), 1u);
        return tables.empty() ? nullptr
                              : dynamic_cast<GUITable*>(Page()->FindDescendantByID(tables[0]));
    };
    Command(GUndoMsg::kUndo);
    ASSERT_NE(theTable(), nullptr);
    EXPECT_EQ(Described(theTable()->GetOptions()), Described(before)) << "undone";
    EXPECT_EQ(theTable()->GetOptions(), before) << "undone";
    Command(GUndoMsg::kRedo);
    ASSERT_NE(theTable(), nullptr);
    EXPECT_EQ(Described(theTable()->GetOptions()), Described(changed)) << "redone";
    EXPECT_EQ(theTable()->GetOptions(), changed) << "redone";

    // Open numbers the columns anew: they are compared by count.
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("tabulix-table-options-" + std::to_string(::getpid()) + ".qz3"))
                                 .string();
    ASSERT_TRUE(SaveAndOpenDocumentAt(Brain()->GetDocument(), path));
    std::filesystem::remove(path);
    ASSERT_NE(theTable(), nullptr);
    GTableOptions reopened = theTable()->GetOptions();
    EXPECT_EQ(reopened.columns.size(), changed.columns.size());
    reopened.columns = changed.columns;
    EXPECT_EQ(Described(reopened), Described(changed)) << "reopened";
    EXPECT_EQ(reopened, changed) << "reopened";
}

}  // namespace
