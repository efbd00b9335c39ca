// User functions called with real values run their compiled form; called with explicit
// bindings they evaluate the expression with the parameters bound. Both must give the same
// bits, and every call the compiled form does not cover must behave as before.
#include "ValueLiterals.h"

#include "Pace/PACEEngine.h"
#include "Pace/PACEErrors.h"
#include "Pace/PACEException.h"
#include "Pace/PACENaN.h"
#include "Pace/PACEVerbHandler.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

using namespace PACE;
using PaceTest::Literals;
using PaceTest::Show;

namespace {

// The value a call with explicit bindings gives: the expression evaluated with each
// parameter's variable set, the path every other kind of call takes.
PACEValueData EvaluateBound(Engine& engine, int id, const std::vector<double>& arguments)
{
    std::vector<WordValue> bindings;
    const std::vector<WordInfo> parameters = engine.GetFunctionParameters(id);
    for (std::size_t i = 0; i < parameters.size() && i < arguments.size(); ++i)
        bindings.push_back(WordValue{parameters[i].wordID, PACEValueData::Real(arguments[i])});
    return engine.EvaluateFunction(id, bindings);
}

PACEValueData EvaluateWithReals(Engine& engine, int id, const std::vector<double>& arguments)
{
    ValueDataList values;
    for (double x : arguments)
        values.push_back(PACEValueData::Real(x));
    return engine.EvaluateFunction(id, values);
}

std::uint64_t Bits(double x) { return std::bit_cast<std::uint64_t>(x); }

double Hypotenuse(double a, double b) { return std::sqrt(a * a + b * b); }

double Refuse(double) { throw Exception(kError_ArgumentMismatch); }

}  // namespace

TEST(PACEScalarProgram, RealCallsGiveTheBoundEvaluationsBitsOnRandomArguments)
{
    Engine engine;
    engine.SetVariableFromText("k", "1.5");
    ASSERT_NE(engine.RegisterMathVerb(kSignature_RealRealToReal, "hyp", RealRealToReal{Hypotenuse}),
              0);
    const char* const definitions[] = {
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
    };
    std::mt19937 generator(61);
    std::uniform_real_distribution<double> wide(-10.0, 10.0);
    std::uniform_int_distribution<int> small(-2, 2);
    for (const char* definition : definitions) {
        const int f = engine.DefineFunctionFromText(definition);
        ASSERT_NE(f, 0) << definition;
        const std::size_t count = engine.GetFunctionParameters(f).size();
        for (int trial = 0; trial < 200; ++trial) {
            std::vector<double> arguments;
            for (std::size_t i = 0; i < count; ++i)
                arguments.push_back(trial % 4 == 0 ? small(generator) : wide(generator));
            const PACEValueData compiled = EvaluateWithReals(engine, f, arguments);
            const PACEValueData bound = EvaluateBound(engine, f, arguments);
            ASSERT_EQ(compiled.kind, kKind_Real) << definition;
            ASSERT_EQ(bound.kind, kKind_Real) << definition;
            ASSERT_EQ(Bits(compiled.real), Bits(bound.real))
                << definition << " at " << arguments.front() << ": " << compiled.real << " vs "
                << bound.real;
        }
    }
    EXPECT_FALSE(engine.HasErrors());
}

TEST(PACEScalarProgram, CallsTheCompiledFormDoesNotCoverBehaveAsBefore)
{
    Engine engine;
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
    try {
        engine.EvaluateFunction(endless, Literals("1"));
        ADD_FAILURE() << "endless recursion must fail";
    } catch (const Exception& exception) {
        EXPECT_EQ(exception.code, kError_NonTerminatingLoop);
    }
    EXPECT_EQ(Show(engine.GetValue("x")), "5");
    engine.ClearErrors();

    ASSERT_NE(engine.RegisterMathVerb(kSignature_RealToReal, "refuse", RealToReal{Refuse}), 0);
    const int failing = engine.DefineFunctionFromText("q(x)=2*refuse(x)");
    ASSERT_NE(failing, 0);
    for (int round = 0; round < 2; ++round) {
        try {
            if (round == 0)
                engine.EvaluateFunction(failing, Literals("1"));
            else
                engine.EvaluateFunction(failing, std::vector<WordValue>{});
            ADD_FAILURE() << "the native function's failure must reach the caller";
        } catch (const Exception& exception) {
            EXPECT_EQ(exception.code, kError_ArgumentMismatch);
        }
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
