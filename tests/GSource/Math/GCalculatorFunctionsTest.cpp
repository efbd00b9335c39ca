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
#include "tests/GSource/Math/ColumnFunctionCalls.h"
#include "tests/support/CoreFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <type_traits>
#include <variant>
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

// The arguments of a call of a routine of that form: a number for each real it takes beside a
// column, and one input column for every other argument, the first ";101", the next ";102".
template <class Result, class... Parameters>
std::vector<std::string> ArgumentTextsOfForm(Result (*)(Parameters...))
{
    constexpr bool takesAColumn = (!std::is_same_v<std::decay_t<Parameters>, double> || ...);
    std::vector<std::string> texts;
    int column = 101;
    for (const bool real : {std::is_same_v<std::decay_t<Parameters>, double>...})
        texts.push_back(real && takesAColumn ? "2" : "\";" + std::to_string(column++) + "\"");
    return texts;
}

// The arguments of a call with the row's own count: as its routine takes them, or an input
// column for each argument of one of the engine's own words.
std::vector<std::string> ArgumentTextsOf(const GColumnFunctionRow& row)
{
    return std::visit(
        [&row](auto routine) -> std::vector<std::string> {
            if constexpr (std::is_pointer_v<decltype(routine)>) {
                return ArgumentTextsOfForm(routine);
            } else {
                std::vector<std::string> texts;
                for (int i = 0; i < row.arguments; ++i)
                    texts.push_back("\";" + std::to_string(101 + i) + "\"");
                return texts;
            }
        },
        row.routine);
}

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

// The help of ln names e by its true first digits: a student copies them.
TEST(CalculatorFunctions, TheHelpOfLnGivesTheValueOfE)
{
    const std::string help = LoadResourceString(GStringID::kLnHelp);
    EXPECT_NE(help.find("the constant 2.718..."), std::string::npos) << help;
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

// Every row with a routine is a word of the engine, registered in the order of the rows.
TEST_F(CalculatorFunctionsInTheEngine, TheRoutinesAreRegisteredInTheirOrder)
{
    GMathEngine* math = Brain()->GetMathEngine();
    int previous = 0;
    int routines = 0;
    for (const GColumnFunctionRow& row : GetColumnFunctionRows()) {
        if (!row.HasRoutine())
            continue;
        const std::string name = NameOf(row);
        SCOPED_TRACE(name);
        const int id = math->GetWordID(name);
        EXPECT_GT(id, previous);
        previous = id;
        ++routines;
    }
    EXPECT_GT(routines, 0);
}

// Every row, called through the engine as a calculated column calls it, with the row's number
// of arguments, gives a value: the row's count, its routine's form and the engine agree. (A call
// with one more argument is refused by the expression checks before the engine sees it.)
TEST_F(CalculatorFunctionsInTheEngine, EachRowEvaluatesWithItsOwnArgumentCount)
{
    GMathEngine& math = *Brain()->GetMathEngine();
    const PACE::RealVector column{1, 2, 3, 4, 5, 6, 7, 8, 9};
    int next = 300;
    for (const GColumnFunctionRow& row : GetColumnFunctionRows()) {
        const std::vector<std::string> arguments = ArgumentTextsOf(row);
        ASSERT_EQ(static_cast<int>(arguments.size()), row.arguments) << NameOf(row);
        std::string call = NameOf(row) + "(";
        for (size_t i = 0; i < arguments.size(); ++i)
            call += (i == 0 ? "" : ",") + arguments[i];
        call += ")";
        SCOPED_TRACE(call);
        const int id = DefineColumnFunction(math, "_column_" + std::to_string(next++), call);
        ASSERT_NE(id, 0);
        PACE::PACEValueData result;
        EXPECT_EQ(EvaluateWithColumns(math, id, std::vector<PACE::RealVector>(3, column), result),
                  0);
    }
}
