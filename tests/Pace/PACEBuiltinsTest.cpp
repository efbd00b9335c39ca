// Built-in functions, the special constructors, array statistics and the call adapters
// of every signature code.
#include "ValueLiterals.h"

#include "Pace/PACEBuiltinFunctions.h"
#include "Pace/PACEDictionary.h"
#include "Pace/PACEEngine.h"
#include "Pace/PACEErrors.h"
#include "Pace/PACEException.h"
#include "Pace/PACEValue_omni.h"
#include "Pace/PACEVerbCalls.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numeric>
#include <sstream>

using namespace PACE;
using PaceTest::Literal;
using PaceTest::Literals;
using PaceTest::Show;

namespace {

// Calls the verb of that name with the arguments as an expression call does: one argument
// through CallVerb, any other number through CallVerbWithArguments, the constructors and
// statistics directly. Answers the result, or "error N" when the call raised code N.
std::string Call(const std::string& name, const std::string& arguments)
{
    // The engine is found through GetEngine, not passed in, so a test must have its own Engine
    // alive before it calls this, even when nothing else in the test mentions it.
    Engine* engine = GetEngine();
    const Word* verb = engine->GetDictionary()->FindVerb(name);
    if (!verb)
        return "no verb " + name;
    const ValueDataList values = arguments.empty() ? ValueDataList{} : Literals(arguments);
    // A marker that shows whether the call wrote a result at all: a verb that leaves its output
    // alone comes back as "-999".
    PACEValue_omni result(-999.0);
    try {
        switch (verb->GetKind()) {
        case kWord_SpecialArray: result.SetVector(MakeArray(values)); break;
        case kWord_SpecialMatrix: result.SetMatrix(MakeMatrix(values)); break;
        case kWord_Step: result.SetVector(MakeStep(values)); break;
        case kWord_ArrayStatReal:
            result.SetReal(std::get<StatRealHandler>(verb->GetHandler())(values));
            break;
        case kWord_ArrayStatVector:
            result.SetVector(std::get<StatVectorHandler>(verb->GetHandler())(values));
            break;
        default:
            // Only a count of exactly one goes to CallVerb. An empty list goes to the
            // argument-list path, which is why t1023 can answer 0 and t1003 error 11 for no
            // arguments.
            if (values.size() == 1) {
                PACEValue_omni argument(values.front());
                CallVerb(&argument, &result, verb);
            } else {
                CallVerbWithArguments(&result, values, verb);
            }
        }
    } catch (const Exception& exception) {
        // Raising an error also queues its code in the engine. The queue is emptied here so that
        // one failing row leaves nothing behind for the next.
        engine->ClearErrors();
        return "error " + std::to_string(exception.code);
    }
    return Show(result.ToData());
}

// One call and its answer. The arguments are literals separated by commas, or "" for none;
// expected is the text Call returns, so it may also be "error N" or the untouched "-999".
struct BuiltinCase {
    const char* name;
    const char* arguments;
    const char* expected;
};

// Uses EXPECT, so a failing row is reported with its call and the remaining rows still run.
void CheckCases(std::initializer_list<BuiltinCase> cases)
{
    for (const auto& c : cases)
        EXPECT_EQ(Call(c.name, c.arguments), c.expected) << c.name << "(" << c.arguments << ")";
}

}  // namespace

TEST(PACEBuiltins, MathFunctions)
{
    Engine engine;
    CheckCases({
        {"sqrt", "-1", "NaN"},
        {"sqrt", "NaN", "NaN"},
        {"sqrt", "[[4, 9], [16, 25]]", "[[2, 3], [4, 5]]"},
        {"sin", "[0, 1]", "[0, 0.841470984808]"},
        {"cos", "0", "1"},
        {"atan", "1", "0.785398163397"},
        {"asin", "2", "NaN"},
        {"ln", "0.5", "-0.69314718056"},
        {"ln", "1", "0"},
        {"ln", "2.718281828459045", "1"},
        {"ln", "0", "NaN"},
        {"ln", "-1", "NaN"},
        {"ln", "NaN", "NaN"},
        {"log", "0.01", "-2"},
        {"log", "1000", "3"},
        {"log", "0", "NaN"},
        {"log", "NaN", "NaN"},
        {"exp", "1", "2.71828182846"},
        {"abs", "[-2, 3]", "[2, 3]"},
        {"ceil", "1.2", "2"},
        {"floor", "-1.2", "-2"},
        {"round", "2.5", "3"},
        {"round", "-2.5", "-2"},
        {"round", "-2.6", "-3"},
        {"sin", "", "-999"},      // no arguments: no result
        {"sin", "1, 2", "-999"},  // two arguments: no adapter for a one-argument handler
    });
}

// step with one argument counts from 0 up to and including it; with two it runs from the first to
// the second. The bounds alone set the direction and the sign of the step size is ignored, so 5,
// 1, 2 gives 5, 3, 1 and 1, 3, -1 still climbs. Equal bounds, a zero step, a NaN or a vector raise
// error 11, and a range with too many elements raises error 13. array flattens its arguments in
// order, matrices row by row.
TEST(PACEBuiltins, SpecialConstructors)
{
    Engine engine;
    CheckCases({
        {"array", "1, [2, 3], [[4, 5], [6, 7]]", "[1, 2, 3, 4, 5, 6, 7]"},
        {"array", "", "[]"},
        {"matrix", "1, 2, 3", "[[1, 2, 3]]"},
        {"matrix", "[1, 2], [3, 4]", "[[1, 2], [3, 4]]"},
        {"matrix", "[1, 2], [3]", "[[1, 2], [3, 0]]"},
        {"matrix", "1, [2, 3]", "[[1, 0], [2, 3], [0, 0]]"},
        {"matrix", "[[1, 2], [3, 4]], 5", "[[1, 2], [3, 4], [5, 0]]"},
        {"matrix", "", "M[]"},
        {"step", "5", "[0, 1, 2, 3, 4, 5]"},
        {"step", "2, 4", "[2, 3, 4]"},
        {"step", "5, 1, 2", "[5, 3, 1]"},
        {"step", "0, 1, 0.25", "[0, 0.25, 0.5, 0.75, 1]"},
        {"step", "1, 3, -1", "[1, 2, 3]"},
        {"step", "3, 1", "[3, 2, 1]"},
        {"step", "1, 2, 5, 99", "[1]"},
        {"step", "3, 3", "error 11"},
        {"step", "1, 5, 0", "error 11"},
        {"step", "", "error 11"},
        {"step", "[1, 2]", "error 11"},
        {"step", "1, NaN", "error 11"},
        {"step", "1e300", "error 13"},
        {"step", "0, 1, 1e-300", "error 13"},
    });
}

TEST(PACEBuiltins, StepRangeTooLargeWritesToTheErrorStream)
{
    Engine engine;
    std::ostringstream errors;
    engine.SetErrorStream(&errors);
    // MakeStep is called directly because Call would catch the exception. A range of 1e12 doubles
    // would need about 8 terabytes, so the request has to fail before any elements are filled in.
    EXPECT_THROW(MakeStep(Literals("1e12")), Exception);
    EXPECT_EQ(errors.str(), "FAILURE: step() range was too large for available memory.\n"
                            "Error: memory failure. For best results, restart PACE.");
}

// NaN is dropped before anything is computed, so the mean of 1, NaN, [NaN, 4] is 5 / 2 = 2.5. When
// no value is left, sum and stddev answer 0 while mean, median, min and max answer NaN. zscores
// keeps one score per input and rounds to two decimals: for 1, 2, 3, 4 the first is (1 - 2.5) /
// 1.29099 = -1.1619, shown as -1.16. With no spread every present value scores 0.
TEST(PACEBuiltins, ArrayStatistics)
{
    Engine engine;
    CheckCases({
        {"sum", "", "0"},
        {"sum", "5, [1, 2], [[3]]", "11"},
        {"sum", "1, NaN", "1"},  // a missing value is left out
        {"sum", "NaN", "0"},
        {"mean", "", "NaN"},
        {"mean", "1, 2, 3, 4", "2.5"},
        {"mean", "1, NaN, [NaN, 4]", "2.5"},
        {"mean", "NaN, NaN", "NaN"},
        {"median", "3, 1, 2", "2"},
        {"median", "4, 1, 3, 2", "2.5"},
        {"median", "7", "7"},
        {"median", "", "NaN"},
        {"median", "[5, -1], 2, 2", "2"},
        {"median", "1, NaN, 3", "2"},
        {"median", "NaN, 5, 1, NaN", "3"},
        {"stddev", "5", "0"},
        {"stddev", "", "0"},
        {"stddev", "1, 2, 3, 4", "1.29099444874"},
        {"stddev", "1, NaN", "0"},
        {"stddev", "1, NaN, 3", "1.41421356237"},
        {"min", "3, 1, 2", "1"},
        {"min", "", "NaN"},
        {"min", "1, NaN", "1"},
        {"min", "NaN, 3, -2", "-2"},
        {"max", "NaN, 3, -2", "3"},
        {"max", "NaN", "NaN"},
        {"max", "3, [7, 1], 2", "7"},
        {"max", "", "NaN"},
        {"zscores", "1, 2, 3", "[-1, 0, 1]"},
        {"zscores", "7", "[0]"},
        {"zscores", "", "[0]"},
        {"zscores", "2, 2, 2", "[0, 0, 0]"},
        {"zscores", "1, NaN", "[0, NaN]"},  // a missing value is left out and stays missing
        {"zscores", "NaN", "[NaN]"},
        {"zscores", "NaN, 1, 2, NaN, 3", "[NaN, -1, 0, NaN, 1]"},
        {"zscores", "1, 2, 3, 4", "[-1.16, -0.39, 0.39, 1.16]"},
    });
}

TEST(PACEBuiltins, StandardDeviationMatchesATwoPassComputation)
{
    Engine engine;
    const std::vector<double> data = {2.5, -1, 4, 4, 10.25, 0};
    const double mean =
        std::accumulate(data.begin(), data.end(), 0.0) / static_cast<double>(data.size());
    double squares = 0;
    for (double x : data)
        squares += (x - mean) * (x - mean);
    // The sample form divides by one less than the count, here 5 for six values.
    const double expected = std::sqrt(squares / static_cast<double>(data.size() - 1));
    // Compares the doubles themselves, within a few units in the last place. The table rows above
    // go through Show, whose text carries only about twelve digits.
    EXPECT_DOUBLE_EQ(StatStdDev({PACEValueData::Vector(data)}), expected);
}

// The scores of a column with empty cells are those of the values it holds, in their places;
// the empty cells stay empty.
TEST(PACEBuiltins, ZScoresLeaveMissingValuesOut)
{
    Engine engine;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The columns put gaps in the middle, at the front and between values. The last one has a
    // small spread on a large offset: its values lie 1, 3 and 8 above a million, so the mean is 4
    // above it and the deviation is sqrt(26 / 2), about 3.606. A method that subtracts large sums
    // of squares would lose digits there.
    const std::vector<std::vector<double>> columns = {
        {2.5, nan, -1, 4, 4, 10.25, 0},
        {nan, 3, 8, nan, 1},
        {1e6 + 1, 1e6 + 3, nan, 1e6 + 8},
    };
    for (const std::vector<double>& column : columns) {
        std::vector<double> present;
        for (double x : column)
            if (!std::isnan(x))
                present.push_back(x);
        // Counts only the values that are present. Each column has at least three, so the division
        // by n - 1 below is never by zero.
        const double n = static_cast<double>(present.size());
        const double mean = std::accumulate(present.begin(), present.end(), 0.0) / n;
        double squares = 0;
        for (double x : present)
            squares += (x - mean) * (x - mean);
        const double deviation = std::sqrt(squares / (n - 1));

        const RealVector scores = StatZScores({PACEValueData::Vector(column)});
        // Stops the test on a wrong length, because the loop below indexes scores by the positions
        // of column.
        ASSERT_EQ(scores.size(), column.size());
        for (std::size_t i = 0; i < column.size(); ++i) {
            // Adds the element's index to any failure message from this pass of the loop.
            SCOPED_TRACE(i);
            if (std::isnan(column[i])) {
                EXPECT_TRUE(std::isnan(scores[i]));
            } else {
                // Scores are rounded to hundredths, so they may differ from the exact value by up
                // to half of one, 0.005; the extra 1e-12 allows for floating-point error at that
                // limit.
                EXPECT_NEAR(scores[i], (column[i] - mean) / deviation, 0.005 + 1e-12);
                // A score times 100 must be a whole number. Without this check, unrounded scores
                // would also pass the tolerance above.
                EXPECT_DOUBLE_EQ(scores[i] * 100, std::round(scores[i] * 100));
            }
        }
    }
}

// A vector counts as one row, so [1, 2, 3] and [[1, 2, 3]] both turn into a single column, and a
// real counts as a matrix of one entry.
TEST(PACEBuiltins, Transpose)
{
    Engine engine;
    CheckCases({
        {"transpose", "[1, 2, 3]", "[[1], [2], [3]]"},
        {"transpose", "5", "[[5]]"},
        {"transpose", "[[1, 2], [3, 4]]", "[[1, 3], [2, 4]]"},
        {"transpose", "[[1, 2, 3]]", "[[1], [2], [3]]"},
    });
    // Rows of unequal length are passed directly. The longest row, not the first, sets the width:
    // {1} is read as 1, 0, so the second row of the result is 0, 3.
    EXPECT_EQ(Show(PACEValueData::Matrix(MatrixTranspose({{1}, {2, 3}}))), "[[1, 2], [0, 3]]");
}

namespace {

// Handlers of every signature form, registered under the name "t<code>".
double SumOf(const RealVector& v) { return std::accumulate(v.begin(), v.end(), 0.0); }
// The width is taken from the first row, which is looked at only when there is one. The count
// reveals how an adapter shaped its argument: 1 for a real, 3 for [1, 2, 3].
double CountOf(const RealMatrix& m)
{
    return m.empty() ? 0.0 : static_cast<double>(m.size() * m[0].size());
}
RealVector TwiceAsVector(double x) { return {x, 2 * x}; }
RealVector Reversed(const RealVector& v) { return RealVector(v.rbegin(), v.rend()); }
// Answers rows, then columns, so a test can see that a real arrives as 1 by 1 and a vector as a
// single row.
RealVector ShapeOf(const RealMatrix& m)
{
    return {static_cast<double>(m.size()), m.empty() ? 0.0 : static_cast<double>(m[0].size())};
}
RealMatrix Square(double x) { return {{x, x}, {x, x}}; }
RealMatrix Twice(const RealVector& v) { return {v, v}; }
double Difference(double a, double b) { return a - b; }
RealVector Pair(double a, double b) { return {a, b}; }
RealVector Scaled(double a, const RealVector& v)
{
    RealVector r = v;
    for (double& x : r)
        x *= a;
    return r;
}
// The result has the length of a: missing elements of b count as zero, and surplus elements of b
// are dropped.
RealVector Sums(const RealVector& a, const RealVector& b)
{
    RealVector r = a;
    for (std::size_t i = 0; i < r.size() && i < b.size(); ++i)
        r[i] += b[i];
    return r;
}
RealMatrix Diagonal(double a, double b) { return {{a, 0}, {0, b}}; }
RealMatrix Prefixed(double a, const RealVector& v)
{
    RealVector row = {a};
    row.insert(row.end(), v.begin(), v.end());
    return {row};
}
// The two rows may differ in length. The caller's result then shows the shorter one filled with
// zeros, as in [1, 2], [3] giving [[1, 2], [3, 0]].
RealMatrix Rows(const RealVector& a, const RealVector& b) { return {a, b}; }
RealMatrix Framed(double a, double b, const RealVector& v) { return {{a, b}, v}; }
PACEValueData Quotient(double a, double b) { return PACEValueData::Real(a / b); }
PACEValueData Appended(const RealVector& v, double x)
{
    RealVector r = v;
    r.push_back(x);
    return PACEValueData::Vector(r);
}
PACEValueData Joined(const RealVector& a, const RealVector& b)
{
    return PACEValueData::Matrix({a, b});
}
// Returns its argument whatever its kind, which shows that this signature takes values of mixed
// kinds without converting them.
PACEValueData Second(const PACEValueData&, const PACEValueData& b) { return b; }
PACEValueData Count(const ValueDataList& list)
{
    return PACEValueData::Real(static_cast<double>(list.size()));
}

// Must run after the engine is built and before CheckCases, since Call looks the names up in that
// engine's dictionary. Three entries are deliberately odd: 1018 has no handler, while 1009 and
// 1000 carry SumOf to test a code without an adapter and a handler of the wrong form.
void RegisterAll(Engine& engine)
{
    const struct {
        int code;
        VerbHandler handler;
    } handlers[] = {
        {1001, SumOf},   {1002, CountOf},    {1004, TwiceAsVector}, {1005, Reversed},
        {1006, ShapeOf}, {1011, Square},     {1012, Twice},         {1013, MatrixTranspose},
        {1018, {}},      {1003, Difference}, {1007, Pair},          {1008, Scaled},
        {1010, Sums},    {1014, Diagonal},   {1015, Prefixed},      {1016, Rows},
        {1017, Framed},  {1019, Quotient},   {1020, Appended},      {1021, Joined},
        {1022, Second},  {1023, Count},      {1009, SumOf},         {1000, SumOf},
    };
    for (const auto& h : handlers)
        engine.RegisterMathVerb(h.code, "t" + std::to_string(h.code), h.handler);
}

}  // namespace

// An adapter fits the argument to what the handler takes. A handler of one real runs once per
// element and its vectors become rows, so t1004 turns [1, 3] into [[1, 2], [3, 6]]. A vector
// handler such as t1001 or t1005 runs once per matrix row. The forms that return a matrix run once
// instead: t1011 uses just the first element, or NaN if there is none, and t1012 gets the matrix
// flattened into one vector.
TEST(PACEBuiltins, OneArgumentSignatures)
{
    Engine engine;
    RegisterAll(engine);
    CheckCases({
        {"t1001", "3", "3"},
        {"t1001", "[1, 2]", "3"},
        {"t1001", "[[1, 2], [3, 4]]", "[3, 7]"},
        {"t1002", "3", "1"},
        {"t1002", "[1, 2, 3]", "3"},
        {"t1002", "[[1, 2], [3, 4]]", "4"},
        {"t1004", "2", "[2, 4]"},
        {"t1004", "[1, 3]", "[[1, 2], [3, 6]]"},
        {"t1004", "[[1, 2], [3, 4]]", "[[1, 2], [2, 4], [3, 6], [4, 8]]"},
        {"t1005", "5", "[5]"},
        {"t1005", "[1, 2, 3]", "[3, 2, 1]"},
        {"t1005", "[[1, 2], [3, 4]]", "[[2, 1], [4, 3]]"},
        {"t1006", "5", "[1, 1]"},
        {"t1006", "[1, 2, 3]", "[1, 3]"},
        {"t1006", "[[1, 2], [3, 4], [5, 6]]", "[3, 2]"},
        {"t1011", "3", "[[3, 3], [3, 3]]"},
        {"t1011", "[4, 5]", "[[4, 4], [4, 4]]"},
        {"t1011", "[]", "[[NaN, NaN], [NaN, NaN]]"},
        {"t1011", "[[7, 8]]", "[[7, 7], [7, 7]]"},
        {"t1011", "M[]", "[[NaN, NaN], [NaN, NaN]]"},
        {"t1012", "2", "[[2], [2]]"},
        {"t1012", "[[1, 2], [3, 4]]", "[[1, 2, 3, 4], [1, 2, 3, 4]]"},
        {"t1013", "[1, 2]", "[[1], [2]]"},
        {"t1018", "[[1, 2]]", "[[1, 2]]"},
        {"t1009", "[1, 2]", "-999"},  // a code without adapter produces nothing
        {"t1000", "1", "error 12"},   // a handler of the wrong form counts as none
        {"t1003", "1", "-999"},       // an argument-list handler called with one argument
    });
}

// With a list, nothing is converted to fit a fixed signature: a wrong count or kind raises error
// 11, and even [3] is not accepted as a real. t1015 is looser: the first argument must be a real,
// and all that follow are flattened into one vector, so 1, 2, [3, 4], [[5]] calls the handler with
// 1 and [2, 3, 4, 5].
TEST(PACEBuiltins, ArgumentListSignatures)
{
    Engine engine;
    RegisterAll(engine);
    CheckCases({
        {"t1003", "5, 3", "2"},
        {"t1003", "5, 3, 1", "error 11"},
        {"t1003", "5, [3]", "error 11"},
        {"t1003", "", "error 11"},
        {"t1007", "1, 2", "[1, 2]"},
        {"t1008", "2, [1, 2]", "[2, 4]"},
        {"t1008", "[1, 2], 2", "error 11"},
        {"t1010", "[1, 2], [10, 20]", "[11, 22]"},
        {"t1014", "1, 2", "[[1, 0], [0, 2]]"},
        {"t1015", "1, [2, 3]", "[[1, 2, 3]]"},
        {"t1015", "1, 2, [3, 4], [[5]]", "[[1, 2, 3, 4, 5]]"},
        {"t1015", "1", "-999"},  // one argument goes to the one-argument adapter
        {"t1015", "", "error 11"},
        {"t1015", "[1], 2", "error 11"},
        {"t1016", "[1, 2], [3]", "[[1, 2], [3, 0]]"},
        {"t1017", "1, 2, [3, 4]", "[[1, 2], [3, 4]]"},
        {"t1017", "1, 2, 3", "error 11"},
        {"t1019", "1, 4", "0.25"},
        {"t1020", "[1], 2", "[1, 2]"},
        {"t1021", "[1], [2, 3]", "[[1, 0], [2, 3]]"},
        {"t1022", "1, [[2]]", "[[2]]"},
        {"t1022", "1", "-999"},
        {"t1023", "1, 2, 3", "3"},
        {"t1023", "", "0"},
        {"t1018", "1, 2", "-999"},
    });
}

TEST(PACEBuiltins, VerbWithoutHandlerRaisesError12)
{
    Engine engine;
    engine.RegisterMathVerb(kSignature_RealRealToReal, "bare", {});
    // SumOf takes a vector while the signature promises a real, so the stored handler is not of
    // the form the adapter asks for and is treated as absent.
    engine.RegisterMathVerb(kSignature_RealToReal, "wrong", SumOf);
    EXPECT_EQ(Call("bare", "1, 2"), "error 12");
    EXPECT_EQ(Call("wrong", "[1]"), "error 12");
    PACEValue_omni output;
    // A null verb is answered with false, without an exception, unlike a verb that lacks its
    // handler.
    EXPECT_FALSE(CallVerb(&output, &output, nullptr));
    EXPECT_FALSE(CallVerbWithArguments(&output, {}, nullptr));
}

// Input and output are the same object here, so the result may be stored only after the argument
// has been read.
TEST(PACEBuiltins, CallVerbMayWriteIntoItsOwnArgument)
{
    Engine engine;
    const Word* sqrt = engine.GetDictionary()->FindVerb("sqrt");
    PACEValue_omni value(Literal("[4, 9]"));
    EXPECT_TRUE(CallVerb(&value, &value, sqrt));
    EXPECT_EQ(Show(value.ToData()), "[2, 3]");
}
