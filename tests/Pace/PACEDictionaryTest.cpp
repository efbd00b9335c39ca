// The dictionary: built-in content and word IDs, look-ups, replacement, values and
// element writes, deletion with dependent functions, listings and the dump.
#include "UserFunctions.h"
#include "ValueLiterals.h"

#include "Pace/PACEDictionary.h"
#include "Pace/PACEEngine.h"
#include "Pace/PACEFunction.h"
#include "Pace/PACENaN.h"
#include "Pace/PACETokenizer.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <regex>
#include <sstream>

using namespace PACE;
using PaceTest::AddUserFunction;
using PaceTest::Literal;
using PaceTest::Show;

namespace {

// Filled by the hooks and shared by the tests in this file, so a test that installs RecordCall has
// to clear it first.
std::vector<std::string> Calls;
void RecordCall(int id, std::string name) { Calls.push_back(std::to_string(id) + " " + name); }

}  // namespace

// Nouns are numbered from 1 and verbs from 100000. These exact IDs hold only because the word
// counters are restarted before each test; otherwise engines built earlier in the process would
// have used them up.
TEST(PACEDictionary, FreshDictionaryNumbersItsBuiltInWords)
{
    Engine engine;
    Dictionary& dictionary = *engine.GetDictionary();
    const struct {
        const char* name;
        int id;
        int kind;
        int ref;
    } nouns[] = {{"ans", 1, kWord_Variable, 2},
                 {"pi", 2, kWord_Constant, 1},
                 {"e", 3, kWord_Constant, 1},
                 {"nan", 4, kWord_Constant, 1}};
    for (const auto& n : nouns) {
        const Word* word = dictionary.FindNoun(n.name);
        ASSERT_NE(word, nullptr) << n.name;
        EXPECT_EQ(word->GetID(), n.id) << n.name;
        EXPECT_EQ(word->GetKind(), n.kind) << n.name;
        EXPECT_EQ(word->GetRef(), n.ref) << n.name;
    }
    // In order of registration, since the loop below expects each ID to be one more than the last.
    // A built-in inserted in the middle moves all later IDs, including those of step and sum in
    // the dump test.
    const char* verbs[] = {"sin",   "cos",    "tan",     "asin",      "acos", "atan",   "sqrt",
                           "array", "matrix", "step",    "abs",       "exp",  "ln",     "log",
                           "ceil",  "floor",  "round",   "sum",       "mean", "median", "stddev",
                           "min",   "max",    "zscores", "transpose", "quit", "list",   "help",
                           "save",  "open",   "load",    "path",      "echo", "delete"};
    // Catches a verb that is registered but absent from the list above, which the loop would not
    // notice.
    EXPECT_EQ(dictionary.GetVerbIDs().size(), std::size(verbs));
    int id = 100000;
    for (const char* name : verbs) {
        const Word* word = dictionary.FindVerb(name);
        ASSERT_NE(word, nullptr) << name;
        EXPECT_EQ(word->GetID(), id++) << name;
    }
    // For math verbs the reference number is the signature code. For zscores it repeats the word's
    // kind.
    EXPECT_EQ(dictionary.FindVerb("sin")->GetRef(), kSignature_RealToReal);
    EXPECT_EQ(dictionary.FindVerb("transpose")->GetRef(), kSignature_MatrixToMatrix);
    EXPECT_EQ(dictionary.FindVerb("median")->GetKind(), kWord_ArrayStatReal);
    EXPECT_EQ(dictionary.FindVerb("zscores")->GetRef(), kWord_ArrayStatVector);
    EXPECT_EQ(dictionary.FindVerb("delete")->GetKind(), kWord_Command);
    EXPECT_EQ(dictionary.FindVerb("step")->GetKindName(), "Unknown");

    // A NaN never equals itself, so the bits are compared. This pattern is the quiet NaN with its
    // sign bit set.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(dictionary.GetNounValue("nan").real),
              0xFFF8000000000000ULL);
    EXPECT_DOUBLE_EQ(dictionary.GetNounValue("pi").real, 3.14159265358979323846);
    EXPECT_DOUBLE_EQ(dictionary.GetNounValue("e").real, 2.71828182845904523536);
}

TEST(PACEDictionary, NamesCompareExactly)
{
    Engine engine;
    const Dictionary& dictionary = *engine.GetDictionary();
    EXPECT_NE(dictionary.FindNoun("pi"), nullptr);
    EXPECT_EQ(dictionary.FindNoun("PI"), nullptr);
    EXPECT_EQ(dictionary.FindVerb("pi"), nullptr) << "nouns and verbs are separate lists";
    EXPECT_EQ(dictionary.FindNounByID(100000), nullptr);
    EXPECT_EQ(dictionary.FindVerbByID(100000)->GetName(), "sin");
    EXPECT_EQ(dictionary.FindVerbByID(99999), nullptr);
}

// The counter moves on when a word is deleted, so a kept ID can never come to mean another word,
// even one of the same name.
TEST(PACEDictionary, IDsAreNeverGivenTwice)
{
    Engine engine;
    Dictionary& dictionary = *engine.GetDictionary();
    ASSERT_TRUE(dictionary.SetNounValue("x", PACEValueData::Real(1)));
    const int first = dictionary.FindNoun("x")->GetID();
    ASSERT_TRUE(dictionary.DeleteNoun("x"));
    EXPECT_EQ(dictionary.FindNoun("x"), nullptr);
    ASSERT_TRUE(dictionary.SetNounValue("x", PACEValueData::Real(2)));
    EXPECT_GT(dictionary.FindNoun("x")->GetID(), first);
    EXPECT_EQ(dictionary.FindNoun("x")->GetKind(), kWord_Variable);

    EXPECT_EQ(dictionary.AddNoun(Word("f", kWord_Function)), 0)
        << "a verb is refused by the noun list";
    EXPECT_EQ(dictionary.AddVerb(Word("v", kWord_Variable)), 0);
    // The four built-in nouns and the second x. The two refused words were not stored.
    EXPECT_EQ(dictionary.GetNounIDs().size(), 5U);
}

// Other words refer to a verb by its ID, so a redefinition must keep both the ID and the place in
// the list. f is replaced while g stands after it, which would expose a delete followed by an add.
TEST(PACEDictionary, DefineReplacesInPlaceAndKeepsTheID)
{
    Engine engine;
    Dictionary& dictionary = *engine.GetDictionary();
    const int f = AddUserFunction(dictionary, "f", "x");
    const int g = AddUserFunction(dictionary, "g", "y");
    Word replacement("f", kWord_Function, 0);
    auto function = std::make_shared<Function>();
    function->SetName("f");
    function->SetBodyText("42");
    replacement.SetFunction(function);
    EXPECT_TRUE(dictionary.DefineVerb(replacement));
    EXPECT_EQ(dictionary.FindVerb("f")->GetID(), f);
    // The same address shows that the stored word shares the function object rather than holding a
    // copy of it.
    EXPECT_EQ(dictionary.FindVerb("f")->GetFunction(), function.get());
    const std::vector<int> ids = dictionary.GetVerbIDs();
    EXPECT_EQ(ids[ids.size() - 2], f);
    EXPECT_EQ(ids.back(), g);

    EXPECT_TRUE(dictionary.DefineVerb(Word("h", kWord_Command)));
    // h gets the ID right after g, so replacing f above used up no number.
    EXPECT_EQ(dictionary.GetVerbIDs().back(), g + 1) << "an unknown name is added";
    EXPECT_TRUE(dictionary.DefineNoun(Word("ans", kWord_Variable, 2)));
    EXPECT_EQ(dictionary.FindNoun("ans")->GetID(), 1);
}

TEST(PACEDictionary, SettingValuesKeepsOrReplacesTheObject)
{
    Engine engine;
    Dictionary& dictionary = *engine.GetDictionary();
    dictionary.SetNounValue("v", Literal("[1, 2]"));
    // The pointer is taken once and read again after the second assignment. The word stays where
    // it is while the value it holds changes from a vector to a matrix.
    Word* v = dictionary.FindNoun("v");
    EXPECT_EQ(v->GetValueType(), kValue_Vector);
    dictionary.SetNounValue("v", Literal("[[1]]"));
    EXPECT_EQ(v->GetValueType(), kValue_Matrix);
    EXPECT_EQ(Show(dictionary.GetNounValue("v")), "[[1]]");
    // An unknown ID makes a write answer false and a read answer NaN; neither creates a word.
    EXPECT_FALSE(dictionary.SetNounValueByID(12345, Literal("1")));
    EXPECT_TRUE(std::isnan(dictionary.GetNounValueByID(12345).real));

    // The unknown ID stands in the middle, so the pair after it shows whether the walk goes on. ID
    // 1 is `ans`. A false answer therefore does not mean that nothing was written.
    std::vector<WordValue> pairs = {
        {v->GetID(), Literal("3")}, {999, Literal("4")}, {1, Literal("5")}};
    EXPECT_FALSE(dictionary.SetNounValuesByIDs(pairs)) << "one ID is unknown";
    EXPECT_EQ(Show(dictionary.GetNounValue("v")), "3");
    EXPECT_EQ(Show(dictionary.GetNounValue("ans")), "5") << "the walk goes on after a miss";
    // Only the IDs of the pairs matter for reading. The answer has one entry for each pair in the
    // same order, with NaN in the place of the unknown one.
    const auto read = dictionary.GetNounValuesByIDs(pairs);
    ASSERT_EQ(read.size(), 3U);
    EXPECT_EQ(Show(read[1].value), "NaN");
}

// Positions here count from 1. Rows alone index a vector, and giving columns turns the variable
// into a matrix whose first row is the old value. Gaps are filled with zeros: writing [7, 8] to
// positions 2 and 4 of [1, 2] gives [1, 7, 0, 8]. A position of 1.5 rounds to 2, while 0.4 rounds
// to 0 and is skipped, though the call still answers true. On a matrix, a row without columns
// replaces that whole row.
TEST(PACEDictionary, ElementWritesWidenTheVariableAndKeepItsValue)
{
    const struct {
        const char* start;
        std::vector<double> rows;
        std::vector<double> columns;
        const char* value;
        const char* expected;
    } cases[] = {
        {"5", {3}, {}, "7", "[5, 0, 7]"},
        {"5", {}, {3}, "7", "[[5, 0, 7]]"},
        {"5", {2}, {2}, "7", "[[5, 0], [0, 7]]"},
        {"[1, 2]", {1}, {2}, "9", "[[1, 9]]"},
        {"[1, 2]", {1.5}, {}, "9", "[1, 9]"},  // positions round to the nearest element
        {"[1, 2]", {0.4}, {}, "9", "[1, 2]"},  // before the first element: skipped
        {"[1, 2]", {2, 4}, {}, "[7, 8]", "[1, 7, 0, 8]"},
        {"[[1, 2], [3, 4]]", {2}, {}, "[5, 6]", "[[1, 2], [5, 6]]"},
    };
    for (const auto& c : cases) {
        // A fresh engine for each row, so `a` never starts with the shape an earlier row gave it.
        Engine engine;
        Dictionary& dictionary = *engine.GetDictionary();
        dictionary.SetNounValue("a", Literal(c.start));
        const int id = dictionary.FindNoun("a")->GetID();
        EXPECT_TRUE(dictionary.SetNounElementsByID(id, Literal(c.value), c.rows, c.columns));
        EXPECT_EQ(Show(dictionary.GetNounValueByID(id)), c.expected) << c.start;
    }
}

TEST(PACEDictionary, ElementWriteIntoAWordWithoutValueMakesAVariable)
{
    Word word("w", kWord_NotFound);
    // On the word itself positions count from 0, unlike the dictionary calls by ID above: position
    // 1 is the second element, and the one before it is filled with zero.
    word.SetElements(Literal("4"), {1}, {});
    EXPECT_EQ(word.GetKind(), kWord_Variable);
    EXPECT_EQ(word.GetValueType(), kValue_Omni);
    EXPECT_EQ(word.GetValueKind(), kKind_Vector);
    EXPECT_EQ(Show(word.GetValueData()), "[0, 4]");
    // Reading past the end gives NaN for that position and does not widen the value.
    EXPECT_EQ(Show(word.GetValueData({1, 5}, {})), "[4, NaN]");
    EXPECT_EQ(Show(Word("x", kWord_Variable).GetValueData()), "NaN");
}

// f and h have x as a parameter and g does not, so deleting x has to take f and h with it and
// leave g alone.
TEST(PACEDictionary, DeletingAVariableRemovesTheFunctionsThatUseIt)
{
    Engine engine;
    Dictionary& dictionary = *engine.GetDictionary();
    Calls.clear();
    dictionary.SetVerbDeletedHook(RecordCall);
    dictionary.SetNounDeletedHook(RecordCall);
    const int f = AddUserFunction(dictionary, "f", "x", "x^2");
    AddUserFunction(dictionary, "g", "y", "y");
    const int h = AddUserFunction(dictionary, "h", "z, x", "z-x");
    const int x = dictionary.FindNoun("x")->GetID();
    EXPECT_TRUE(dictionary.IsUsedByFunction(x));
    EXPECT_TRUE(dictionary.FindVerb("f")->UsesWord(x));

    EXPECT_TRUE(dictionary.DeleteNoun("x"));
    EXPECT_EQ(dictionary.FindVerb("f"), nullptr);
    EXPECT_EQ(dictionary.FindVerb("h"), nullptr);
    EXPECT_NE(dictionary.FindVerb("g"), nullptr);
    // The texts are kept so that the removed functions can be reported, in the order the functions
    // were defined.
    EXPECT_EQ(dictionary.GetDeletedList(), (std::vector<std::string>{"f(x)=x^2", "h(z, x)=z-x"}));
    // The noun's own hook runs first, followed by one call for each function removed because of
    // it.
    EXPECT_EQ(Calls, (std::vector<std::string>{std::to_string(x) + " x", std::to_string(f) + " f",
                                               std::to_string(h) + " h"}));
    dictionary.ClearDeletedList();
    EXPECT_TRUE(dictionary.GetDeletedList().empty());
    // Both words are already gone, f through the deletion of x, so a second attempt answers false.
    EXPECT_FALSE(dictionary.DeleteNoun("x"));
    EXPECT_FALSE(dictionary.DeleteVerbByID(f));
}

TEST(PACEDictionary, DeletedWordStaysReadableWhileAnEvaluationUsesIt)
{
    Engine engine;
    Dictionary& dictionary = *engine.GetDictionary();
    dictionary.SetNounValue("x", Literal("3"));
    {
        // While the guard lives, a deleted word leaves the look-ups at once but its object is
        // kept, so a pointer obtained earlier can still be read. The test uses x only inside this
        // block.
        Dictionary::UseGuard busy(&dictionary);
        const Word* x = dictionary.FindNoun("x");
        EXPECT_TRUE(dictionary.DeleteNoun("x"));
        EXPECT_EQ(dictionary.FindNoun("x"), nullptr);
        EXPECT_EQ(x->GetName(), "x");
        EXPECT_EQ(Show(x->GetValueData()), "3");
    }
    EXPECT_EQ(dictionary.FindNoun("x"), nullptr);
}

// Vectors and matrices are listed as variables too, as are the parameters a and b that came with
// f; constants are not. The 9 commands and 25 built-ins make up the 34 verbs of a fresh
// dictionary.
TEST(PACEDictionary, InformationAndNameLists)
{
    Engine engine;
    Dictionary& dictionary = *engine.GetDictionary();
    dictionary.SetNounValue("v", Literal("[1]"));
    dictionary.SetNounValue("m", Literal("[[1]]"));
    const int f = AddUserFunction(dictionary, "f", "a, b", "a*b");

    EXPECT_EQ(dictionary.GetConstantNames(), (std::vector<std::string>{"pi", "e", "nan"}));
    EXPECT_EQ(dictionary.GetVariableNames(), (std::vector<std::string>{"ans", "v", "m", "a", "b"}));
    EXPECT_EQ(dictionary.GetArrayNames(), (std::vector<std::string>{"v"}));
    EXPECT_EQ(dictionary.GetMatrixNames(), (std::vector<std::string>{"m"}));
    EXPECT_EQ(dictionary.GetCommandNames().size(), 9U);
    EXPECT_EQ(dictionary.GetBuiltInNames().size(), 25U);
    EXPECT_EQ(dictionary.GetBuiltInNames().back(), "transpose");
    EXPECT_TRUE(dictionary.GetScriptNames().empty());
    EXPECT_EQ(dictionary.GetFunctionTexts(), (std::vector<std::string>{"f(a, b)=a*b"}));

    const WordInfo v = dictionary.GetNounInfo("v");
    EXPECT_EQ(v.name, "v");
    EXPECT_EQ(v.valueType, kValue_Vector);
    EXPECT_TRUE(v.isUserWord);
    // An unknown noun gives an empty name, whereas an unknown verb, further down, gives back the
    // name that was asked for. In both cases the test for a miss is a word ID of 0.
    EXPECT_EQ(dictionary.GetNounInfo("nope").wordID, 0);
    EXPECT_EQ(dictionary.GetNounInfo("nope").name, "");
    EXPECT_FALSE(dictionary.GetNounInfoByID(2).isUserWord);

    const FunctionInfo byName = dictionary.GetVerbInfo("f");
    EXPECT_EQ(byName.wordID, f);
    EXPECT_EQ(dictionary.GetVerbInfo("nope").wordID, 0);
    EXPECT_EQ(dictionary.GetVerbInfo("nope").name, "nope");
    EXPECT_EQ(dictionary.GetVerbInfoByID(f).name, "f");
    // The list follows the order of definition, so f, added last, is at the back and the built-in
    // sin is at the front.
    const FunctionInfo listed = dictionary.GetFunctionInfoList().back();
    EXPECT_EQ(listed.parameterText, "a, b");
    EXPECT_EQ(listed.bodyText, "a*b");
    EXPECT_TRUE(listed.isUserWord);
    EXPECT_FALSE(dictionary.GetFunctionInfoList().front().isUserWord);
}

TEST(PACEDictionary, RenameCommandTestAndChangeHooks)
{
    Engine engine;
    Dictionary& dictionary = *engine.GetDictionary();
    Calls.clear();
    dictionary.SetNounChangedHook(RecordCall);
    dictionary.SetNounValue("x", Literal("1"));
    EXPECT_TRUE(Calls.empty()) << "adding is not a change";
    dictionary.SetNounValue("x", Literal("2"));
    EXPECT_TRUE(dictionary.RenameNoun("x", "y"));
    // One call for the new value and one for the renaming; the first assignment, which created x,
    // is not counted.
    EXPECT_EQ(Calls.size(), 2U);
    EXPECT_EQ(Calls.back(), std::to_string(dictionary.FindNoun("y")->GetID()) + " x")
        << "the old name";
    EXPECT_FALSE(dictionary.RenameVerb("nope", "other"));
    EXPECT_TRUE(dictionary.RenameVerbByID(100000, "sine"));
    EXPECT_NE(dictionary.FindVerb("sine"), nullptr);

    // Both conditions have to hold: the token must be marked as a verb and the word must be a
    // command. The second line fails the first condition and the third line fails the second.
    EXPECT_TRUE(dictionary.IsCommand(Token{"list", kToken_Verb}));
    EXPECT_FALSE(dictionary.IsCommand(Token{"list", kToken_AlphaWord}));
    EXPECT_FALSE(dictionary.IsCommand(Token{"sum", kToken_Verb}));
}

TEST(PACEDictionary, DumpWritesOneLinePerWord)
{
    Engine engine;
    std::ostringstream dump;
    engine.GetDictionary()->Dump(dump);
    const std::string text = dump.str();
    // rfind from position 0 can match only at the very start, so it serves as a prefix test. The
    // expected text stops at ADDR because the address differs from run to run.
    EXPECT_EQ(
        text.rfind(
            "<Dictionary>\n<NounList>\n<Noun NAME=\"ans\" ID=\"1\" KIND=\"Variable\" ADDR=\"", 0),
        0U);
    EXPECT_NE(
        text.find(
            "</NounList>\n<VerbList>\n<Verb NAME=\"sin\" ID=\"100000\" KIND=\"MathVerb\" ADDR=\""),
        std::string::npos);
    EXPECT_NE(text.find("<Verb NAME=\"step\" ID=\"100009\" KIND=\"Unknown\" ADDR=\""),
              std::string::npos);
    EXPECT_NE(text.find("<Verb NAME=\"sum\" ID=\"100017\" KIND=\"Array stat (real)\""),
              std::string::npos);
    EXPECT_TRUE(text.ends_with("</VerbList>\n</Dictionary>\n"));
    const std::regex line(R"(<(Noun|Verb) NAME="[^"]*" ID="\d+" KIND="[^"]+" ADDR="[^"]*"/>)");
    std::istringstream lines(text);
    std::string each;
    int words = 0;
    while (std::getline(lines, each))
        words += std::regex_match(each, line) ? 1 : 0;
    // Four nouns and 34 verbs; the opening and closing tags do not match the pattern and are not
    // counted.
    EXPECT_EQ(words, 38);
}
