/*
 * Tests the manager that turns formula texts into engine functions, evaluates them and reports
 * names, texts and errors. With the fixture, a test takes the manager from the core object,
 * defines a function, keeps the returned id and evaluates through it with numbers or whole
 * columns. Column formulas name their columns by quoted ids, and the columns are supplied as
 * arguments at evaluation. Errors stay pending in the engine between calls and can spoil a later
 * definition, so tests clear them after a deliberate failure. Tests without the fixture cover the
 * reserved words and a manager that has no engine.
 */
#include "GSource/Math/GMathEngine.h"

#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GRandom.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Math/GColumnFunctions.h"
#include "GSource/Math/GExpressionChecks.h"
#include "Pace/PACEEngine.h"
#include "tests/GSource/Math/ColumnFunctionCalls.h"
#include "tests/support/CoreFixture.h"

#include <cmath>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <string>
#include <vector>

namespace {

// The manager belongs to the core object; tests borrow the pointer and do not delete it.
class GMathEngineTest : public CoreFixture {
protected:
    void SetUp() override
    {
        CoreFixture::SetUp();
        m_pMath = Brain()->GetMathEngine();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use both
        // pointers without checking them again.
        ASSERT_NE(m_pMath, nullptr);
        ASSERT_NE(m_pMath->GetEngine(), nullptr);
    }

    // Counting entries, instead of just looking for one, tells a replaced word (1) from a word
    // defined a second time beside the old one (2).
    int CountFunctionsNamed(const std::string& name) const
    {
        std::vector<PACE::FunctionInfo> infos;
        m_pMath->GetAllFunctionInfos(infos);
        return static_cast<int>(
            std::count_if(infos.begin(), infos.end(),
                          [&](const PACE::FunctionInfo& info) { return info.name == name; }));
    }

    int DefineColumnFunction(const std::string& name, const std::string& idForm)
    {
        // The leading :: is needed: without it the name would resolve to this member, which takes
        // two arguments, and the call would not compile.
        return ::DefineColumnFunction(*m_pMath, name, idForm);
    }

    int EvaluateWithColumns(int id, const std::vector<PACE::RealVector>& columns,
                            PACE::PACEValueData& result)
    {
        return ::EvaluateWithColumns(*m_pMath, id, columns, result);
    }

    GMathEngine* m_pMath = nullptr;
};

}  // namespace

TEST_F(GMathEngineTest, UserFunctionListAfterConstruction)
{
    const auto texts = m_pMath->GetFunctionCallTexts();
    EXPECT_TRUE(std::is_sorted(texts.begin(), texts.end()));

    // Exactly the calculator names a user may call: histogram and FFT are hidden, and so are
    // the engine's service words.
    std::set<std::string> expected;
    for (const std::string& name : CalculatorFunctionNames())
        if (name != "histogram" && name != "FFT")
            expected.insert(name + "()");
    // Comparing sets ignores order, which was checked above. The test is exact in both directions,
    // so an extra name fails it as well as a missing one.
    EXPECT_EQ(std::set<std::string>(texts.begin(), texts.end()), expected);
    for (const char* reserved :
         {"quit", "list", "delete", "matrix", "step", "zscores", "ceil", "transpose"})
        EXPECT_FALSE(std::count(texts.begin(), texts.end(), std::string(reserved) + "()"))
            << reserved;

    // The column functions replace the engine's words of the same names.
    for (const char* name : {"sin", "round", "sum", "smoothAve", "histogram", "FFT"})
        EXPECT_EQ(CountFunctionsNamed(name), 1) << name;
    // Hidden functions are still defined and can be found by name; protection only keeps them out
    // of the list of call texts.
    EXPECT_TRUE(m_pMath->IsProtectedFunction(m_pMath->GetWordID("histogram")));
    EXPECT_TRUE(m_pMath->IsProtectedFunction(m_pMath->GetWordID("FFT")));
    EXPECT_FALSE(m_pMath->IsProtectedFunction(m_pMath->GetWordID("smoothAve")));
    EXPECT_TRUE(m_pMath->FindWord("derivativeTimeShift"));
    EXPECT_EQ(m_pMath->GetVariableNames(), (std::vector<std::string>{"pi", "e"}));
}

TEST_F(GMathEngineTest, TrigonometryFollowsTheDocumentsAngleUnit)
{
    const int id = m_pMath->DefineFunction("f", {"t"}, "sin(t)", true);
    ASSERT_NE(id, 0);
    PACE::PACEValueData result;
    // The function is defined once and evaluated under both units, so the unit has to take effect
    // at evaluation and not at definition. The sine of 90 is 1 in degrees and about 0.894 in
    // radians.
    Brain()->GetDocument()->SetRadians(false);
    ASSERT_EQ(m_pMath->EvaluateFunctionWithValues(id, {PACE::PACEValueData::Real(90)}, &result), 0);
    EXPECT_EQ(result.kind, PACE::kKind_Real);
    EXPECT_EQ(result.real, 1.0);
    Brain()->GetDocument()->SetRadians(true);
    ASSERT_EQ(m_pMath->EvaluateFunctionWithValues(id, {PACE::PACEValueData::Real(90)}, &result), 0);
    EXPECT_NEAR(result.real, std::sin(90.0), 1e-15);
}

TEST_F(GMathEngineTest, FailedDefinitionsLeaveNoWord)
{
    std::vector<PACE::FunctionInfo> before;
    m_pMath->GetAllFunctionInfos(before);

    // An id of 0 means failure, and it is also what a lookup gives for an unknown name.
    EXPECT_EQ(m_pMath->DefineFunction("g", {"t"}, "2*t$", false), 0);
    EXPECT_EQ(m_pMath->GetWordID("g"), 0);
    // Without this the next definition could fail because of the stray $ and not because of the
    // error pushed below.
    m_pMath->ClearErrorsAndOutput();

    // Errors still pending from earlier work make even a sound definition fail.
    m_pMath->GetEngine()->PushError(10);
    EXPECT_EQ(m_pMath->DefineFunction("h", {"t"}, "2*t", false), 0);
    EXPECT_EQ(m_pMath->GetWordID("h"), 0);

    std::vector<PACE::FunctionInfo> after;
    m_pMath->GetAllFunctionInfos(after);
    // The count covers the engine's whole function list, so a half-made entry would show even if
    // its name could not be looked up.
    EXPECT_EQ(after.size(), before.size());

    // From a text the pending errors are cleared first.
    const int id = m_pMath->DefineFunctionFromText("h(t)=3*t", false);
    EXPECT_NE(id, 0);
    // The lookup takes the name in front of the equals sign, so the space and the absent parameter
    // list do not matter. The stored definition text has its own spacing around the equals sign.
    EXPECT_EQ(m_pMath->GetDefinedWordID("h =3*t"), id);
    EXPECT_EQ(m_pMath->GetFunctionDefinitionText(id), "h(t) = 3*t");
}

// A column formula the engine cannot compute is never a function that computes nothing.
TEST_F(GMathEngineTest, ColumnFunctionsThatCannotBeComputedAreNotDefined)
{
    // The cases are a name run straight into a column, a call to an unknown name, an unclosed
    // bracket and an index into an unknown variable.
    for (const std::string idForm : {"pi\";101\"", "e\";101\"", "\";101\"*nothing(\";101\")",
                                     "2*(\";101\"", "w[1]+\";101\""}) {
        // Each failed round leaves errors pending, and these alone would make the next definition
        // fail, so every formula has to start clean to be judged on its own.
        m_pMath->ClearErrorsAndOutput();
        EXPECT_EQ(DefineColumnFunction("_column_101", idForm), 0) << idForm;
        EXPECT_EQ(m_pMath->GetWordID("_column_101"), 0) << idForm;
    }
    m_pMath->ClearErrorsAndOutput();
    const int product = DefineColumnFunction("_column_101", "pi*(\";101\")");
    ASSERT_NE(product, 0);
    PACE::PACEValueData result;
    ASSERT_EQ(EvaluateWithColumns(product, {{1, 2}}, result), 0);
    // A number times a column works element by element: 1 and 2 become pi and 2 pi.
    EXPECT_EQ(result.vector, (PACE::RealVector{std::numbers::pi, 2 * std::numbers::pi}));
}

TEST_F(GMathEngineTest, RedefineKeepsTheIdAndDeleteForgetsIt)
{
    const int id = m_pMath->DefineFunction("f", {"a"}, "a+1", true);
    ASSERT_NE(id, 0);
    EXPECT_EQ(m_pMath->GetFunctionName(id), "f");
    EXPECT_EQ(m_pMath->GetFunctionSignatures(), (std::vector<std::string>{"f(a)"}));
    EXPECT_TRUE(m_pMath->IsProtectedFunction(id));
    const auto callTexts = m_pMath->GetFunctionCallTexts();
    // A protected function appears among the signatures but not among the call texts.
    EXPECT_EQ(std::find(callTexts.begin(), callTexts.end(), "f()"), callTexts.end());

    // Here 0 means success and -1 failure, unlike a definition, where 0 is the failure. The value
    // 4 must now give 40; the old body a+1 would give 5.
    EXPECT_EQ(m_pMath->RedefineFunction(id, {"a"}, "10*a", true), 0);
    EXPECT_TRUE(m_pMath->IsNameDefined(id));
    PACE::PACEValueData result;
    ASSERT_EQ(m_pMath->EvaluateFunctionWithValues(id, {PACE::PACEValueData::Real(4)}, &result), 0);
    EXPECT_EQ(result.real, 40.0);
    EXPECT_EQ(m_pMath->RedefineFunction(id, {"a"}, "10*a$", true), -1);

    // An unknown id changes nothing.
    EXPECT_EQ(m_pMath->DeleteFunction(99999999), -1);
    EXPECT_TRUE(m_pMath->IsNameDefined(id));
    // A successful delete answers 1. Deleting the same id again answers -1, as for an id that was
    // never given out, and its name reads as empty.
    EXPECT_EQ(m_pMath->DeleteFunction(id), 1);
    EXPECT_FALSE(m_pMath->IsNameDefined(id));
    EXPECT_EQ(m_pMath->DeleteFunction(id), -1);
    EXPECT_EQ(m_pMath->GetFunctionName(id), "");
}

TEST_F(GMathEngineTest, DeleteAllFunctionsKeepsTheBuiltIns)
{
    const int f = m_pMath->DefineFunction("f", {"t"}, "t*t", true);
    const int g = m_pMath->DefineFunctionFromText("g(t)=t+1", false);
    ASSERT_NE(f, 0);
    ASSERT_NE(g, 0);
    // Protection does not shield a function here: f was defined as protected and g was not, and
    // both go.
    m_pMath->DeleteAllFunctions();
    EXPECT_FALSE(m_pMath->IsNameDefined(f));
    EXPECT_FALSE(m_pMath->IsNameDefined(g));
    EXPECT_TRUE(m_pMath->FindWord("smoothAve"));
    EXPECT_TRUE(m_pMath->FindWord("sqrt"));
    m_pMath->DeleteAllFunctions();  // nothing left to delete
}

TEST_F(GMathEngineTest, EvaluationAnswers)
{
    // The result starts as 5, so a NaN afterwards must have been written by the call. The answer
    // is 0 all the same, so a caller has to look at the value as well.
    PACE::PACEValueData result = PACE::PACEValueData::Real(5);
    // A word that is no user function gives a real NaN without an error.
    EXPECT_EQ(m_pMath->EvaluateFunction(m_pMath->GetWordID("sin"), {}, &result), 0);
    EXPECT_EQ(result.kind, PACE::kKind_Real);
    EXPECT_TRUE(std::isnan(result.real));

    // An id of 0 or a null result pointer is refused with -1.
    EXPECT_EQ(m_pMath->EvaluateFunction(0, {}, &result), -1);
    const int id = m_pMath->DefineFunction("f", {"t"}, "t", true);
    EXPECT_EQ(m_pMath->EvaluateFunction(id, {}, nullptr), -1);
    EXPECT_EQ(m_pMath->EvaluateFunctionWithoutArguments(0, &result), -1);
    EXPECT_EQ(m_pMath->EvaluateFunctionWithoutArguments(id, &result), 0);
}

TEST_F(GMathEngineTest, CalculatedColumnFunctionsOverColumns)
{
    PACE::PACEValueData result;

    const int twice = DefineColumnFunction("_column_101", "2*\";101\"+\";102\"");
    ASSERT_NE(twice, 0);
    ASSERT_EQ(m_pMath->GetFunctionParameterNames(twice).size(), 2u);
    // The columns are passed in parameter order, and the first row gives 2 * 1 + 10 = 12.
    ASSERT_EQ(EvaluateWithColumns(twice, {{1, 2, 3}, {10, 20, 30}}, result), 0);
    EXPECT_EQ(result.kind, PACE::kKind_Vector);
    EXPECT_EQ(result.vector, (PACE::RealVector{12, 24, 36}));

    const int smooth = DefineColumnFunction("_column_102", "smoothAve(\";101\")");
    ASSERT_EQ(EvaluateWithColumns(smooth, {{1, 2, 3, 4, 5}}, result), 0);
    ASSERT_EQ(result.vector.size(), 5u);
    // The middle value has evenly spread neighbours and stays 3, while the first has only larger
    // ones and is pulled up from 1.
    EXPECT_NEAR(result.vector[0], 2.3333333333333335, 1e-12);
    EXPECT_NEAR(result.vector[2], 3.0, 1e-12);

    const int derivative = DefineColumnFunction("_column_103", "derivative(\";102\",\";101\")");
    ASSERT_EQ(EvaluateWithColumns(derivative, {{0, 1, 4, 9}, {0, 1, 2, 3}}, result), 0);
    // The first column passed acts as y. The ends use one neighbour, (1 - 0) / 1 = 1 and (9 - 4) /
    // 1 = 5; the inner points use both, (4 - 0) / 2 = 2 and (9 - 1) / 2 = 4.
    EXPECT_EQ(result.vector, (PACE::RealVector{1, 2, 4, 5}));

    const int histogram = DefineColumnFunction("_column_104", "histogram(1,0,\";101\")");
    ASSERT_EQ(EvaluateWithColumns(histogram, {{0.5, 1.5, 2}}, result), 0);
    EXPECT_EQ(result.kind, PACE::kKind_Matrix);
    // Each row holds a bin's lower edge and its count. The value 2 lies on an edge and is counted
    // in the bin that starts there.
    EXPECT_EQ(result.matrix, (PACE::RealMatrix{{0, 1}, {1, 1}, {2, 1}}));

    const int delta = DefineColumnFunction("_column_105", "delta(\";101\")");
    ASSERT_EQ(EvaluateWithColumns(delta, {{1, 4, 9}}, result), 0);
    ASSERT_EQ(result.vector.size(), 3u);
    // The first row has no row before it and so no difference; the others give 4 - 1 = 3 and 9 - 4
    // = 5.
    EXPECT_TRUE(std::isnan(result.vector[0]));
    EXPECT_EQ(result.vector[1], 3.0);
    EXPECT_EQ(result.vector[2], 5.0);

    // The expected number holds only for this seed, so seeding has to come before the evaluation
    // with no other draw in between.
    SeedRandomNumbers(1);
    const int noise = DefineColumnFunction("_column_106", "noise(1,\";101\")");
    ASSERT_EQ(EvaluateWithColumns(noise, {{7}}, result), 0);
    ASSERT_EQ(result.vector.size(), 1u);
    EXPECT_NEAR(result.vector[0], -0.76511429181799, 1e-13);

    const int rows = DefineColumnFunction("_column_107", "numRows(\";101\")");
    ASSERT_EQ(EvaluateWithColumns(rows, {{7, 8, 9}}, result), 0);
    // A function may reduce a column to one number, so the kind has to be checked before the
    // vector or real member is read.
    EXPECT_EQ(result.kind, PACE::kKind_Real);
    EXPECT_EQ(result.real, 3.0);
}

TEST_F(GMathEngineTest, FFTOverColumnsGivesTheRoutinesRowsAsAMatrix)
{
    PACE::PACEValueData result;
    const int fft = DefineColumnFunction("_column_108", "FFT(\";101\",\";102\")");

    ASSERT_EQ(EvaluateWithColumns(fft, {{0, 1}, {3, 4}}, result), 0);
    EXPECT_EQ(result.kind, PACE::kKind_Matrix);
    EXPECT_EQ(result.matrix, (PACE::RealMatrix{{0, 1}}));

    PACE::RealVector time, y;
    for (int i = 0; i < 40; ++i) {
        time.push_back(0.25 * i);
        y.push_back(std::sin(0.8 * i) + 0.1 * i);
    }
    const GColumnRows rows = CalcFFT(time, y);
    // More than two rows are required so that the comparison covers a real spectrum and not just a
    // short answer like the one above.
    ASSERT_GT(rows.size(), 2u);
    ASSERT_EQ(EvaluateWithColumns(fft, {time, y}, result), 0);
    ASSERT_EQ(result.matrix.size(), rows.size());
    for (size_t j = 0; j < rows.size(); ++j)
        EXPECT_EQ(result.matrix[j], (PACE::RealVector{rows[j][0], rows[j][1]})) << "row " << j;
}

TEST_F(GMathEngineTest, ParseCommandRunsALineAndCollectsErrorTexts)
{
    // A null text is accepted and answered with 0.
    EXPECT_EQ(SendMessageToBrain(GTempMsg::kParseCommand, nullptr), 0);
    std::string line = "x = 3";
    EXPECT_EQ(SendMessageToBrain(GTempMsg::kParseCommand, &line), 0);
    double x = 0;
    m_pMath->GetRealValue("x", x);
    EXPECT_EQ(x, 3.0);

    EXPECT_EQ(m_pMath->GetErrorOutput(), "");
    std::string redefine = "pi = 4";
    // The failure is read from the error output, not from the message's answer: assigning to the
    // constant pi has to leave a text there.
    m_pMath->Message(GTempMsg::kParseCommand, &redefine);
    EXPECT_NE(m_pMath->GetErrorOutput(), "");
    m_pMath->ClearErrorsAndOutput();
    EXPECT_EQ(m_pMath->GetErrorOutput(), "");
    EXPECT_FALSE(m_pMath->HasErrors());

    std::string definition = "f(t)=t";
    EXPECT_EQ(m_pMath->Message(GTempMsg::kNewFunction, &definition), 0);
}

TEST(GMathEngine, ReservedWords)
{
    for (const char* word : {"quit", "list", "help", "save", "open", "load", "path", "echo",
                             "delete", "matrix", "array", "step", "zscores", "ceil", "transpose"})
        EXPECT_TRUE(IsReservedWord(word)) << word;
    // Matching is case-sensitive and covers the whole word: Quit is free, and so is ceiling
    // although it begins with ceil.
    for (const char* word : {"sin", "ceiling", "sum", "Quit", ""})
        EXPECT_FALSE(IsReservedWord(word)) << word;
}

TEST(GMathEngine, WithoutAnEngine)
{
    // The process's engine belongs to someone else: the manager answers as without one.
    PACE::Engine other;
    GMathEngine math;
    EXPECT_EQ(math.GetEngine(), nullptr);
    EXPECT_EQ(math.DefineFunction("f", {"t"}, "t", false), 0);
    EXPECT_EQ(math.RedefineFunction(1, {"t"}, "t", false), -1);
    EXPECT_EQ(math.DeleteFunction(100000), -1);
    EXPECT_FALSE(math.HasErrors());
    EXPECT_TRUE(math.GetFunctionCallTexts().empty());
    PACE::PACEValueData result;
    EXPECT_EQ(math.EvaluateFunction(100000, {}, &result), -1);
    std::string line = "1+1";
    // The message is answered with 0 even though there is no engine to run the line.
    EXPECT_EQ(math.Message(GTempMsg::kParseCommand, &line), 0);
}

TEST_F(GMathEngineTest, AColumnUsedSeveralTimesGivesTheFormulaElementByElement)
{
    const char* idForm = "3*\";101\"^2-2*\";101\"+sqrt((\";101\"))/(1+\";101\")";
    const int id = DefineColumnFunction("f", idForm);
    ASSERT_NE(id, 0);
    // Long enough for the evaluation's kept storage to come into play.
    const PACE::RealVector pattern{0.0, 1.0, 4.0, -1.0, 2.5, -4.0};
    PACE::RealVector x;
    for (int i = 0; i < 5000; ++i)
        x.insert(x.end(), pattern.begin(), pattern.end());
    PACE::PACEValueData result;
    // Twice: the second evaluation runs on storage the first one left behind.
    for (int round = 0; round < 2; ++round) {
        // The formula mentions the column four times and each mention is a parameter of its own,
        // so the same data is passed four times.
        ASSERT_EQ(EvaluateWithColumns(id, {x, x, x, x}, result), 0);
        ASSERT_EQ(result.kind, PACE::kKind_Vector);
        ASSERT_EQ(result.vector.size(), x.size());
        for (std::size_t i = 0; i < x.size(); ++i) {
            // A negative root and a zero divisor give no value.
            const double root = x[i] >= 0 ? std::sqrt(x[i]) : std::nan("");
            // For x = 4 this is 48 - 8 + 2 / 5 = 40.4. For x = -4 the NaN root carries through the
            // sum.
            const double expected =
                x[i] == -1.0 ? std::nan("") : 3 * x[i] * x[i] - 2 * x[i] + root / (1 + x[i]);
            // NaN compares unequal to itself, so it needs its own check.
            if (std::isnan(expected))
                ASSERT_TRUE(std::isnan(result.vector[i])) << i;
            else
                ASSERT_DOUBLE_EQ(result.vector[i], expected) << i;
        }
    }
}

TEST_F(GMathEngineTest, VariablesReadByAFunctionKeepTheirValues)
{
    std::string line = "x = array(1, 2, 3)";
    m_pMath->Message(GTempMsg::kParseCommand, &line);
    const int id = m_pMath->DefineFunction("g", {"t"}, "x*2 + t - sqrt(x)", true);
    ASSERT_NE(id, 0);
    PACE::PACEValueData result;
    ASSERT_EQ(
        m_pMath->EvaluateFunctionWithValues(id, {PACE::PACEValueData::Vector({1, 1, 1})}, &result),
        0);
    ASSERT_EQ(result.vector.size(), 3u);
    // The second element is 2 * 2 + 1 - sqrt(2).
    EXPECT_DOUBLE_EQ(result.vector[1], 5 - std::sqrt(2.0));
    PACE::PACEValueData x;
    m_pMath->GetVariableValue("x", x);
    // The formula reads x twice, so intermediate results must not be written into the variable's
    // own storage.
    EXPECT_EQ(x.vector, (PACE::RealVector{1, 2, 3}));
    // The parameter is back to what it held before the call.
    PACE::PACEValueData t;
    m_pMath->GetVariableValue("t", t);
    // The call passed a vector for t, so a real kind here shows that the argument did not stay
    // behind.
    EXPECT_EQ(t.kind, PACE::kKind_Real);
}
