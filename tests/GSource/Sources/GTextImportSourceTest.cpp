// The text import end to end: files written to a temporary folder, imported through the source
// server (message 5015) or the Import Text command, and the data sets they give.
#include "GSource/Sources/GTextImportSource.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "GSource/Core/GFixedObjectID.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GNumberText.h"
#include "GSource/Core/GRecordUndoFailedDialog.h"
#include "GSource/Core/GUndoStack.h"
#include "GSource/Core/GWaitCursor.h"
#include "GSource/Core/GWholeNumberText.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Drawing/GDrawing.h"
#include "GSource/Sources/GSourceServer.h"
#include "GSource/Sources/GTextFileInput.h"
#include "tests/support/DataWorldBuilder.h"
#include "tests/support/RecordingCursorDisplay.h"
#include "tests/support/TestFolders.h"

namespace {

namespace fs = std::filesystem;

class GTextImportSourceTest : public DataWorldFixture {
protected:
    void SetUp() override
    {
        DataWorldFixture::SetUp();
        m_Folder =
            fs::temp_directory_path() /
            ("tabulix-import-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_Folder / "exp.2024");
    }
    void TearDown() override
    {
        DataWorldFixture::TearDown();
        std::error_code ignored;
        fs::remove_all(m_Folder, ignored);
    }

    std::string Write(const std::string& name, const std::string& bytes) const
    {
        const fs::path path = m_Folder / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    // Message 5015 with the file given, as the document's open road sends it (or undoable).
    int Import(const std::string& path, bool recordUndo = false) const
    {
        GTextFileInput input;
        input.m_Path = path;
        input.m_bRecordUndo = recordUndo;
        return SendMessageToID(GFixedObjectID::kSourceServer, GSourceMsg::kImportText, &input);
    }

    // The Import Text command with the user choosing the file.
    int ImportCommand(const std::string& path)
    {
        m_Fakes.m_FileDialogs.ExpectOpen(Platform::FileDialogChoice{true, path, false});
        return SendMessageToBrain(GSourceMsg::kImportText, nullptr);
    }

    std::vector<GDataSet*> Sets() const
    {
        std::vector<GDataSet*> sets;
        for (GStdObject* child : World()->GetChildren())
            sets.push_back(dynamic_cast<GDataSet*>(child));
        return sets;
    }

    static std::vector<GColumn*> Columns(GDataSet* set)
    {
        std::vector<GColumn*> columns;
        for (int id : set->GetColumnIDs())
            columns.push_back(set->GetColumn(id));
        return columns;
    }

    // Every column as "name/short/units: cells"; with trimmed, without trailing empty cells.
    static std::vector<std::string> Describe(GDataSet* set, bool trimmed = false)
    {
        std::vector<std::string> lines;
        for (GColumn* column : Columns(set)) {
            std::string line =
                column->GetName() + "/" + column->GetShortName() + "/" + column->GetUnits() + ":";
            std::vector<std::string> cells = DataWorldBuilder::Describe(column);
            while (trimmed && !cells.empty() && cells.back() == "<empty>")
                cells.pop_back();
            for (const std::string& cell : cells)
                line += " " + cell;
            lines.push_back(line);
        }
        return lines;
    }

    // The cells of every column of the newest data set, one vector per column.
    std::vector<std::vector<std::string>> Cells() const
    {
        std::vector<std::vector<std::string>> cells;
        for (GColumn* column : Columns(Sets().back()))
            cells.push_back(DataWorldBuilder::Describe(column));
        return cells;
    }

    // As Cells, with every text cell in single quotes, so that a text is told from a number.
    std::vector<std::vector<std::string>> TypedCells() const
    {
        std::vector<std::vector<std::string>> cells;
        for (GColumn* column : Columns(Sets().back())) {
            std::vector<std::string> described = DataWorldBuilder::Describe(column);
            for (std::size_t row = 0; row < described.size(); ++row) {
                if (column->GetCells()[row].GetKind() == kCellText &&
                    column->GetCellStatus(static_cast<int>(row)) != kCellEmpty)
                    described[row] = "'" + described[row] + "'";
            }
            cells.push_back(std::move(described));
        }
        return cells;
    }

    // The column's last count rows as the table shows them.
    static std::vector<std::string> LastShown(GColumn* column, std::size_t count)
    {
        const int rows = column->GetCellCount();
        std::vector<std::string> shown;
        for (int row = std::max(0, rows - static_cast<int>(count)); row < rows; ++row)
            shown.push_back(column->GetCellDisplayText(row));
        return shown;
    }

    std::vector<std::string> ColumnNames() const
    {
        std::vector<std::string> names;
        for (GColumn* column : Columns(Sets().back()))
            names.push_back(column->GetName());
        return names;
    }

    fs::path m_Folder;
};

using CellTable = std::vector<std::vector<std::string>>;

// A file's text and the cells, column by column, of the data set it imports as.
struct ImportCase {
    const char* what;
    std::string text;
    CellTable cells;
};

}  // namespace

// ---- Plain columns ----

TEST_F(GTextImportSourceTest, APlainFileBecomesADataSetNamedAfterTheFile)
{
    const std::string path = Write("run.txt", "1,2,3");
    ASSERT_EQ(ImportCommand(path), 0);
    ASSERT_EQ(Sets().size(), 1u);
    GDataSet* run = Sets().back();
    EXPECT_EQ(run->GetName(), "run");
    EXPECT_EQ(Describe(run),
              (std::vector<std::string>{"Column/Col/: 1", "Column 2/Col/: 2", "Column 3/Col/: 3"}));
    EXPECT_TRUE(Brain()->GetDocument()->IsDirty());

    ASSERT_EQ(ImportCommand(path), 0);
    ASSERT_EQ(Sets().size(), 2u);
    EXPECT_EQ(Sets().back()->GetName(), "run 2");
    EXPECT_EQ(GetUndoMenuText().rfind("Undo Import Text", 0), 0u) << GetUndoMenuText();
    SendMessageToBrain(GUndoMsg::kUndo, nullptr);
    ASSERT_EQ(Sets().size(), 1u);
    EXPECT_EQ(Sets().back()->GetName(), "run");

    // Cancel: no change, no undo step, no message.
    const int steps = GetUndoStackSize();
    m_Fakes.m_FileDialogs.ExpectOpen(Platform::FileDialogChoice{});
    EXPECT_EQ(SendMessageToBrain(GSourceMsg::kImportText, nullptr), -1);
    EXPECT_EQ(Sets().size(), 1u);
    EXPECT_EQ(GetUndoStackSize(), steps);
    EXPECT_TRUE(m_Fakes.m_Boxes.Shown().empty());
}

// A number that no cell holds as written is kept as the text written, as typing and paste keep
// it, and 1e25 itself, the largest a cell holds, counts as a number that shows as written. (1e30
// became 1E+025, 5E-324 and 9.99e-27 became 0, and 1e25 was taken for one out of range.)
TEST_F(GTextImportSourceTest, NumbersNoCellHoldsAreKeptAsWritten)
{
    const ImportCase cases[] = {
        {"beyond either end, in a comma file",
         "x,y\n1e30,5E-324\n-2.5e26,9.99e-27\n1e25,1e-26\n",
         {{"'x'", "'1e30'", "'-2.5e26'", "1e+25"}, {"'y'", "'5E-324'", "'9.99e-27'", "1e-26"}}},
        {"beyond either end, lined up with blanks",
         "1 1e30\n2 1e-30\n3 -1e25\n",
         {{"1", "2", "3"}, {"'1e30'", "'1e-30'", "-1e+25"}}},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(Import(Write("magnitudes.txt", c.text)), 0) << c.what;
        EXPECT_EQ(TypedCells(), c.cells) << c.what;
    }
    for (GDataSet* set : Sets())
        World()->DeleteChild(set->GetID());
    ASSERT_EQ(Import(Write("largest.txt", "1e25\n1e25\n")), 0);
    GColumn* column = Columns(Sets().back()).at(0);
    EXPECT_EQ(column->GetCellDisplayText(0), "1E+025");
}

TEST_F(GTextImportSourceTest, FieldsBecomeNumbersOrTexts)
{
    ASSERT_EQ(Import(Write("fields.csv", "a,b,c\r\n1,,3\n12abc\tabc\t3e30\r-3e30,1e-30,x\n")), 0);
    GDataSet* set = Sets().back();
    // Every separator ends a field: "1,,3" keeps its empty field (an empty text) in the middle
    // column, and "12abc" is a text. (Runs of separators used to count as one, moving the 3
    // under b, and a field was read as the number it began with, 12abc as 12.) A number beyond
    // what a cell holds is kept as the text written, as typing keeps it (3e30 used to become
    // 1e25 and 1e-30 0).
    EXPECT_EQ(Describe(set), (std::vector<std::string>{"Column/Col/: a 1 12abc -3e30",
                                                       "Column 2/Col/: b  abc 1e-30",
                                                       "Column 3/Col/: c 3 3e30 x"}));
    EXPECT_EQ(Columns(set)[1]->GetCellStatus(1), kCellValid);
    EXPECT_TRUE(Columns(set)[1]->IsValidText(1));
}

// Files as a spreadsheet shows them: every field where it stands, and a field that is not
// wholly a number a text.
TEST_F(GTextImportSourceTest, EveryFieldKeepsItsPlaceAndItsWholeText)
{
    const ImportCase cases[] = {
        {"an empty field in the middle", "1,,3\n", {{"1"}, {"''"}, {"3"}}},
        {"an empty first field", ",88,9\n", {{"''"}, {"88"}, {"9"}}},
        {"an empty last field widens as a longer line does",
         "1,2,\n3,4,5\n",
         {{"1", "3"}, {"2", "4"}, {"''", "5"}}},
        {"a header with an empty first name keeps its names over their columns",
         ",a,b\n1,2,3\n",
         {{"''", "1"}, {"'a'", "2"}, {"'b'", "3"}}},
        {"a logger's missing reading",
         "t,x,y\n0,1.5,2\n1,,4\n2,3.5,6\n",
         {{"'t'", "0", "1", "2"}, {"'x'", "1.5", "''", "3.5"}, {"'y'", "2", "4", "6"}}},
        {"empty fields at the start, middle and end of tab-separated lines",
         "\t1\t\t2\t\n",
         {{"''"}, {"1"}, {"''"}, {"2"}, {"''"}}},
        {"empty fields at the start, middle and end of semicolon-separated lines",
         ";1,5;;2;\n",
         {{"''"}, {"1.5"}, {"''"}, {"2"}, {"''"}}},
        {"dates and times",
         "2012-01-01,05/31/2012,19:00:00,2008-02-07 09:40\n",
         {{"'2012-01-01'"}, {"'05/31/2012'"}, {"'19:00:00'"}, {"'2008-02-07 09:40'"}}},
        {"texts that begin with digits",
         "12abc,4.#hello world,\"4 \"\" 5\",1|2|3,1 2,1e\n",
         {{"'12abc'"}, {"'4.#hello world'"}, {"'4 \" 5'"}, {"'1|2|3'"}, {"'1 2'"}, {"'1e'"}}},
        {"numbers with blanks around them",
         " 1 , 2.5 ,+3, -4e2 \n",
         {{"1"}, {"2.5"}, {"3"}, {"-400"}}},
        {"tab-separated numbers with blanks around them and a decimal comma",
         " 7 \t 8,5 \n",
         {{"7"}, {"8.5"}}},
        {"an inch mark in a tab-separated line",
         "5\"\t1,5\n6\"\t2,5\n",
         {{"'5\"'", "'6\"'"}, {"1.5", "2.5"}}},
        {"an inch mark in a semicolon-separated line", "5\";1,5\n", {{"'5\"'"}, {"1.5"}}},
        {"an inch mark ahead of a quoted field that holds semicolons",
         "12\",\"a;b\"\n",
         {{"'12\"'"}, {"'a;b'"}}},
        {"a quote that never closes hides no separator",
         "\"open;1\n2;3\n",
         {{"'\"open'", "2"}, {"1", "3"}}},
        {"texts a spreadsheet keeps as texts",
         "NA,NaN,null,#N/A,true,false\n",
         {{"'NA'"}, {"'NaN'"}, {"'null'"}, {"'#N/A'"}, {"'true'"}, {"'false'"}}},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(Import(Write("fields.csv", c.text)), 0) << c.what;
        EXPECT_EQ(TypedCells(), c.cells) << c.what;
    }
    // The data lines of counted blocks keep their empty fields too.
    ASSERT_EQ(Import(Write("blocks.txt", "3\t1\nA\tB\tC\nu\tv\tw\nT:\n2\t2\n1,,3\n,5,6\n")), 0);
    EXPECT_EQ(TypedCells(), (CellTable{{"1", "''"}, {"''", "5"}, {"3", "6"}}));
}

TEST_F(GTextImportSourceTest, AColumnOfDatesIsATextColumnOfWholeDates)
{
    ASSERT_EQ(Import(Write("log.csv", "Date,Time,Temp\n2012-01-01,19:00:00,21.5\n"
                                      "2012-01-02,,22.25\n2012-01-03,19:00:02,\n")),
              0);
    EXPECT_EQ(TypedCells(), (CellTable{{"'Date'", "'2012-01-01'", "'2012-01-02'", "'2012-01-03'"},
                                       {"'Time'", "'19:00:00'", "''", "'19:00:02'"},
                                       {"'Temp'", "21.5", "22.25", "''"}}));
    const std::vector<GColumn*> columns = Columns(Sets().back());
    EXPECT_TRUE(columns[0]->IsTextColumn());
    EXPECT_TRUE(columns[1]->IsTextColumn());
    EXPECT_FALSE(columns[2]->IsTextColumn());
}

TEST_F(GTextImportSourceTest, TheSecondDataLineGivesThePrecision)
{
    ASSERT_EQ(Import(Write("p.txt", "1.5\n2.500\n3.25\n")), 0);
    GColumn expected(GObjectTypeCode::kDataColumn, World());
    expected.SetPrecisionFromNumberString("2.500");
    const GColumn* column = Columns(Sets().back()).front();
    EXPECT_EQ(column->GetPrecision(), expected.GetPrecision());
    EXPECT_EQ(column->IsPrecisionDecimal(), expected.IsPrecisionDecimal());
}

// Comment, title, names and units lines hold no number: the precision comes from the numbers
// under them, so whole numbers under such lines show whole (they showed 8.91E+005 and
// 1.44E+005, three figures by default).
TEST_F(GTextImportSourceTest, ThePrecisionComesFromTheNumbersUnderTitleLines)
{
    const struct {
        const char* what;
        std::string text;
        std::size_t column;
        std::vector<std::string> lastShown;  // the column's last rows as the table shows them
    } cases[] = {
        {"a comment and a names line",
         "# run 7\nx y\n891106 1\n891107 2\n",
         0,
         {"891106", "891107"}},
        {"a title over names",
         "Immigrants by year\nyear immigrants\n1990 143945\n1991 144058\n",
         1,
         {"143945", "144058"}},
        {"names and units over commas", "Time,Count\ns,n\n0.5,12\n1.25,17\n", 1, {"12", "17"}},
        {"a comment over semicolons", "t;x\n# paused\n1;25\n2;37\n", 1, {"25", "37"}},
        // Seven places written alike show seven, as without the lines above.
        {"many places under names and units",
         "Time\ns\n0.1234567\n0.7654321\n",
         0,
         {"0.1234567", "0.7654321"}},
        {"a one-line title over a tab file", "Run 3\nx\ty\n1\t10\n2\t20\n", 1, {"10", "20"}},
    };
    for (const auto& c : cases) {
        for (GDataSet* set : Sets())
            World()->DeleteChild(set->GetID());
        ASSERT_EQ(Import(Write("lines.txt", c.text)), 0) << c.what;
        const std::vector<GColumn*> columns = Columns(Sets().back());
        ASSERT_LT(c.column, columns.size()) << c.what;
        EXPECT_EQ(LastShown(columns[c.column], c.lastShown.size()), c.lastShown) << c.what;
    }

    // NIST's files put a page of titles over their data: every value shows as written.
    const struct {
        const char* file;
        std::size_t column;
        std::vector<std::string> lastShown;
    } nist[] = {
        {"NumAcc1.dat", 0, {"10000001", "10000003", "10000002"}},
        {"Longley.dat", 0, {"68169", "66513", "68655", "69564", "69331", "70551"}},
        {"Longley.dat", 1, {"108.4", "110.8", "112.6", "114.2", "115.7", "116.9"}},
        {"Longley.dat", 2, {"442769", "444546", "482704", "502601", "518173", "554894"}},
    };
    for (const auto& c : nist) {
        ASSERT_EQ(Import(TestDataFolder() + "/nist-strd/" + c.file), 0) << c.file;
        EXPECT_EQ(LastShown(Columns(Sets().back()).at(c.column), c.lastShown.size()), c.lastShown)
            << c.file << " column " << c.column;
    }
}

// A column shows every number as written wherever its first number stands: under an empty
// field, NA or a word, in a table of one line, with six places and more, and with more than
// fifteen figures. Each of these showed two numbers as one text or a number as another
// (1.23E+004 twice, 8.91E+005, 0.123 four times, 1.23457E+015 twice, 1.700E+012 twice).
TEST_F(GTextImportSourceTest, EveryColumnShowsItsNumbersAsWrittenWhereverItsFirstNumberStands)
{
    const struct {
        const char* what;
        std::string text;
        std::size_t column;
        std::vector<std::string> shown;  // the column's rows as the table shows them
    } cases[] = {
        {"an empty field on the second data line",
         "x,y\n12345,1\n,2\n12346,3\n",
         0,
         {"x", "12345", "", "12346"}},
        {"NA on the second data line",
         "x,y\n12345,1\nNA,2\n12346,3\n",
         0,
         {"x", "12345", "NA", "12346"}},
        {"a word on the first data line",
         "x,y\nnone,1\n12345,2\n12346,3\n",
         0,
         {"x", "none", "12345", "12346"}},
        {"a table of one line", "x y\n891106 1\n", 0, {"x", "891106"}},
        {"a logger's six places",
         "t,v\n1,0.123456\n2,0.123460\n3,0.123471\n4,0.123490\n5,0.123502\n",
         1,
         {"v", "0.123456", "0.123460", "0.123471", "0.123490", "0.123502"}},
        {"sixteen figures",
         "1234567890123456\n1234567890123457\n",
         0,
         {"1234567890123456", "1234567890123457"}},
        {"sixteen figures with places",
         "1700000000000.123\n1700000000000.456\n",
         0,
         {"1700000000000.123", "1700000000000.456"}},
    };
    for (const auto& c : cases) {
        // A new column takes the newest column's precision: each case starts from none, and
        // then again after a column of six places.
        for (const bool afterSixPlaces : {false, true}) {
            for (GDataSet* set : Sets())
                World()->DeleteChild(set->GetID());
            if (afterSixPlaces)
                ASSERT_EQ(Import(Write("before.txt", "0.123456\n0.654321\n")), 0);
            ASSERT_EQ(Import(Write("first.txt", c.text)), 0) << c.what;
            const std::vector<GColumn*> columns = Columns(Sets().back());
            ASSERT_LT(c.column, columns.size()) << c.what;
            EXPECT_EQ(LastShown(columns[c.column], c.shown.size()), c.shown)
                << c.what << (afterSixPlaces ? " after six places" : "");
        }
    }
}

TEST_F(GTextImportSourceTest, PlainTablesAreNamedAfterTheFileWithoutFolderOrExtension)
{
    ASSERT_EQ(Import(Write("exp.2024/run", "5")), 0);  // one byte: one cell
    EXPECT_EQ(Sets().back()->GetName(), "run");
    EXPECT_EQ(Describe(Sets().back()), std::vector<std::string>{"Column/Col/: 5"});
    ASSERT_EQ(Import(Write("a,b.csv", "Time,Temp\n1,2\n")), 0);
    EXPECT_EQ(Sets().back()->GetName(), "a,b");
    EXPECT_EQ(Describe(Sets().back()),
              (std::vector<std::string>{"Column/Col/: Time 1", "Column 2/Col/: Temp 2"}));
}

// ---- Counted blocks and configuration tables ----

TEST_F(GTextImportSourceTest, CountedBlocksByNameOrByContent)
{
    const std::string blocks =
        "3\t2\nTime\tPos\ns\tm\nTrial 1:\n2\t2\t0\n0,1\n1,3\nTrial 2:\n2\t1\n5,6\n";
    ASSERT_EQ(Import(Write("by-content.txt", blocks)), 0);
    ASSERT_EQ(Sets().size(), 2u);
    EXPECT_EQ(Sets()[0]->GetName(), "Trial 1");
    EXPECT_EQ(Describe(Sets()[0]),
              (std::vector<std::string>{"Time/Time/s: 0 1", "Pos/Pos/m: 1 3"}));
    EXPECT_EQ(Describe(Sets()[1]), (std::vector<std::string>{"Time/Time/s: 5", "Pos/Pos/m: 6"}));

    // "3,2" then numbers is plain; ".TEXT" is counted blocks whatever it holds, ".text" not.
    ASSERT_EQ(Import(Write("plain.txt", "3,2\n4,5\n")), 0);
    EXPECT_EQ(Describe(Sets().back()),
              (std::vector<std::string>{"Column/Col/: 3 4", "Column 2/Col/: 2 5"}));
    const std::string numbers = "x\t1\nA\nu\nB!\n1\t1\n7\n";
    ASSERT_EQ(Import(Write("numbers.TEXT", numbers)), 0);
    EXPECT_EQ(Sets().back()->GetName(), "B");
    EXPECT_EQ(Describe(Sets().back()), std::vector<std::string>{"A/A/u: 7"});
    ASSERT_EQ(Import(Write("numbers.text", numbers)), 0);
    EXPECT_EQ(Sets().back()->GetName(), "numbers");
}

// Two whole numbers over a line that is not all whole numbers begin counted blocks only when
// a block header follows; other such files are plain columns, and their data is kept (x,y data
// whose first row is whole was once refused with "No table was found").
TEST_F(GTextImportSourceTest, OnlyAFileWhoseBlockHeaderReadsIsReadAsCountedBlocks)
{
    const struct {
        const char* what;
        std::string text;
        std::vector<std::string> setNames;  // empty: one set named after the file
        CellTable cells;                    // of the last set
    } cases[] = {
        {"x,y data whose first row is whole",
         "0,0\n1,1.5\n2,6.1\n",
         {},
         {{"0", "1", "2"}, {"0", "1.5", "6.1"}}},
        {"a negative number on the second line", "1,2\n-3,4\n", {}, {{"1", "-3"}, {"2", "4"}}},
        {"a line of blanks after two whole numbers",
         "1,2\n   \n",
         {},
         {{"1", "'   '"}, {"2", "''"}}},
        {"a data file that begins with counts and empty fields",
         "506,13,,,\nx,y,z,w,v\n1,2,3,4,5\n",
         {},
         {{"506", "'x'", "1"},
          {"13", "'y'", "2"},
          {"''", "'z'", "3"},
          {"''", "'w'", "4"},
          {"''", "'v'", "5"}}},
        {"tab-separated counts over names with no block after them",
         "3\t4\nTime\tTemp\n1\t20\n",
         {},
         {{"3", "'Time'", "1"}, {"4", "'Temp'", "20"}}},
        {"a block header that is not two whole numbers",
         "1\t1\nA\nu\nB!\n1,5\t2\n7\n",
         {},
         {{"1", "'A'", "'u'", "'B!'", "1.5", "7"}, {"1", "''", "''", "''", "2", "''"}}},
        {"counted blocks",
         "3\t2\nTime\tPos\ns\tm\nTrial 1:\n2\t2\t0\n0,1\n1,3\nTrial 2:\n2\t1\n5,6\n",
         {"Trial 1", "Trial 2"},
         {{"5"}, {"6"}}},
        {"counted blocks with CR LF line ends",
         "1\t1\r\nA\r\nu\r\nB!\r\n1\t2\r\n7\r\n8\r\n",
         {"B"},
         {{"7", "8"}}},
        {"a counted block whose units line is all numbers",
         "2\t1\nx\ty\n1\t2\nRun:\n2\t1\n1.5,2\n",
         {"Run"},
         {{"1.5"}, {"2"}}},
    };
    for (const auto& c : cases) {
        for (GDataSet* set : Sets())
            World()->DeleteChild(set->GetID());
        ASSERT_EQ(Import(Write("data.txt", c.text)), 0) << c.what;
        std::vector<std::string> names;
        for (GDataSet* set : Sets())
            names.push_back(set->GetName());
        EXPECT_EQ(names, c.setNames.empty() ? std::vector<std::string>{"data"} : c.setNames)
            << c.what;
        EXPECT_EQ(TypedCells(), c.cells) << c.what;
    }
}

// Columns of numbers lined up with blanks, as instruments and programs write them, are split
// at the blanks, under a names line, comment lines and title lines, with lines of blanks and
// texts among them; any other text without tabs, commas or semicolons stays a line a cell.
TEST_F(GTextImportSourceTest, NumbersLinedUpWithBlanksAreColumns)
{
    const ImportCase cases[] = {
        {"numbers lined up", " 1   1    1\n 2   4    8\n", {{"1", "2"}, {"1", "4"}, {"1", "8"}}},
        {"signs, exponents, trailing blanks and CR LF",
         "1.5 -2e3  +4  \r\n3 4 5\r\n\r\n",
         {{"1.5", "3"}, {"-2000", "4"}, {"4", "5"}}},
        {"one number a line", " 1\n2 \n", {{"1", "2"}}},
        // These were one text a line.
        {"a names line", "Time Temp\n1 2\n", {{"'Time'", "1"}, {"'Temp'", "2"}}},
        {"a names line over two rows", "x y\n1 2\n3 4\n", {{"'x'", "1", "3"}, {"'y'", "2", "4"}}},
        {"a text among the numbers", "1 2 x\n3 4 5\n", {{"1", "3"}, {"2", "4"}, {"'x'", "5"}}},
        {"NaN among the numbers", "1 NaN\n3 4\n", {{"1", "3"}, {"'NaN'", "4"}}},
        {"a hexadecimal field", "0x1A 5\n0x1B 6\n", {{"'0x1A'", "'0x1B'"}, {"5", "6"}}},
        {"a line of blanks", "1 2\n   \n3 4\n", {{"1", "3"}, {"2", "4"}}},
        {"a trailing line of blanks", "1 2\n3 4\n   \n", {{"1", "3"}, {"2", "4"}}},
        {"a comment line, whole",
         "# made by hand, twice\n1 2\n3 4\n",
         {{"'# made by hand, twice'", "1", "3"}, {"''", "2", "4"}}},
        {"comment marks % and !",
         "% octave\n  ! fortran\n1 2\n",
         {{"'% octave'", "'! fortran'", "1"}, {"''", "''", "2"}}},
        {"title lines above the names line, whole",
         "Run 3 of the cooling test\nt T\n0 20.5\n",
         {{"'Run 3 of the cooling test'", "'t'", "0"}, {"''", "'T'", "20.5"}}},
        {"a names line wider than the table is a title",
         "Data:   y   x\n1 2\n",
         {{"'Data:   y   x'", "1"}, {"''", "2"}}},
        {"a comment's Windows-1252 byte",
         "# T in \xB0 (Celsius)\n1 2\n",
         {{"'# T in \xC2\xB0 (Celsius)'", "1"}, {"''", "2"}}},
        // These were one text a line too: the lines of other widths are padded, and a tab among
        // blanks is a blank.
        {"lines of different widths", "1 2\n3\n", {{"1", "3"}, {"2", "''"}}},
        {"a tab elsewhere", "1 2\n3\t4\n", {{"1", "3"}, {"2", "4"}}},
        // Still one text a line.
        {"words", "Meeting at 5 pm\n", {{"'Meeting at 5 pm'"}}},
        {"a comma elsewhere", "1 2\n3,4\n", {{"'1 2'", "3"}, {"''", "4"}}},
        {"a semicolon elsewhere", "1 2\n3;4\n", {{"'1 2'", "3"}, {"''", "4"}}},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(Import(Write("lined-up.dat", c.text)), 0) << c.what;
        EXPECT_EQ(TypedCells(), c.cells) << c.what;
    }
}

// Each line read as its writer meant it: a comma file whatever blanks follow its commas, a
// comma inside a row name, tabs and blanks between numbers, row names holding numbers, a
// comment after the data, numbers a cell cannot hold, a short line of numbers and a footer.
TEST_F(GTextImportSourceTest, EveryLineSplitsAsItsWriterMeantIt)
{
    const ImportCase cases[] = {
        {"a comma file written with \", \"",
         "KORD,19990127, 19:00:00, 18:56:00, 0.81\nKORD,19990128, 20:00:00, 19:56:00, 0.01\n",
         {{"'KORD'", "'KORD'"},
          {"1.99901e+07", "1.99901e+07"},
          {"'19:00:00'", "'20:00:00'"},
          {"'18:56:00'", "'19:56:00'"},
          {"0.81", "0.01"}}},
        {"words before a comma and a blank", "a b, 3\nc d, 4\n", {{"'a b'", "'c d'"}, {"3", "4"}}},
        {"a comma inside row names",
         "        CONT INTG\nAARONSON,L.H.  5.7 7.9\nALEXANDER,J.M. 6.8 8.9\n",
         {{"''", "'AARONSON,L.H.'", "'ALEXANDER,J.M.'"},
          {"'CONT'", "5.7", "6.8"},
          {"'INTG'", "7.9", "8.9"}}},
        {"a tab, then blanks", "1\t2   3\n", {{"1"}, {"2"}, {"3"}}},
        {"blanks, a tab, blanks",
         "1 2\t3 4\n5 6\t7 8\n",
         {{"1", "5"}, {"2", "6"}, {"3", "7"}, {"4", "8"}}},
        {"row names holding numbers",
         "               mpg cyl\nMazda RX4     21.0   6\nDatsun 710    22.8   4\n"
         "Hornet 4 Drive 21.4  6\nValiant       18.1   6\n",
         {{"''", "'Mazda RX4'", "'Datsun 710'", "'Hornet 4 Drive'", "'Valiant'"},
          {"'mpg'", "21", "22.8", "21.4", "18.1"},
          {"'cyl'", "6", "4", "6", "6"}}},
        {"a comment after the data", "1 2 3 # note 4\n", {{"1"}, {"2"}, {"3"}}},
        {"a number against a comment", "1 2 3# x\n4 5 6\n", {{"1", "4"}, {"2", "5"}, {"3", "6"}}},
        {"numbers a cell cannot hold",
         "1 1e30 5e-324\n2 1e308 1e-320\n",
         {{"1", "2"}, {"'1e30'", "'1e308'"}, {"'5e-324'", "'1e-320'"}}},
        {"a lone number first",
         "3\n1 10\n2 20\n4 40\n",
         {{"3", "1", "2", "4"}, {"''", "10", "20", "40"}}},
        {"a lone number among the rows",
         "1 10\n3\n2 20\n4 40\n",
         {{"1", "3", "2", "4"}, {"10", "''", "20", "40"}}},
        {"row names of one and two words, a word last",
         "Ohio 1 2 ok\nNew Hampshire 3 4 good\n",
         {{"'Ohio'", "'New Hampshire'"}, {"1", "3"}, {"2", "4"}, {"'ok'", "'good'"}}},
        {"a footer of words",
         "1 2 3\n4 5 6\nEnd of data. 5 readings.\n",
         {{"1", "4", "'End of data. 5 readings.'"}, {"2", "5", "''"}, {"3", "6", "''"}}},
        {"a footer of the table's width, in a table without row names",
         "1 2 3\n4 5 6\nEnd 5 readings.\n",
         {{"1", "4", "'End 5 readings.'"}, {"2", "5", "''"}, {"3", "6", "''"}}},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(Import(Write("as-written.txt", c.text)), 0) << c.what;
        EXPECT_EQ(TypedCells(), c.cells) << c.what;
    }
}

// Each blank-separated table read as its writer meant it, through File > Import: its columns
// are what most rows agree on (row names, numbers, words after them); a row name may hold
// numbers where the rest of its row fits; a line that does not fit is kept whole rather than
// shifted into other columns; a comma or a decimal comma makes no number of pieces. (Each row
// below was shifted, cut or lost: "Datsun | 710 | 11.5", "c 3 4 | 5", "1 | 5  2 | 5", a |
// 1 | "3," | z | 3, a footer's words in three columns.)
TEST_F(GTextImportSourceTest, EveryRowReadsInTheColumnsItsTableAgreesOn)
{
    // The file's text and, column by column, the cells its writer meant.
    const ImportCase cases[] = {
        {"row names holding a number, a word last",
         "Mazda RX4 16.2 4 manual\nDatsun 710 11.5 8 auto\n",
         {{"'Mazda RX4'", "'Datsun 710'"}, {"16.2", "11.5"}, {"4", "8"}, {"'manual'", "'auto'"}}},
        {"a row name holding a number beside one without",
         "Cheerios 110 2.5 6 enriched\nBasic 4 173 4.0 7 enriched\n",
         {{"'Cheerios'", "'Basic 4'"},
          {"110", "173"},
          {"2.5", "4"},
          {"6", "7"},
          {"'enriched'", "'enriched'"}}},
        {"a row with more numbers than the others",
         "a 1\nb 2\nc 3 4 5\n",
         {{"'a'", "'b'", "'c'"}, {"1", "2", "3"}, {"''", "''", "4"}, {"''", "''", "5"}}},
        {"a print() of mtcars with a text column",
         "                mpg cyl am      type\nMazda RX4      21.0   6  1    manual\nDatsun 710   "
         "  22.8   4  1    manual\nHornet 4 Drive 21.4   6  0 automatic\nValiant        18.1   6  "
         "0 automatic\n",
         {{"''", "'Mazda RX4'", "'Datsun 710'", "'Hornet 4 Drive'", "'Valiant'"},
          {"'mpg'", "21", "22.8", "21.4", "18.1"},
          {"'cyl'", "6", "4", "6", "6"},
          {"'am'", "1", "1", "0", "0"},
          {"'type'", "'manual'", "'manual'", "'automatic'", "'automatic'"}}},
        {"a print() of mtcars with a word last in one row",
         "                mpg cyl carb\nMazda RX4      21.0   6    4\nDatsun 710     22.8   4    "
         "1\nHornet 4 Drive 21.4   6 none\nValiant        18.1   6    1\n",
         {{"''", "'Mazda RX4'", "'Datsun 710'", "'Hornet 4 Drive'", "'Valiant'"},
          {"'mpg'", "21", "22.8", "21.4", "18.1"},
          {"'cyl'", "6", "4", "6", "6"},
          {"'carb'", "4", "1", "'none'", "1"}}},
        {"row names of three and four words above the longest run",
         "                          body  brain\nArctic fox               3.385  44.50\nArctic "
         "ground squirrel   0.920   5.70\nAfrican giant pouched rat 1.000  6.60\nOwl monkey        "
         "       0.480  15.50\nCow                    465.000 423.00\nGrey wolf               "
         "36.330 119.50\n",
         {{"''", "'Arctic fox'", "'Arctic ground squirrel'", "'African giant pouched rat'",
           "'Owl monkey'", "'Cow'", "'Grey wolf'"},
          {"'body'", "3.385", "0.92", "1", "0.48", "465", "36.33"},
          {"'brain'", "44.5", "5.7", "6.6", "15.5", "423", "119.5"}}},
        {"decimal commas between blanks",
         "1,5  2,5\n3,5  4,5\n",
         {{"'1,5'", "'3,5'"}, {"'2,5'", "'4,5'"}}},
        {"a comma after a number",
         "a 1 3, z 3\nb 1 4, z 3\n",
         {{"'a 1 3'", "'b 1 4'"}, {"' z 3'", "' z 3'"}}},
        {"Fortran D exponents",
         "1.5D+03 2.5D+03\n3.5D+03 4.5D+03\n",
         {{"'1.5D+03'", "'3.5D+03'"}, {"'2.5D+03'", "'4.5D+03'"}}},
        {"a row that begins with NA and ends with a word",
         "NA 1.5 x\n2 2.5 y\n3 NA z\n",
         {{"'NA'", "2", "3"}, {"1.5", "2.5", "'NA'"}, {"'x'", "'y'", "'z'"}}},
        {"rows of fewer numbers than words",
         "         dose group  site\nOhio      0.5  ctrl north\nNew York   NA  test south\nIowa    "
         "  1.5  ctrl  east\n",
         {{"''", "'Ohio'", "'New York'", "'Iowa'"},
          {"'dose'", "0.5", "'NA'", "1.5"},
          {"'group'", "'ctrl'", "'test'", "'ctrl'"},
          {"'site'", "'north'", "'south'", "'east'"}}},
        {"a footer holding a number, under row names",
         "x 1 2\ny 3 4\nEnd of data. 3 readings.\n",
         {{"'x'", "'y'", "'End of data. 3 readings.'"}, {"1", "3", "''"}, {"2", "4", "''"}}},
        {"an earlier block of row names holding numbers",
         "First set of cars\nMazda RX4 21.0 6\nDatsun 710 22.8 4\nSecond set of cars\nValiant 18.1 "
         "6\nDuster 360 14.3 8\nMerc 240D 24.4 4\n",
         {{"'First set of cars'", "'Mazda RX4'", "'Datsun 710'", "'Second set of cars'",
           "'Valiant'", "'Duster 360'", "'Merc 240D'"},
          {"''", "21", "22.8", "''", "18.1", "14.3", "24.4"},
          {"''", "6", "4", "''", "6", "8", "4"}}},
        {"a footer holding a number, in a table of two columns",
         "1 2\n3 4\nEnd of data. 3 readings.\n",
         {{"1", "3", "'End of data. 3 readings.'"}, {"2", "4", "''"}}},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(ImportCommand(Write("printed.txt", c.text)), 0) << c.what;
        const CellTable read = TypedCells();
        EXPECT_EQ(read, c.cells) << c.what;
    }
}

// The "key: value" lines a spectrometer writes above its table stay text rows in the first
// column, whatever numbers they hold: the Intensity column holds the readings alone. (Averages
// 10 and Boxcar 2 were read into it, and its mean was pulled down.)
TEST_F(GTextImportSourceTest, SettingsAboveATableStayTextRows)
{
    const std::vector<std::string> settings = {"Averages: 10",
                                               "Boxcar: 2",
                                               "Integration Time (sec): 0.1",
                                               "Date: Mon Sep 12 10:11:12 2022",
                                               "User: lab",
                                               "Spectrometer: USB4000",
                                               "Trigger mode: 0",
                                               "Dark correction: false",
                                               "Nonlinearity: false",
                                               "XAxis mode: Wavelengths",
                                               "Pixels: 30",
                                               "Scans: 3",
                                               "Gain: 1",
                                               "Offset: 0",
                                               "Temperature: 21.5",
                                               "Lamp: on",
                                               "Slit: 25",
                                               "Filter: none",
                                               "Grating: 1",
                                               "Stored: yes"};
    std::string text;
    for (const std::string& line : settings)
        text += line + "\n";
    double sum = 0.0;
    for (int i = 0; i < 30; ++i) {
        const double intensity = 1100.0 + 2.0 * i;
        sum += intensity;
        text += std::to_string(400.0 + 0.5 * i) + "\t" + std::to_string(intensity) + "\n";
    }
    ASSERT_EQ(ImportCommand(Write("spectrum.txt", text)), 0);
    const std::vector<GColumn*> columns = Columns(Sets().back());
    ASSERT_EQ(columns.size(), 2u);
    std::vector<std::string> firstColumn = DataWorldBuilder::Describe(columns[0]);
    firstColumn.resize(settings.size());
    EXPECT_EQ(firstColumn, settings);
    double readSum = 0.0;
    int readings = 0;
    for (int row = 0; row < columns[1]->GetCellCount(); ++row) {
        const GCell& cell = columns[1]->GetCellAt(row);
        if (cell.GetKind() == kCellText)
            continue;
        readSum += cell.GetValue();
        ++readings;
    }
    EXPECT_EQ(readings, 30);
    EXPECT_DOUBLE_EQ(readSum / readings, sum / 30);
}

// The table's reader and the line splitter judge every field alike, however many words begin
// a row: a names line stands over the number columns of rows that begin with 70 words as over
// those of rows that begin with 3. (Past 64 words the reader took such rows for lines without
// a number, and the names line became a title.)
TEST_F(GTextImportSourceTest, BothReadersJudgeEveryFieldAlike)
{
    for (const int words : {3, 70}) {
        std::string name;
        for (int i = 0; i < words; ++i)
            name += "w" + std::to_string(i) + " ";
        ASSERT_EQ(ImportCommand(Write("words.txt", "a b\n" + name + "1 2\n" + name + "3 4\n")), 0);
        const CellTable cells = TypedCells();
        ASSERT_EQ(cells.size(), static_cast<std::size_t>(words + 2)) << words;
        EXPECT_EQ(cells[words], (std::vector<std::string>{"'a'", "1", "3"})) << words;
        EXPECT_EQ(cells[words + 1], (std::vector<std::string>{"'b'", "2", "4"})) << words;
        EXPECT_EQ(cells[0], (std::vector<std::string>{"''", "'w0'", "'w0'"})) << words;
    }
}

// A "#" is a comment only where a field begins or right after a number: one inside or at the end
// of a word is the word's, so a sample named "No#3" or "A#" keeps its row. (The row was cut at
// the "#", and its numbers became one text.)
TEST_F(GTextImportSourceTest, AHashInAWordIsTheWords)
{
    const ImportCase cases[] = {
        {"sample names holding a hash",
         "Sample Mass Volume\nS1 1.5 2.5\nNo#3 3.5 4.5\nA# 5.5 6.5\nS4 7.5 8.5\n",
         {{"'Sample'", "'S1'", "'No#3'", "'A#'", "'S4'"},
          {"'Mass'", "1.5", "3.5", "5.5", "7.5"},
          {"'Volume'", "2.5", "4.5", "6.5", "8.5"}}},
        {"a word with a hash last", "1 2 C#\n3 4 F#\n", {{"1", "3"}, {"2", "4"}, {"'C#'", "'F#'"}}},
        {"a hash in a word, then a comment",
         "No#3 1.5 # weighed twice\nNo#4 2.5\n",
         {{"'No#3'", "'No#4'"}, {"1.5", "2.5"}}},
        {"a number against a hash, in a word's row",
         "No#3 1.5 2.5#x\nNo#4 3.5 4.5\n",
         {{"'No#3'", "'No#4'"}, {"1.5", "3.5"}, {"2.5", "4.5"}}},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(ImportCommand(Write("hash.txt", c.text)), 0) << c.what;
        EXPECT_EQ(TypedCells(), c.cells) << c.what;
    }
}

// The blanks after a comma belong to the separator in the fields where every line writes them:
// a semicolon inside a text field separates nothing in a comma file, so it moves no field's
// blanks to another. (The "Remark" column, written ", " on every line, kept its blanks where
// a semicolon stood in a note.)
TEST_F(GTextImportSourceTest, ASemicolonInACommaFileMovesNoBlanks)
{
    ASSERT_EQ(ImportCommand(Write("sites.csv", "Site, Note, Level,Unit, Remark\n"
                                               "A, dry, 1.5,cm, calm\n"
                                               "B, wet; cold, 2.5,cm, windy\n")),
              0);
    EXPECT_EQ(TypedCells(), (CellTable{{"'Site'", "'A'", "'B'"},
                                       {"'Note'", "'dry'", "'wet; cold'"},
                                       {"'Level'", "1.5", "2.5"},
                                       {"'Unit'", "'cm'", "'cm'"},
                                       {"'Remark'", "'calm'", "'windy'"}}));
}

// Blank-separated files as R's write.table, gnuplot's demos and NIST's reference data write
// them: a quoted names line over quoted row names, comment lines between blocks, a page of
// titles over the data. Each comment and title line is one text in the first column.
TEST_F(GTextImportSourceTest, BlankSeparatedFilesOfRGnuplotAndNistAreColumns)
{
    const std::string folder = TestDataFolder();
    ASSERT_EQ(Import(folder + "/text-import/r-write-table.txt"), 0);
    // R names no row-name column: the names stand over the last columns, as pandas reads them.
    EXPECT_EQ(TypedCells(), (CellTable{{"''", "1", "2", "3", "4"},
                                       {"'weight'", "4.17", "5.58", "5.18", "'NA'"},
                                       {"'group'", "'ctrl'", "'ctrl'", "'trt1'", "'trt 2'"}}));

    ASSERT_EQ(Import(folder + "/text-import/gnuplot-blocks.dat"), 0);
    EXPECT_EQ(TypedCells(), (CellTable{{"'# This file is called   force.dat'",
                                        "'# Force-Deflection data for a beam and a bar'",
                                        "'# Deflection    Col-Force       Beam-Force'", "0",
                                        "0.001", "0.002", "'# second block'", "0.003", "0.004"},
                                       {"''", "''", "''", "0", "104", "202", "''", "298", "394"},
                                       {"''", "''", "''", "0", "51", "101", "''", "148", "196"}}));

    ASSERT_EQ(Import(folder + "/nist-strd/Misra1a.dat"), 0);
    const CellTable nist = TypedCells();
    ASSERT_EQ(nist.size(), 2u);
    EXPECT_EQ(nist[0].front(), "'NIST/ITL StRD'");
    EXPECT_EQ(nist[0][1], "'Dataset Name:  Misra1a           (Misra1a.dat)'");
    ASSERT_GE(nist[0].size(), 15u);
    EXPECT_EQ(std::vector<std::string>(nist[0].end() - 15, nist[0].end()),
              (std::vector<std::string>{"'Data:   y               x'", "10.07", "14.73", "17.94",
                                        "23.93", "29.61", "35.18", "40.02", "44.82", "50.76",
                                        "55.05", "61.01", "66.4", "75.47", "81.78"}));
    EXPECT_EQ(
        std::vector<std::string>(nist[1].end() - 15, nist[1].end()),
        (std::vector<std::string>{"''", "77.6", "114.9", "141.1", "190.8", "239.9", "289", "332.8",
                                  "378.4", "434.8", "477.3", "536.8", "593.1", "689.1", "760"}));
}

// The separator is chosen from the data lines and their names line, never from a comment or a
// title above them; a comma file's comment line still splits at its commas.
TEST_F(GTextImportSourceTest, CommentsChooseNoSeparator)
{
    const ImportCase cases[] = {
        {"semicolons in a comment over blank-separated data",
         "# x;y\n1 2\n3 4\n",
         {{"'# x;y'", "1", "3"}, {"''", "2", "4"}}},
        {"commas in comments over a tab file, as in zone.tab",
         "# a, b\n#code\tcoordinates\tTZ\tcomments\nAD\t+4230+00131\tEurope/Andorra\n"
         "AR\t-3436-05827\tAmerica/Argentina/Buenos_Aires\tArgentina (most areas: CB, CC, CN)\n",
         {{"'# a, b'", "'#code'", "'AD'", "'AR'"},
          {"''", "'coordinates'", "'+4230+00131'", "'-3436-05827'"},
          {"''", "'TZ'", "'Europe/Andorra'", "'America/Argentina/Buenos_Aires'"},
          {"''", "'comments'", "''", "'Argentina (most areas: CB, CC, CN)'"}}},
        {"a title with a comma over a tab file",
         "Results, run 3\nx\ty\n1\t2,5\n",
         {{"'Results, run 3'", "'x'", "1"}, {"''", "'y'", "2.5"}}},
        {"a comment in a comma file", "# a, b\n1,2\n", {{"'# a'", "1"}, {"' b'", "2"}}},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(Import(Write("comments.txt", c.text)), 0) << c.what;
        EXPECT_EQ(TypedCells(), c.cells) << c.what;
    }
}

// No number shows fewer decimals than it was written with; numbers written alike keep the
// precision their second data line gives.
TEST_F(GTextImportSourceTest, EveryNumberShowsTheDecimalsItWasWrittenWith)
{
    const struct {
        const char* what;
        std::string text;
        std::size_t column;
        int precision;
    } cases[] = {
        {"a whole second line under a header", "t,x\n0,0\n1,1.5\n2,6.1\n3,13.4\n", 1, 1},
        {"decimal commas in a semicolon file", "a;b\n1;3\n2;2,25\n3;-0,75\n", 1, 2},
        {"decimal commas in a tab file", "1\t1\n2\t2\n3\t0,125\n", 1, 3},
        {"quoted and blank-padded numbers", "1\n2\n\" 2.5 \"\n 3.75 \n", 0, 2},
        {"the second line's precision when it is the widest", "1.5\n2.500\n3.25\n", 0, 3},
        {"numbers written alike with many places show them all",
         "0.1234567\n0.7654321\n0.5555555\n", 0, 7},
        {"numbers written alike under two names lines", "Time\ns\n1.125\n2.250\n", 0, 3},
        {"every place written, up to what a double shows", "1\n2\n0.1234567890123\n", 0, 13},
        {"an exponent moves the point", "1\n2\n1.5e-3\n", 0, 4},
        {"limited numbers imply no places", "1\n2\n1e-30\n3e30\n3.5e30\n", 0, 0},
        {"numbers lined up with blanks", "1 0\n2 0.5\n3 0.25\n", 1, 2},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(Import(Write("places.txt", c.text)), 0) << c.what;
        const std::vector<GColumn*> columns = Columns(Sets().back());
        ASSERT_LT(c.column, columns.size()) << c.what;
        EXPECT_EQ(columns[c.column]->GetPrecision(), c.precision) << c.what;
        EXPECT_TRUE(columns[c.column]->IsPrecisionDecimal()) << c.what;
    }
    // The column of 0, 1.5, 6.1 shows each as written (it showed 0, 2, 6).
    ASSERT_EQ(Import(Write("shown.txt", "t,x\n0,0\n1,1.5\n2,6.1\n")), 0);
    GColumn* x = Columns(Sets().back())[1];
    std::vector<std::string> shown;
    for (int row = 1; row < x->GetCellCount(); ++row)
        shown.push_back(x->GetCellDisplayText(row));
    EXPECT_EQ(shown, (std::vector<std::string>{"0.0", "1.5", "6.1"}));
}

// A nonzero number never shows as zero: numbers written with an exponent keep their
// significant figures, small numbers get the places (or the exponent form) they need, and
// ordinary numbers keep the places the second data line gives them.
TEST_F(GTextImportSourceTest, NoNonzeroNumberShowsAsZero)
{
    const struct {
        const char* what;
        std::string text;
        std::size_t column;
        std::vector<std::string> shown;
    } cases[] = {
        // These showed 0, 0.00000, 0.000 and 0.000000000.
        {"exponents written alike", "1e-5\n2e-5\n", 0, {"1E-005", "2E-005"}},
        {"an exponent after a point", "1.5e-12\n2.5e-12\n", 0, {"1.5E-012", "2.5E-012"}},
        {"six places written alike", "0.000123\n0.000456\n", 0, {"0.000123", "0.000456"}},
        {"p-values of a statistics table",
         "term,coef,p\nx1,0.5012,1.234567e-12\nx2,-0.25,3.2e-13\n",
         2,
         {"p", "1.234567E-012", "3.200000E-013"}},
        {"more places than a column showed, up to what a double shows",
         "0.5\n0.25\n0.000000000001\n",
         0,
         {"0.500000000000", "0.250000000000", "0.000000000001"}},
        {"more places than a double shows",
         "0.5\n0.25\n0.000000000000000000001\n",
         0,
         {"0.50", "0.25", "1.0E-021"}},
        // Ordinary numbers are shown as before.
        {"coefficients beside the p-values",
         "term,coef,p\nx1,0.5012,1.234567e-12\nx2,-0.25,3.2e-13\n",
         1,
         {"coef", "0.5012", "-0.2500"}},
        {"many places written alike", "0.1234567\n0.7654321\n", 0, {"0.1234567", "0.7654321"}},
        {"an exponent that shows", "1.5e-3\n2.5e-3\n", 0, {"0.0015", "0.0025"}},
        {"whole numbers in exponent form", "1e10\n2e10\n", 0, {"1E+010", "2E+010"}},
        // Magnitudes below 1e-26 are kept as the texts written (they were read as 0).
        {"magnitudes no cell holds", "1e-30\n2e-30\n", 0, {"1e-30", "2e-30"}},
    };
    for (const auto& c : cases) {
        // A new column takes the newest column's precision: each case starts from none.
        for (GDataSet* set : Sets())
            World()->DeleteChild(set->GetID());
        ASSERT_EQ(Import(Write("small.txt", c.text)), 0) << c.what;
        const std::vector<GColumn*> columns = Columns(Sets().back());
        ASSERT_LT(c.column, columns.size()) << c.what;
        std::vector<std::string> shown;
        for (int row = 0; row < columns[c.column]->GetCellCount(); ++row)
            shown.push_back(columns[c.column]->GetCellDisplayText(row));
        EXPECT_EQ(shown, c.shown) << c.what;
    }
}

// Every number shows as it was written, wherever it stands in the file: up to the 17 figures a
// double holds, in the exponent form when the column's first number was written so, and never
// with a figure no one wrote. These showed 0.123456789 twice, 1.49486271E-012 twice, 1.500000,
// 0.0001575000, 0.000200, 150000 (an exponent's column whose first number came after the second
// data line) and 12345678901234568 twice.
TEST_F(GTextImportSourceTest, NumbersShowApartAndAsWrittenUpToWhatADoubleHolds)
{
    // A line of one number to put many lines before another, so that it is read where the
    // quick path over whole records reads.
    std::string manyLines;
    std::string manyEmpty;
    for (int line = 0; line < 40; ++line) {
        manyLines += "1,2\n";
        manyEmpty += "1,\n";
    }
    const struct {
        const char* what;
        std::string text;
        std::size_t column;
        std::vector<std::string> shown;  // the column's last rows as the table shows them
    } cases[] = {
        {"ten places", "0.1234567891\n0.1234567892\n", 0, {"0.1234567891", "0.1234567892"}},
        {"ten places after many lines",
         manyLines + "0.1234567891,0.5\n",
         0,
         {"1.0000000000", "0.1234567891"}},
        {"fifteen figures with an exponent",
         "1.49486270904461e-12\n1.49486270904462e-12\n",
         0,
         {"1.49486270904461E-012", "1.49486270904462E-012"}},
        {"an exponent of zero", "1.5E0\n2.5E0\n", 0, {"1.5", "2.5"}},
        {"four figures and an exponent of zero",
         "0.0001575E0\n0.0001576E0\n",
         0,
         {"0.0001575", "0.0001576"}},
        {"R's small numbers", "2e-04\n3e-04\n", 0, {"0.0002", "0.0003"}},
        {"exponents on the first data line",
         "x,y\n1,1.5e5\n2,\n3,\n4,2.25e5\n",
         1,
         {"1.50E+005", "", "", "2.25E+005"}},
        {"exponents after empty fields",
         "x,y\n1,\n2,\n3,1.5e5\n4,2.25e5\n",
         1,
         {"", "", "1.50E+005", "2.25E+005"}},
        {"exponents after many lines of empty fields",
         manyEmpty + "3,1.5e5\n4,2.25e5\n",
         1,
         {"1.50E+005", "2.25E+005"}},
        {"seventeen figures beyond the integers a double holds",
         "12345678901234567\n12345678901234569\n",
         0,
         {"1.23456789012346E+016", "1.23456789012346E+016"}},
    };
    for (const auto& c : cases) {
        for (GDataSet* set : Sets())
            World()->DeleteChild(set->GetID());
        ASSERT_EQ(Import(Write("written.txt", c.text)), 0) << c.what;
        const std::vector<GColumn*> columns = Columns(Sets().back());
        ASSERT_LT(c.column, columns.size()) << c.what;
        EXPECT_EQ(LastShown(columns[c.column], c.shown.size()), c.shown) << c.what;
    }
}

TEST_F(GTextImportSourceTest, TheLayoutComesFromTheNameOrTheFirstLines)
{
    const struct {
        const char* name;
        const char* text;
        int32_t layout;
        bool tables;
    } cases[] = {
        {"a.txt", "3,2\n4,5\n", 4, true},
        {"a.txt", "3,2\nTime,5\n", 4, true},  // a count needs a tab: plain columns
        {"a.TEXT", "1,2,3\n", 2, false},
        {"a.text", "1,2,3\n", 4, true},
        {"a.txt", "Quorvane Format 2\n", 1, false},
        {"a.txt", "QZ CONFIGURATION FILE V1.0\n", 3, false},
    };
    for (const auto& c : cases) {
        GTextImportSource source;
        source.SetFileName(c.name);
        std::istringstream text(c.text);
        if (!c.tables)
            m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
        EXPECT_EQ(source.ScanText(text), c.tables) << c.name << " " << c.text;
        EXPECT_EQ(source.GetLayout(), c.layout) << c.name << " " << c.text;
    }
}

TEST_F(GTextImportSourceTest, DamagedCountsReadOnlyWhatTheFileHolds)
{
    // Two thousand million blocks, negative and huge counts: what the lines hold (a count taken
    // at its word would run far past the test's time limit).
    const std::string text = "x\t2000000000\nA\tB\nu\tv\nOne:\n-5\t999999999\n1,2\n3\nTwo:\n"
                             "100000\t-3\n";
    ASSERT_EQ(Import(Write("damaged.TEXT", text)), 0);
    // The first block's rows run to the end of the file; its -5 columns are none, so its lines
    // widen it to the fields they hold, named from the names line.
    ASSERT_EQ(Sets().size(), 1u);
    EXPECT_EQ(Sets()[0]->GetName(), "One");
    EXPECT_EQ(Describe(Sets()[0]),
              (std::vector<std::string>{"A/A/u: 1 3 Two: 100000", "B/B/v: 2   -3"}));
}

TEST_F(GTextImportSourceTest, AConfigurationTableSplitsItsColumnsBetweenItsDataSets)
{
    const std::string text =
        "QZ CONFIGURATION FILE V1.0\nDisplay: GRAPH\nDisplay: TABLE\nrows\nData\nRun 1\tRun 2\n"
        "Time\tPosition\tTime\tPosition\tExtra\ns\tm\ts\tm\tk\n1\t2\t3\t4\t5\n6\t7\t8\t9\t10\n"
        "EndTable\n99\t99\t99\t99\t99\n";
    ASSERT_EQ(Import(Write("config.qzc", text)), 0);
    ASSERT_EQ(Sets().size(), 2u);
    EXPECT_EQ(Sets()[0]->GetName(), "Run 1");
    EXPECT_EQ(Describe(Sets()[0]),
              (std::vector<std::string>{"Time/T/s: 1 6", "Position/P/m: 2 7"}));
    EXPECT_EQ(Sets()[1]->GetName(), "Run 2");
    EXPECT_EQ(Describe(Sets()[1]),
              (std::vector<std::string>{"Time/T/s: 3 8", "Position/P/m: 4 9"}));
}

// ---- The program's own export ----

TEST_F(GTextImportSourceTest, AnExportImportsBackAsItWas)
{
    GDataSet* first = m_Build.Set("First");
    m_Build.Column(first, "Time", {1.5, Cell::Empty(), 3.0}, "");
    m_Build.Column(first, "Temp", {"a,b", 2.0, -4.25}, "C");
    m_Build.Column(first, "Note", {}, "");
    // A set with a column but no rows between two others takes none of the next block's lines.
    GDataSet* empty = m_Build.Set("Empty");
    m_Build.Column(empty, "E");
    GDataSet* second = m_Build.Set("Only");
    m_Build.Column(second, "Y", {7.0, 8.0});
    for (const char* point : {".", ","}) {
        SetDisplayDecimalPoint(point);
        std::ostringstream text;
        World()->ExportText(text, nullptr);
        const std::vector<std::vector<std::string>> before{
            Describe(first, true), Describe(empty, true), Describe(second, true)};
        const std::string path = Write("export.txt", text.str());
        for (GDataSet* set : Sets())
            World()->DeleteChild(set->GetID());
        ASSERT_EQ(Import(path), 0) << point;
        ASSERT_EQ(Sets().size(), 3u) << point;
        EXPECT_EQ(Sets()[0]->GetName(), "First");
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(Describe(Sets()[i], true), before[i]) << point << " set " << i;
        first = Sets()[0];
        empty = Sets()[1];
        second = Sets()[2];
    }
    SetDisplayDecimalPoint(".");
}

// The export writes twelve significant figures and exponents such as "E+020": every number a
// cell holds, of any magnitude and sign, imports back as the number those figures write.
TEST_F(GTextImportSourceTest, ExportedNumbersOfEveryMagnitudeImportBackAsWritten)
{
    std::mt19937_64 random(2026);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> exponent(-26, 24);
    std::vector<double> values{1e25,   -1e25, 1e-26, -1.00000000001e-26, 123456789012.5,
                               1.5e20, 0.0,   -0.5,  6.02214076e23,      9.99999999999949e24};
    for (int i = 0; i < 500; ++i)
        values.push_back((i % 2 == 0 ? 1 : -1) * mantissa(random) *
                         std::pow(10.0, exponent(random)));
    for (const char* point : {".", ","}) {
        SCOPED_TRACE(point);
        GDataSet* set = m_Build.Set("Numbers");
        m_Build.Column(set, "V", std::vector<Cell>(values.begin(), values.end()));
        SetDisplayDecimalPoint(point);
        std::ostringstream text;
        World()->ExportText(text, nullptr);
        SetDisplayDecimalPoint(".");
        for (GDataSet* old : Sets())
            World()->DeleteChild(old->GetID());
        SetDisplayDecimalPoint(point);
        const int imported = Import(Write("numbers.txt", text.str()));
        SetDisplayDecimalPoint(".");
        ASSERT_EQ(imported, 0);
        ASSERT_EQ(Sets().size(), 1u);
        const std::vector<GColumn*> columns = Columns(Sets()[0]);
        ASSERT_EQ(columns.size(), 1u);
        ASSERT_GE(columns[0]->GetCellCount(), static_cast<int>(values.size()));
        for (std::size_t row = 0; row < values.size(); ++row) {
            char written[64];
            std::snprintf(written, sizeof written, "%.12G", ClampDoubleMagnitude(values[row]));
            double value = 0.0;
            ASSERT_TRUE(columns[0]->GetValue(static_cast<int>(row), &value))
                << "row " << row << ": " << written;
            EXPECT_EQ(value, std::strtod(written, nullptr)) << "row " << row << ": " << written;
        }
        for (GDataSet* old : Sets())
            World()->DeleteChild(old->GetID());
    }
}

TEST_F(GTextImportSourceTest, ExportedHeaderLinesAreTakenAsWritten)
{
    // An empty set name, the units line "\tC" and a one-column set without units.
    const std::string text =
        "Quorvane Format 2\nx.qz3 today\n\nA\tB\nA\tB\n\tC\n\n1\t2\nQuorvane Format 2\n"
        "x.qz3 today\nOne\nV\nV\n\n\n5\n6\n";
    ASSERT_EQ(Import(Write("headers.txt", text)), 0);
    ASSERT_EQ(Sets().size(), 2u);
    EXPECT_EQ(Describe(Sets()[0]), (std::vector<std::string>{"A/A/: 1", "B/B/C: 2"}));
    EXPECT_EQ(Sets()[1]->GetName(), "One");
    EXPECT_EQ(Describe(Sets()[1]), std::vector<std::string>{"V/V/: 5 6"});
}

// ---- Bad input ----

TEST_F(GTextImportSourceTest, BadFilesAreToldAndChangeNothing)
{
    std::string wide;
    for (int i = 0; i <= GTextImportSource::kMaxColumns; ++i)
        wide += "1,";
    const struct {
        std::string path;
        const char* message;
    } cases[] = {
        {(m_Folder / "missing.txt").string(), "The file could not be opened: "},
        {Write("binary.txt", std::string("1,2\n\0\x01", 6)), "This file does not hold text"},
        {Write("empty.txt", ""), "No table was found in this file, which is empty"},
        {Write("blank.txt", "\r\n\n\r"), "No table was found in this file, which is empty"},
        {Write("nonames.qzc", "QZ CONFIGURATION FILE V1.0\nDisplay: TABLE\nData\n"),
         "No table was found in this configuration file, which has no table section"},
        {Write("nonames.txt", "Quorvane Format 2\nx.qz3 today\n"),
         "which begins as an exported data file but has no line of column names"},
        {Write("noblocks.TEXT", "1,2,3\n"), "its name ends in .TEXT, so it is read as blocks"},
        {Write("wide.csv", wide), "more than 16384 columns"},
    };
    GDataSet* kept = m_Build.Set("Kept");
    m_Build.Column(kept, "K", {1.0});
    const int steps = GetUndoStackSize();
    Brain()->GetDocument()->Message(GCoreMsg::kClearDocDirty, nullptr);
    for (const auto& c : cases) {
        m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
        EXPECT_EQ(Import(c.path, true), -1) << c.path;
        ASSERT_FALSE(m_Fakes.m_Boxes.ShownTexts().empty());
        EXPECT_NE(m_Fakes.m_Boxes.ShownTexts().back().find(c.message), std::string::npos)
            << m_Fakes.m_Boxes.ShownTexts().back();
        EXPECT_EQ(Sets().size(), 1u);
        EXPECT_EQ(GetUndoStackSize(), steps);
        EXPECT_FALSE(Brain()->GetDocument()->IsDirty());
    }
    EXPECT_EQ(m_Fakes.m_Boxes.Shown().size(), std::size(cases));
}

TEST_F(GTextImportSourceTest, LineEndsAByteOrderMarkAndWindowsBytesReadAsACleanCopy)
{
    ASSERT_EQ(Import(Write("clean.txt", "Caf\xC3\xA9,2\n3,4\n")), 0);
    const std::vector<std::string> clean = Describe(Sets().back());
    ASSERT_EQ(Import(Write("clean.txt", "\xEF\xBB\xBF"
                                        "Caf\xE9,2\r\n\r\n3,4\r")),
              0);
    EXPECT_EQ(Describe(Sets().back()), clean);
}

TEST_F(GTextImportSourceTest, ARefusedCheckpointChangesNothing)
{
    GDataSet* kept = m_Build.Set("Kept");
    GTextImportSource source(static_cast<int32_t>(GObjectTypeCode::kTextImportSource),
                             Brain()->GetSourceServer());
    GTextFileInput input;
    input.m_Path = Write("run.txt", "1,2");
    input.m_bRecordUndo = true;
    ASSERT_TRUE(source.UserConfigure(&input));
    ASSERT_TRUE(source.ScanFile(&input));
    Brain()->GetDocument()->Message(GCoreMsg::kClearDocDirty, nullptr);
    m_Dialogs.ExpectRecordUndoFailed(GRecordUndoFailedChoice::kCancelAction);
    m_Fakes.m_Memory.FailOnCall(1);
    EXPECT_FALSE(source.UserGenerateData(&input));
    EXPECT_EQ(Sets(), std::vector<GDataSet*>{kept});
    EXPECT_FALSE(Brain()->GetDocument()->IsDirty());
}

// ---- Files as spreadsheets and instruments write them ----

TEST_F(GTextImportSourceTest, QuotedFieldsStayWhole)
{
    const ImportCase cases[] = {
        {"a comma inside quotes, and a zip beyond the first line's count",
         "John,Doe,120 any st.,\"Anytown, WW\",08123\nJane,Roe\n",
         {{"John", "Jane"},
          {"Doe", "Roe"},
          {"120 any st.", ""},  // not wholly a number: a text (it was read as 120)
          {"Anytown, WW", ""},
          {"8123", ""}}},
        {"escaped quotes, quotes inside a text, an empty quoted field",
         "\"say \"\"hi\"\"\",a 5\" pipe,\"\",x\n",
         {{"say \"hi\""}, {"a 5\" pipe"}, {""}, {"x"}}},
        {"a quoted line break keeps one row; CR LF line ends",
         "\"line 1\r\nline 2\",7\r\n8,9\r\n",
         {{"line 1\r\nline 2", "8"}, {"7", "9"}}},
        {"a quoted number is a number; text after the closing quote stays",
         "\"12\",\"ab\"cd,\"3.5\"\n",
         {{"12"}, {"abcd"}, {"3.5"}}},
        {"a quote that never closes is read as it stands",
         "\"open,1\n2,3\n",
         {{"\"open", "2"}, {"1", "3"}}},
        {"UTF-8 text in quotes",
         "\"Caf\xC3\xA9, Stra\xC3\x9F"
         "e\",1\n",
         {{"Caf\xC3\xA9, Stra\xC3\x9F"
           "e"},
          {"1"}}},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(Import(Write("quoted.csv", c.text)), 0) << c.what;
        EXPECT_EQ(Cells(), c.cells) << c.what;
    }
}

TEST_F(GTextImportSourceTest, QuotedNamesAndUnitsLoseTheirQuotes)
{
    const std::string blocks = "3\t1\n\"Time, s\"\t\"Pos\"\"\"\n\"s\"\tm\nTrial:\n2\t1\n1,\"2\"\n";
    ASSERT_EQ(Import(Write("quoted-names.txt", blocks)), 0);
    EXPECT_EQ(Describe(Sets().back()),
              (std::vector<std::string>{"Time, s/Time, s/s: 1", "Pos\"/Pos\"/m: 2"}));
}

TEST_F(GTextImportSourceTest, LongerLinesWidenTheTable)
{
    // Plain columns: the new columns take the default names; earlier rows are empty in them.
    ASSERT_EQ(Import(Write("ragged.csv", "1,2\n3,4,5\n6\n7,8,9,10\n")), 0);
    EXPECT_EQ(ColumnNames(),
              (std::vector<std::string>{"Column", "Column 2", "Column 3", "Column 4"}));
    EXPECT_EQ(
        Cells(),
        (CellTable{
            {"1", "3", "6", "7"}, {"2", "4", "", "8"}, {"", "5", "", "9"}, {"", "", "", "10"}}));
    EXPECT_TRUE(Columns(Sets().back())[3]->IsValidText(0));

    // Counted blocks: a widened column takes its name and units from the file's lines.
    const std::string blocks = "3\t1\nTime\tPos\tExtra\ns\tm\tk\nTrial:\n2\t2\n1,2\n3,4,5\n";
    ASSERT_EQ(Import(Write("blocks.txt", blocks)), 0);
    EXPECT_EQ(
        Describe(Sets().back()),
        (std::vector<std::string>{"Time/Time/s: 1 3", "Pos/Pos/m: 2 4", "Extra/Extra/k:  5"}));

    // An export: an unnamed column, earlier rows empty cells as the export's blanks are.
    const std::string exported = "Quorvane Format 2\nx.qz3 today\nOne\nA\nA\n\n\n1\n2\t3\n";
    ASSERT_EQ(Import(Write("export.txt", exported)), 0);
    EXPECT_EQ(Describe(Sets().back()),
              (std::vector<std::string>{"A/A/: 1 2", "Column/Col/: <empty> 3"}));
}

TEST_F(GTextImportSourceTest, DecimalCommasChooseTheSeparator)
{
    const ImportCase cases[] = {
        {"tabs: split at tabs only, decimal commas read",
         "a\tb\n1,5\t2,5\nSmith, J\t-0,25\n",
         {{"a", "1.5", "Smith, J"}, {"b", "2.5", "-0.25"}}},
        {"semicolons and no tabs: split at semicolons, decimal commas read",
         "Zeit;Temp\n1,5;2,5\n3;\"4,5\"\n",
         {{"Zeit", "1.5", "3"}, {"Temp", "2.5", "4.5"}}},
        {"semicolons inside quotes choose nothing", "\"a;b\",1,5\n", {{"a;b"}, {"1"}, {"5"}}},
        {"a comma line without tabs keeps tabs and commas",
         "a,b\n1\t2,5\n",
         {{"a", "1"}, {"b", "2"}, {"", "5"}}},
        {"a plain comma file reads as before", "1,5\n2,5\n", {{"1", "2"}, {"5", "5"}}},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(Import(Write("comma.txt", c.text)), 0) << c.what;
        EXPECT_EQ(Cells(), c.cells) << c.what;
    }
    // The precision follows the second line's number as written with its decimal comma.
    ASSERT_EQ(Import(Write("precision.txt", "1,5\t1\n2,500\t2\n")), 0);
    GColumn expected(GObjectTypeCode::kDataColumn, World());
    expected.SetPrecisionFromNumberString("2.500");
    EXPECT_EQ(Columns(Sets().back()).front()->GetPrecision(), expected.GetPrecision());
}

TEST_F(GTextImportSourceTest, ThousandsOfColumnsImportWhole)
{
    // How fast many columns are made is the benchmark's business; this is what they hold.
    const int count = 1200;
    std::string text;
    for (int line = 0; line < 2; ++line) {
        for (int i = 0; i < count; ++i)
            text += std::to_string(line * count + i) + (i + 1 < count ? "," : "\n");
    }
    ASSERT_EQ(Import(Write("wide.csv", text)), 0);
    const std::vector<GColumn*> columns = Columns(Sets().back());
    ASSERT_EQ(columns.size(), static_cast<std::size_t>(count));
    EXPECT_EQ(columns.back()->GetName(), "Column " + std::to_string(count));
    EXPECT_EQ(DataWorldBuilder::Describe(columns.back()),
              (std::vector<std::string>{std::to_string(count - 1), std::to_string(2 * count - 1)}));
    EXPECT_EQ(DataWorldBuilder::Describe(columns[123]),
              (std::vector<std::string>{"123", std::to_string(count + 123)}));

    // A second import: each column has its name, the colour of its place in the second set
    // and the marker of its index, as columns made one at a time get them.
    ASSERT_EQ(Import(Write("wide2.csv", text)), 0);
    const std::vector<GDataSet*> sets = Sets();
    const int setIndex = static_cast<int>(sets.size()) - 1;
    const std::vector<GColumn*> second = Columns(sets.back());
    ASSERT_EQ(second.size(), static_cast<std::size_t>(count));
    for (int i : {0, 1, 14, 15, 599, count - 1}) {
        const GColumn* column = second[static_cast<std::size_t>(i)];
        EXPECT_EQ(column->GetName(), i == 0 ? "Column" : "Column " + std::to_string(i + 1));
        EXPECT_EQ(column->GetShortName(), "Col");
        EXPECT_EQ(column->GetColor(), GDrawing::GetDefaultTraceColor(setIndex, i)) << i;
        EXPECT_EQ(column->GetPointProtectorStyle(), i % 15) << i;
    }
}

// A file longer than the steps in which the text behind the reader is given back reads whole,
// quoted fields with line breaks across those steps included.
TEST_F(GTextImportSourceTest, ALongFileReadsWholeWhileItsTextIsGivenBack)
{
    const std::string quoted = "\"" + std::string(30, 'q') + ", \n" + std::string(30, 'r') + "\"";
    const std::string inCell = std::string(30, 'q') + ", \n" + std::string(30, 'r');
    std::string text;
    int rows = 0;
    while (text.size() < (std::size_t{9} << 20)) {
        text += std::to_string(rows) + "," + quoted + "\n";
        ++rows;
    }
    ASSERT_EQ(Import(Write("long.csv", text)), 0);
    const std::vector<std::vector<std::string>> cells = Cells();
    ASSERT_EQ(cells.size(), 2u);
    ASSERT_EQ(cells[0].size(), static_cast<std::size_t>(rows));
    ASSERT_EQ(cells[1].size(), static_cast<std::size_t>(rows));
    for (int row : {0, 1, rows / 2, rows * 8 / 9, rows - 1}) {
        EXPECT_EQ(cells[0][static_cast<std::size_t>(row)], std::to_string(row));
        EXPECT_EQ(cells[1][static_cast<std::size_t>(row)], inCell) << row;
    }
}

TEST_F(GTextImportSourceTest, ALineWiderThanTheColumnLimitIsToldAndChangesNothing)
{
    std::string wide = "1,2\n";
    for (int i = 0; i <= GTextImportSource::kMaxColumns; ++i)
        wide += "1,";
    const int steps = GetUndoStackSize();
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
    EXPECT_EQ(Import(Write("late-wide.csv", wide), true), -1);
    ASSERT_EQ(m_Fakes.m_Boxes.ShownTexts().size(), 1u);
    EXPECT_NE(m_Fakes.m_Boxes.ShownTexts().back().find("more than 16384 columns"),
              std::string::npos);
    EXPECT_EQ(GetUndoStackSize(), steps);
}

// Every field read in place gives the cell the general number rule gives it when the whole
// field is a number, and a text cell otherwise.
TEST_F(GTextImportSourceTest, CellsReadAsTheGeneralNumberRuleReadsEachField)
{
    const std::regex wholeNumber(R"( *[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)? *)");
    const struct {
        char separator;
        bool decimalComma;
    } variants[] = {{',', false}, {'\t', true}, {';', true}};
    std::mt19937 random(60);
    const std::string alphabet = "0123456789.-+eE x";
    const std::vector<std::string> adversarial = {"1e400",
                                                  "-1e-400",
                                                  "123456789012345678901234567890",
                                                  "0x1A",
                                                  "inf",
                                                  "nan",
                                                  "1e",
                                                  "1e+",
                                                  "-.5",
                                                  ".e1",
                                                  "--1",
                                                  "+.5",
                                                  "3e30",
                                                  "-3e30",
                                                  "1e-30",
                                                  "0.000",
                                                  "12abc",
                                                  "1.5.5",
                                                  "007",
                                                  "9007199254740993",
                                                  "2.2250738585072011e-308"};
    for (const auto& variant : variants) {
        std::vector<std::string> fields = adversarial;
        for (int i = 0; i < 3000; ++i) {
            std::string field;
            const int length = 1 + static_cast<int>(random() % 12);
            for (int k = 0; k < length; ++k) {
                char c = alphabet[random() % alphabet.size()];
                if (variant.decimalComma && c == '.' && random() % 2 == 0)
                    c = ',';
                field += c;
            }
            fields.push_back(field);
        }
        const std::size_t columns = 3;
        std::string text;
        for (std::size_t i = 0; i < fields.size(); ++i)
            text += fields[i] + ((i + 1) % columns == 0 ? "\n" : std::string(1, variant.separator));
        text += "\n";
        ASSERT_EQ(Import(Write("random.txt", text)), 0) << variant.separator;
        std::vector<std::vector<GCell>> read;
        for (GColumn* column : Columns(Sets().back()))
            read.push_back(column->GetCells());
        ASSERT_EQ(read.size(), columns) << variant.separator;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const std::string& field = fields[i];
            std::string number = field;
            if (variant.decimalComma && number.find('.') == std::string::npos)
                std::replace(number.begin(), number.end(), ',', '.');
            const GCell& cell = read[i % columns].at(i / columns);
            double value = 0.0;
            // The whole field, blanks around it aside, must be the number.
            if (std::regex_match(number, wholeNumber) && ParseCellNumber(number, &value)) {
                ASSERT_EQ(cell.GetKind(), kCellNumber) << '"' << field << '"';
                ASSERT_EQ(cell.GetValue(), value) << '"' << field << '"';
            } else {
                ASSERT_EQ(cell.GetKind(), kCellText) << '"' << field << '"';
                ASSERT_EQ(cell.GetText(), field);
            }
        }
    }
}

// Scanning the file and making its data each run under the wait cursor, the pointer back after.
TEST_F(GTextImportSourceTest, ScanningAndReadingRunUnderTheWaitCursor)
{
    const std::string path = Write("run.txt", "1,2,3");
    m_Fakes.m_Cursor.m_Shown.clear();
    ASSERT_EQ(ImportCommand(path), 0);
    ASSERT_FALSE(m_Fakes.m_Cursor.m_Shown.empty());
    EXPECT_EQ(m_Fakes.m_Cursor.m_Shown.front(), RecordingCursorDisplay::kWaitCursor);
    EXPECT_EQ(m_Fakes.m_Cursor.m_Shown.back(), GWaitCursor::kOrdinaryPointerResource);
}

// ---- What is not a regular file, and running out of memory ----

// A folder, a device or a pipe chosen for import is refused at once with a message naming
// it; a pipe once hung the program, opened a second time with its writer gone.
TEST_F(GTextImportSourceTest, OnlyRegularFilesAreImported)
{
    GDataSet* kept = m_Build.Set("Kept");
    const fs::path pipe = m_Folder / "pipe.txt";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const struct {
        std::string path;
        const char* kind;
    } cases[] = {
        {m_Folder.string(), "a folder"},
        {"/dev/zero", "a device"},
        {pipe.string(), "a pipe"},
    };
    for (const auto& [path, kind] : cases) {
        for (bool command : {false, true}) {
            m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
            EXPECT_EQ(command ? ImportCommand(path) : Import(path), -1) << path;
            EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts().back(),
                      path + " cannot be opened: it is " + kind + ", not a file.");
            EXPECT_EQ(Sets(), std::vector<GDataSet*>{kept});
        }
    }
}

// Running out of memory anywhere in an import undoes what it had made and says so; the
// undoable command leaves no step behind.
TEST_F(GTextImportSourceTest, RunningOutOfMemoryImportsNothing)
{
    m_Build.Column(m_Build.Set("Kept"), "X", {1.0});
    const auto names = [this] {
        std::vector<std::string> found;
        for (GDataSet* set : Sets())
            found.push_back(set->GetName());
        return found;
    };
    const std::string path = Write("two.txt", "1\t2\n3\t4\n\n5\n");
    const std::string message =
        "There is not enough memory to import this file; nothing was imported.";
    // On the open road (no undo step), every memory test of the import fails in turn.
    int failures = 0;
    for (int failing = 1; failing < 1000; ++failing) {
        m_Fakes.m_Memory.FailOnCall(failing);
        m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
        const int answer = Import(path);
        m_Fakes.m_Memory.FailOnCall(0);
        if (answer == 0) {
            m_Fakes.m_Boxes.Forget();  // the memory message did not come
            break;
        }
        ++failures;
        EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts().back(), message) << failing;
        EXPECT_EQ(names(), std::vector<std::string>{"Kept"}) << failing;
        EXPECT_TRUE(Brain()->HasLowMemoryBuffer());
    }
    EXPECT_GT(failures, 1);
    EXPECT_EQ(names(), (std::vector<std::string>{"Kept", "two"}));
    World()->DeleteChild(Sets().back()->GetID());

    // The undoable command: its last memory test comes after its undo step was recorded.
    m_Fakes.m_Memory.FailOnCall(0);
    ASSERT_EQ(Import(path, true), 0);
    const int tests = m_Fakes.m_Memory.m_nCalls;
    SendMessageToBrain(GUndoMsg::kUndo, nullptr);
    ASSERT_EQ(names(), std::vector<std::string>{"Kept"});
    const int steps = GetUndoStackSize();
    m_Fakes.m_Memory.FailOnCall(tests);
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
    EXPECT_EQ(Import(path, true), -1);
    EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts().back(), message);
    EXPECT_EQ(names(), std::vector<std::string>{"Kept"});
    EXPECT_EQ(GetUndoStackSize(), steps);
}
