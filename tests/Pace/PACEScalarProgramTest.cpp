// User functions called with real values run their compiled form; called with explicit
// bindings they evaluate the expression with the parameters bound. Both must give the same
// bits, and every call the compiled form does not cover must behave as before.
#include "ThrownErrorCode.h"
#include "ValueLiterals.h"

#include "Pace/PACEEngine.h"
#include "Pace/PACEErrors.h"
#include "Pace/PACEException.h"
#include "Pace/PACEFunctionTree.h"
#include "Pace/PACENaN.h"
#include "Pace/PACEVerbHandler.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace PACE;
using PaceTest::Literals;
using PaceTest::Show;
using PaceTest::ThrownErrorCode;

namespace {

// The value the body of the definition name(parameters)=body gives, evaluated as an
// expression, with each parameter's variable set to its value in turn.
PACEValueData EvaluateExpression(Engine& engine, int id, const std::string& definition,
                                 const ValueDataList& values)
{
    const std::vector<WordInfo> parameters = engine.GetFunctionParameters(id);
    for (std::size_t i = 0; i < parameters.size() && i < values.size(); ++i)
        engine.SetVariable(parameters[i].name, &values[i]);
    std::string body = definition.substr(definition.find(")=") + 2);
    return engine.Evaluate(body);
}

// The same values as explicit bindings.
PACEValueData EvaluateWithBindings(Engine& engine, int id, const ValueDataList& values)
{
    std::vector<WordValue> bindings;
    const std::vector<WordInfo> parameters = engine.GetFunctionParameters(id);
    for (std::size_t i = 0; i < parameters.size() && i < values.size(); ++i)
        bindings.push_back(WordValue{parameters[i].wordID, values[i]});
    return engine.EvaluateFunction(id, bindings);
}

double Hypotenuse(double a, double b) { return std::sqrt(a * a + b * b); }

// NaNs an argument may hold: the engine's no-value NaN, and the quiet NaNs of positive sign a
// column read from other sources may hold, one with a payload.
const double kNaNs[] = {GetNaN(), std::bit_cast<double>(std::uint64_t{0x7ff8000000000000}),
                        std::bit_cast<double>(std::uint64_t{0x7ff8000000000123})};

// A random argument: mostly numbers, small whole ones now and then, and now and then a NaN.
double RandomArgument(std::mt19937& generator, int trial)
{
    std::uniform_real_distribution<double> wide(-10.0, 10.0);
    std::uniform_int_distribution<int> small(-2, 2);
    std::uniform_int_distribution<int> nan(0, 2);
    if (trial % 7 == 3)
        return kNaNs[nan(generator)];
    return trial % 4 == 0 ? small(generator) : wide(generator);
}

// A vector of random arguments, its NaNs placed as the trials from the first one would place them.
PACEValueData RandomVector(std::mt19937& generator, std::size_t length, int firstTrial)
{
    RealVector elements(length);
    int trial = firstTrial;
    for (double& element : elements)
        element = RandomArgument(generator, trial++);
    return PACEValueData::Vector(std::move(elements));
}

double Refuse(double) { throw Exception(kError_ArgumentMismatch); }

std::uint64_t Bits(double x) { return std::bit_cast<std::uint64_t>(x); }

// Equal kinds and equal bits in every element.
void ExpectSameBits(const PACEValueData& actual, const PACEValueData& expected,
                    const std::string& what)
{
    ASSERT_EQ(actual.kind, expected.kind) << what;
    if (actual.kind == kKind_Real) {
        EXPECT_TRUE(actual.vector.empty() && actual.matrix.empty()) << what << ": a real only";
        EXPECT_EQ(Bits(actual.real), Bits(expected.real))
            << what << ": " << actual.real << " vs " << expected.real;
        return;
    }
    ASSERT_EQ(actual.vector.size(), expected.vector.size()) << what;
    for (std::size_t i = 0; i < actual.vector.size(); ++i)
        ASSERT_EQ(Bits(actual.vector[i]), Bits(expected.vector[i]))
            << what << " at element " << i << ": " << actual.vector[i] << " vs "
            << expected.vector[i];
}

const char* const kDefinitions[] = {
    "f(x)=2*x^2+sin(x)",
    "f(x)=3*x^2+sin(x)/2",
    "f(x,y)=x-y-1",
    "f(x,y)=x/y",
    "f(x,y)=x^y^2",
    "f(x)=-x^2",
    "f(x)=-(x+1)*-2",
    "f(x)=-sin(x)",
    "f(x,y)=x<y",
    "f(x,y)=x+1>=y*2",
    "f(x,y)=(x==y)+(x!=y)",
    "f(x)=x>0",
    "f(x)=1<x",
    "f(x,y)=x*(x<=y)-(y>=x+1)",
    "f(x,y)=x==y",
    "f(x,y)=(x+1)>y",
    "f(x)=sin(x)<=0",
    "f(x,y)=(x-y)!=(y-x)*2",
    "f(x)=x*k+pi-e",
    "f(x)=exp(-x*x/2)/sqrt(2*pi)",
    "f(x)=ln(x)+log(abs(x))+sqrt(x)",
    "f(x)=floor(x)+ceil(x)*round(x)",
    "f(x)=tan(x)+asin(x)+acos(x)+atan(x)+cos(x)",
    "f(x,y)=hyp(x,y)*hyp(y-1,x)",
    "f(x,y,z)=x*(y+(z-x)/(y*z))",
    "f(x,x)=x*2",
    "f(x)=x^0.5+x^-1+x^3",
    "f(x)=nan+x",
    "f(x)=1/(x-x)",
    "f(x,y)=y*2",
    "f(x,y)=3*x^2-2*y+sqrt(x)/(1+y)",
    "f(x,y)=x^2^2+x^(2)-x^-2+(x+y)^2*y^2.0-2^x^2",
    "f(x,y)=(y)",
};

// Defines each function of the table in turn, with k and hyp set up for them, and hands it
// with its definition and parameter count to the check.
template <class Check>
void ForEachDefinition(Engine& engine, Check check)
{
    engine.SetVariableFromText("k", "1.5");
    ASSERT_NE(engine.RegisterMathVerb(kSignature_RealRealToReal, "hyp", RealRealToReal{Hypotenuse}),
              0);
    for (const char* definition : kDefinitions) {
        const int f = engine.DefineFunctionFromText(definition);
        ASSERT_NE(f, 0) << definition;
        check(f, definition, engine.GetFunctionParameters(f).size());
    }
}

// Calls with values and with bindings give the expression's bits; where the expression fails
// (two-argument functions take no vectors), they fail alike.
void ExpectCallsAgree(Engine& engine, int f, const std::string& definition,
                      const ValueDataList& values, const std::string& what)
{
    engine.ClearErrors();
    PACEValueData expected;
    try {
        expected = EvaluateExpression(engine, f, definition, values);
    } catch (const Exception&) {
        engine.ClearErrors();
        EXPECT_THROW(engine.EvaluateFunction(f, values), Exception) << what;
        engine.ClearErrors();
        EXPECT_THROW(EvaluateWithBindings(engine, f, values), Exception) << what;
        engine.ClearErrors();
        return;
    }
    ExpectSameBits(engine.EvaluateFunction(f, values), expected, what);
    ExpectSameBits(EvaluateWithBindings(engine, f, values), expected, what);
    EXPECT_FALSE(engine.HasErrors()) << what;
}

}  // namespace

TEST(PACEScalarProgram, RealCallsGiveTheExpressionsBitsOnRandomArguments)
{
    Engine engine;
    std::mt19937 generator(61);
    ForEachDefinition(engine, [&](int f, const std::string& definition, std::size_t count) {
        for (int trial = 0; trial < 200; ++trial) {
            ValueDataList values;
            for (std::size_t i = 0; i < count; ++i)
                values.push_back(
                    PACEValueData::Real(RandomArgument(generator, trial + static_cast<int>(i))));
            ExpectCallsAgree(engine, f, definition, values, definition);
        }
    });
}

TEST(PACEScalarProgram, VectorCallsGiveTheExpressionsElementsOnRandomArguments)
{
    Engine engine;
    std::mt19937 generator(59);
    std::uniform_int_distribution<int> small(-2, 2);
    // Lengths around the blocks the elements are computed in.
    const std::size_t lengths[] = {1, 3, 255, 256, 257, 1000};
    ForEachDefinition(engine, [&](int f, const std::string& definition, std::size_t count) {
        for (const std::size_t length : lengths) {
            ValueDataList values;
            for (std::size_t i = 0; i < count; ++i) {
                if (i == 1 && length % 2 == 1) {  // a real beside the vectors
                    values.push_back(PACEValueData::Real(RandomArgument(generator, 3)));
                    continue;
                }
                if (length >= 10) {
                    values.push_back(RandomVector(generator, length, 0));
                    continue;
                }
                RealVector elements(length);
                for (double& element : elements)
                    element = small(generator);
                values.push_back(PACEValueData::Vector(std::move(elements)));
            }
            ExpectCallsAgree(engine, f, definition, values,
                             definition + " over " + std::to_string(length));
        }
    });
}

TEST(PACEScalarProgram, CallsTheCompiledFormDoesNotCoverBehaveAsBefore)
{
    Engine engine;
    engine.SetVariableFromText("v", "0");
    const int f = engine.DefineFunctionFromText("f(x)=x*v");
    engine.SetVariableFromText("v", "array(1, 2)");
    EXPECT_EQ(Show(engine.EvaluateFunction(f, Literals("3"))), "[3, 6]")
        << "a variable holding a vector";
    engine.SetVariableFromText("v", "2");
    EXPECT_EQ(Show(engine.EvaluateFunction(f, Literals("3"))), "6") << "the variable read anew";
    EXPECT_EQ(Show(engine.EvaluateFunction(f, Literals("[1, 2]"))), "[2, 4]") << "a vector value";

    const int g = engine.DefineFunctionFromText("g(x)=f(x)+1");
    EXPECT_EQ(Show(engine.EvaluateFunction(g, Literals("3"))), "7") << "a user function called";

    const int h = engine.DefineFunctionFromText("h(x,y)=x-y");
    engine.SetVariableFromText("y", "10");
    EXPECT_EQ(Show(engine.EvaluateFunction(h, Literals("5"))), "-5") << "too few values";
    EXPECT_EQ(Show(engine.EvaluateFunction(h, Literals("5, 3, 99"))), "2") << "surplus values";

    EXPECT_FALSE(engine.HasErrors());

    engine.SetVariableFromText("x", "7");
    EXPECT_EQ(Show(engine.EvaluateFunction(f, Literals("1"))), "2");
    EXPECT_EQ(Show(engine.GetValue("x")), "7") << "the parameter's variable keeps its value";

    const int redefined = engine.DefineFunctionFromText("f(x)=x-1");
    EXPECT_EQ(redefined, f);
    EXPECT_EQ(Show(engine.EvaluateFunction(f, Literals("1"))), "0") << "the new body runs";
}

TEST(PACEScalarProgram, RecursionAndFailingCallsReportAsBefore)
{
    Engine engine;
    const int endless = engine.DefineFunctionFromText("r(x)=x");
    ASSERT_EQ(engine.DefineFunctionFromText("r(x)=r(x-1)+1"), endless) << "calls itself now";
    engine.SetVariableFromText("x", "5");
    EXPECT_EQ(ThrownErrorCode([&] { engine.EvaluateFunction(endless, Literals("1")); }),
              kError_NonTerminatingLoop)
        << "endless recursion must fail";
    EXPECT_EQ(Show(engine.GetValue("x")), "5");
    engine.ClearErrors();

    ASSERT_NE(engine.RegisterMathVerb(kSignature_RealToReal, "refuse", RealToReal{Refuse}), 0);
    const int failing = engine.DefineFunctionFromText("q(x)=2*refuse(x)");
    ASSERT_NE(failing, 0);
    const std::function<void()> callsOfFailing[] = {
        [&] { engine.EvaluateFunction(failing, Literals("1")); },
        [&] { engine.EvaluateFunction(failing, std::vector<WordValue>{}); },
    };
    for (const std::function<void()>& call : callsOfFailing) {
        EXPECT_EQ(ThrownErrorCode(call), kError_ArgumentMismatch)
            << "the native function's failure must reach the caller";
        EXPECT_EQ(engine.PopError(), kError_ArgumentMismatch);
        EXPECT_FALSE(engine.HasErrors());
    }

    std::string line = "q(1)";
    std::string display;
    engine.Execute(line, display);
    EXPECT_NE(display.find('\n'), std::string::npos) << "a line calling it reports the error";
    EXPECT_EQ(Show(engine.GetValue("x")), "5");

    const int divide = engine.DefineFunctionFromText("d(x)=1/x");
    EXPECT_EQ(Bits(engine.EvaluateFunction(divide, Literals("0")).real), Bits(GetNaN()));
    EXPECT_FALSE(engine.HasErrors());
}

// Negating multiplies by -1, which keeps a NaN as it is (sign and payload); with a NaN on both
// sides of an operator the left one's comes out. Every way of calling gives these bits.
TEST(PACEScalarProgram, NaNsComeOutAsThePlainEvaluationGivesThem)
{
    const double quiet = kNaNs[1];
    const struct {
        const char* definition;
        double argument;
        double expected;
    } cases[] = {
        {"f(x)=-x", quiet, quiet},
        {"f(x)=-x", GetNaN(), GetNaN()},
        {"f(x)=-(1/x)", 0.0, GetNaN()},  // the no-value NaN of a zero divisor stays itself
        {"f(x)=-sqrt(x)", -1.0, GetNaN()},
        {"f(x)=2*-x", quiet, quiet},
        {"f(x)=nan+x", quiet, GetNaN()},
        {"f(x)=x+nan", quiet, quiet},
        {"f(x)=x*nan-x", kNaNs[2], kNaNs[2]},
        {"f(x)=nan*x", quiet, GetNaN()},
        {"f(x)=(x-nan)*-1", quiet, quiet},
    };
    Engine engine;
    for (const auto& c : cases) {
        const int f = engine.DefineFunctionFromText(c.definition);
        ASSERT_NE(f, 0) << c.definition;
        const ValueDataList real = {PACEValueData::Real(c.argument)};
        const ValueDataList vector = {
            PACEValueData::Vector(RealVector{c.argument, 1.0, c.argument})};
        std::string body = std::string(c.definition).substr(5);
        engine.SetVariable("x", &real[0]);
        EXPECT_EQ(Bits(engine.Evaluate(body).real), Bits(c.expected)) << c.definition;
        EXPECT_EQ(Bits(engine.EvaluateFunction(f, real).real), Bits(c.expected)) << c.definition;
        EXPECT_EQ(Bits(EvaluateWithBindings(engine, f, real).real), Bits(c.expected))
            << c.definition;
        for (const PACEValueData& result :
             {engine.EvaluateFunction(f, vector), EvaluateWithBindings(engine, f, vector)}) {
            ASSERT_EQ(result.vector.size(), 3U) << c.definition;
            EXPECT_EQ(Bits(result.vector[0]), Bits(c.expected)) << c.definition << " over a vector";
            EXPECT_EQ(Bits(result.vector[2]), Bits(c.expected)) << c.definition << " over a vector";
        }
        EXPECT_FALSE(engine.HasErrors()) << c.definition;
    }
}

// A power of the number 2, compiled as a square, gives the power's bits at the edges of the
// numbers too: infinities, signed zeros, overflow, underflow and NaNs, as reals and in vectors.
TEST(PACEScalarProgram, SquaresGiveThePowersBitsAtTheEdges)
{
    const double edges[] = {std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity(),
                            -0.0,
                            0.0,
                            1e200,
                            -1e-200,
                            std::numeric_limits<double>::denorm_min(),
                            std::numeric_limits<double>::max(),
                            kNaNs[0],
                            kNaNs[1],
                            kNaNs[2]};
    const char* const definitions[] = {"f(x)=x^2", "f(x)=-x^2+x^2^2", "f(x)=(x*3)^2/2",
                                       "f(x)=2^x^2", "f(x)=x^2.0-x^(2)"};
    Engine engine;
    for (const char* definition : definitions) {
        const int f = engine.DefineFunctionFromText(definition);
        ASSERT_NE(f, 0) << definition;
        for (const double edge : edges)
            ExpectCallsAgree(engine, f, definition, {PACEValueData::Real(edge)},
                             std::string(definition) + " at " + std::to_string(edge));
        ExpectCallsAgree(engine, f, definition,
                         {PACEValueData::Vector(RealVector(std::begin(edges), std::end(edges)))},
                         std::string(definition) + " over a vector");
    }
}

// A function called over vectors gives, element by element, what it gives called with each
// element's real, NaNs included, however long the vectors and whatever the loops do.
TEST(PACEScalarProgram, VectorElementsAreTheRealCallsBits)
{
    Engine engine;
    std::mt19937 generator(69);
    ForEachDefinition(engine, [&](int f, const std::string& definition, std::size_t count) {
        for (const std::size_t length : {1, 7, 300, 1000}) {
            ValueDataList vectors;
            for (std::size_t i = 0; i < count; ++i) {
                vectors.push_back(RandomVector(generator, length, static_cast<int>(i)));
            }
            engine.ClearErrors();
            PACEValueData whole;
            try {
                whole = engine.EvaluateFunction(f, vectors);
            } catch (const Exception&) {
                engine.ClearErrors();
                continue;  // two-argument functions take no vectors
            }
            ASSERT_EQ(whole.kind, kKind_Vector) << definition;
            ASSERT_EQ(whole.vector.size(), length) << definition;
            for (std::size_t k = 0; k < length; ++k) {
                ValueDataList reals;
                for (const PACEValueData& v : vectors)
                    reals.push_back(PACEValueData::Real(v.vector[k]));
                const PACEValueData one = EvaluateExpression(engine, f, definition, reals);
                ASSERT_EQ(Bits(whole.vector[k]), Bits(one.real))
                    << definition << " element " << k << " of " << length << ": " << whole.vector[k]
                    << " against " << one.real;
            }
        }
    });
}

// A function rebuilt from its parse nodes computes what the function defined by its text does,
// bit for bit, NaNs included, called with reals, vectors and bindings.
TEST(PACEScalarProgram, AFunctionRebuiltFromItsNodesGivesTheTextsBits)
{
    Engine engine;
    std::mt19937 generator(6969);
    ForEachDefinition(engine, [&](int f, const std::string& definition, std::size_t count) {
        const std::unique_ptr<FunctionTree> tree = engine.GetFunctionTree(f);
        ASSERT_NE(tree, nullptr) << definition;
        tree->info.name = "rebuilt";
        const int rebuilt = engine.AddFunctionTree(tree.get());
        ASSERT_NE(rebuilt, 0) << definition;
        for (int trial = 0; trial < 60; ++trial) {
            ValueDataList values;
            for (std::size_t i = 0; i < count; ++i) {
                if (trial % 3 == 0) {
                    values.push_back(RandomVector(generator, 9, trial));
                } else {
                    values.push_back(PACEValueData::Real(
                        RandomArgument(generator, trial + static_cast<int>(i))));
                }
            }
            engine.ClearErrors();
            PACEValueData expected;
            try {
                expected = engine.EvaluateFunction(f, values);
            } catch (const Exception&) {
                engine.ClearErrors();
                EXPECT_THROW(engine.EvaluateFunction(rebuilt, values), Exception) << definition;
                engine.ClearErrors();
                continue;
            }
            ExpectSameBits(engine.EvaluateFunction(rebuilt, values), expected, definition);
            ExpectSameBits(EvaluateWithBindings(engine, rebuilt, values), expected, definition);
        }
        engine.DeleteWord(rebuilt);
    });
}

namespace {

// A random body over x and y: numbers, the parameters, groups and calls of one-argument
// functions joined by every arithmetic and comparison operator, so that comparisons meet
// vectors on either side, inside groups and as operands of arithmetic.
class RandomBody {
public:
    explicit RandomBody(std::mt19937& generator) : m_generator(generator) {}

    std::string Expression(int depth)
    {
        std::string text = Operand(depth);
        const int more = Pick(0, 3);
        for (int i = 0; i < more; ++i) {
            // The language reads no comparison sign but "==" after ")".
            const int last = text.back() == ')' ? kAfterParenthesis : kOperatorCount;
            text += kOperators[static_cast<std::size_t>(Pick(0, last - 1))] + Operand(depth);
        }
        return text;
    }

private:
    static constexpr int kOperatorCount = 11;
    static constexpr int kAfterParenthesis = 6;
    static constexpr const char* kOperators[kOperatorCount] = {
        "+", "-", "*", "/", "^", "==", "<", "<=", ">", ">=", "!="};

    int Pick(int low, int high)
    {
        return std::uniform_int_distribution<int>(low, high)(m_generator);
    }

    std::string Operand(int depth)
    {
        switch (Pick(0, depth > 0 ? 5 : 2)) {
        case 0: return std::to_string(Pick(0, 3));
        case 1: return "x";
        case 2: return "y";
        case 3: return "(" + Expression(depth - 1) + ")";
        case 4: return (Pick(0, 1) == 0 ? "sin(" : "abs(") + Expression(depth - 1) + ")";
        default: return "(-" + Operand(depth - 1) + ")";
        }
    }

    std::mt19937& m_generator;
};

}  // namespace

// Random bodies with comparisons anywhere: called with reals, with vectors and with a vector
// beside a real, the compiled form gives the plain evaluation's bits.
TEST(PACEScalarProgram, RandomBodiesWithComparisonsGiveThePlainEvaluationsBits)
{
    Engine engine;
    std::mt19937 generator(3111);
    RandomBody bodies(generator);
    for (int trial = 0; trial < 400; ++trial) {
        const std::string definition = "f(x,y)=" + bodies.Expression(3);
        const int f = engine.DefineFunctionFromText(definition);
        ASSERT_NE(f, 0) << definition;
        const ValueDataList arguments[] = {
            {PACEValueData::Real(RandomArgument(generator, trial)),
             PACEValueData::Real(RandomArgument(generator, trial + 1))},
            {RandomVector(generator, 9, trial), RandomVector(generator, 9, trial + 2)},
            {RandomVector(generator, 300, trial), PACEValueData::Real(1.0)},
            {PACEValueData::Real(2.0), RandomVector(generator, 5, trial)},
        };
        for (const ValueDataList& values : arguments)
            ExpectCallsAgree(engine, f, definition, values, definition);
        engine.DeleteWord(f);
    }
}
