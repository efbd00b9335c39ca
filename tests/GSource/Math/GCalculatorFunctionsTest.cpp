// What the calculator's function table must satisfy, row by row: each name is one function's,
// a call is checked by the row's argument count and shows the row's help, a missing x is filled
// in where the row says so, and each tree kind belongs to one function and leads back to its
// name. A few values that documents and models depend on are pinned on their own.
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Math/GColumnFunctionTable.h"
#include "GSource/Math/GExpressionChecks.h"
#include "GSource/Math/GMathEngine.h"
#include "GSource/Math/GTreeNode.h"
#include "Pace/PACESimpleNode.h"
#include "Resources/StringIDs.h"
#include "tests/support/CoreFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

const GColumnNameTable kXYColumns{{"X", "Y"}, {101, 102}};

// A call of the function with the given number of column arguments.
std::string Call(const std::string& name, int arguments)
{
    std::string call = name + "(";
    for (int i = 0; i < arguments; ++i)
        call += i == 0 ? "\"Y\"" : ",\"Y\"";
    return call + ")";
}

std::string NameOf(const GColumnFunctionRow& row) { return LoadResourceString(row.nameID); }

// The kind a model's tree gives a parsed call of the name.
int TreeKindOfName(const std::string& name)
{
    PACE::SimpleNode parsed;
    parsed.kind = PACE::kNode_BuiltinCall;
    parsed.token.text = name;
    GTreeNode node;
    node.SetFromParseNode(parsed);
    return node.GetKind();
}

}  // namespace

TEST(CalculatorFunctions, EachNameIsOneRowsAndTheNamesStandInTheOrderOfTheirRows)
{
    std::set<std::string> names;
    std::vector<std::string> byName;
    for (const GColumnFunctionRow* row : GetColumnFunctionRowsByName()) {
        EXPECT_FALSE(NameOf(*row).empty()) << row->nameID;
        EXPECT_TRUE(names.insert(NameOf(*row)).second) << NameOf(*row);
        byName.push_back(NameOf(*row));
    }
    EXPECT_EQ(CalculatorFunctionNames(), byName);
    EXPECT_EQ(byName.size(), GetColumnFunctionRows().size());
}

TEST(CalculatorFunctions, ACallWithTheWrongArgumentCountShowsTheRowsHelp)
{
    for (const GColumnFunctionRow& row : GetColumnFunctionRows()) {
        const std::string name = NameOf(row);
        SCOPED_TRACE(name);
        EXPECT_EQ(CheckFunctionCalls(Call(name, row.arguments), kXYColumns), "");
        const std::string message = CheckFunctionCalls(Call(name, row.arguments + 1), kXYColumns);
        EXPECT_FALSE(LoadResourceString(row.helpID).empty());
        EXPECT_EQ(message, "The number of arguments for " + name + " is incorrect.\n\n" +
                               LoadResourceString(row.helpID));
    }
}

TEST(CalculatorFunctions, OnlyFunctionsOfYAndXGetTheFirstColumnAsTheirMissingX)
{
    for (const GColumnFunctionRow& row : GetColumnFunctionRows()) {
        const std::string name = NameOf(row);
        SCOPED_TRACE(name);
        // Only a function of two columns can take one as its x.
        if (row.takesDefaultX)
            EXPECT_EQ(row.arguments, 2);
        std::string expression = name + "(\"Y\")";
        NormalizeColumnExpression(expression, kXYColumns);
        EXPECT_EQ(expression, name + (row.takesDefaultX ? "(\"Y\",\"X\")" : "(\"Y\")"));
    }
}

// Every kind from sin up to the last named function belongs to exactly one row, a model's tree
// knows the row's function by its name, and the kind's text is that name again.
TEST(CalculatorFunctions, EachTreeKindBelongsToOneFunctionAndLeadsBackToItsName)
{
    std::map<int, std::string> names;
    for (const GColumnFunctionRow& row : GetColumnFunctionRows()) {
        const std::string name = NameOf(row);
        SCOPED_TRACE(name);
        EXPECT_EQ(TreeKindOfName(name), row.treeKind);
        if (row.treeKind == kTreeUnset)
            continue;
        EXPECT_TRUE(names.emplace(row.treeKind, name).second) << row.treeKind;
        EXPECT_EQ(GTreeNode(row.treeKind, 0.0).GetText(), name);
    }
    ASSERT_EQ(names.size(), static_cast<std::size_t>(kTreeLastNamedFunction - kTreeSin + 1));
    EXPECT_EQ(names.begin()->first, kTreeSin);
    EXPECT_EQ(names.rbegin()->first, kTreeLastNamedFunction);
}

// The numbers a model's tree gives functions, and the forms of a few calls, that are fixed.
TEST(CalculatorFunctions, KindsAndCallsThatAreFixed)
{
    const std::pair<const char*, int> kinds[] = {
        {"sin", 5},    {"atan", 13},           {"abs", 14}, {"sqrt", 15}, {"histogram", 32},
        {"noise", 35}, {"numRows", kTreeUnset}};
    for (const auto& [name, kind] : kinds)
        EXPECT_EQ(TreeKindOfName(name), kind) << name;
    EXPECT_EQ(CheckFunctionCalls(Call("histogram", 3), kXYColumns), "");
    EXPECT_EQ(CheckFunctionCalls(Call("derivative", 2), kXYColumns), "");
    std::string expression = "derivative(\"Y\")";
    NormalizeColumnExpression(expression, kXYColumns);
    EXPECT_EQ(expression, "derivative(\"Y\",\"X\")");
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
