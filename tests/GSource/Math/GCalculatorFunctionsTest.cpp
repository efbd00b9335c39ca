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
#include <utility>
#include <variant>
#include <vector>

// The forms a row's routine may take and may not, checked as this file compiles (RoutineRow
// refuses the same forms): a value by value, a column whole, numbers beside a column, two
// columns; not reals only, rows from one real, nor a list of values.
static_assert(kIsColumnRoutineForm<PACE::RealToReal>);
static_assert(kIsColumnRoutineForm<PACE::VectorToReal>);
static_assert(kIsColumnRoutineForm<PACE::VectorToVector>);
static_assert(kIsColumnRoutineForm<PACE::RealVectorToVector>);
static_assert(kIsColumnRoutineForm<PACE::VectorVectorToVector>);
static_assert(kIsColumnRoutineForm<PACE::RealRealVectorToMatrix>);
static_assert(!kIsColumnRoutineForm<PACE::RealRealToReal>);
static_assert(!kIsColumnRoutineForm<PACE::RealRealToVector>);
static_assert(!kIsColumnRoutineForm<PACE::RealToMatrix>);
static_assert(!kIsColumnRoutineForm<PACE::DataListToData>);
static_assert(!kIsColumnRoutineForm<PACE::CommandHandler>);
static_assert(!kIsColumnRoutineForm<int>);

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

// How many values the routine probes below were given, counted across their calls.
int g_nFormProbeValues = 0;

void CountFormProbeValues(double) { ++g_nFormProbeValues; }
void CountFormProbeValues(const PACE::RealVector& values)
{
    g_nFormProbeValues += static_cast<int>(values.size());
}
void CountFormProbeValues(const PACE::RealMatrix& rows)
{
    for (const PACE::RealVector& row : rows)
        CountFormProbeValues(row);
}
void CountFormProbeValues(const PACE::PACEValueData& value)
{
    if (value.kind == PACE::kKind_Real)
        CountFormProbeValues(value.real);
    else if (value.kind == PACE::kKind_Vector)
        CountFormProbeValues(value.vector);
    else
        CountFormProbeValues(value.matrix);
}
void CountFormProbeValues(const PACE::ValueDataList& values)
{
    for (const PACE::PACEValueData& value : values)
        CountFormProbeValues(value);
}

template <class Result>
Result FormProbeAnswer()
{
    if constexpr (std::is_same_v<Result, double>)
        return 1.0;
    else if constexpr (std::is_same_v<Result, PACE::RealVector>)
        return {1.0};
    else if constexpr (std::is_same_v<Result, PACE::RealMatrix>)
        return {{1.0}};
    else
        return PACE::PACEValueData::Real(1.0);
}

// A routine of the form that counts the values it is given.
template <class Form>
struct FormProbe;
template <class Result, class... Parameters>
struct FormProbe<Result (*)(Parameters...)> {
    static Result Call(Parameters... parameters)
    {
        (CountFormProbeValues(parameters), ...);
        return FormProbeAnswer<Result>();
    }
};

// How many values a routine of the form reads from a call with the arguments
// ArgumentTextsOfForm writes, when it reads all of them: each column's, and each number's.
template <class Result, class... Parameters>
int ValuesOfACallOfForm(Result (*form)(Parameters...), int rows)
{
    int values = 0;
    for (const std::string& argument : ArgumentTextsOfForm(form))
        values += argument.starts_with('"') ? rows : 1;
    return values;
}

// Registers a probe of the form, calls it as a calculated column does and answers whether the
// call gave a value after the probe read every value of its columns.
template <class Form>
bool FormProbeReadsItsColumns(GMathEngine& math, int index)
{
    const std::string name = "formprobe" + std::to_string(index);
    const Form routine = &FormProbe<Form>::Call;
    EXPECT_NE(math.RegisterFunction(name, PACE::kSignatureOf<Form>, routine, false), 0) << name;
    std::string call = name + "(";
    for (const std::string& argument : ArgumentTextsOfForm(routine))
        call += (call.back() == '(' ? "" : ",") + argument;
    call += ")";
    const int id = DefineColumnFunction(math, "_formprobecolumn" + std::to_string(index), call);
    if (id == 0)
        return false;
    const PACE::RealVector column{1, 2, 3, 4, 5, 6, 7, 8, 9};
    g_nFormProbeValues = 0;
    PACE::PACEValueData result;
    const bool gaveAValue =
        EvaluateWithColumns(math, id, std::vector<PACE::RealVector>(3, column), result) == 0;
    return gaveAValue &&
           g_nFormProbeValues == ValuesOfACallOfForm(routine, static_cast<int>(column.size()));
}

// Every form a verb's routine may take (the forms with a signature code) is one a column
// function's row accepts exactly when the engine, called with columns, hands the routine every
// value of them: a row of another form would compile and then be refused, or read a column only
// in part, in every calculated column that calls it.
template <std::size_t... Index>
int ExpectEachFormAcceptedExactlyWhenItReadsItsColumns(GMathEngine& math,
                                                      std::index_sequence<Index...>)
{
    int forms = 0;
    const auto expectForm = [&]<class Form>(Form*, int index) {
        if constexpr (std::is_pointer_v<Form> && PACE::kSignatureOf<Form> != 0) {
            ++forms;
            EXPECT_EQ(kIsColumnRoutineForm<Form>, FormProbeReadsItsColumns<Form>(math, index))
                << "the form of signature " << PACE::kSignatureOf<Form>;
        }
    };
    (expectForm(static_cast<std::variant_alternative_t<Index, PACE::VerbHandler>*>(nullptr),
                static_cast<int>(Index)),
     ...);
    return forms;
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

TEST_F(CalculatorFunctionsInTheEngine, ARoutineFormIsARowsExactlyWhenItReadsEveryValueOfItsColumns)
{
    GMathEngine& math = *Brain()->GetMathEngine();
    // A form the engine refuses with columns shows the refusal; the outcome is what is compared.
    m_Fakes.m_Boxes.AnswerAnyWithOK();
    const int forms = ExpectEachFormAcceptedExactlyWhenItReadsItsColumns(
        math, std::make_index_sequence<std::variant_size_v<PACE::VerbHandler>>());
    EXPECT_GT(forms, 15);
}
