// What each calculator function brings to the program, pinned function by function: its name
// and the order of the names, the arguments a call takes, the help text a wrong call shows,
// whether a missing x argument is filled in, its kind in a curve-fit model's tree, and the
// order in which the math engine registers the routines.
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Math/GExpressionChecks.h"
#include "GSource/Math/GMathEngine.h"
#include "GSource/Math/GTreeNode.h"
#include "Pace/PACESimpleNode.h"
#include "tests/support/CoreFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct FunctionCase {
    const char* name;
    int arguments;
    int helpID;
    bool takesDefaultX;
    int treeKind;  // kTreeUnset: no kind of its own in a model's tree
};

// In the order of the calculator's names.
const FunctionCase kFunctions[] = {
    {"sin", 1, 20776, false, kTreeSin},
    {"cos", 1, 20777, false, kTreeCos},
    {"tan", 1, 20778, false, kTreeTan},
    {"asin", 1, 20779, false, kTreeAsin},
    {"acos", 1, 20780, false, kTreeAcos},
    {"atan", 1, 20781, false, kTreeAtan},
    {"sqrt", 1, 20782, false, 15},
    {"abs", 1, 20783, false, kTreeAbs},
    {"ln", 1, 20784, false, kTreeLn},
    {"exp", 1, 20785, false, kTreeExp},
    {"log", 1, 20786, false, kTreeLog},
    {"ceiling", 1, 20787, false, 16},
    {"floor", 1, 20788, false, 17},
    {"round", 1, 20789, false, 18},
    {"sum", 1, 20790, false, 19},
    {"mean", 1, 20791, false, 20},
    {"median", 1, 20792, false, 21},
    {"stddev", 1, 20793, false, 22},
    {"min", 1, 20794, false, 23},
    {"max", 1, 20795, false, 24},
    {"smoothAve", 1, 20796, false, 25},
    {"smoothSG", 2, 20797, true, 26},
    {"derivative", 2, 20798, true, 27},
    {"derivativeSG", 2, 20799, true, 28},
    {"secondDerivative", 2, 20800, true, 29},
    {"secondDerivativeSG", 2, 20801, true, 30},
    {"derivativeTimeShift", 2, 20802, true, 31},
    {"histogram", 3, 20803, false, 32},
    {"FFT", 2, 20804, false, 33},
    {"delta", 1, 20805, false, 34},
    {"noise", 2, 20806, false, 35},
    {"numRows", 1, 20807, false, kTreeUnset},
};

const GColumnNameTable kXYColumns{{"X", "Y"}, {101, 102}};

// A call of the function with the given number of column arguments.
std::string Call(const std::string& name, int arguments)
{
    std::string call = name + "(";
    for (int i = 0; i < arguments; ++i)
        call += i == 0 ? "\"Y\"" : ",\"Y\"";
    return call + ")";
}

}  // namespace

TEST(CalculatorFunctions, NamesStandInTheCalculatorsOrder)
{
    std::vector<std::string> expected;
    for (const FunctionCase& f : kFunctions)
        expected.push_back(f.name);
    EXPECT_EQ(CalculatorFunctionNames(), expected);
}

TEST(CalculatorFunctions, ACallWithTheWrongArgumentCountShowsTheFunctionsHelp)
{
    for (const FunctionCase& f : kFunctions) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(CheckFunctionCalls(Call(f.name, f.arguments), kXYColumns), "");
        const std::string message = CheckFunctionCalls(Call(f.name, f.arguments + 1), kXYColumns);
        EXPECT_EQ(message, "The number of arguments for " + std::string(f.name) +
                               " is incorrect.\n\n" + LoadResourceString(f.helpID));
    }
}

TEST(CalculatorFunctions, OnlyFunctionsOfYAndXGetTheFirstColumnAsTheirMissingX)
{
    for (const FunctionCase& f : kFunctions) {
        SCOPED_TRACE(f.name);
        std::string expression = std::string(f.name) + "(\"Y\")";
        NormalizeColumnExpression(expression, kXYColumns);
        EXPECT_EQ(expression,
                  std::string(f.name) + (f.takesDefaultX ? "(\"Y\",\"X\")" : "(\"Y\")"));
    }
}

TEST(CalculatorFunctions, AModelTreeKnowsEachFunctionByItsName)
{
    for (const FunctionCase& f : kFunctions) {
        SCOPED_TRACE(f.name);
        PACE::SimpleNode parsed;
        parsed.kind = PACE::kNode_BuiltinCall;
        parsed.token.text = f.name;
        GTreeNode node;
        node.SetFromParseNode(parsed);
        EXPECT_EQ(node.GetKind(), f.treeKind);
        if (f.treeKind != kTreeUnset)
            EXPECT_EQ(GTreeNode(f.treeKind, 0.0).GetText(), f.name);
    }
}

class CalculatorFunctionsInTheEngine : public CoreFixture {};

TEST_F(CalculatorFunctionsInTheEngine, TheRoutinesAreRegisteredInTheirOrder)
{
    GMathEngine* math = Brain()->GetMathEngine();
    const char* const registered[] = {"smoothAve",
                                      "smoothSG",
                                      "derivative",
                                      "derivativeSG",
                                      "secondDerivative",
                                      "secondDerivativeSG",
                                      "derivativeTimeShift",
                                      "sin",
                                      "cos",
                                      "tan",
                                      "asin",
                                      "acos",
                                      "atan",
                                      "histogram",
                                      "FFT",
                                      "delta",
                                      "noise",
                                      "numRows",
                                      "round",
                                      "ceiling",
                                      "sum"};
    int previous = 0;
    for (const char* name : registered) {
        SCOPED_TRACE(name);
        const int id = math->GetWordID(name);
        EXPECT_GT(id, previous);
        previous = id;
    }
}
