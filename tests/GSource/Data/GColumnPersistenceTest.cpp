// The DataColumn element: what a column writes and how it reads it back.
#include "GSource/Data/GColumn.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GSource/Core/GAsyncQueue.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GNumberText.h"
#include "GSource/Core/GWaitCursor.h"
#include "GSource/Core/GXMBLTag.h"
#include "GSource/Sources/GSourceServer.h"
#include "tests/support/CellBuilders.h"
#include "tests/support/ColumnWorldFixture.h"
#include "tests/support/DocumentStreamSupport.h"
#include "tests/support/RecordingCursorDisplay.h"
#include "tests/support/SpecialNumbers.h"

namespace {

using CellBuilders::EmptyText;
using CellBuilders::Number;
using CellBuilders::Text;

// Tests here write a column to text with Write, read it back into a second column with Read, and
// compare. Other tests give Read a hand-made or altered element to see which texts count as damage
// and what cells they leave.
class GColumnPersistenceTest : public ColumnWorldFixture {
protected:
    void SetUp() override
    {
        ColumnWorldFixture::SetUp();
        set = AddDataSet("Run");
    }

    std::string Write(GColumn& column)
    {
        return WriteDocumentText([&](std::ostream& out) { column.WriteToXMBL(out); });
    }

    // Reads a column the way a data set does: broadcasting held, cells removed first, one
    // empty cell when none was read, then adopted.
    // `damaged` (when given) tells whether the reader found damage.
    GColumn* Read(const std::string& text, bool* damaged = nullptr)
    {
        auto* column = new GColumn(GObjectTypeCode::kDataColumn, set);
        // Broadcasting is held from before the first change until the column has been adopted, and
        // the matching increment at the end releases it. Without the hold, filling the cells could
        // announce changes to listeners named in the element.
        column->DecrementBroadcastingCounter();
        column->DeleteAllCells();
        DocumentTextReader reader(text);
        // The opening tag is consumed here, so ReadFromXMBL starts with the first leaf inside the
        // element.
        EXPECT_EQ(reader.Reader().ReadTag(), GXMBLTag::kDataColumn);
        column->ReadFromXMBL(reader.Reader());
        if (damaged != nullptr)
            *damaged = reader.Reader().IsDamaged();
        // This is why an element without cell lines yields one empty text cell in the tests below,
        // and why a column filled by a source reads back with a cell count of 1.
        if (column->GetCellCount() == 0)
            column->AppendEmptyCell();
        set->AddChild(column);
        column->IncrementBroadcastingCounter();
        return column;
    }

    // A column element holding only these cell lines.
    static std::string ElementWithCells(const std::string& lines)
    {
        // The lines must bring their own line ends, as the closing tag follows directly. No cell
        // count is written, so damage found in such an element comes from the lines themselves.
        return "<DataColumn>\n  <ColumnCells>\n" + lines + "</ColumnCells>\n</DataColumn>\n";
    }

    static void ExpectSameCells(const std::vector<GCell>& read, const std::vector<GCell>& written)
    {
        // The loop indexes both vectors by the written size, so a difference in size has to stop
        // the helper first. ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_EQ(read.size(), written.size());
        for (std::size_t row = 0; row < read.size(); ++row) {
            EXPECT_EQ(read[row].GetStatus(), written[row].GetStatus()) << "row " << row;
            EXPECT_EQ(read[row].GetKind(), written[row].GetKind()) << "row " << row;
            if (written[row].GetKind() == kCellText) {
                EXPECT_EQ(read[row].GetText(), written[row].GetText()) << "row " << row;
            } else if (std::isnan(written[row].GetValue())) {
                // NaN needs its own branch because it never equals itself. The plain comparison
                // below treats 0.0 and -0.0 as equal; the bit-for-bit test is the one that checks
                // the sign.
                EXPECT_TRUE(std::isnan(read[row].GetValue())) << "row " << row;
            } else {
                EXPECT_EQ(read[row].GetValue(), written[row].GetValue()) << "row " << row;
            }
        }
    }

    static std::string CellsText(const std::string& element)
    {
        const std::string begin = "<ColumnCells>";
        // The text returned starts right after the opening tag, so it includes the line end before
        // the first cell. For a column that leaves its cells out it is empty. The element must
        // contain the block.
        const std::size_t from = element.find(begin) + begin.size();
        return element.substr(from, element.find("</ColumnCells>") - from);
    }

    // An object of the calculated-column source type with that identifier in the source server.
    void AddSourceStandIn(int32_t id)
    {
        GStdObject* server = Brain()->GetSourceServer();
        // The type 18 is the one used in the GObjectRef that makes this object a column's source.
        // The object has to be a child of the source server, because a column writes or omits its
        // cells depending on whether its source exists.
        auto* source = new RecordingObject(18, server);
        source->SetID(id, false);
        server->AddChild(source);
    }

    DataSetStandIn* set = nullptr;
};

}  // namespace

TEST_F(GColumnPersistenceTest, ExampleCellsWriteTheirLinesAndReadBack)
{
    GColumn* column = AddColumn(set, "x");
    const std::vector<GCell> cells = {Number(1.5), Number(2, kCellStruckThrough), EmptyText(),
                                      Text("abc"), Number(1.2e12)};
    column->SetCells(cells);
    const std::string element = Write(*column);
    // A valid number stands bare on its line. Any other cell is marked with Z, its status, a
    // blank, its kind and a colon: status 1 is valid, 2 empty and 3 struck through, and kind 1 is
    // a number and 2 a text. So a struck 2 becomes "Z3 1:2". Exponents in the general form have
    // three digits.
    EXPECT_EQ(CellsText(element), "\n1.5\nZ3 1:2\nZ2 2:\nZ1 2:abc\n1.2E+012\n");
    ExpectSameCells(Read(element)->GetCells(), cells);
}

TEST_F(GColumnPersistenceTest, ElementHoldsTheLeavesInOrder)
{
    GColumn* column = AddColumn(set, "Temp", {1.5});
    column->SetShortName("T");
    // The literal is split because a hexadecimal escape takes every hex digit that follows it, and
    // the C would be read as part of the escape.
    column->SetUnits("\xC2\xB0"
                     "C");
    column->SetProtected(true);
    column->SetPointProtectorStyle(4);
    column->SetPointProtectorInterval(2);
    column->SetUseErrorCalculations(true);
    column->SetErrorFixed(false);
    column->SetErrorConstant(true);
    column->SetErrorValue(0.25);
    const std::string id = std::to_string(column->GetID());
    // The whole text is compared, so a leaf moved, renamed or indented differently fails. Note the
    // blank after the two identifier leaves, the degree sign as a numeric entity, and the cell
    // lines and their closing tag, which are not indented.
    EXPECT_EQ(Write(*column), "<DataColumn>\n"
                              "  <ID>" +
                                  id +
                                  " </ID>\n"
                                  "  <BroadcastTo>0 </BroadcastTo>\n"
                                  "  <DataObjectName>Temp</DataObjectName>\n"
                                  "  <DataObjectShortName>T</DataObjectShortName>\n"
                                  "  <DataObjectColor>0x0 0x0 0x0</DataObjectColor>\n"
                                  "  <DataObjectDataSource>0</DataObjectDataSource>\n"
                                  "  <DataObjectPrecisionDecimal>0</DataObjectPrecisionDecimal>\n"
                                  "  <DataObjectPrecision>3</DataObjectPrecision>\n"
                                  "  <ColumnUnits>&#176;C</ColumnUnits>\n"
                                  "  <ColumnProtected>1</ColumnProtected>\n"
                                  "  <ColumnTreatAsText>0</ColumnTreatAsText>\n"
                                  "  <ColumnPPStyle>4</ColumnPPStyle>\n"
                                  "  <ColumnDisplayPPInterval>2</ColumnDisplayPPInterval>\n"
                                  "  <ColumnUseErrorCalculations>1</ColumnUseErrorCalculations>\n"
                                  "  <ColumnErrorFixed>0</ColumnErrorFixed>\n"
                                  "  <ColumnErrorConstant>1</ColumnErrorConstant>\n"
                                  "  <ColumnErrorValue>0.25</ColumnErrorValue>\n"
                                  "  <ColumnErrorColumnID>0</ColumnErrorColumnID>\n"
                                  "  <ColumnCells>\n"
                                  "1.5\n"
                                  "</ColumnCells>\n"
                                  "  <ColumnCellCount>1</ColumnCellCount>\n"
                                  "</DataColumn>\n");
}

TEST_F(GColumnPersistenceTest, SettingsReadBackEqual)
{
    // The name, short name and units hold characters outside ASCII, so they pass through the
    // entity form on writing and must come back as the same UTF-8 bytes.
    GColumn* column = AddColumn(set, "Temp \xC2\xB1 \xC2\xB5", {1});
    column->SetShortName("T\xC2\xB0");
    column->SetUnits("\xC2\xB0"
                     "C");
    column->SetColor(GRGBColor{52428, 0, 65535});
    column->SetPrecisionDecimal(true);
    column->SetPrecision(4);
    column->SetTreatAsText(true);
    column->SetPointProtectorStyle(14);
    column->SetPointProtectorInterval(5);
    column->SetUseErrorCalculations(true);
    column->SetErrorFixed(true);
    column->SetErrorValue(12.5);

    GColumn* read = Read(Write(*column));
    EXPECT_EQ(read->GetName(), "Temp \xC2\xB1 \xC2\xB5");
    EXPECT_EQ(read->GetShortName(), "T\xC2\xB0");
    EXPECT_EQ(read->GetUnits(), "\xC2\xB0"
                                "C");
    EXPECT_EQ(read->GetColor(), (GRGBColor{52428, 0, 65535}));
    EXPECT_TRUE(read->IsPrecisionDecimal());
    EXPECT_EQ(read->GetPrecision(), 4);
    EXPECT_TRUE(read->IsTreatAsText());
    EXPECT_EQ(read->GetPointProtectorStyle(), 14);
    EXPECT_EQ(read->GetPointProtectorInterval(), 5);
    EXPECT_TRUE(read->GetUseErrorCalculations());
    EXPECT_TRUE(read->GetErrorFixed());
    EXPECT_EQ(read->GetErrorValue(), 12.5);
    // The original column is still in the data set when its element is read, so the two would
    // otherwise share one identifier.
    EXPECT_NE(read->GetID(), column->GetID()) << "an identifier already held is replaced";
}

// A display the user chose stays chosen after a save, so that typing after reopening keeps it;
// a column whose display no one chose writes nothing more than before.
TEST_F(GColumnPersistenceTest, AChosenDisplayReadsBackChosen)
{
    GColumn* chosen = AddColumn(set, "Chosen", {1});
    // Three significant figures is also what a new column has, so the precision leaves cannot tell
    // a chosen display from an untouched one. Only the flag does.
    chosen->SetPrecisionDecimal(false);
    chosen->SetPrecision(3);
    chosen->SetDisplayChosen(true);
    const std::string element = Write(*chosen);
    EXPECT_NE(element.find("<ColumnDisplayChosen>1</ColumnDisplayChosen>"), std::string::npos);
    GColumn* read = Read(element);
    EXPECT_TRUE(read->IsDisplayChosen());
    // Row 1 lies just past the single cell read, so this is like typing on at the end of the
    // column. Shown with the chosen three significant figures, 1000 is "1.00E+003".
    read->SetCellFromText(1, "1000");
    EXPECT_EQ(read->GetCellDisplayText(1), "1.00E+003");

    GColumn* typed = AddColumn(set, "Typed", {1});
    const std::string plain = Write(*typed);
    // The leaf is left out when the flag is off, and reading must take its absence as not chosen.
    EXPECT_EQ(plain.find("ColumnDisplayChosen"), std::string::npos);
    EXPECT_FALSE(Read(plain)->IsDisplayChosen());
}

TEST_F(GColumnPersistenceTest, CellsThatAreNotPlainNumbersKeepTheirRows)
{
    struct Case {
        const char* what;
        GCell cell;
        const char* line;
    };
    // The text after the first colon is the content, so a time or a Z inside it does no harm. A
    // NaN is written as a number mark with nothing after it. An empty number cell writes its 0,
    // while an empty text cell writes nothing after the colon.
    const Case cases[] = {
        {"a struck NaN", Number(kNaN, kCellStruckThrough), "Z3 1:"},
        {"a valid NaN", Number(kNaN), "Z1 1:"},
        {"a time with a colon", Text("12:30"), "Z1 2:12:30"},
        {"a text holding a Z", Text("Zone"), "Z1 2:Zone"},
        {"an empty number cell", GCell(), "Z2 1:0"},
        {"a struck text", Text("a b", kCellStruckThrough), "Z3 2:a b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GColumn* column = AddColumn(set, "x");
        // The numbers on either side show whether the middle cell kept its row: a dropped line
        // would move the 3 up.
        const std::vector<GCell> cells = {Number(1), c.cell, Number(3)};
        column->SetCells(cells);
        const std::string element = Write(*column);
        EXPECT_EQ(CellsText(element), std::string("\n1\n") + c.line + "\n3\n");
        ExpectSameCells(Read(element)->GetCells(), cells);
    }
}

TEST_F(GColumnPersistenceTest, RandomDoublesReadBackBitForBit)
{
    // The seed is fixed so that a failing row can be met again on the next run.
    std::mt19937_64 random(59);
    // These are the edges a random draw would hardly hit: both zeros, the largest and smallest
    // magnitudes, subnormals, and fractions that binary cannot hold exactly.
    std::vector<double> values = {-0.0,
                                  0.0,
                                  std::numeric_limits<double>::max(),
                                  -std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::min(),
                                  std::numeric_limits<double>::denorm_min(),
                                  -std::numeric_limits<double>::denorm_min(),
                                  1e-310,
                                  0.1,
                                  1.0 / 3.0,
                                  123456789012.5,
                                  1e15};
    std::uniform_int_distribution<std::uint64_t> bits;
    while (values.size() < 20000) {
        // Any bit pattern that is a finite double: every exponent, subnormals included.
        const double value = std::bit_cast<double>(bits(random));
        if (std::isfinite(value))
            values.push_back(value);
    }
    std::vector<GCell> cells;
    for (double value : values)
        cells.push_back(Number(value));
    // Struck and empty cells go through the marked form of line, which must keep the value just as
    // exactly. Even the value held by an empty number cell is expected back.
    cells.push_back(Number(kNaN));
    cells.push_back(Number(kNaN, kCellStruckThrough));
    cells.push_back(Number(-0.0, kCellStruckThrough));
    cells.push_back(Number(1e300, kCellStruckThrough));
    cells.push_back(Number(std::numeric_limits<double>::denorm_min(), kCellEmpty));

    GColumn* column = AddColumn(set, "x");
    column->SetCells(cells);
    const std::vector<GCell> read = Read(Write(*column))->GetCells();
    ASSERT_EQ(read.size(), cells.size());
    for (std::size_t row = 0; row < cells.size(); ++row) {
        EXPECT_EQ(read[row].GetStatus(), cells[row].GetStatus()) << "row " << row;
        EXPECT_EQ(read[row].GetKind(), kCellNumber) << "row " << row;
        // For NaN only being NaN is required, not the same bits. Other values are compared as
        // bits, which also tells -0.0 from 0.0.
        if (std::isnan(cells[row].GetValue()))
            EXPECT_TRUE(std::isnan(read[row].GetValue())) << "row " << row;
        else
            EXPECT_EQ(std::bit_cast<std::uint64_t>(read[row].GetValue()),
                      std::bit_cast<std::uint64_t>(cells[row].GetValue()))
                << "row " << row << ": " << cells[row].GetValue();
    }
}

// The line of a valid number, worked out apart: printf's twelve-digit general form with a
// three-digit exponent when strtod reads it back as the value, else the shortest text.
std::string ExpectedNumberLine(double value)
{
    char general[64];
    // For example, 1e15 gives "1E+15" here, and the step below makes it "1E+015".
    std::snprintf(general, sizeof general, "%.12G", value);
    std::string line = general;
    const std::size_t e = line.find('E');
    // The exponent's digits begin two places after the E, past its sign. In "1E+15" the E is at 1
    // and the size is 5, leaving 2 digits, so one zero is inserted at position 3. An exponent that
    // already has three digits is left alone.
    if (e != std::string::npos && line.size() - (e + 2) < 3)
        line.insert(e + 2, 3 - (line.size() - (e + 2)), '0');
    // Twelve digits are enough for 0.1, which keeps this form. One third becomes 0.333333333333,
    // which reads back as a different double, so it takes the shortest text instead.
    if (std::strtod(line.c_str(), nullptr) == value)
        return line;
    char shortest[64];
    // std::to_chars writes no terminating zero, so the string is built from the end pointer it
    // returns.
    return std::string(shortest, std::to_chars(shortest, shortest + sizeof shortest, value).ptr);
}

TEST_F(GColumnPersistenceTest, NumberLinesAreTheGeneralFormWhenItReadsBackElseTheShortest)
{
    std::mt19937_64 random(591);
    // The fixed values sit close to the switch between the forms. 123456789012 has twelve digits
    // and fits the general form; 1234567890123 has thirteen, would lose its last digit there, and
    // is written in the shortest form.
    std::vector<double> values = {0.0,
                                  -0.0,
                                  1.0,
                                  0.1,
                                  1e15,
                                  1e16,
                                  1.23456789012e16,
                                  1e22,
                                  1e-5,
                                  123456789012.0,
                                  1234567890123.0,
                                  0.000123456789012,
                                  std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::denorm_min()};
    std::uniform_int_distribution<std::uint64_t> bits;
    std::uniform_int_distribution<int> digitCount(1, 17);
    std::uniform_int_distribution<int> exponent(-320, 308);
    std::uniform_int_distribution<int> digit(0, 9);
    while (values.size() < 40000) {
        // Any finite bit pattern, and decimals of 1 to 17 digits at any exponent: those of
        // about twelve digits lie either side of the choice between the two forms.
        const double any = std::bit_cast<double>(bits(random));
        if (std::isfinite(any))
            values.push_back(any);
        std::string decimal = "0.";
        for (int count = digitCount(random); count > 0; --count)
            decimal += static_cast<char>('0' + digit(random));
        // The 1 put before the exponent ends the digits with a nonzero one, so zeros drawn just
        // before it still count. The digits 250 with exponent 7 give "0.2501e7".
        decimal += "1e" + std::to_string(exponent(random));
        const double typed = std::strtod(decimal.c_str(), nullptr);
        if (std::isfinite(typed))
            values.push_back(random() % 2 == 0 ? typed : -typed);
        // Powers of two, where the gaps to the neighbours differ.
        values.push_back(
            std::ldexp(1.0 + static_cast<double>(digit(random)) / 8.0, exponent(random) * 3));
    }
    std::erase_if(values, [](double value) { return !std::isfinite(value); });

    std::vector<GCell> numbers;
    for (double value : values)
        numbers.push_back(Number(value));
    GColumn* column = AddColumn(set, "x");
    column->SetCells(numbers);
    const std::string cells = CellsText(Write(*column));
    // The cells start after the line end that follows the opening tag. From there the values and
    // the lines are walked in step, one line to a value.
    std::size_t at = cells.find('\n') + 1;
    for (double value : values) {
        const std::size_t end = cells.find('\n', at);
        // Without another line end there is no line left for this value, and going on would
        // compare the wrong text.
        ASSERT_NE(end, std::string::npos);
        EXPECT_EQ(cells.substr(at, end - at), ExpectedNumberLine(value))
            << std::bit_cast<std::uint64_t>(value);
        at = end + 1;
    }
}

TEST_F(GColumnPersistenceTest, CellLinesReadTheSameInOneLongValue)
{
    // A long column arrives as one value of many lines, in pieces; LF and CR LF end lines
    // wherever they stand.
    std::string lines;
    std::vector<GCell> cells;
    // Every seventh number ends with CR LF and a text cell follows every thirteenth, which makes
    // 5385 lines. The two patterns drift against each other and against the places where the
    // reader cuts the value, so a line end or a mark split between pieces should show.
    for (int i = 0; i < 5000; ++i) {
        lines += std::to_string(i) + (i % 7 == 0 ? "\r\n" : "\n");
        cells.push_back(Number(i));
        if (i % 13 == 0) {
            lines += "Z1 2:t" + std::to_string(i) + "\n";
            cells.push_back(Text("t" + std::to_string(i)));
        }
    }
    // The flag starts as the opposite of what is expected, so the test cannot pass unless Read
    // sets it.
    bool damaged = true;
    ExpectSameCells(Read(ElementWithCells(lines), &damaged)->GetCells(), cells);
    EXPECT_FALSE(damaged);
}

TEST_F(GColumnPersistenceTest, DocumentNumbersUseAPointWhateverTheDisplayUses)
{
    // Only the writing happens with a comma on display. The document must still say 2.5, since its
    // numbers may not depend on a setting of the machine that saved it.
    SetDisplayDecimalPoint(",");
    GColumn* column = AddColumn(set, "x", {2.5, -0.125});
    // AddColumn makes plain valid numbers. Setting the cells again strikes the second one, so that
    // a marked line is checked for its decimal sign too.
    column->SetCells({Number(2.5), Number(-0.125, kCellStruckThrough)});
    column->SetErrorValue(1.5);
    const std::string element = Write(*column);
    SetDisplayDecimalPoint(".");
    EXPECT_EQ(CellsText(element), "\n2.5\nZ3 1:-0.125\n");
    EXPECT_NE(element.find("<ColumnErrorValue>1.5</ColumnErrorValue>"), std::string::npos);
    GColumn* read = Read(element);
    EXPECT_EQ(read->GetValueAt(1), -0.125);
    EXPECT_EQ(read->GetErrorValue(), 1.5);
}

TEST_F(GColumnPersistenceTest, AColumnWithASourceWritesNoCellsAndIsRecomputedAfterReading)
{
    // The source has to exist before the column is written. With no such object the cells would be
    // saved, as a later test shows.
    AddSourceStandIn(4321);
    GColumn* column = AddColumn(set, "Calc", {1, 2});
    GObjectRef source{18, 4321};
    column->Message(GDataMsg::kSetDataSource, &source);
    const std::string element = Write(*column);
    EXPECT_NE(element.find("  <ColumnCells></ColumnCells>\n"), std::string::npos);
    // No count accompanies an empty block that stands for cells to be computed again.
    EXPECT_EQ(element.find("ColumnCellCount"), std::string::npos);
    EXPECT_NE(element.find("<DataObjectDataSource>4321</DataObjectDataSource>"), std::string::npos);

    // Linking the source may already have queued messages. Emptying the queue makes the first one
    // found below come from the reading.
    FlushAsyncMessages();
    GColumn* read = Read(element);
    EXPECT_EQ(read->GetDataSourceID(), 4321);
    EXPECT_EQ(read->GetDataSourceType(), 0) << "only the identifier is stored";
    EXPECT_EQ(read->GetCellCount(), 1);
    // The queue is checked first because the next two lines look at its front message. That
    // message asks the source, by its identifier, to compute the cells again.
    ASSERT_TRUE(HasAsyncMessages());
    EXPECT_EQ(PeekAsyncMessage(0).m_nTargetID, 4321);
    EXPECT_EQ(PeekAsyncMessage(0).m_nMessage, GSourceMsg::kFilterData);
}

TEST_F(GColumnPersistenceTest, AColumnThatMayNotWriteWritesNothing)
{
    GColumn* column = AddColumn(set, "x", {1});
    column->SetWriteOn(false);
    EXPECT_EQ(Write(*column), "");
}

// Cell lines were once read by their leading number, or skipped, moving every row below up:
// "7x25" read as 7, "2abc" as 2, an empty line vanished. A line is now read whole as a save
// writes it, or it is damage and keeps its row as an empty cell.
TEST_F(GColumnPersistenceTest, DamagedCellLinesAreDamageAndKeepTheirRows)
{
    struct Case {
        const char* what;
        const char* lines;
        std::vector<GCell> cells;
    };
    // Each bad line becomes one empty text cell, so the rows after it stay in place. A lone CR
    // ends no line, so "1\r2" is a single bad line. An exponent needs its sign, which is how
    // "7e25" is told from a number a save would write. In the last case both numbers are readable
    // and kept, but the absent line end is still reported.
    const Case cases[] = {
        {"a bare line that is no number", "1\nabc\n2\n", {Number(1), EmptyText(), Number(2)}},
        {"a number followed by text", "7.5kg\n", {EmptyText()}},
        {"a point turned into a letter", "7x25\n3\n", {EmptyText(), Number(3)}},
        {"a line end turned into an e", "7e25\n", {EmptyText()}},
        {"an exponent without digits", "1e\n", {EmptyText()}},
        {"trailing text after an exponent", "1e5x\n", {EmptyText()}},
        {"hexadecimal", "0x10\n", {EmptyText()}},
        {"a blank before the number", " 4\n", {EmptyText()}},
        {"a plus", "+4\n", {EmptyText()}},
        {"infinity and nan", "inf\nnan\n", {EmptyText(), EmptyText()}},
        {"a number too large", "1E+999\n", {EmptyText()}},
        {"an empty line inside", "1\n\n2\n", {Number(1), EmptyText(), Number(2)}},
        {"a lone CR", "1\r2\n", {EmptyText()}},
        {"a marked line without a colon", "Z1 2\n", {EmptyText()}},
        {"an unreadable marked number", "Z1 1:x\n", {EmptyText()}},
        {"a marked line without numbers", "Z:5\n", {EmptyText()}},
        {"the status of no cell", "Z4 1:5\n", {EmptyText()}},
        {"an unknown kind", "Z0 7:x\n", {EmptyText()}},
        {"a negative status", "Z-3 2:y\n", {EmptyText()}},
        {"a last line without its line end", "1\n2", {Number(1), Number(2)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool damaged = false;
        ExpectSameCells(Read(ElementWithCells(c.lines), &damaged)->GetCells(), c.cells);
        EXPECT_TRUE(damaged);
    }
}

TEST_F(GColumnPersistenceTest, CellLinesAsSavesWriteThemReadWithoutDamage)
{
    struct Case {
        const char* lines;
        std::vector<GCell> cells;
    };
    // Both number forms a save produces are accepted, with "E+012" from the general form and
    // "e+300" from the shortest. A text is divided at the first colon only, so "Zoo: 12:30" stays
    // whole. No lines at all is no damage: the one empty cell comes from Read.
    const Case cases[] = {
        {"1.5\r\n-0.25\r\n", {Number(1.5), Number(-0.25)}},
        {"1.2E+012\n1e+300\n-2.5E-320\n", {Number(1.2e12), Number(1e300), Number(-2.5e-320)}},
        {"0,5\n.5\n", {Number(0.5), Number(0.5)}},  // the decimal comma of older saves
        {"Z3 1:2\nZ2 2:\nZ1 2:Zoo: 12:30\n",
         {Number(2, kCellStruckThrough), EmptyText(), Text("Zoo: 12:30")}},
        {"Z1 1:\n", {Number(kNaN)}},
        {"", {EmptyText()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        bool damaged = true;
        ExpectSameCells(Read(ElementWithCells(c.lines), &damaged)->GetCells(), c.cells);
        EXPECT_FALSE(damaged);
    }
}

TEST_F(GColumnPersistenceTest, DamagedLeavesReadAsTheCLibraryWould)
{
    // Numbers follow the C conversions: a leading blank is skipped, a text without digits is 0,
    // and a value too large for int ends at its maximum. A flag is on only for 1, so 2 reads as
    // off. The units come last to show that reading goes on after elements the column does not
    // know.
    const std::string element = "<DataColumn>\n"
                                "  <ColumnProtected>2</ColumnProtected>\n"
                                "  <ColumnTreatAsText> 1</ColumnTreatAsText>\n"
                                "  <ColumnPPStyle>abc</ColumnPPStyle>\n"
                                "  <ColumnDisplayPPInterval>99999999999</ColumnDisplayPPInterval>\n"
                                "  <ColumnErrorValue>x</ColumnErrorValue>\n"
                                "  <DataObjectPrecisionDecimal>2</DataObjectPrecisionDecimal>\n"
                                "  <SomethingNew>7</SomethingNew>\n"
                                "  <ColumnType>3</ColumnType>\n"
                                "  <ColumnUnits>m</ColumnUnits>\n"
                                "</DataColumn>\n";
    GColumn* read = Read(element);
    EXPECT_FALSE(read->IsProtected());
    EXPECT_TRUE(read->IsTreatAsText());
    EXPECT_EQ(read->GetPointProtectorStyle(), 0);
    EXPECT_EQ(read->GetPointProtectorInterval(), std::numeric_limits<int>::max());
    EXPECT_EQ(read->GetErrorValue(), 0.0);
    EXPECT_FALSE(read->IsPrecisionDecimal());
    EXPECT_EQ(read->GetUnits(), "m") << "unknown elements are passed over";
}

TEST_F(GColumnPersistenceTest, ReferencesOutsideTheUsableIdentifiersReadAsNone)
{
    // 4294967397 is 101 once cut to 32 bits; it must not turn into a reference to 101.
    const std::pair<const char*, int> cases[] = {
        {"4294967397", 0}, {"-5", 0},
        {"2000000001", 0}, {"99999999999999999999", 0},
        {"0x65", 101},  // the data source is read with base 0, as ever
        {"101", 101},      {"2000000000", 2000000000},
    };
    for (const auto& [text, id] : cases) {
        GColumn* read = Read(std::string("<DataColumn>\n<DataObjectDataSource>") + text +
                             "</DataObjectDataSource>\n<ColumnErrorColumnID>" + text +
                             "</ColumnErrorColumnID>\n</DataColumn>\n");
        EXPECT_EQ(read->GetDataSourceID(), id) << text;
        // Only the data source is read with base 0, where "0x65" means 101. The error column is
        // checked for the decimal texts alone.
        if (std::string(text) != "0x65") {
            EXPECT_EQ(read->GetErrorColumnID(), id) << text;
        }
    }
}

TEST_F(GColumnPersistenceTest, TheErrorColumnLinkIsMadeWhenThatColumnExists)
{
    GColumn* errors = AddColumn(set, "dy", {0.1});
    const std::string element = "<DataColumn>\n  <ColumnErrorColumnID>" +
                                std::to_string(errors->GetID()) +
                                "</ColumnErrorColumnID>\n</DataColumn>\n";
    GColumn* read = Read(element);
    EXPECT_EQ(read->GetErrorColumnID(), errors->GetID());
    // Restoring the identifier is not enough: the error column must also have the read column as a
    // listener, or its changes would not reach the column that uses it.
    EXPECT_TRUE(errors->HasListener(read->GetID()));

    // No column has this identifier while the element is read. It is kept rather than cleared,
    // because the column it names may be read later.
    GColumn* unlinked = Read("<DataColumn>\n  <ColumnErrorColumnID>98765</ColumnErrorColumnID>\n"
                             "</DataColumn>\n");
    EXPECT_EQ(unlinked->GetErrorColumnID(), 98765) << "kept although no column has it yet";
}

TEST_F(GColumnPersistenceTest, ReadingAnnouncesNothing)
{
    GColumn* column = AddColumn(set, "x", {1, 2});
    // The listener must be attached before the column is written, since the element's list of
    // listeners is what could lead a notice from the read column to it.
    RecordingObject* listener = ListenTo(column);
    // The element lists the listener, so the column read back broadcasts to it as well.
    GColumn* read = Read(Write(*column));
    EXPECT_TRUE(read->HasListener(listener->GetID()));
    EXPECT_TRUE(DataNotices(listener).empty());
}

TEST_F(GColumnPersistenceTest, AnUnusableIdentifierLeavesTypedColumnsReadWithItTypedIn)
{
    // One damaged ID must not make the typed-in columns read with it look filled by a source,
    // which would drop their cells at the next save.
    for (const char* idText : {"abc", "0", "-5", "99999999999"}) {
        SCOPED_TRACE(idText);
        // Reading records which identifiers were replaced, so each round starts with an empty
        // record and applies it once both columns are read, when references can be resolved.
        GStdObject::ClearIDRemapping();
        GColumn* damaged = Read(std::string("<DataColumn>\n  <ID>") + idText +
                                "</ID>\n  <ColumnCells>\n7\n</ColumnCells>\n</DataColumn>\n");
        GColumn* typed = Read(ElementWithCells("1\n2\n"));
        // The typed column refers to source 0, meaning none. If a damaged identifier were recorded
        // as 0 replaced by a new one, this step would turn that 0 into a real source, and the
        // cells would be left out of the next save.
        GStdObject::ApplyIDRemapping();

        EXPECT_GT(damaged->GetID(), 0);
        EXPECT_FALSE(damaged->HasDataSource());
        EXPECT_FALSE(typed->HasDataSource());
        EXPECT_EQ(CellsText(Write(*typed)), "\n1\n2\n");
    }
}

TEST_F(GColumnPersistenceTest, AColumnWhoseSourceIsGoneKeepsItsCells)
{
    // Nothing would compute the cells again after reading, so they are written.
    GColumn* orphan = AddColumn(set, "Calc", {1, 2});
    // The identifier is set while no object has it. Whether a column has a source in name is
    // therefore not what decides about its cells; the source must be there when the column is
    // written.
    orphan->SetDataSourceID(999);
    const std::string element = Write(*orphan);
    EXPECT_EQ(CellsText(element), "\n1\n2\n");
    EXPECT_NE(element.find("<ColumnCellCount>2</ColumnCellCount>"), std::string::npos);
    GColumn* read = Read(element);
    EXPECT_EQ(read->GetDataSourceID(), 999);
    EXPECT_EQ(read->GetValidValues(), (std::vector<double>{1, 2}));

    // Once the source exists, it computes them and they are left out.
    AddSourceStandIn(999);
    // The same column, unchanged, now leaves its cells out, so the question is asked anew at each
    // save.
    EXPECT_EQ(CellsText(Write(*orphan)), "");
}

TEST_F(GColumnPersistenceTest, TextsWithLineBreaksOrTheEndTagReadBackWhole)
{
    GColumn* column = AddColumn(set, "x");
    // These texts would break the line format if written raw: a line end inside a cell would start
    // a new row, and the closing tag would end the block early.
    const std::vector<GCell> cells = {Text("a\nb"), Text("x\r\ny"), Text("</ColumnCells>z"),
                                      Text("12:30 & &#10; R&D"), Number(5)};
    column->SetCells(cells);
    const std::string element = Write(*column);
    // LF, CR, the "<" of the end tag and "&" are written as numeric entities. Escaping "&" keeps a
    // typed "&#10;" apart from a real line end: it is written "&#38;#10;" and reads back as the
    // five characters typed, not as a break.
    EXPECT_EQ(CellsText(element), "\nZ1 2:a&#10;b\nZ1 2:x&#13;&#10;y\nZ1 2:&#60;/ColumnCells>z\n"
                                  "Z1 2:12:30 &#38; &#38;#10; R&#38;D\n5\n");
    ExpectSameCells(Read(element)->GetCells(), cells);

    // An "&" that begins none of these escapes, as older documents hold it, reads as written.
    ExpectSameCells(Read(ElementWithCells("Z1 2:R&D &amp; &#176;\n"))->GetCells(),
                    {Text("R&D &amp; &#176;")});
}

// A text that would read as a cell's mark ("Z", a status, a blank, a kind and a colon) is
// written with the "Z" as its entity: a mark inside a text line is then always a sign of two
// lines run together.
TEST_F(GColumnPersistenceTest, TextsThatReadAsACellsMarkAreWrittenSoAndReadBackWhole)
{
    GColumn* column = AddColumn(set, "x");
    // Only complete marks are changed. A single Z stays, and so do "Z1 2", which has no colon
    // after it, and "Z9 9:", whose status and kind no cell has. The text that already begins with
    // "&#90;" has its "&" escaped, so it returns as typed and does not turn into a Z.
    const std::vector<GCell> cells = {Text("Z1 2:x"),          Text("aZ3 1:b Z2 2:"), Text("Z"),
                                      Text("Zoo: Z1 2 Z9 9:"), Text("&#90;Z1 1:"),    Number(5)};
    column->SetCells(cells);
    const std::string element = Write(*column);
    EXPECT_EQ(CellsText(element), "\nZ1 2:&#90;1 2:x\nZ1 2:a&#90;3 1:b &#90;2 2:\nZ1 2:Z\n"
                                  "Z1 2:Zoo: Z1 2 Z9 9:\nZ1 2:&#38;#90;&#90;1 1:\n5\n");
    bool damaged = true;
    ExpectSameCells(Read(element, &damaged)->GetCells(), cells);
    EXPECT_FALSE(damaged);
}

// A line end between two marked lines that became any other byte runs them together into one
// line holding a second mark: damage, never a cell fewer with the rows below moved up.
TEST_F(GColumnPersistenceTest, MarkedLinesRunTogetherAreDamage)
{
    // The six lines put different content before a line end: plain text, a text ending in a
    // two-byte UTF-8 character, marks with nothing after the colon, and a text with a colon of its
    // own.
    const std::string lines = "Z1 2:z\nZ1 2:caf\xC3\xA9\nZ3 1:\nZ2 2:\nZ3 2:12:30\nZ1 1:\n";
    bool damaged = true;
    // The unaltered lines must read as six cells without damage, or the damage found below would
    // prove nothing.
    ASSERT_EQ(Read(ElementWithCells(lines), &damaged)->GetCellCount(), 6);
    ASSERT_FALSE(damaged);
    // The last line end is left out because no line follows it to be joined. The loop depends on
    // the text ending with a line end: it stops there, before find could return npos.
    for (std::size_t at = lines.find('\n'); at + 1 < lines.size(); at = lines.find('\n', at + 1)) {
        // Every byte value but 0 and the line end itself is tried, 254 for each of the five line
        // ends, including digits, CR and bytes that are not valid UTF-8 there.
        for (int byte = 1; byte < 256; ++byte) {
            if (byte == '\n')
                continue;
            std::string joined = lines;
            joined[at] = static_cast<char>(byte);
            SCOPED_TRACE("line end at " + std::to_string(at) + " became " + std::to_string(byte));
            Read(ElementWithCells(joined), &damaged);
            EXPECT_TRUE(damaged);
            // The line end put in front imitates the value as it stands in an element, where one
            // follows the opening tag. FindDamagedCellLine gives npos when it finds nothing wrong,
            // and it must agree with the reader.
            EXPECT_NE(GColumn::FindDamagedCellLine("\n" + joined), std::string_view::npos);
        }
    }
}

// Nothing in a cell line tells it from the next one but its line end: a line end that became a
// digit joins two numbers into one, a digit that became a line end splits one number into two.
// The count a save writes after the lines makes every such change damage.
TEST_F(GColumnPersistenceTest, LinesJoinedOrSplitDisagreeWithTheCountWrittenAfterThem)
{
    // The values are picked so that a changed byte still leaves well-formed lines: "125" splits
    // into 1 and 5, and "1.5" and "2" join through a 9 into 1.592.
    GColumn* column = AddColumn(set, "x", {1.5, 2, 125});
    std::vector<GCell> cells = column->GetCells();
    cells.push_back(Text("ab"));
    cells.push_back(Number(3));
    column->SetCells(cells);
    const std::string element = Write(*column);
    ASSERT_NE(element.find("<ColumnCellCount>5</ColumnCellCount>"), std::string::npos);
    bool damaged = true;
    ExpectSameCells(Read(element, &damaged)->GetCells(), cells);
    EXPECT_FALSE(damaged);

    const struct {
        const char* what;
        const char* from;
        const char* to;
    } changes[] = {
        {"a line end between two numbers became a digit", "1.5\n2\n", "1.592\n"},
        {"a digit became a line end", "\n125\n", "\n1\n5\n"},
        {"the line end after a text became a digit", "Z1 2:ab\n3\n", "Z1 2:ab93\n"},
        {"a line end was added", "\n2\n", "\n2\n\n"},
        {"the count itself changed", ">5<", ">6<"},
        {"the count is no number", ">5<", ">5x<"},
        {"the count is negative", ">5<", ">-5<"},
        {"a second block of the cells, counted with the first",
         "</ColumnCells>\n  <ColumnCellCount>5<",
         "</ColumnCells>\n<ColumnCells>\n1.5\n2\n125\nZ1 2:ab\n3\n</ColumnCells>\n"
         "  <ColumnCellCount>10<"},
    };
    for (const auto& change : changes) {
        // Every change is made to a fresh copy of the intact element, so its damage cannot come
        // from the change before it.
        std::string text = element;
        const std::size_t at = text.find(change.from);
        // A pattern that is not found would leave nothing to alter, so the position is checked
        // before it is used.
        ASSERT_NE(at, std::string::npos) << change.what;
        text.replace(at, std::string(change.from).size(), change.to);
        damaged = false;
        Read(text, &damaged);
        EXPECT_TRUE(damaged) << change.what;
    }

    // A file written before the count was kept reads as ever.
    std::string older = element;
    const std::string count = "  <ColumnCellCount>5</ColumnCellCount>\n";
    older.erase(older.find(count), count.size());
    damaged = true;
    ExpectSameCells(Read(older, &damaged)->GetCells(), cells);
    EXPECT_FALSE(damaged);
}

TEST_F(GColumnPersistenceTest, WritingRunsUnderTheWaitCursor)
{
    GColumn* column = AddColumn(set, "x", {1, 2});
    // Creating the column may have shown cursors already. After clearing, the record holds only
    // what writing does: the wait cursor first, then the ordinary pointer put back.
    m_Fakes.m_Cursor.m_Shown.clear();
    Write(*column);
    EXPECT_EQ(m_Fakes.m_Cursor.m_Shown, (std::vector<int>{RecordingCursorDisplay::kWaitCursor,
                                                          GWaitCursor::kOrdinaryPointerResource}));
}
