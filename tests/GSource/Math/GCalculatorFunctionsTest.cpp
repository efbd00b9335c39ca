// What each calculator function brings to the program, pinned function by function: its name
// and the order of the names, the arguments a call takes, the help text a wrong call shows,
// whether a missing x argument is filled in, its kind in a curve-fit model's tree, and the
// order in which the math engine registers the routines.
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Math/GExpressionChecks.h"
#include "GSource/Math/GMathEngine.h"
#include "GSource/Math/GTreeNode.h"
#include "Pace/PACESimpleNode.h"
#include "Resources/StringIDs.h"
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
    {"sin", 1, GStringID::kSinHelp, false, kTreeSin},
    {"cos", 1, GStringID::kCosHelp, false, kTreeCos},
    {"tan", 1, GStringID::kTanHelp, false, kTreeTan},
    {"asin", 1, GStringID::kAsinHelp, false, kTreeAsin},
    {"acos", 1, GStringID::kAcosHelp, false, kTreeAcos},
    {"atan", 1, GStringID::kAtanHelp, false, kTreeAtan},
    {"sqrt", 1, GStringID::kSqrtHelp, false, 15},
    {"abs", 1, GStringID::kAbsHelp, false, kTreeAbs},
    {"ln", 1, GStringID::kLnHelp, false, kTreeLn},
    {"exp", 1, GStringID::kExpHelp, false, kTreeExp},
    {"log", 1, GStringID::kLogHelp, false, kTreeLog},
    {"ceiling", 1, GStringID::kCeilingHelp, false, 16},
    {"floor", 1, GStringID::kFloorHelp, false, 17},
    {"round", 1, GStringID::kRoundHelp, false, 18},
    {"sum", 1, GStringID::kSumHelp, false, 19},
    {"mean", 1, GStringID::kMeanHelp, false, 20},
    {"median", 1, GStringID::kMedianHelp, false, 21},
    {"stddev", 1, GStringID::kStddevHelp, false, 22},
    {"min", 1, GStringID::kMinHelp, false, 23},
    {"max", 1, GStringID::kMaxHelp, false, 24},
    {"smoothAve", 1, GStringID::kSmoothAveHelp, false, 25},
    {"smoothSG", 2, GStringID::kSmoothSGHelp, true, 26},
    {"derivative", 2, GStringID::kDerivativeHelp, true, 27},
    {"derivativeSG", 2, GStringID::kDerivativeSGHelp, true, 28},
    {"secondDerivative", 2, GStringID::kSecondDerivativeHelp, true, 29},
    {"secondDerivativeSG", 2, GStringID::kSecondDerivativeSGHelp, true, 30},
    {"derivativeTimeShift", 2, GStringID::kDerivativeTimeShiftHelp, true, 31},
    {"histogram", 3, GStringID::kHistogramHelp, false, 32},
    {"FFT", 2, GStringID::kFFTHelp, false, 33},
    {"delta", 1, GStringID::kDeltaHelp, false, 34},
    {"noise", 2, GStringID::kNoiseHelp, false, 35},
    {"numRows", 1, GStringID::kNumRowsHelp, false, kTreeUnset},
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
