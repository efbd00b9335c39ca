// The definition record of a column: defaults, reading and applying it, generated series and
// the check of the dialog's OK.
#include "GSource/Data/GColumn.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Core/GWaitCursor.h"
#include "GSource/Data/GColumnGeneration.h"
#include "Resources/StringIDs.h"
#include "tests/support/ColumnWorldFixture.h"
#include "tests/support/FakeMessageBoxes.h"
#include "tests/support/RecordingCursorDisplay.h"
#include "tests/support/ScriptedDialogRunner.h"
#include "tests/support/SpecialNumbers.h"

namespace {

using Platform::MessageBoxAnswer;

// Builds a data world with one data set, "Run 1", for testing a column through its definition
// record. The tests take a record from GetDefaultDialogData or from a column, change some fields,
// then either check it with ValidateDialogDefinition or apply it with SetDialogData. They compare
// the resulting cells, notices, message box texts and result codes with expected ones. Loose,
// Generated and Numbers work on one spare column outside the data sets, and NewColumnRecord gives
// a record that passes the checks until a test spoils it.
class GColumnDefinitionTest : public ColumnWorldFixture {
protected:
    void SetUp() override
    {
        // The base set-up runs first because AddDataSet is inherited and needs the world that the
        // base prepares.
        ColumnWorldFixture::SetUp();
        run = AddDataSet("Run 1");
    }

    // A column outside every data set, so the data world's names do not include it.
    GColumn& Loose()
    {
        // The column is made on first use and then shared by the rest of the test, so cells from
        // one call are still there at the next unless something replaces them.
        if (!loose)
            loose = std::make_unique<GColumn>(GObjectTypeCode::kDataColumn, DataWorld());
        return *loose;
    }

    // Runs a name series on the loose column and returns its cell texts. Start, end and increment
    // are fixed at 1, 100 and 1 because the name series take their length from count or from the
    // data world. Repeated calls in one test work because GenerateCells replaces the earlier
    // cells.
    std::vector<std::string> Generated(int kind, int firstItem, int count)
    {
        Loose().GenerateCells(kind, 1, 100, 1, firstItem, count);
        std::vector<std::string> texts;
        for (const GCell& cell : Loose().GetCells())
            texts.push_back(cell.GetText());
        return texts;
    }

    // Runs a numeric series on the loose column and returns its values. The count is fixed at 1
    // and has no bearing on the length: 0 to 1 by 0.1 still gives 11 values.
    std::vector<double> Numbers(double start, double end, double increment)
    {
        Loose().GenerateCells(kGenerateNumericValues, start, end, increment, 0, 1);
        return Loose().GetValidValues();
    }

    // A record for a new column going into the data set run, asking for nothing else.
    GManualColumnDialogData NewColumnRecord()
    {
        // The defaults name no data set, which the checks refuse, so run is filled in here.
        // "Speed" must stay unused in run, and "v" must stay no longer than "Speed", or the
        // otherwise unchanged record would bring up a message box.
        GManualColumnDialogData record = GColumn::GetDefaultDialogData();
        record.m_bEditing = false;
        record.m_Definition.m_Name = "Speed";
        record.m_Definition.m_ShortName = "v";
        record.m_DataSetChoice.m_DataSetIDs = {run->GetID()};
        return record;
    }

    // Set in SetUp and not deleted by this class.
    DataSetStandIn* run = nullptr;
    // Owned here. As a member of the derived class it is destroyed before the members of
    // ColumnWorldFixture, though after TearDown has run.
    std::unique_ptr<GColumn> loose;
};

}  // namespace

// Pins the values a new column's dialog opens with. Other tests lean on them: the series 1 to 100
// by 1 is what a record generates when a test sets nothing but m_bGenerate, and the "start equals
// end" check relies on the start being 1.
TEST_F(GColumnDefinitionTest, DefaultRecordOfANewColumn)
{
    const GManualColumnDialogData record = GColumn::GetDefaultDialogData();
    const GManualColumnDefinition& definition = record.m_Definition;
    EXPECT_FALSE(record.m_bEditing);
    EXPECT_TRUE(definition.m_bHasName && definition.m_bHasShortName && definition.m_bHasUnits &&
                definition.m_bHasLock && definition.m_bHasTreatAsText);
    EXPECT_EQ(definition.m_Name, "Column");
    EXPECT_EQ(definition.m_ShortName, "C");
    EXPECT_EQ(definition.m_Units, "");
    EXPECT_FALSE(definition.m_bHasGenerate || definition.m_bGenerate);
    EXPECT_EQ(definition.m_Start, 1.0);
    EXPECT_EQ(definition.m_End, 100.0);
    EXPECT_EQ(definition.m_Increment, 1.0);
    EXPECT_EQ(definition.m_nCount, 1);
    const GColumnOptions& options = record.m_Options;
    EXPECT_EQ(options.m_nStyle, kPPEmptySquare);
    EXPECT_EQ(options.m_nInterval, 1);
    EXPECT_FALSE(options.m_bPrecisionDecimal);
    EXPECT_EQ(options.m_nPrecision, 3);
    EXPECT_FALSE(options.m_bUseErrorCalculations);
    // Both flags start true. The question about percentages from a column comes up in the checks
    // below when both are false and error calculations are on.
    EXPECT_TRUE(options.m_bErrorFixed && options.m_bErrorConstant);
    // An index of -1 stands for no error column, since 0 is already a valid position in the list
    // of names.
    EXPECT_EQ(options.m_nErrorColumnIndex, -1);
    EXPECT_TRUE(record.m_DataSetChoice.m_DataSetIDs.empty());
}

// The list of possible error columns covers all data sets and includes the column itself, each
// written as data set, colon, column.
TEST_F(GColumnDefinitionTest, RecordOfAColumnOffersEveryColumnAsErrorColumn)
{
    GColumn* time = AddColumn(run, "Time", {1, 2});
    GColumn* errors = AddColumn(AddDataSet("Run 2"), "dT");
    time->SetUnits("s");
    time->SetProtected(true);
    time->SetErrorColumnID(errors->GetID());

    const GManualColumnDialogData record = time->GetDialogData();
    EXPECT_EQ(record.m_Definition.m_Name, "Time");
    EXPECT_EQ(record.m_Definition.m_Units, "s");
    EXPECT_TRUE(record.m_Definition.m_bLock);
    EXPECT_TRUE(record.m_Definition.m_bHasGenerate);
    EXPECT_FALSE(record.m_Definition.m_bGenerate) << "reading a column never asks to generate";
    EXPECT_EQ(record.m_Options.m_ErrorColumnNames,
              (std::vector<std::string>{"Run 1:Time", "Run 2:dT"}));
    // The record holds a zero-based position in m_ErrorColumnNames and not the column's ID: "Run
    // 1:Time" is 0 and "Run 2:dT" is 1.
    EXPECT_EQ(record.m_Options.m_nErrorColumnIndex, 1);

    // An ID of 0 clears the error column, which the record shows as index -1.
    time->SetErrorColumnID(0);
    EXPECT_EQ(time->GetDialogData().m_Options.m_nErrorColumnIndex, -1);
}

TEST_F(GColumnDefinitionTest, ApplyingAColumnsOwnRecordChangesNothing)
{
    GColumn* time = AddColumn(run, "Time", {1, 2});
    RecordingObject* listener = ListenTo(time);
    // A record read from a column has m_bGenerate false, so applying it leaves the cells alone.
    // The options notice is still sent, but no data or attribute notice, because neither the
    // values nor the name or units changed.
    time->SetDialogData(time->GetDialogData());
    EXPECT_EQ(time->GetValidValues(), (std::vector<double>{1, 2}));
    EXPECT_EQ(DataNotices(listener), (std::vector<int32_t>{GTempMsg::kObjectOptionsChanged}));
}

// A generated column's definition reopens with the series it was generated with (without
// asking to generate again), and the series goes with the cells into a copy.
TEST_F(GColumnDefinitionTest, AGeneratedColumnReopensWithItsSeries)
{
    // Each row differs from the default series in the fields that matter to its kind, so a
    // definition that merely reopened with the defaults would fail. The month row starts at 10 and
    // asks for 24 names, which runs past the end of the year.
    const struct {
        int kind;
        double start, end, increment;
        int firstItem, count;
    } cases[] = {
        {kGenerateNumericValues, 0, 600, 10, 0, 1},
        {kGenerateMonthNames, 1, 100, 1, 10, 24},
        {kGenerateShortDayNames, 1, 100, 1, 5, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        GColumn* column = AddColumn(run, "Series " + std::to_string(c.kind));
        GManualColumnDialogData record = column->GetDialogData();
        GManualColumnDefinition& asked = record.m_Definition;
        // Has to be set by hand, because a record read from a column comes with it off and
        // SetDialogData would then generate nothing.
        asked.m_bGenerate = true;
        asked.m_nGenerateKind = c.kind;
        asked.m_Start = c.start;
        asked.m_End = c.end;
        asked.m_Increment = c.increment;
        asked.m_nFirstItem = c.firstItem;
        asked.m_nCount = c.count;
        column->SetDialogData(record);

        // The clone is made after the series has been applied, so it must carry the series along
        // with the cells. The cast gives both list elements the same type, which a range-for over
        // a braced list requires.
        for (GColumn* shown : {column, static_cast<GColumn*>(column->Clone())}) {
            const GManualColumnDefinition reopened = shown->GetDialogData().m_Definition;
            EXPECT_FALSE(reopened.m_bGenerate) << "reading a column never asks to generate";
            EXPECT_EQ(reopened.m_nGenerateKind, c.kind);
            EXPECT_EQ(reopened.m_Start, c.start);
            EXPECT_EQ(reopened.m_End, c.end);
            EXPECT_EQ(reopened.m_Increment, c.increment);
            EXPECT_EQ(reopened.m_nFirstItem, c.firstItem);
            EXPECT_EQ(reopened.m_nCount, c.count);
            // The clone belongs to this test and is deleted here; the original is still needed
            // after the loop.
            if (shown != column)
                delete shown;
        }

        // Applying the reopened record keeps the cells and the series.
        const int cells = column->GetCellCount();
        // The reopened record has m_bGenerate false, and that must not be taken as a wish to
        // forget the series. For the numeric row the 61 cells from 0 to 600 by 10 stay, and so do
        // the settings that made them.
        column->SetDialogData(column->GetDialogData());
        EXPECT_EQ(column->GetCellCount(), cells);
        EXPECT_EQ(column->GetDialogData().m_Definition.m_nCount, c.count);
    }
}

// Changes the name, units, style and cells in one record and expects one notice of each kind
// instead of one per changed field. The comparison also fixes their order: options, then data,
// then attributes.
TEST_F(GColumnDefinitionTest, ApplyingARecordAnnouncesTheBatchOnce)
{
    GColumn* time = AddColumn(run, "Time", {1, 2});
    RecordingObject* listener = ListenTo(time);
    GManualColumnDialogData record = time->GetDialogData();
    record.m_Definition.m_Name = "Clock";
    record.m_Definition.m_Units = "min";
    record.m_Definition.m_bGenerate = true;
    // The end value is included, so 0 to 3 by 1 gives four cells.
    record.m_Definition.m_Start = 0;
    record.m_Definition.m_End = 3;
    record.m_Definition.m_Increment = 1;
    record.m_Options.m_nStyle = 7;
    time->SetDialogData(record);

    EXPECT_EQ(time->GetName(), "Clock");
    EXPECT_EQ(time->GetUnits(), "min");
    EXPECT_EQ(time->GetPointProtectorStyle(), 7);
    EXPECT_EQ(time->GetValidValues(), (std::vector<double>{0, 1, 2, 3}));
    EXPECT_EQ(DataNotices(listener), (std::vector<int32_t>{GTempMsg::kObjectOptionsChanged,
                                                           GDataMsg::kDataObjectChangedData,
                                                           GDataMsg::kColumnAttributesChanged}));
}

// The direction comes from start and end, and the increment counts by its size alone: 10 to 1
// gives 10, 7, 4, 1 with a step of 3 or of -3. The series stops before passing the end, so 1 to 10
// by 2 ends at 9, as 11 would be too far. A start equal to the end gives no cells.
TEST_F(GColumnDefinitionTest, NumericSeries)
{
    struct Case {
        double start;
        double end;
        double increment;
        std::vector<double> values;
    };
    // The vectors are compared exactly. In double arithmetic both adding 0.1 three times and
    // multiplying 0.1 by 3 give 0.30000000000000004, which is not equal to 0.3, so a generator
    // that did just that would fail the first row.
    const Case cases[] = {
        {0, 1, 0.1, {0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1}},
        {10, 1, 3, {10, 7, 4, 1}},
        {10, 1, -3, {10, 7, 4, 1}},
        {1, 10, -2, {1, 3, 5, 7, 9}},
        {0.5, -0.25, 0.25, {0.5, 0.25, 0, -0.25}},
        {5, 5, 1, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Numbers(c.start, c.end, c.increment), c.values)
            << c.start << " to " << c.end << " by " << c.increment;
}

TEST_F(GColumnDefinitionTest, SeriesThatWouldNeverEndGenerateNothing)
{
    // Covers a zero increment and a NaN or infinity in each position where it would keep a loop
    // from reaching its end. All of them must give an empty column.
    const double cases[][3] = {
        {0, 10, 0}, {0, 10, kNaN}, {0, 10, kInf}, {kNaN, 10, 1}, {0, kInf, 1}, {-kInf, 0, 1},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(Numbers(c[0], c[1], c[2]).empty()) << c[0] << " " << c[1] << " " << c[2];
    // A step too small to change the value ends the series after its first value.
    EXPECT_EQ(Numbers(1e16, 1e16 + 1000, 0.5).size(), 1U);
}

// Item numbers count from 0, with Sunday and January first, so 5 is Friday and 10 is November.
// They wrap at both ends: after December comes January, and -1 is December.
TEST_F(GColumnDefinitionTest, NameSeriesWrapAround)
{
    EXPECT_EQ(Generated(kGenerateShortDayNames, 5, 4),
              (std::vector<std::string>{"Fri", "Sat", "Sun", "Mon"}));
    EXPECT_EQ(Generated(kGenerateMonthNames, 10, 4),
              (std::vector<std::string>{"November", "December", "January", "February"}));
    EXPECT_EQ(Generated(kGenerateDayNames, 0, 1), (std::vector<std::string>{"Sunday"}));
    EXPECT_EQ(Generated(kGenerateShortMonthNames, -1, 2), (std::vector<std::string>{"Dec", "Jan"}));
    EXPECT_TRUE(Generated(kGenerateMonthNames, 0, 0).empty());
    // A kind the generator does not know gives no cells, whatever the count.
    EXPECT_TRUE(Generated(99, 0, 3).empty());
}

// These two kinds list what the data world holds and take no notice of the count: a count of 1
// still gives both names. The loose column that receives them is not listed, since it is in no
// data set.
TEST_F(GColumnDefinitionTest, DataSetAndColumnNamesOfTheDataWorld)
{
    AddColumn(run, "Time");
    AddColumn(run, "Position");
    EXPECT_EQ(Generated(kGenerateColumnNames, 0, 1),
              (std::vector<std::string>{"Run 1:Time", "Run 1:Position"}));
    AddDataSet("Run 2");
    EXPECT_EQ(Generated(kGenerateDataSetNames, 0, 1), (std::vector<std::string>{"Run 1", "Run 2"}));
}

TEST_F(GColumnDefinitionTest, ASeriesBeyondWhatAColumnMayHoldIsRefusedAndLosesNothing)
{
    // Both ways of asking for too much are covered: a numeric range whose length follows from its
    // ends, and a plain count of names.
    const struct {
        int kind;
        double end;
        int count;
    } cases[] = {{kGenerateNumericValues, 1e25, 1}, {kGenerateMonthNames, 100, 2000000000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // The loose column is shared between the rows, so it is put back to the two known values
        // that the refusal has to leave untouched.
        Loose().SetCells({});
        Loose().AppendValues({1, 2});
        FakeMessageBoxes boxes;
        boxes.Expect(MessageBoxAnswer::OK);
        // The call returns true here although no series was written. The refusal shows in the
        // message box and in the cells staying at 1 and 2.
        EXPECT_TRUE(Loose().GenerateCells(c.kind, 0, c.end, 1, 0, c.count));
        EXPECT_EQ(boxes.ShownTexts(),
                  std::vector<std::string>{LoadResourceString(GStringID::kTooManyCells)});
        EXPECT_EQ(Loose().GetValidValues(), (std::vector<double>{1, 2}));

        // Asked for through the definition, the refused series is not the one it reopens with.
        FakeMessageBoxes refusal;
        refusal.Expect(MessageBoxAnswer::OK);
        GManualColumnDialogData record = Loose().GetDialogData();
        record.m_Definition.m_bGenerate = true;
        record.m_Definition.m_nGenerateKind = c.kind;
        record.m_Definition.m_Start = 0;
        record.m_Definition.m_End = c.end;
        record.m_Definition.m_nCount = c.count;
        Loose().SetDialogData(record);
        // The column has never had a series generated successfully, so its definition must still
        // match a default GColumnGeneration. Remembering the settings before the size check would
        // break this.
        EXPECT_EQ(GColumnGeneration::Of(Loose().GetDialogData().m_Definition), GColumnGeneration());
        EXPECT_EQ(Loose().GetValidValues(), (std::vector<double>{1, 2}));
    }
}

TEST_F(GColumnDefinitionTest, RunningOutOfMemoryLeavesTheColumnEmpty)
{
    // The column is created before the failure is set up, so that the failing call falls within
    // GenerateCells and not in the making of the column.
    Loose();
    m_Fakes.m_Boxes.Expect(MessageBoxAnswer::OK);
    m_Fakes.m_Memory.FailOnCall(1);
    Loose().GenerateCells(kGenerateNumericValues, 1, 10, 1, 0, 1);
    EXPECT_EQ(Loose().GetCellCount(), 0);
    EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts().size(), 1U) << "the failure is shown";
}

// Runs the table below through ValidateDialogDefinition. Each row changes a good record, queues
// the answers for the message boxes and gives the texts and the result expected.
TEST_F(GColumnDefinitionTest, DefinitionChecksInOrder)
{
    // This column is what makes the name "Time" taken in run for the "name in use" row.
    AddColumn(run, "Time", {1, 2});
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table cannot capture anything; each
        // works on the record it is given and on constants.
        void (*change)(GManualColumnDialogData&);
        std::vector<MessageBoxAnswer> answers;
        std::vector<std::string> boxes;
        int result;
    };
    const std::string inUse = "\"Time\" is already being used.  Please type another name.";
    const Case cases[] = {
        {"accepted", [](GManualColumnDialogData&) {}, {}, {}, kManualColumnAccepted},
        {"new data set without a name",
         [](GManualColumnDialogData& r) { r.m_DataSetChoice.m_bCreateNewDataSet = true; },
         {MessageBoxAnswer::OK},
         {LoadResourceString(GStringID::kEmptyNameMessage)},
         kManualColumnBadNewDataSetName},
        {"new data set with a colon",
         [](GManualColumnDialogData& r) {
             r.m_DataSetChoice.m_bCreateNewDataSet = true;
             // A colon separates data set and column in names such as "Run 1:Time", and a data set
             // name containing one is refused.
             r.m_DataSetChoice.m_NewDataSetName = "a:b";
         },
         {MessageBoxAnswer::OK},
         {LoadResourceString(GStringID::kIllegalNameMessage)},
         kManualColumnBadNewDataSetName},
        {"no data set",
         [](GManualColumnDialogData& r) { r.m_DataSetChoice.m_DataSetIDs.clear(); },
         {MessageBoxAnswer::OK},
         {LoadResourceString(GStringID::kNoDataSetMessage)},
         kManualColumnNoDataSet},
        {"empty name",
         [](GManualColumnDialogData& r) { r.m_Definition.m_Name = ""; },
         {MessageBoxAnswer::OK},
         {LoadResourceString(GStringID::kEmptyNameMessage)},
         kManualColumnNameRefused},
        {"name with a double quote",
         [](GManualColumnDialogData& r) { r.m_Definition.m_Name = "a\"b"; },
         {MessageBoxAnswer::OK},
         {LoadResourceString(GStringID::kIllegalNameMessage)},
         kManualColumnNameRefused},
        {"name in use",
         [](GManualColumnDialogData& r) { r.m_Definition.m_Name = "Time"; },
         {MessageBoxAnswer::OK},
         {inUse},
         kManualColumnNameRefused},
        {"no name given skips the name checks",
         [](GManualColumnDialogData& r) {
             // With m_bHasName off, neither the empty name nor the comparison of the two names'
             // lengths is looked at, so a 17-character short name beside an empty name passes
             // without a box.
             r.m_Definition.m_bHasName = false;
             r.m_Definition.m_Name = "";
             r.m_Definition.m_ShortName = "a long short name";
         },
         {},
         {},
         kManualColumnAccepted},
        {"short name longer, declined",
         [](GManualColumnDialogData& r) { r.m_Definition.m_ShortName = "Speediest"; },
         {MessageBoxAnswer::No},
         {LoadResourceString(GStringID::kLongShortNameQuestion)},
         kManualColumnShortNameDeclined},
        {"short name longer, accepted",
         [](GManualColumnDialogData& r) { r.m_Definition.m_ShortName = "Speediest"; },
         {MessageBoxAnswer::Yes},
         {LoadResourceString(GStringID::kLongShortNameQuestion)},
         kManualColumnAccepted},
        {"no month names to generate",
         [](GManualColumnDialogData& r) {
             r.m_Definition.m_bGenerate = true;
             r.m_Definition.m_nGenerateKind = kGenerateMonthNames;
             r.m_Definition.m_nCount = 0;
         },
         {MessageBoxAnswer::OK},
         {LoadResourceString(GStringID::kNoNamesToGenerate)},
         kManualColumnNoNamesToGenerate},
        {"data-set names need no count",
         [](GManualColumnDialogData& r) {
             r.m_Definition.m_bGenerate = true;
             r.m_Definition.m_nGenerateKind = kGenerateDataSetNames;
             // A count of 0 is refused for month names but accepted here, because the number of
             // data set names comes from the data world.
             r.m_Definition.m_nCount = 0;
         },
         {},
         {},
         kManualColumnAccepted},
        {"start not a number",
         [](GManualColumnDialogData& r) {
             r.m_Definition.m_bGenerate = true;
             r.m_Definition.m_Start = kNaN;
         },
         {MessageBoxAnswer::OK},
         {LoadResourceString(GStringID::kStartNotNumber)},
         kManualColumnBadStart},
        {"end not a number",
         [](GManualColumnDialogData& r) {
             r.m_Definition.m_bGenerate = true;
             // Infinity is refused with the same message as a value that is no number at all.
             r.m_Definition.m_End = kInf;
         },
         {MessageBoxAnswer::OK},
         {LoadResourceString(GStringID::kEndNotNumber)},
         kManualColumnBadEnd},
        {"increment not a number",
         [](GManualColumnDialogData& r) {
             r.m_Definition.m_bGenerate = true;
             r.m_Definition.m_Increment = kNaN;
         },
         {MessageBoxAnswer::OK},
         {LoadResourceString(GStringID::kIncrementNotNumber)},
         kManualColumnBadIncrement},
        {"increment zero",
         [](GManualColumnDialogData& r) {
             r.m_Definition.m_bGenerate = true;
             r.m_Definition.m_Increment = 0;
         },
         {MessageBoxAnswer::OK},
         {LoadResourceString(GStringID::kIncrementZero)},
         kManualColumnBadIncrement},
        {"start equals end",
         [](GManualColumnDialogData& r) {
             r.m_Definition.m_bGenerate = true;
             // The default start is 1, so an end of 1 makes the two equal.
             r.m_Definition.m_End = 1;
         },
         {MessageBoxAnswer::OK},
         {LoadResourceString(GStringID::kStartEqualsEnd)},
         kManualColumnBadStart},
        {"large series declined",
         [](GManualColumnDialogData& r) {
             r.m_Definition.m_bGenerate = true;
             r.m_Definition.m_Start = 0;
             // Both ends count: 0 to 40000 by 1 is 40001 cells, the number quoted in the question.
             r.m_Definition.m_End = 40000;
         },
         {MessageBoxAnswer::No},
         {"The start, end, and increment you have chosen would generate 40001 cells.  Are you "
          "sure you want to continue?"},
         kManualColumnLargeSeriesDeclined},
        {"a series beyond what a column may hold is refused",
         [](GManualColumnDialogData& r) {
             r.m_Definition.m_bGenerate = true;
             r.m_Definition.m_Start = 0;
             // A series that is too long is refused outright with an OK box. It shares its result
             // code with a large series the user declined, so the code alone does not tell the two
             // apart.
             r.m_Definition.m_End = 1e25;
         },
         {MessageBoxAnswer::OK},
         {LoadResourceString(GStringID::kTooManyCells)},
         kManualColumnLargeSeriesDeclined},
        {"also when counted downwards",
         [](GManualColumnDialogData& r) {
             r.m_Definition.m_bGenerate = true;
             r.m_Definition.m_Start = 0;
             r.m_Definition.m_End = 2000000;
             // The opposing sign of the increment does not get round the limit: the size is still
             // 2000001 cells, and the series is refused.
             r.m_Definition.m_Increment = -1;
         },
         {MessageBoxAnswer::OK},
         {LoadResourceString(GStringID::kTooManyCells)},
         kManualColumnLargeSeriesDeclined},
        {"a series of exactly the most cells is only asked about",
         [](GManualColumnDialogData& r) {
             r.m_Definition.m_bGenerate = true;
             r.m_Definition.m_Start = 1;
             // 1 to 1000000 by 1 is exactly 1000000 cells. That is still allowed after a Yes, so
             // the limit includes this number; a comparison that refused it would fail here.
             r.m_Definition.m_End = 1000000;
         },
         {MessageBoxAnswer::Yes},
         {"The start, end, and increment you have chosen would generate 1000000 cells.  Are you "
          "sure you want to continue?"},
         kManualColumnAccepted},
        {"too many names",
         [](GManualColumnDialogData& r) {
             r.m_Definition.m_bGenerate = true;
             r.m_Definition.m_nGenerateKind = kGenerateDayNames;
             // Too many names returns the same code as no names, and the message text is what
             // distinguishes them.
             r.m_Definition.m_nCount = 2000000000;
         },
         {MessageBoxAnswer::OK},
         {LoadResourceString(GStringID::kTooManyCells)},
         kManualColumnNoNamesToGenerate},
        {"large series counted downwards is not asked about",
         [](GManualColumnDialogData& r) {
             r.m_Definition.m_bGenerate = true;
             r.m_Definition.m_Start = 0;
             r.m_Definition.m_End = 40000;
             // With a negative increment the question about a large series is left out, so 40001
             // cells are accepted without a box, whereas the same range with an increment of 1 is
             // asked about.
             r.m_Definition.m_Increment = -1;
         },
         {},
         {},
         kManualColumnAccepted},
        {"percentages from a column, declined",
         [](GManualColumnDialogData& r) {
             // The question needs all three settings: error calculations on, and the errors
             // neither fixed nor constant.
             r.m_Options.m_bUseErrorCalculations = true;
             r.m_Options.m_bErrorFixed = false;
             r.m_Options.m_bErrorConstant = false;
         },
         {MessageBoxAnswer::No},
         {LoadResourceString(GStringID::kPercentErrorsQuestion)},
         kManualColumnPercentFromColumnDeclined},
        {"percentages from a column, accepted",
         [](GManualColumnDialogData& r) {
             r.m_Options.m_bUseErrorCalculations = true;
             r.m_Options.m_bErrorFixed = false;
             r.m_Options.m_bErrorConstant = false;
         },
         {MessageBoxAnswer::Yes},
         {LoadResourceString(GStringID::kPercentErrorsQuestion)},
         kManualColumnAccepted},
        {"the first refusal ends the checks",
         [](GManualColumnDialogData& r) {
             // The record has two faults, an empty name and an increment of 0. Just the name is
             // reported, which shows that the names are checked before the series and that
             // checking stops at the first refusal.
             r.m_Definition.m_Name = "";
             r.m_Definition.m_bGenerate = true;
             r.m_Definition.m_Increment = 0;
         },
         {MessageBoxAnswer::OK},
         {LoadResourceString(GStringID::kEmptyNameMessage)},
         kManualColumnNameRefused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh for each row, so that queued answers and shown texts do not carry over to the next
        // one.
        FakeMessageBoxes boxes;
        for (MessageBoxAnswer answer : c.answers)
            boxes.Expect(answer);
        GManualColumnDialogData record = NewColumnRecord();
        c.change(record);
        // Several accepted rows use the name "Speed" one after another in the same data set, so
        // validating must not create the column; if it did, the next row would find the name in
        // use.
        EXPECT_EQ(GColumn::ValidateDialogDefinition(record), c.result);
        EXPECT_EQ(boxes.ShownTexts(), c.boxes);
    }
}

TEST_F(GColumnDefinitionTest, EditingChecksNamesInTheColumnsOwnDataSet)
{
    GColumn* time = AddColumn(run, "Time", {1, 2, 3});
    AddColumn(run, "Position");
    GManualColumnDialogData record = time->GetDialogData();
    record.m_bEditing = true;
    // Tells the name check which column is being edited, so that "Time" is not held against
    // itself.
    record.m_Definition.m_ColumnIDs = {time->GetID()};
    {
        FakeMessageBoxes boxes;
        EXPECT_EQ(GColumn::ValidateDialogDefinition(record), kManualColumnAccepted)
            << "the column's own name is not in use by another";
    }
    {
        FakeMessageBoxes boxes;
        boxes.Expect(MessageBoxAnswer::OK);
        // "Position" belongs to another column of the same data set, so it is refused even while
        // editing.
        record.m_Definition.m_Name = "Position";
        EXPECT_EQ(GColumn::ValidateDialogDefinition(record), kManualColumnNameRefused);
    }
    {
        FakeMessageBoxes boxes;
        boxes.Expect(MessageBoxAnswer::No);
        // The name is put back first. Otherwise the check would stop at "Position" again and not
        // reach the question about erasing.
        record.m_Definition.m_Name = "Time";
        record.m_Definition.m_bGenerate = true;
        EXPECT_EQ(GColumn::ValidateDialogDefinition(record), kManualColumnEraseDeclined);
        EXPECT_EQ(boxes.ShownTexts(),
                  (std::vector<std::string>{LoadResourceString(GStringID::kEraseColumnData)}));
    }
}

// Generating over a column's data asks whether to erase it once, when the series is in order:
// a series refused after the question (an increment of 0, a start equal to the end, no names)
// once made the OK after its mend ask the question a second time.
TEST_F(GColumnDefinitionTest, TheEraseQuestionIsAskedOnceTheSeriesIsInOrder)
{
    GColumn* time = AddColumn(run, "Time", {1, 2, 3});
    struct Case {
        const char* what;
        void (*spoil)(GManualColumnDefinition&);
        // The string ID of the message the spoiled series must bring up.
        int refusal;
        int result;
    };
    const Case cases[] = {
        {"increment 0", [](GManualColumnDefinition& d) { d.m_Increment = 0; },
         GStringID::kIncrementZero, kManualColumnBadIncrement},
        {"start equal to the end", [](GManualColumnDefinition& d) { d.m_End = d.m_Start; },
         GStringID::kStartEqualsEnd, kManualColumnBadStart},
        {"no month names",
         [](GManualColumnDefinition& d) {
             d.m_nGenerateKind = kGenerateMonthNames;
             d.m_nCount = 0;
         },
         GStringID::kNoNamesToGenerate, kManualColumnNoNamesToGenerate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GManualColumnDialogData record = time->GetDialogData();
        record.m_bEditing = true;
        record.m_Definition.m_ColumnIDs = {time->GetID()};
        record.m_Definition.m_bGenerate = true;
        // A complete good series, 1 to 10 by 1, is set so that the one spoiled field is the sole
        // reason for a refusal.
        record.m_Definition.m_nGenerateKind = kGenerateNumericValues;
        record.m_Definition.m_Start = 1;
        record.m_Definition.m_End = 10;
        record.m_Definition.m_Increment = 1;
        // The spoiling is done on a copy, so that record can stand for the same dialog after the
        // user has mended it.
        GManualColumnDialogData spoiled = record;
        c.spoil(spoiled.m_Definition);
        FakeMessageBoxes boxes;
        boxes.Expect(MessageBoxAnswer::OK);
        EXPECT_EQ(GColumn::ValidateDialogDefinition(spoiled), c.result);
        // The answer for the second check is queued after the first has used its OK.
        boxes.Expect(MessageBoxAnswer::Yes);
        EXPECT_EQ(GColumn::ValidateDialogDefinition(record), kManualColumnAccepted);
        // The boxes of both checks are collected together: one refusal, then one question about
        // erasing. A question asked before the series was checked would show up as an additional
        // text.
        EXPECT_EQ(boxes.ShownTexts(),
                  (std::vector<std::string>{LoadResourceString(c.refusal),
                                            LoadResourceString(GStringID::kEraseColumnData)}));
    }
}

// An Enter meant for the dialog must not erase the column: the questions whose Yes replaces
// the column's cells default to No; the others keep Yes.
TEST_F(GColumnDefinitionTest, QuestionsWhoseYesReplacesTheCellsDefaultToNo)
{
    using Platform::MessageBoxDefault;
    GColumn* time = AddColumn(run, "Time", {0.013, 0.048, 5});
    GColumn* count = AddColumn(run, "Count", {1});  // not asked about erasing one cell
    struct Case {
        const char* what;
        // Chooses the edited column: "Time" with three cells, or "Count" with one cell, which
        // brings no question about erasing.
        bool filled;
        void (*change)(GManualColumnDialogData&);
        MessageBoxDefault expected;
    };
    const Case cases[] = {
        {"generating over the column's data", true,
         [](GManualColumnDialogData& r) { r.m_Definition.m_bGenerate = true; },
         MessageBoxDefault::NoOrCancel},
        {"generating a large series into the column", false,
         [](GManualColumnDialogData& r) {
             // Done on "Count", so that the question about a large series is the one box shown. On
             // "Time" the question about erasing could come up as well.
             r.m_Definition.m_bGenerate = true;
             r.m_Definition.m_Start = 0;
             r.m_Definition.m_End = 40000;
         },
         MessageBoxDefault::NoOrCancel},
        {"a short name longer than the name", true,
         [](GManualColumnDialogData& r) { r.m_Definition.m_ShortName = "Stopwatches"; },
         MessageBoxDefault::YesOrOK},
        {"error values as percentages", true,
         [](GManualColumnDialogData& r) {
             r.m_Options.m_bUseErrorCalculations = true;
             r.m_Options.m_bErrorFixed = false;
             r.m_Options.m_bErrorConstant = false;
         },
         MessageBoxDefault::YesOrOK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeMessageBoxes boxes;
        // Answering No ends the checks at the first question, so each row shows a single box.
        boxes.Expect(MessageBoxAnswer::No);
        GColumn* edited = c.filled ? time : count;
        GManualColumnDialogData record = edited->GetDialogData();
        record.m_bEditing = true;
        record.m_Definition.m_ColumnIDs = {edited->GetID()};
        c.change(record);
        // The result is not looked at, because this test is about the default button of the box.
        GColumn::ValidateDialogDefinition(record);
        // An assertion that ends the test on failure, because the next line reads the first box
        // and must not do so when none was shown.
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].defaultButton, c.expected) << boxes.Shown()[0].text;
    }
}

TEST_F(GColumnDefinitionTest, FrontEndsHandTheRecordToTheDialogAndTakeItBackOnOK)
{
    ScriptedDialogRunner dialogs;
    // Plays the part of the user typing in the dialog: it changes the record the dialog was given,
    // before the dialog is accepted or cancelled.
    dialogs.m_EditManualColumn = [](GManualColumnDialogData& record) {
        record.m_Definition.m_Name = "Edited";
    };
    GManualColumnDialogData record = GColumn::GetDefaultDialogData();
    EXPECT_TRUE(RunManualColumnDialog(&record));
    EXPECT_EQ(record.m_Definition.m_Name, "Edited");
    // This flag selects the caption: "New Manual Column" when it is off and "Column Options" when
    // it is on.
    record.m_bEditing = true;
    dialogs.m_bAccept = false;
    EXPECT_FALSE(RunManualColumnDialog(&record));
    EXPECT_EQ(record.m_Definition.m_Name, "Edited") << "cancelled: the record stays";
    EXPECT_EQ(dialogs.m_Captions,
              (std::vector<std::string>{"New Manual Column", "Column Options"}));
    // The runner keeps each record as it was handed over, before the scripted edit, so the first
    // one still has the default name.
    EXPECT_EQ(dialogs.m_ManualColumnRecords.front().m_Definition.m_Name, "Column");

    dialogs.m_EditColumnOptions = [](GColumnOptions& options) { options.m_nStyle = 12; };
    GColumnOptions options = record.m_Options;
    // The script sets the style to 12 in either case, but a cancelled dialog must leave the
    // caller's options as they were. The accepted run below brings the 12 back.
    EXPECT_FALSE(RunColumnOptionsDialog(&options));
    EXPECT_EQ(options.m_nStyle, kPPEmptySquare);
    dialogs.m_bAccept = true;
    EXPECT_TRUE(RunColumnOptionsDialog(&options));
    EXPECT_EQ(options.m_nStyle, 12);
    // A null record counts as cancelled, even though the runner is set to accept.
    EXPECT_FALSE(RunManualColumnDialog(nullptr));
}

// No ScriptedDialogRunner is created here, so there is nothing to show a dialog. Both functions
// must then return false, as they do for a cancelled dialog.
TEST_F(GColumnDefinitionTest, WithoutADialogRunnerEveryDialogIsCancelled)
{
    GManualColumnDialogData record = GColumn::GetDefaultDialogData();
    EXPECT_FALSE(RunManualColumnDialog(&record));
    GColumnOptions options = record.m_Options;
    EXPECT_FALSE(RunColumnOptionsDialog(&options));
}

TEST_F(GColumnDefinitionTest, ApplyingARecordRunsUnderTheWaitCursor)
{
    GColumn* time = AddColumn(run, "Time", {1, 2});
    GManualColumnDialogData record = time->GetDialogData();
    // Drops the cursor changes made while the column was being set up, so the list holds just
    // those of SetDialogData.
    m_Fakes.m_Cursor.m_Shown.clear();
    time->SetDialogData(record);
    // The wait cursor comes first and the ordinary pointer is put back at the end, even for a
    // record that changes nothing. A missing second entry would mean the wait cursor stays on
    // after the call.
    EXPECT_EQ(m_Fakes.m_Cursor.m_Shown, (std::vector<int>{RecordingCursorDisplay::kWaitCursor,
                                                          GWaitCursor::kOrdinaryPointerResource}));
}
