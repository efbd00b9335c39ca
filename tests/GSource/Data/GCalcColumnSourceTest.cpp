/*
 * Exercises the source behind calculated columns, from expression text through engine function to
 * output cells. Define is the usual way in: it puts a source under the source server and applies a
 * definition, which gives it pipes of input and output column identifiers and fills the outputs.
 * FilterAllData recomputes them, called directly or reached through a broadcast from an input, and
 * tests read the result through Output and Values. Answers to boxes and memory failures are set on
 * the shared fakes before the call that meets them, because they are used up during it.
 */
#include "GSource/Data/GCalcColumnSource.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "GSource/Core/GAsyncQueue.h"
#include "GSource/Core/GFileIO.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GNumberText.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GTextUtilities.h"
#include "GSource/Core/GWaitCursor.h"
#include "GSource/Core/GXMBLTag.h"
#include "GSource/Data/GCalcColumnCycles.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Data/GDataWorldExpressionChecks.h"
#include "GSource/Data/GHistogramColumnPipeFitter.h"
#include "GSource/Math/GMathEngine.h"
#include "GSource/Sources/GSourceServer.h"
#include "Pace/PACENaN.h"
#include "Pace/PACEVectorPool.h"
#include "Platform/MessageBoxes.h"
#include "tests/support/CellBuilders.h"
#include "tests/support/DataWorldBuilder.h"
#include "tests/support/DebugSinkRecorder.h"
#include "tests/support/DocumentStreamSupport.h"
#include "tests/support/RecordingCursorDisplay.h"
#include "tests/support/RecordingObject.h"

namespace {

// The matrix has V and its multiples as rows, and transposing turns them into columns. With V = 1,
// 2 the rows become 1, 2, 3 and 2, 4, 6, so the third output holds 3 and 6.
constexpr const char* kThreeColumns = "transpose(matrix(\"V\", 2*\"V\", 3*\"V\"))";
constexpr const char* kTwoColumns = "transpose(matrix(\"V\", 2*\"V\"))";

// Cell values with NaN where a row holds no number, so that rows stay aligned.
std::vector<double> Values(const GColumn* column) { return column->GetValuesOrNaN(); }

// Each test gets a fresh Run 1 with X = 1, 2, 3. No dialog is involved: sources are made and
// configured directly, so a test can also build states the dialog would refuse.
class GCalcColumnSourceTest : public DataWorldFixture {
protected:
    // Each row's value as expected, NaN standing for no value; `nearly` allows the rounding of
    // a computed statistic (EXPECT_DOUBLE_EQ), else the value must be exact.
    static void ExpectRowsOrNoValue(const std::vector<double>& values,
                                    const std::vector<double>& expected, bool nearly)
    {
        // The loop indexes both vectors by the same row, so their sizes must agree first. A failed
        // assertion leaves this helper only; the calling test goes on.
        ASSERT_EQ(values.size(), expected.size());
        for (std::size_t row = 0; row < values.size(); ++row) {
            // NaN is unequal to itself, so a row expected to hold no value cannot go through the
            // equality checks below.
            if (std::isnan(expected[row]))
                EXPECT_TRUE(std::isnan(values[row])) << "row " << row << ": " << values[row];
            else if (nearly)
                EXPECT_DOUBLE_EQ(values[row], expected[row]) << "row " << row;
            else
                EXPECT_EQ(values[row], expected[row]) << "row " << row;
        }
    }

    void SetUp() override
    {
        DataWorldFixture::SetUp();
        m_pRun = m_Build.Set("Run 1");
        m_pX = m_Build.Column(m_pRun, "X", {1.0, 2.0, 3.0});
    }

    GCalcColumnSource* NewSource()
    {
        auto* source = dynamic_cast<GCalcColumnSource*>(GStdObject::AllocateObject(
            GObjectTypeCode::kCalcColumnSource, Brain()->GetSourceServer()));
        // A gtest assertion that returns needs a void function, so this one merely reports. The
        // source is then added to the server in a separate step.
        EXPECT_NE(source, nullptr);
        Brain()->GetSourceServer()->AddChild(source);
        return source;
    }

    // A calculated column applied without a dialog, as the dialog's OK applies it.
    GCalcColumnSource* Define(const std::string& name, const std::string& shortName,
                              const std::string& expression, const std::vector<int>& sets)
    {
        // The definition is a local that lives for this call alone. Failure to apply it is
        // reported but the source is returned anyway, so a test may look at its state.
        GCalcColumnSource* source = NewSource();
        GCalcColumnDefinition definition;
        definition.m_Name = name;
        definition.m_ShortName = shortName;
        definition.m_Expression = expression;
        definition.m_DataSetChoice.m_DataSetIDs = sets;
        EXPECT_TRUE(source->ApplyDialogDefinition(&definition));
        return source;
    }

    GColumn* Output(const GCalcColumnSource* source, int pipe = 0, int output = 0) const
    {
        // An output index the pipe does not have makes at() throw, which ends the test with an
        // error. The result is null when the identifier no longer belongs to a column.
        return dynamic_cast<GColumn*>(
            GetDataObjectPtr(source->GetPipe(pipe).m_Outputs.at(static_cast<std::size_t>(output))));
    }

    // Lists the outputs in pipe order as "name/short name". An identifier without a column still
    // takes a place in the list, so a lost output shows up as a difference.
    static std::vector<std::string> Names(const GCalcColumnSource* source, int pipe)
    {
        std::vector<std::string> names;
        for (int id : source->GetPipe(pipe).m_Outputs) {
            const auto* column = dynamic_cast<GColumn*>(GetDataObjectPtr(id));
            names.push_back(column != nullptr ? column->GetName() + "/" + column->GetShortName()
                                              : "<none>");
        }
        return names;
    }

    GMathEngine* Math() const { return Brain()->GetMathEngine(); }

    GDataSet* m_pRun = nullptr;
    GColumn* m_pX = nullptr;
};

}  // namespace

// ---- Engine function ----

TEST_F(GCalcColumnSourceTest, ANewSourceGetsItsFunctionOnAssignAndKeepsItsIdentifier)
{
    GCalcColumnSource* source = NewSource();
    // These are the starting values other tests build on: rows kept aligned with NaNs, filter mode
    // 1, and no engine function yet.
    EXPECT_TRUE(source->GetWantNANs());
    EXPECT_EQ(source->GetFilterMode(), 1);
    EXPECT_EQ(source->GetFunctionName(), "");
    EXPECT_EQ(source->GetFunctionID(), 0);

    std::string expression = "2*\"X\"+1";
    EXPECT_EQ(source->Message(GSourceMsg::kSetCalcColumnExpression, &expression), 1);
    std::string readBack;
    EXPECT_EQ(source->Message(GSourceMsg::kGetCalcColumnExpression, &readBack), 1);
    EXPECT_EQ(readBack, expression);
    EXPECT_EQ(source->GetFunctionID(), 0);  // the text alone defines nothing

    // Assigning is the step that defines the function. Its name is built from the source's own
    // identifier, so two sources do not share one. Success is 0 here, while setting or reading the
    // text answers 1.
    EXPECT_EQ(source->Message(GSourceMsg::kAssignFunction, nullptr), 0);
    EXPECT_EQ(source->GetFunctionName(),
              "_CALCULATED_COLUMN_FUNCTION_" + std::to_string(source->GetID()));
    const int id = source->GetFunctionID();
    EXPECT_NE(id, 0);
    // The body names the column by identifier.
    EXPECT_NE(Math()->GetFunctionDefinitionText(id).find(";" + std::to_string(m_pX->GetID())),
              std::string::npos);
    EXPECT_EQ(source->GetOutputsPerPipe(), 1);

    // A changed expression must be defined again under the same function identifier, not as a
    // second function.
    expression = "3*\"X\"";
    source->Message(GSourceMsg::kSetCalcColumnExpression, &expression);
    source->Message(GSourceMsg::kAssignFunction, nullptr);
    EXPECT_EQ(source->GetFunctionID(), id);
    // Without a string to read from or write to, both messages answer -1.
    EXPECT_EQ(source->Message(GSourceMsg::kSetCalcColumnExpression, nullptr), -1);
    EXPECT_EQ(source->Message(GSourceMsg::kGetCalcColumnExpression, nullptr), -1);
}

TEST_F(GCalcColumnSourceTest, TheProbeCountsOneOutputPerMatrixColumn)
{
    m_Build.Column(m_pRun, "V", {1.0, 2.0});
    GCalcColumnSource* source = NewSource();
    // The one source takes the expressions in turn, so its output count has to go from 3 down to 1
    // and up again to 2. A count left over from the previous expression would fail.
    const struct {
        const char* expression;
        int outputs;
    } cases[] = {{kThreeColumns, 3}, {"\"V\"*2", 1}, {"sum(\"V\")", 1}, {kTwoColumns, 2}};
    for (const auto& c : cases) {
        const std::string expression = c.expression;
        EXPECT_EQ(source->SetExpression(&expression), 0) << c.expression;
        EXPECT_EQ(source->GetOutputsPerPipe(), c.outputs) << c.expression;
    }
    // An operator with nothing after it cannot be defined, and neither can a missing string; both
    // answer -1.
    const std::string broken = "2*\"V\"+";
    EXPECT_EQ(source->SetExpression(&broken), -1);
    EXPECT_EQ(source->SetExpression(nullptr), -1);
}

// ---- Pipes and outputs ----

TEST_F(GCalcColumnSourceTest, OutputsAreNamedAfterTheSourceAndNumberedForMatrices)
{
    m_Build.Column(m_pRun, "V", {1.0, 2.0});
    GCalcColumnSource* matrix = Define("Velocity", "Vel", kThreeColumns, {m_pRun->GetID()});
    EXPECT_EQ(Names(matrix, 0), (std::vector<std::string>{"Velocity.1/Vel.1", "Velocity.2/Vel.2",
                                                          "Velocity.3/Vel.3"}));
    EXPECT_EQ(Values(Output(matrix, 0, 2)), (std::vector<double>{3.0, 6.0}));

    // A result with one column keeps the plain names, without the ".1" a matrix output gets.
    GCalcColumnSource* vector = Define("Speed", "Spd", "\"V\"*2", {m_pRun->GetID()});
    EXPECT_EQ(Names(vector, 0), (std::vector<std::string>{"Speed/Spd"}));
    GColumn* speed = Output(vector);
    // The output is protected from typing, holds numbers, and points back to the source that fills
    // it.
    EXPECT_TRUE(speed->IsProtected());
    EXPECT_FALSE(speed->IsTreatAsText());
    EXPECT_EQ(speed->GetDataSourceTypeAndID(), vector->GetTypeAndID());
    EXPECT_EQ(Values(speed), (std::vector<double>{2.0, 4.0}));
}

TEST_F(GCalcColumnSourceTest, EditingTheShapeOrTheSetsKeepsWhatCanStay)
{
    GDataSet* run2 = m_Build.Set("Run 2");
    m_Build.Column(run2, "V", {5.0});
    m_Build.Column(m_pRun, "V", {1.0, 2.0});
    // Pipes follow the order of the chosen sets: pipe 0 belongs to Run 1 and pipe 1 to Run 2.
    GCalcColumnSource* source = Define("Vel", "V", "\"V\"*2", {m_pRun->GetID(), run2->GetID()});
    ASSERT_EQ(source->GetPipeCount(), 2);
    // The source listens to the input of each pipe.
    EXPECT_TRUE(m_pRun->FindColumnByName("V")->HasListener(source->GetID()));
    EXPECT_TRUE(run2->FindColumnByName("V")->HasListener(source->GetID()));
    // Remembered as an identifier so that the test can tell a column that was renamed and reused
    // from a new one.
    const int kept = source->GetPipe(1).m_Outputs.front();

    // Vector to two-column matrix: one more output in every pipe.
    GCalcColumnDefinition definition = source->GetDefinition();
    definition.m_Expression = kTwoColumns;
    ASSERT_TRUE(source->ApplyDialogDefinition(&definition));
    EXPECT_EQ(Names(source, 0), (std::vector<std::string>{"Vel.1/V.1", "Vel.2/V.2"}));
    EXPECT_EQ(Names(source, 1), (std::vector<std::string>{"Vel.1/V.1", "Vel.2/V.2"}));
    // The existing output became "Vel.1" and kept its identifier; only the second column was
    // added.
    EXPECT_EQ(source->GetPipe(1).m_Outputs.front(), kept);
    // Run 2's V is 5, so the second matrix column holds 2*5 = 10.
    EXPECT_EQ(Values(Output(source, 1, 1)), (std::vector<double>{10.0}));

    // Sets {1, 2} to {2}: set 1's outputs go, set 2's keep their identifiers.
    const std::vector<int> run2Outputs = source->GetPipe(1).m_Outputs;
    // These are copies, because applying the new definition replaces the pipes. Afterwards the
    // pipe of Run 2 has moved from index 1 to index 0.
    const std::vector<int> run1Outputs = source->GetPipe(0).m_Outputs;
    definition = source->GetDefinition();
    definition.m_DataSetChoice.m_DataSetIDs = {run2->GetID()};
    ASSERT_TRUE(source->ApplyDialogDefinition(&definition));
    ASSERT_EQ(source->GetPipeCount(), 1);
    EXPECT_EQ(source->GetPipe(0).m_Outputs, run2Outputs);
    // The columns of the set that was dropped must be gone, not just detached from the source.
    for (int id : run1Outputs)
        EXPECT_EQ(GetDataObjectPtr(id), nullptr);
}

TEST_F(GCalcColumnSourceTest, ASingleListenedPipeFollowsItsInputList)
{
    GColumn* a = m_Build.Column(m_pRun, "A", {1.0});
    GColumn* b = m_Build.Column(m_pRun, "B", {2.0});
    GColumn* c = m_Build.Column(m_pRun, "C", {3.0});
    GCalcColumnSource* source = NewSource();
    // In this mode one pipe takes the listed columns themselves as inputs, and the expression
    // refers to them through a placeholder in place of a column's name.
    source->SetFilterMode(GDataFilterSource::kSingleListenedPipe);
    source->SetPipeFitter(new GHistogramColumnPipeFitter());
    source->SetUpOutputDataSet(nullptr);
    GCalcColumnDefinition definition = source->GetDefinition();
    definition.m_Expression = "histogram(1, 0, \"_histogram_column_\")";
    definition.m_InputColumnIDs = {a->GetID(), b->GetID()};
    // The mode-0 answer is false: -1.
    EXPECT_EQ(source->Message(GSourceMsg::kConfigure, &definition), -1);
    definition.m_InputColumnIDs = {b->GetID(), c->GetID()};
    // The return value is not looked at here; the pipe and the listeners show what the call did.
    source->ApplyDialogDefinition(&definition);
    EXPECT_EQ(source->GetPipe(0).m_Inputs, (std::vector<int>{b->GetID(), c->GetID()}));
    // Each of the two inputs has a pair of output columns, which makes four.
    EXPECT_EQ(source->GetPipe(0).m_Outputs.size(), 4u);
    // A has left the list and must no longer be listened to, or its changes would go on reaching
    // this source. C has joined it.
    EXPECT_FALSE(a->HasListener(source->GetID()));
    EXPECT_TRUE(c->HasListener(source->GetID()));
}

// ---- Recomputing ----

TEST_F(GCalcColumnSourceTest, WantNANsKeepsRowsAlignedOrKeepsOnlyNumbers)
{
    m_Build.Column(m_pRun, "W", {1.0, Cell::Empty(), 3.0});
    GCalcColumnSource* source = Define("Twice", "T", "2*\"W\"", {m_pRun->GetID()});
    // The empty second row gives NaN, so the 6 computed from 3 stays in row 2 beside its input.
    const std::vector<double> aligned = Values(Output(source));
    ASSERT_EQ(aligned.size(), 3u);
    EXPECT_EQ(aligned[0], 2.0);
    EXPECT_TRUE(std::isnan(aligned[1]));
    EXPECT_EQ(aligned[2], 6.0);
    EXPECT_EQ(Output(source)->GetCellStatus(1), kCellValid);  // a number cell without a value

    source->SetWantNANs(false);
    // Without NaNs the empty row is left out of the evaluation, so the 6 moves up to the second
    // row and the column has two cells.
    EXPECT_EQ(source->FilterAllData(), 0);
    EXPECT_EQ(Values(Output(source)), (std::vector<double>{2.0, 6.0}));
}

TEST_F(GCalcColumnSourceTest, AResultReplacesEveryOlderCell)
{
    GColumn* w = m_Build.Column(m_pRun, "W", {1.0, 2.0, 3.0, 4.0});
    GCalcColumnSource* vector = Define("Twice", "T", "2*\"W\"", {m_pRun->GetID()});
    // Ten old cells stand where the result has four. The recompute has to remove the extra rows as
    // well as overwrite the first ones.
    DataWorldBuilder::Fill(Output(vector), std::vector<Cell>(10, Cell(9.0)));
    vector->FilterAllData();
    EXPECT_EQ(Values(Output(vector)), (std::vector<double>{2.0, 4.0, 6.0, 8.0}));

    GCalcColumnSource* real = Define("Total", "S", "mean(\"W\")", {m_pRun->GetID()});
    // A single number gives a column of one row: (1+2+3+4)/4 = 2.5. With 11 in place of 1 the mean
    // becomes 20/4 = 5.
    EXPECT_EQ(Values(Output(real)), (std::vector<double>{2.5}));
    // A change of the input's data reaches both through the broadcast.
    w->SetValue(0, 11.0);
    w->Broadcast(GDataMsg::kDataObjectChangedData, w);
    EXPECT_EQ(Values(Output(real)), (std::vector<double>{5.0}));
    EXPECT_EQ(Values(Output(vector)), (std::vector<double>{22.0, 4.0, 6.0, 8.0}));
}

TEST_F(GCalcColumnSourceTest, RecomputingLongColumnsOfChangingLengthsGivesEachItsOwnValues)
{
    // Long enough that the engine keeps the storage of one result for the next.
    GColumn* w = m_Build.Column(m_pRun, "W");
    GCalcColumnSource* source = Define("Twice", "T", "2*\"W\"^2+1", {m_pRun->GetID()});
    // The length shrinks and then grows, so storage kept from one round is too long for the second
    // and too short for the third.
    for (const std::size_t rows : {std::size_t{40000}, std::size_t{20000}, std::size_t{50000}}) {
        std::vector<double> values(rows);
        // Every value depends on the number of rows, so a cell left from an earlier round cannot
        // pass for a right one.
        for (std::size_t i = 0; i < rows; ++i)
            values[i] = static_cast<double>(rows) + 0.5 * static_cast<double>(i);
        w->SetValues(0, values);
        // Writing 20000 values over 40000 leaves the old tail in place, so the rows after the new
        // ones are deleted. Without this the input's length would not match.
        w->DeleteCells(static_cast<int>(rows), -1);
        ASSERT_EQ(source->FilterAllData(), 0);
        const std::vector<double> result = Values(Output(source));
        ASSERT_EQ(result.size(), rows);
        // Asserting stops at the first wrong row instead of reporting tens of thousands.
        for (std::size_t i = 0; i < rows; ++i)
            ASSERT_EQ(result[i], 2 * values[i] * values[i] + 1) << "row " << i << " of " << rows;
    }
}

TEST_F(GCalcColumnSourceTest, WithoutAFunctionNothingIsComputedAndAPipeWithoutColumnsIsPassedOver)
{
    GCalcColumnSource* idle = NewSource();
    // Messages from the setup are taken out first, so what is found afterwards comes from the
    // recompute.
    TakeBrainMessages({GQZMsg::kUpdateDataBrowser});
    EXPECT_EQ(idle->FilterAllData(), -1);
    EXPECT_TRUE(TakeBrainMessages({GQZMsg::kUpdateDataBrowser}).empty());

    GDataSet* run2 = m_Build.Set("Run 2");
    GColumn* x2 = m_Build.Column(run2, "X", {5.0});
    GCalcColumnSource* source = Define("Y", "Y", "2*\"X\"", {m_pRun->GetID(), run2->GetID()});
    // The second pipe now has an output identifier without a column. The run must pass over it,
    // still fill Run 1 and answer success.
    run2->DeleteChild(source->GetPipe(1).m_Outputs.front());
    x2->SetValue(0, 6.0);
    m_pX->SetValue(0, 4.0);
    TakeBrainMessages({GQZMsg::kUpdateDataBrowser});
    EXPECT_EQ(source->FilterAllData(), 0);
    // X is now 4, 2, 3, so the outputs are 8, 4 and 6. One browser update is expected for the run.
    EXPECT_EQ(Values(Output(source)), (std::vector<double>{8.0, 4.0, 6.0}));
    EXPECT_EQ(TakeBrainMessages({GQZMsg::kUpdateDataBrowser}).size(), 1u);
}

TEST_F(GCalcColumnSourceTest, APipeLackingAnInputIsPassedOver)
{
    // "B" only in Run 1: Run 2's pipe has one input for two parameters.
    GDataSet* run2 = m_Build.Set("Run 2");
    m_Build.Column(run2, "A", {100.0});
    m_Build.Column(m_pRun, "A", {1.0});
    m_Build.Column(m_pRun, "B", {2.0});
    GCalcColumnSource* source = NewSource();
    GCalcColumnDefinition definition;
    definition.m_Name = "Sum";
    definition.m_Expression = "\"A\"+\"B\"";
    definition.m_DataSetChoice.m_DataSetIDs = {m_pRun->GetID()};
    ASSERT_TRUE(source->ApplyDialogDefinition(&definition));
    // The pipe is put together by hand, as inputs, outputs and data set. Its output starts at -1,
    // a value no sum here gives, so an untouched cell can be recognised.
    source->AddPipe(GDataPipe{{run2->FindColumnByName("A")->GetID()},
                              {m_Build.Column(run2, "Sum", {-1.0})->GetID()},
                              run2->GetID()});
    EXPECT_EQ(source->FilterAllData(), 0);
    // Run 2 keeps its -1, while Run 1 gets 1+2 = 3.
    EXPECT_EQ(Values(run2->FindColumnByName("Sum")), (std::vector<double>{-1.0}));
    EXPECT_EQ(Values(m_pRun->FindColumnByName("Sum")), (std::vector<double>{3.0}));
}

// A pipe writing into a column it reads would start its recomputation again with every result
// it writes, without end (a damaged document can hold one): it is passed over, and the column
// keeps its cells.
TEST_F(GCalcColumnSourceTest, APipeFillingOneOfItsInputsIsPassedOver)
{
    GDataSet* run2 = m_Build.Set("Run 2");
    GColumn* x2 = m_Build.Column(run2, "X", {5.0});
    GCalcColumnSource* source = Define("Y", "Y", "2*\"X\"", {m_pRun->GetID()});
    // X of Run 2 is both input and output of this pipe. If the pipe were run, its 5 would become
    // 10.
    source->AddPipe(GDataPipe{{x2->GetID()}, {x2->GetID()}, run2->GetID()});
    EXPECT_EQ(source->FilterAllData(), 0);
    EXPECT_EQ(Values(x2), (std::vector<double>{5.0}));
    EXPECT_EQ(Values(Output(source)), (std::vector<double>{2.0, 4.0, 6.0}));
}

TEST_F(GCalcColumnSourceTest, AHistogramSourceEvaluatesOnceForEachInput)
{
    GColumn* a = m_Build.Column(m_pRun, "A", {0.5, 1.5, 1.7});
    GColumn* b = m_Build.Column(m_pRun, "B", {3.0, Cell::Empty()});
    std::string setName = "Histogram";
    // The server makes the source and its output set in one message and answers with the source's
    // identifier.
    const int id = Brain()->GetSourceServer()->Message(
        GSourceMsg::kNewCalcColumnSource_bulkHistogram, &setName);
    auto* source = dynamic_cast<GCalcColumnSource*>(GetObjectPtrFromID(id));
    ASSERT_NE(source, nullptr);
    // A histogram source starts with settings unlike those of an ordinary calculated column: no
    // NaNs wanted, and filter mode 0.
    EXPECT_FALSE(source->GetWantNANs());
    EXPECT_EQ(source->GetFilterMode(), 0);
    GDataSet* output = World()->GetDataSet(source->GetOutputDataSetID());
    ASSERT_NE(output, nullptr);
    EXPECT_TRUE(output->IsHistogram());

    std::string expression = "histogram(1, 0, \"_histogram_column_\")";
    // The order matters: the function is assigned from the text, then the inputs are added, and
    // only then is data generated.
    source->Message(GSourceMsg::kSetCalcColumnExpression, &expression);
    source->Message(GSourceMsg::kAssignFunction, nullptr);
    std::vector<int> inputs{a->GetID(), b->GetID()};
    source->Message(GSourceMsg::kAddDataObjectInputs, &inputs);
    EXPECT_EQ(source->Message(GSourceMsg::kGenerateData, nullptr), 0);
    // One pipe holds both inputs. Its outputs come in pairs, bins and then counts, first for A and
    // then for B.
    const GDataPipe pipe = source->GetPipe(0);
    ASSERT_EQ(pipe.m_Outputs.size(), 4u);
    const auto column = [&](int i) {
        return dynamic_cast<GColumn*>(
            GetDataObjectPtr(pipe.m_Outputs[static_cast<std::size_t>(i)]));
    };
    EXPECT_EQ(column(0)->GetName(), "Bin - A");
    EXPECT_EQ(Values(column(0)), (std::vector<double>{0.0, 1.0}));
    // In A, 0.5 falls in the bin shown as 0, and 1.5 and 1.7 fall in the bin shown as 1, so the
    // counts are 1 and 2. B's empty cell is not counted, which leaves one bin with a single value.
    EXPECT_EQ(Values(column(1)), (std::vector<double>{1.0, 2.0}));
    EXPECT_EQ(Values(column(2)), (std::vector<double>{3.0}));
    EXPECT_EQ(Values(column(3)), (std::vector<double>{1.0}));
}

// ---- Column references ----

TEST_F(GCalcColumnSourceTest, ARenamedInputIsWrittenIntoTheExpression)
{
    GColumn* speed = m_Build.Column(m_pRun, "Speed", {1.0, 2.0, 3.0});
    GCalcColumnSource* source = Define("Twice", "T", "2*\"Speed\"+\"X\"", {m_pRun->GetID()});
    const int function = source->GetFunctionID();
    // The rename must reach the source by itself: the test does not touch the expression
    // afterwards, yet expects the new name in it and the same function identifier.
    speed->SetName("Velocity", true);
    EXPECT_EQ(source->GetExpression(), "2*\"Velocity\"+\"X\"");
    EXPECT_EQ(source->GetFunctionID(), function);
    speed->SetValue(0, 5.0);
    speed->Broadcast(GDataMsg::kDataObjectChangedData, speed);
    // Velocity is now 5, 2, 3 and X is 1, 2, 3, so the sums are 11, 6 and 9. The source still
    // follows the column under its new name.
    EXPECT_EQ(Values(Output(source)), (std::vector<double>{11.0, 6.0, 9.0}));
}

TEST_F(GCalcColumnSourceTest, AHiddenModelSetBeforeAColumnLeavesItsReferenceBound)
{
    // The hidden set of curve-fit models comes first and holds a model named like nothing
    // shown; the reference to V of Run 2 must still name V.
    World()->Message(GTempMsg::kAddFunctionToDataWorld, nullptr);
    GDataSet* models = World()->FindDataSetByName("&&^% CurveFitFunctions %^&&");
    ASSERT_NE(models, nullptr);
    std::string model = "Fit";
    models->NewFunctionModel(model);
    // The set is taken out of the list and put back at the front, so that a walk over the data
    // sets meets it before any ordinary one.
    World()->GetChildren().remove(models);
    World()->GetChildren().push_front(models);
    GDataSet* run2 = m_Build.Set("Run 2");
    GColumn* v = m_Build.Column(run2, "V", {4.0});
    GCalcColumnSource* source = Define("W", "W", "\"V\"+1", {run2->GetID()});
    // The function body must hold V's identifier between the semicolon and the closing quote. A
    // mix-up with the hidden model would leave another identifier there, or none.
    EXPECT_NE(Math()
                  ->GetFunctionDefinitionText(source->GetFunctionID())
                  .find(";" + std::to_string(v->GetID()) + "\""),
              std::string::npos);
    EXPECT_EQ(Values(Output(source)), (std::vector<double>{5.0}));
}

TEST(ExtractMatrixColumn, TakesOneValuePerRowAndNaNWhereARowIsTooShort)
{
    // The old content has to be replaced, not added to, so three rows give a size of 3. Columns
    // count from 0, which makes index 1 the second value of each row.
    std::vector<double> out{7.0};
    ASSERT_TRUE(ExtractMatrixColumn({{1, 2}, {3}, {5, 6}}, &out, 1));
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0], 2.0);
    EXPECT_TRUE(std::isnan(out[1]));
    EXPECT_EQ(out[2], 6.0);
    // A column index past the rows, a matrix with no rows or with an empty row, and a null target
    // are refused with false.
    EXPECT_FALSE(ExtractMatrixColumn({{1, 2}}, &out, 2));
    EXPECT_FALSE(ExtractMatrixColumn({}, &out, 0));
    EXPECT_FALSE(ExtractMatrixColumn({{}}, &out, 0));
    EXPECT_FALSE(ExtractMatrixColumn({{1}}, nullptr, 0));
}

// ---- Document element ----

TEST_F(GCalcColumnSourceTest, SixFieldsRoundTripAndOnlyTheDigitOneMeansWantNANs)
{
    GCalcColumnSource* source = NewSource();
    source->SetName("Speed");
    source->SetShortName("Spd");
    source->SetUnits("m/s");
    source->SetExpressionText("2*\"X\"");
    source->SetFunctionName("f_speed");
    source->SetWantNANs(false);
    const std::string text =
        WriteDocumentText([&](std::ostream& out) { source->WriteToXMBL(out); });
    // The quotes around the column name are written as they are, not as escaped entities.
    EXPECT_NE(text.find("<CalcExpression>2*\"X\"</CalcExpression>"), std::string::npos);

    // The opening tag is read first because the source's own reader starts behind it. The copy is
    // built without a server, so nothing but the element's text can supply its fields.
    const auto read = [](const std::string& element) {
        auto copy = std::make_unique<GCalcColumnSource>();
        DocumentTextReader input(element);
        EXPECT_EQ(input.Reader().ReadTag(), GXMBLTag::kCalcColumnSource);
        copy->ReadFromXMBL(input.Reader());
        return copy;
    };
    const auto copy = read(text);
    EXPECT_EQ(copy->GetName(), "Speed");
    EXPECT_EQ(copy->GetShortName(), "Spd");
    EXPECT_EQ(copy->GetUnits(), "m/s");
    EXPECT_EQ(copy->GetExpression(), "2*\"X\"");
    EXPECT_EQ(copy->GetFunctionName(), "f_speed");
    EXPECT_FALSE(copy->GetWantNANs());
    // The broadcasting counter is not among the six fields set above, but it has to come back from
    // the document too.
    EXPECT_EQ(copy->GetBroadcastingCounter(), source->GetBroadcastingCounter());
    EXPECT_TRUE(read("<CalcColumnSource>\n<CalcWantNANs>1</CalcWantNANs>\n</CalcColumnSource>\n")
                    ->GetWantNANs());
    // A new source starts with true, so false here can come only from reading the 2.
    EXPECT_FALSE(read("<CalcColumnSource>\n<CalcWantNANs>2</CalcWantNANs>\n</CalcColumnSource>\n")
                     ->GetWantNANs());
}

TEST_F(GCalcColumnSourceTest, ACopyTakesTheDefinitionButNotTheGraphFlag)
{
    GCalcColumnSource* source = Define("Y", "Y", "2*\"X\"", {m_pRun->GetID()});
    source->SetEditable(false);
    GCalcColumnSource copy;
    copy.CopyFrom(source);
    EXPECT_EQ(copy.GetExpression(), source->GetExpression());
    // Source and copy hold the same engine function identifier; no second function is made for the
    // copy.
    EXPECT_EQ(copy.GetFunctionID(), source->GetFunctionID());
    EXPECT_EQ(copy.GetOutputsPerPipe(), 1);
    EXPECT_FALSE(copy.GetEditable());
    EXPECT_EQ(copy.GetPipeCount(), 1);
    // The flag travels as a pointer to a bool, and the message can turn on what the copy took over
    // as off.
    bool editable = true;
    copy.Message(GSourceMsg::kSetCalcColumnEditable, &editable);
    EXPECT_TRUE(copy.GetEditable());
    editable = false;
    copy.Message(GSourceMsg::kSetCalcColumnEditable, &editable);
    // A message without data answers 0, and the copy reads as editable afterwards although false
    // was sent just before. Null therefore counts as true.
    EXPECT_EQ(copy.Message(GSourceMsg::kSetCalcColumnEditable, nullptr), 0);
    EXPECT_TRUE(copy.GetEditable());
}

TEST_F(GCalcColumnSourceTest, ADelayedSetupAppliesTheQueuedDefinition)
{
    GCalcColumnSource* source = NewSource();
    // The record comes from the heap because the queue frees it. It must not be touched after the
    // loop below has delivered the message.
    auto* definition = new GCalcColumnDefinition;
    definition->m_Name = "Y";
    definition->m_Expression = "\"X\"+1";
    definition->m_DataSetChoice.m_DataSetIDs = {m_pRun->GetID()};
    // The queue owns the record and frees it after delivery.
    PostAsyncMessageWithData(
        GAsyncMessage{source->GetID(), GSourceMsg::kDelayedSetup, definition, true});
    // Earlier browser updates are taken out here, so the check at the end sees those the delivered
    // setup causes.
    TakeBrainMessages({GQZMsg::kUpdateDataBrowser});
    while (HasAsyncMessages())
        DeliverNextAsyncMessage();
    ASSERT_EQ(source->GetPipeCount(), 1);
    EXPECT_EQ(Values(Output(source)), (std::vector<double>{2, 3, 4}));
    EXPECT_FALSE(TakeBrainMessages({GQZMsg::kUpdateDataBrowser}).empty());
}

TEST_F(GCalcColumnSourceTest, TheDebugTraceListsTheDefinition)
{
    GCalcColumnSource* source = Define("Y", "Yy", "\"X\"+1", {m_pRun->GetID()});
    // The recorder starts after the column is defined. Only the last text it holds is compared, so
    // earlier debug output does not matter.
    DebugSinkRecorder sink;
    EXPECT_EQ(source->Message(GCoreMsg::kDebugTrace, nullptr), 0);
    ASSERT_FALSE(sink.m_DebugOutput.empty());
    EXPECT_EQ(sink.m_DebugOutput.back(),
              "    Name: Y\n    ShortName: Yy\n    Units: \n    Expression: \"X\"+1\n"
              "    FunctionName: _CALCULATED_COLUMN_FUNCTION_" +
                  std::to_string(source->GetID()) +
                  "\n    PACE ID: " + std::to_string(source->GetFunctionID()) + "\n");
}

TEST_F(GCalcColumnSourceTest, RecomputingRunsUnderTheWaitCursor)
{
    m_Build.Column(m_pRun, "W", {1.0, 2.0});
    GCalcColumnSource* source = Define("Twice", "T", "2*\"W\"", {m_pRun->GetID()});
    // Defining the column has already computed it once, so the cursors shown until now are
    // dropped. One recompute must show the wait cursor and then the ordinary pointer again.
    m_Fakes.m_Cursor.m_Shown.clear();
    EXPECT_EQ(source->FilterAllData(), 0);
    EXPECT_EQ(m_Fakes.m_Cursor.m_Shown, (std::vector<int>{RecordingCursorDisplay::kWaitCursor,
                                                          GWaitCursor::kOrdinaryPointerResource}));
}

// Running out of memory while a column is calculated once went unreported (the column stayed
// empty) or ended the program; now the column keeps its cells and the user hears why.
TEST_F(GCalcColumnSourceTest, RunningOutOfMemoryKeepsTheCellsAndSaysWhy)
{
    m_Build.Column(m_pRun, "W", {1.0, 2.0, 3.0});
    GCalcColumnSource* source = Define("Twice", "T", "2*\"W\"", {m_pRun->GetID()});
    ASSERT_EQ(Values(Output(source)), (std::vector<double>{2.0, 4.0, 6.0}));
    // The first memory request from here on is made to fail, and just that one, so the later
    // recompute succeeds without resetting anything.
    m_Fakes.m_Memory.FailOnCall(1);
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
    // The input changes before the failing run. Had the output been written after all, its first
    // cell would be 10 instead of the old 2.
    dynamic_cast<GColumn*>(GetDataObjectPtr(source->GetPipe(0).m_Inputs.at(0)))->SetValue(0, 5.0);
    EXPECT_EQ(source->FilterAllData(), -1);
    EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts(),
              std::vector<std::string>{"There is not enough memory to calculate the column "
                                       "Run 1:Twice; it keeps the cells it had."});
    EXPECT_EQ(Values(Output(source)), (std::vector<double>{2.0, 4.0, 6.0}));
    // The reserve for low memory has to be in place again after the failure, ready for a further
    // one.
    EXPECT_TRUE(Brain()->HasLowMemoryBuffer());
    EXPECT_EQ(source->FilterAllData(), 0);  // with memory again, it is calculated
    EXPECT_EQ(Values(Output(source)), (std::vector<double>{10.0, 4.0, 6.0}));
}

// A value too large for memory once showed "Cannot interpret this function string" as well,
// or in place of, the message that memory ran out.
TEST_F(GCalcColumnSourceTest, AValueTooLargeForMemorySaysOnlyThatMemoryRanOut)
{
    GColumn* w = m_Build.Column(m_pRun, "W", {1.0, 2.0});
    // The number of rows depends on a cell: steps of 1 from 1 to 1000*2 give 2000 of them.
    GCalcColumnSource* source =
        Define("Steps", "S", "step(1,1000*max(\"W\"),1)", {m_pRun->GetID()});
    ASSERT_EQ(Output(source)->GetCellCount(), 2000);
    // The step now ends at 1000*1e12 = 1e15. That many doubles of 8 bytes need 8e15 bytes, so the
    // allocation fails without help from the memory fake.
    w->SetValue(0, 1e12);
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
    EXPECT_EQ(source->FilterAllData(), -1);
    // The whole list of boxes is compared, so a second message about the function text would fail
    // the test.
    EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts(),
              std::vector<std::string>{"There is not enough memory to calculate the column "
                                       "Run 1:Steps; it keeps the cells it had."});
    EXPECT_EQ(Output(source)->GetCellCount(), 2000);
    EXPECT_EQ(Values(w), (std::vector<double>{1e12, 2.0})) << "the input keeps its cells";
}

// Undo and redo restore a source from its snapshot; an expression over the limit, refused
// when the document was opened, was then defined without the check every time.
TEST_F(GCalcColumnSourceTest, RestoringAnOverlongExpressionDefinesNothing)
{
    std::string expression = "\"X\"";
    // The loop stops at the first length over the limit. Three characters grow by two at a time,
    // so a limit of 100000 is passed at 100001.
    while (expression.size() <= GCalcColumnSource::kMaxExpressionLength)
        expression += "+1";
    GCalcColumnSource* source = NewSource();
    source->SetName("Long");
    source->SetExpressionText(expression);
    const std::unique_ptr<GStdObject> snapshot(source->Clone());
    // The snapshot is copied back into the source it was taken from, as an undo would do. No box
    // is queued, so this road has to refuse without a message.
    source->CopyDataFrom(snapshot.get());
    EXPECT_EQ(source->GetFunctionID(), 0);
    EXPECT_FALSE(Math()->IsNameDefined(source->GetFunctionID()));
    // The text itself is kept, so the user's expression is not lost; it just has no function
    // behind it.
    EXPECT_EQ(source->GetExpression(), expression);
    EXPECT_EQ(source->FilterAllData(), -1);

    // A source whose function was made keeps none once an overlong text is restored.
    GCalcColumnSource* defined = Define("Twice", "T", "2*\"X\"", {m_pRun->GetID()});
    const int function = defined->GetFunctionID();
    ASSERT_NE(function, 0);
    const std::unique_ptr<GStdObject> longer(defined->Clone());
    // The clone alone gets the long text. The source keeps its working function until the restore
    // below.
    dynamic_cast<GCalcColumnSource*>(longer.get())->SetExpressionText(expression);
    defined->CopyDataFrom(longer.get());
    EXPECT_EQ(defined->GetFunctionID(), 0);
    // The identifier was saved beforehand because the source now answers 0. The engine must have
    // dropped the old function as well, not just the source's reference to it.
    EXPECT_FALSE(Math()->IsNameDefined(function));
}

// An expression of megabytes once kept the engine busy for a minute and left the column
// empty without a word; one beyond the limit is refused with a message.
TEST_F(GCalcColumnSourceTest, AnOverlongExpressionIsRefusedWithAMessage)
{
    std::string expression = "\"X\"";
    while (expression.size() <= GCalcColumnSource::kMaxExpressionLength)
        expression += "+1";
    GCalcColumnSource* source = NewSource();
    source->SetName("Long");
    source->SetExpressionText(expression);
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
    source->Message(GCoreMsg::kFinishCreate, nullptr);  // as after reading a document
    EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts(),
              std::vector<std::string>{"The expression of the column Long is longer than 100000 "
                                       "characters and is not calculated."});
    EXPECT_EQ(source->FilterAllData(), -1);

    // The dialog's check must refuse the same text. Its code is left open; what counts is that it
    // is not 0 and that a second box appears.
    GCalcColumnDialogData record;
    record.m_Definition.m_Name = "Long";
    record.m_Definition.m_ShortName = "L";
    record.m_Definition.m_Expression = expression;
    record.m_Definition.m_DataSetChoice.m_DataSetIDs = {m_pRun->GetID()};
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
    EXPECT_NE(source->ValidateDialogDefinition(record), 0);
    EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts().size(), 2u);
}

// A result that is not finite is no value, whether it is a single real or a row of a vector:
// one rule, not an infinity stored as the largest magnitude in one case and dropped in the other.
TEST_F(GCalcColumnSourceTest, AResultThatIsNotFiniteIsNoValueInEveryKindOfResult)
{
    struct Case {
        const char* expression;
        std::vector<bool> noValue;  // row by row
    };
    const Case cases[] = {
        {"exp(1000*(\"X\"-1))", {false, true, true}},
        {"-exp(1000*(\"X\"-1))", {false, true, true}},
        {"exp(1000*mean(\"X\"))", {true}},
        {"-exp(1000*mean(\"X\"))", {true}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression);
        const std::string name = "Inverse " + std::to_string(++n);
        GCalcColumnSource* source =
            Define(name, "I" + std::to_string(n), c.expression, {m_pRun->GetID()});
        const std::vector<double> values = Values(Output(source));
        ASSERT_EQ(values.size(), c.noValue.size());
        for (std::size_t row = 0; row < values.size(); ++row) {
            EXPECT_EQ(std::isnan(values[row]), c.noValue[row]) << "row " << row;
            EXPECT_TRUE(std::isnan(values[row]) || std::fabs(values[row]) <= 1e25) << "row " << row;
        }
    }
}

// A result beyond the largest magnitude a cell holds is no value, as a result that is not finite
// is: "X"*3e24 at X = 4 used to be stored as 1e25, another number than the one computed.
TEST_F(GCalcColumnSourceTest, AResultBeyondTheLargestMagnitudeIsNoValue)
{
    // The limit is 1e25. 4*3e24 = 1.2e25 lies beyond it and gives no value, while 3*3e24 = 9e24 is
    // stored.
    m_Build.Column(m_pRun, "V", {4.0, 3.0, -4.0});
    struct Case {
        const char* expression;
        std::vector<double> stored;  // NaN for no value
    };
    const double none = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {"\"V\"*3e24", {none, 3.0 * 3e24, none}},
        {"\"V\"*2.5e24", {1e25, 3.0 * 2.5e24, -1e25}},
        {"mean(\"V\")*3e25", {none}},
        {"mean(\"V\")*3e24", {3e24}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression);
        const std::string name = "Large " + std::to_string(++n);
        GCalcColumnSource* source =
            Define(name, "L" + std::to_string(n), c.expression, {m_pRun->GetID()});
        ExpectRowsOrNoValue(Values(Output(source)), c.stored, false);
    }
}

// A comparison whose second operand is in parentheses is read as written, and computes what
// the same comparison without them does.
TEST_F(GCalcColumnSourceTest, AComparisonWithABracketedOperandIsCalculated)
{
    m_Build.Column(m_pRun, "Y", {5.0, 1.0, 0.0});
    const char* const comparisons[] = {">", ">=", "<", "<=", "==", "!="};
    int n = 0;
    for (const char* comparison : comparisons) {
        SCOPED_TRACE(comparison);
        // Normalised as the definition dialog normalises what the user typed.
        std::string bracketed = "\"X\"" + std::string(comparison) + "(\"Y\"-1)";
        // The text is normalised in place, so what was typed is copied first. Brackets after a
        // comparison must come through unchanged.
        const std::string typed = bracketed;
        NormalizeColumnExpression(bracketed);
        EXPECT_EQ(bracketed, typed);
        // Subtraction binds tighter than a comparison, so this text means the same without
        // brackets. For ">" the right side is 4, 0, -1 and the rows give 0, 1, 1.
        const std::string plain = "\"X\"" + std::string(comparison) + "\"Y\"-1";
        ++n;
        GCalcColumnSource* source = Define("Bracketed " + std::to_string(n),
                                           "B" + std::to_string(n), bracketed, {m_pRun->GetID()});
        GCalcColumnSource* reference =
            Define("Plain " + std::to_string(n), "P" + std::to_string(n), plain, {m_pRun->GetID()});
        EXPECT_EQ(source->GetExpression(), bracketed);
        EXPECT_EQ(Values(Output(source)), Values(Output(reference)));
    }
}

// A comparison with a column gives an answer for every row, whichever side the column stands
// on and whatever it is compared with, alone or inside arithmetic.
TEST_F(GCalcColumnSourceTest, AComparisonWithAColumnAnswersRowByRow)
{
    m_Build.Column(m_pRun, "Six", {1.0, 2.0, 3.0, 4.0, 5.0, 6.0});
    m_Build.Column(m_pRun, "Other", {2.0, 2.0, 9.0, 4.0, 5.0, 1.0});
    const struct {
        const char* expression;
        std::vector<double> expected;
    } cases[] = {
        {"\"Six\">3", {0, 0, 0, 1, 1, 1}},
        {"3<\"Six\"", {0, 0, 0, 1, 1, 1}},
        {"\"Six\">(\"Other\"+3)", {0, 0, 0, 0, 0, 1}},
        {"\"Six\"==\"Other\"", {0, 1, 0, 1, 1, 0}},
        {"\"Six\"!=4", {1, 1, 1, 0, 1, 1}},
        {"\"Six\"*(\"Six\">3)", {0, 0, 0, 4, 5, 6}},
        {"(\"Six\"<=2)+(\"Six\">=5)", {1, 1, 0, 0, 1, 1}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expression);
        ++n;
        GCalcColumnSource* source = Define("Compared " + std::to_string(n), "C" + std::to_string(n),
                                           c.expression, {m_pRun->GetID()});
        EXPECT_EQ(Values(Output(source)), c.expected);
    }
}

// A row whose cell is empty or text has no value to compare: the comparison gives no value
// there, as arithmetic does, instead of a 0 that would be plotted and summed.
TEST_F(GCalcColumnSourceTest, AComparisonWithAnEmptyOrTextCellGivesNoValue)
{
    // The second cell is empty, and the last holds text that merely looks like a number. Both must
    // give no value in every case below.
    m_Build.Column(m_pRun, "Gaps", {1.0, Cell::Empty(), 5.0, "3,31"});
    const double none = PACE::GetNaN();
    const struct {
        const char* expression;
        std::vector<double> expected;
    } cases[] = {
        {"\"Gaps\"+3", {4, none, 8, none}},
        {"\"Gaps\">3", {0, none, 1, none}},
        {"3<\"Gaps\"", {0, none, 1, none}},
        {"\"Gaps\"!=1", {0, none, 1, none}},
        {"(\"Gaps\"+1)>=2", {1, none, 1, none}},
        {"abs(\"Gaps\")>=2", {0, none, 1, none}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expression);
        ++n;
        GCalcColumnSource* source = Define("Gap test " + std::to_string(n), "G" + std::to_string(n),
                                           c.expression, {m_pRun->GetID()});
        ExpectRowsOrNoValue(Values(Output(source)), c.expected, false);
    }
}

// An imported column whose names line became a text cell, with blank fields: its statistics
// answer over the numbers it holds, as the statistics box does, instead of giving nothing.
TEST_F(GCalcColumnSourceTest, StatisticsOfAColumnLeaveItsTextAndEmptyCellsOut)
{
    // The numbers left are 2, 4 and 9, in rows 1, 3 and 4. Their mean is 15/3 = 5.
    m_Build.Column(m_pRun, "Column 3", {"Column 3", 2.0, Cell::Empty(), 4.0, 9.0, Cell::Empty()});
    const double none = PACE::GetNaN();
    const struct {
        const char* expression;
        std::vector<double> expected;
    } cases[] = {
        {"mean(\"Column 3\")", {5.0}},
        {"median(\"Column 3\")", {4.0}},
        {"min(\"Column 3\")", {2.0}},
        {"max(\"Column 3\")", {9.0}},
        {"stddev(\"Column 3\")", {std::sqrt(13.0)}},  // of 2, 4 and 9
        {"\"Column 3\"-mean(\"Column 3\")", {none, -3.0, none, -1.0, 4.0, none}},
        {"sum(\"Column 3\")", {none, 2.0, none, 6.0, 15.0, none}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expression);
        ++n;
        GCalcColumnSource* source = Define("Statistic " + std::to_string(n),
                                           "St" + std::to_string(n), c.expression,
                                           {m_pRun->GetID()});
        // Statistics are compared with the tolerance for rounding, since a square root or a mean
        // need not match to the last bit.
        ExpectRowsOrNoValue(Values(Output(source)), c.expected, true);
    }
}

// Columns that each read the two before them reach the first ones along more paths than there
// are atoms in the world: finding the columns that read themselves looks at each column once.
TEST_F(GCalcColumnSourceTest, ColumnsReadingThemselvesAreFoundWithoutFollowingEveryPath)
{
    std::string before = "\"X\"";
    std::string last = "\"X\"";
    for (int n = 1; n <= 80; ++n) {
        const std::string name = "Chain " + std::to_string(n);
        Define(name, "Ch" + std::to_string(n), before + "+" + last, {m_pRun->GetID()});
        before = last;
        last = "\"" + name + "\"";
    }
    // An empty answer means that no column reads itself. A search that walked every path would not
    // come to an end here in any useful time.
    EXPECT_EQ(CalculatedColumnsReadingThemselves(), "");
}

TEST_F(GCalcColumnSourceTest, ARecomputeWritesEachRowAsTheCellRuleDoesAndCanBeUndone)
{
    // An output column edited since its last computation: a struck row, a text, an empty row,
    // a cached display text and rows past the new result's length. The input makes a NaN, an
    // infinity, a value past the magnitude limit and one below it.
    GColumn* w = m_Build.Column(m_pRun, "W", {1.0, Cell::Empty(), 1e20, 1e-10, 4.0, -2.5});
    // The cubes are 1, no value, 1e60, 1e-30, 64 and -15.625. The third is past the largest
    // magnitude and becomes no value.
    GCalcColumnSource* source = Define("Cubed", "C", "\"W\"*\"W\"*\"W\"", {m_pRun->GetID()});
    GColumn* output = Output(source);
    // Eight edited cells stand against a result of six rows, so two rows have to go.
    output->SetCells({CellBuilders::Number(5.0, kCellStruckThrough), CellBuilders::Text("a"),
                      CellBuilders::EmptyText(), CellBuilders::Number(1.0 / 3.0),
                      CellBuilders::Number(6.0), CellBuilders::Number(7.0), CellBuilders::Text("b"),
                      CellBuilders::Number(8.0)});
    // Asking for the display text makes the cell keep it, so the test can see that a recompute
    // throws it away.
    output->GetCellDisplayText(3);
    int32_t edit = GPageMsg::kEditCell;
    // The undo step is recorded after the edits and before the recompute. The cells are copied at
    // the same point to compare with later.
    ASSERT_EQ(output->Message(GUndoMsg::kRecordUndo, &edit), 1);
    const std::vector<GCell> edited = output->GetCells();
    // Listening starts here, so broadcasts caused by the edits above are not counted.
    RecordingObject* listener = Listen(output);

    ASSERT_EQ(source->FilterAllData(), 0);

    const std::vector<double> inputs = w->GetValuesOrNaN();
    const std::vector<GCell> cells = output->GetCells();
    ASSERT_EQ(cells.size(), inputs.size()) << "the rows past the result went";
    for (std::size_t row = 0; row < inputs.size(); ++row) {
        const double x = inputs[row];
        const double computed = x * x * x;
        // The negated comparison is true for NaN as well as for values that are too large, so both
        // end as the engine's own NaN.
        const double stored = !(std::fabs(computed) <= kLargestStoredMagnitude)
                                  ? PACE::GetNaN()
                                  : ClampDoubleMagnitude(computed);
        // Comparing bits lets a NaN match itself, and also tells apart different NaNs and the two
        // zeros.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(cells[row].GetValue()),
                  std::bit_cast<std::uint64_t>(stored))
            << "row " << row;
        EXPECT_EQ(cells[row].GetKind(), kCellNumber) << "row " << row;
        // Row 0 was struck through before and stays so around its new value. The other rows, texts
        // and the empty one included, turn into valid number cells.
        EXPECT_EQ(cells[row].GetStatus(), row == 0 ? kCellStruckThrough : kCellValid)
            << "row " << row;
        EXPECT_EQ(cells[row].GetText(), "") << "no text or stale display text, row " << row;
    }
    // The rows that went are announced, then the new values.
    EXPECT_EQ(listener->CountOf(GDataMsg::kDataObjectChangedData), 2);

    output->Message(GUndoMsg::kUndo, &edit);
    const std::vector<GCell> restored = output->GetCells();
    // The undo must bring back all eight rows, the two that the recompute removed included.
    ASSERT_EQ(restored.size(), edited.size());
    for (std::size_t row = 0; row < edited.size(); ++row) {
        EXPECT_EQ(restored[row].GetValue(), edited[row].GetValue()) << "row " << row;
        EXPECT_EQ(restored[row].GetStatus(), edited[row].GetStatus()) << "row " << row;
        EXPECT_EQ(restored[row].GetText(), edited[row].GetText()) << "row " << row;
    }
}

// The values an input gives an evaluation, read from its cells: with NaNs wanted one a row, the
// valid finite number or the NaN of no value; otherwise only the valid finite numbers.
std::vector<double> ArgumentFromCells(const std::vector<GCell>& cells, bool wantNaNs)
{
    std::vector<double> values;
    for (const GCell& cell : cells) {
        // A struck-through cell fails the status test even if it holds a good number, so it counts
        // as having no value.
        const bool usable = cell.GetStatus() == kCellValid && cell.GetKind() == kCellNumber &&
                            std::isfinite(cell.GetValue());
        if (usable)
            values.push_back(cell.GetValue());
        else if (wantNaNs)
            values.push_back(PACE::GetNaN());
    }
    return values;
}

// Works out the bits a cell should hold for a computed number: a NaN or a value past the limit
// becomes the one engine NaN, whatever pattern came in, and the rest goes through the same clamp
// as a stored cell.
std::uint64_t StoredBits(double computed)
{
    return std::bit_cast<std::uint64_t>(!(std::fabs(computed) <= kLargestStoredMagnitude)
                                            ? PACE::GetNaN()
                                            : ClampDoubleMagnitude(computed));
}

TEST_F(GCalcColumnSourceTest, InputsComeOutOfARecomputeUnchangedAndGiveTheirValuesOrNaN)
{
    // Inputs of plain numbers, of numbers and the NaN of no value (both read where they are),
    // and inputs whose cells are not their values (copied): an infinity or another NaN stored
    // unchecked, a struck cell, a text. Each is used once and twice in an expression, with and
    // without NaNs wanted.
    constexpr int kRows = 700;
    // The position in this list becomes part of the input's name and picks the change made to it.
    // The first entry changes nothing and serves as the plain case.
    const std::vector<std::function<void(GColumn*)>> oddities = {
        [](GColumn*) {},
        [](GColumn* w) { w->SetValue(3, std::numeric_limits<double>::quiet_NaN()); },
        [](GColumn* w) { w->SetValueAt(600, std::numeric_limits<double>::infinity()); },
        [](GColumn* w) {
            w->SetValueAt(5, std::bit_cast<double>(std::uint64_t{0x7FF8DEADBEEF0000}));
        },
        [](GColumn* w) { w->StrikeThroughCells(7, 9, true); },
        [](GColumn* w) { w->SetTextAt(650, "t"); },
    };
    struct Expression {
        const char* text;
        double (*compute)(double);
    };
    // Text and function must do the same operations in the same order, since results are compared
    // bit by bit.
    const Expression expressions[] = {
        {"2*\"W%d\"+1", [](double x) { return 2 * x + 1; }},
        {"\"W%d\"*\"W%d\"-\"W%d\"", [](double x) { return x * x - x; }},
    };
    for (std::size_t kind = 0; kind < oddities.size(); ++kind) {
        const std::string input = "W" + std::to_string(kind);
        GColumn* w = m_Build.Column(m_pRun, input);
        std::vector<double> values(kRows);
        // Steps of a quarter from -40 are exact in binary, so the inputs bring no rounding of
        // their own.
        for (int row = 0; row < kRows; ++row)
            values[static_cast<std::size_t>(row)] = 0.25 * row - 40.0;
        w->SetValues(0, values);
        oddities[kind](w);
        // Taken after the odd cell is in place, so it records what the input must still look like
        // after each recompute.
        const std::vector<GCell> before = w->GetCells();
        for (std::size_t e = 0; e < std::size(expressions); ++e) {
            const std::string text = ReplaceAll(expressions[e].text, "%d", std::to_string(kind));
            GCalcColumnSource* source = Define("Y" + std::to_string(kind) + std::to_string(e), "Y",
                                               text, {m_pRun->GetID()});
            for (const bool wantNaNs : {true, false}) {
                source->SetWantNANs(wantNaNs);
                ASSERT_EQ(source->FilterAllData(), 0) << text;
                // The expected argument comes from the saved cells and not from the column as it
                // is now, so a damaged input could not hide behind a matching result. With one
                // text cell it has 700 values with NaNs wanted and 699 without.
                const std::vector<double> argument = ArgumentFromCells(before, wantNaNs);
                // This looks straight into the output's storage and is valid only until the next
                // recompute, so it is taken anew on each pass.
                const std::span<const double> result = Output(source)->GetRawValues();
                ASSERT_EQ(result.size(), argument.size()) << text << " " << wantNaNs;
                for (std::size_t row = 0; row < argument.size(); ++row)
                    ASSERT_EQ(std::bit_cast<std::uint64_t>(result[row]),
                              StoredBits(expressions[e].compute(argument[row])))
                        << text << " NaNs wanted " << wantNaNs << " row " << row;
                // The evaluation may have read the input where it lies, so values, status, kind
                // and text are compared with the copy made beforehand.
                const std::vector<GCell> after = w->GetCells();
                ASSERT_EQ(after.size(), before.size()) << text;
                for (std::size_t row = 0; row < before.size(); ++row) {
                    ASSERT_EQ(std::bit_cast<std::uint64_t>(after[row].GetValue()),
                              std::bit_cast<std::uint64_t>(before[row].GetValue()))
                        << text << " input row " << row;
                    ASSERT_EQ(after[row].GetStatus(), before[row].GetStatus()) << text;
                    ASSERT_EQ(after[row].GetKind(), before[row].GetKind()) << text;
                    ASSERT_EQ(after[row].GetText(), before[row].GetText()) << text;
                }
            }
        }
    }
}

TEST_F(GCalcColumnSourceTest, AColumnDefinedAfterALongColumnWentTakesItsStorageAndWritesEveryRow)
{
    // The storage of the column that went still holds its values, odd NaNs among them: none of
    // them shows through.
    PACE::VectorPool::Release();
    constexpr int kRows = 20000;
    std::vector<double> values(kRows);
    std::vector<double> old(kRows);
    for (int row = 0; row < kRows; ++row) {
        values[static_cast<std::size_t>(row)] = 0.25 * row - 40.0;
        // Every third row holds a NaN with its own bit pattern and the others 1e300, so an old
        // cell left in the result differs from anything computed here.
        old[static_cast<std::size_t>(row)] =
            row % 3 == 0 ? std::bit_cast<double>(std::uint64_t{0x7FF8DEADBEEF0000} + row) : 1e300;
    }
    GColumn* w = m_Build.Column(m_pRun, "W");
    w->SetValues(0, values);
    w->SetValue(3, std::numeric_limits<double>::quiet_NaN());
    m_Build.Column(m_pRun, "Old")->SetValues(0, old);
    // Kept as an address for comparison only; once the column is deleted it must not be read
    // through.
    const double* storage = m_pRun->FindColumnByName("Old")->GetRawValues().data();
    m_pRun->DeleteDataObjectByName("Old");

    GCalcColumnSource* source = Define("Y", "Y", "2*\"W\"+1", {m_pRun->GetID()});
    for (int fill = 0; fill < 2; ++fill) {
        const std::span<const double> result = Output(source)->GetRawValues();
        // The address is checked on the first fill alone. The second looks just at the values, as
        // a recompute is free to use other storage.
        if (fill == 0)
            EXPECT_EQ(result.data(), storage) << "the first fill took no fresh storage";
        const std::vector<double> argument = ArgumentFromCells(w->GetCells(), true);
        ASSERT_EQ(result.size(), argument.size());
        for (std::size_t row = 0; row < argument.size(); ++row)
            ASSERT_EQ(std::bit_cast<std::uint64_t>(result[row]), StoredBits(2 * argument[row] + 1))
                << "fill " << fill << " row " << row;
        // Recomputing here prepares the column for the next pass, where its own earlier result is
        // what gets replaced.
        ASSERT_EQ(source->FilterAllData(), 0);
    }
    // The storage is given back so that later tests do not start with a pool filled by this one.
    PACE::VectorPool::Release();
}

// Message boxes that note, as each is shown, the values a column holds then.
class ColumnAtEachBox final : public Platform::MessageBoxes {
public:
    // Installing the object returns the boxes used until now, which the destructor puts back. The
    // object must therefore go out of scope before they do, and the watched column must outlive
    // it.
    explicit ColumnAtEachBox(const GColumn* column)
        : m_Column(column), m_Previous(Platform::InstallMessageBoxes(this))
    {}
    ~ColumnAtEachBox() override { Platform::InstallMessageBoxes(m_Previous); }
    // A copy would restore the earlier boxes when it is destroyed, while the original is still
    // meant to be in place.
    ColumnAtEachBox(const ColumnAtEachBox&) = delete;
    ColumnAtEachBox& operator=(const ColumnAtEachBox&) = delete;

    Platform::MessageBoxAnswer Show(const Platform::MessageBoxRequest& request) override
    {
        m_Texts.push_back(request.text);
        // The column is read while the box is "open", before control returns to the evaluation.
        // The values are copied, so later changes do not alter the record.
        m_Values.push_back(m_Column->GetValuesOrNaN());
        return Platform::MessageBoxAnswer::OK;
    }
    void Beep() override {}

    const std::vector<std::string>& Texts() const { return m_Texts; }
    const std::vector<std::vector<double>>& Values() const { return m_Values; }

private:
    const GColumn* m_Column;
    Platform::MessageBoxes* m_Previous;
    std::vector<std::string> m_Texts;
    std::vector<std::vector<double>> m_Values;
};

TEST_F(GCalcColumnSourceTest, AFailedEvaluationSaysWhyWhileItsInputsHoldTheirValues)
{
    // A modal box lets the user look at the inputs and a device add to them: the evaluation
    // that read them where they are has given them back by then.
    GColumn* w = m_Build.Column(m_pRun, "W", {2.0, 1.0});
    // The largest W is 2, so steps of 1 from 0 give 0, 1 and 2. These are the cells that must
    // survive the failure.
    GCalcColumnSource* source = Define("Steps", "S", "step(0,max(\"W\"),1)", {m_pRun->GetID()});
    ASSERT_EQ(Values(Output(source)), (std::vector<double>{0.0, 1.0, 2.0}));
    w->SetValues(0, {0.0, -1.0});  // a step from 0 to 0 is refused

    // Set up just before the failing run, so its lists hold what this one evaluation shows.
    const ColumnAtEachBox boxes(w);
    EXPECT_EQ(source->FilterAllData(), -1);
    // The wording is left open: one box with some reason in it is enough.
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_FALSE(boxes.Texts()[0].empty());
    // The input is compared twice, as it was when the box appeared and as it is after the run. A
    // column emptied for the evaluation and filled again too late would fail the first of the two.
    EXPECT_EQ(boxes.Values()[0], (std::vector<double>{0.0, -1.0}));
    EXPECT_EQ(Values(w), (std::vector<double>{0.0, -1.0}));
    EXPECT_EQ(Values(Output(source)), (std::vector<double>{0.0, 1.0, 2.0}))
        << "the output keeps its cells";
}
