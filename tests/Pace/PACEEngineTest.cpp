// The engine's definition, evaluation and parse-tree operations as a host calls them.
#include "ThrownErrorCode.h"
#include "ValueLiterals.h"

#include "Pace/PACEDictionary.h"
#include "Pace/PACEEngine.h"
#include "Pace/PACEErrors.h"
#include "Pace/PACEException.h"
#include "Pace/PACEFunctionTree.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace PACE;
using PaceTest::Literal;
using PaceTest::Literals;
using PaceTest::Show;
using PaceTest::ThrownErrorCode;

// Drives an Engine through the calls a host makes: functions are defined from text, from parts or
// from a parse tree, evaluated with literal arguments, and read back as parse trees. Each test
// makes an Engine of its own, which holds the words, variable values, error queue and streams that
// the test checks. A refused call shows in its answer (0, false, NaN or a null pointer), and where
// an error is reported its code waits in the queue. PopError takes that code out, so the order of
// the PopError and HasErrors checks matters. Values are compared as the text Show makes of them.
TEST(PACEEngine, DefineFunctionFromTextAnswersOnlyWhatTheLineDefined)
{
    Engine engine;
    const int f = engine.DefineFunctionFromText("f(x) = x^2");
    EXPECT_NE(f, 0);
    EXPECT_EQ(f, engine.GetWordID("f"));
    EXPECT_EQ(engine.DefineFunctionFromText("f(x)=x+1"), f) << "a redefinition keeps the ID";
    // 2+1 is 3, where the first body x^2 would give 4, so the kept ID is seen to carry the new
    // body.
    EXPECT_EQ(Show(engine.EvaluateFunction(f, Literals("2"))), "3");

    // "f(2)" answers 0 although f exists by now, because the line calls f and defines nothing. The
    // rows starting with g fail on a malformed number, a literal in place of a parameter and an
    // empty parameter list; the check on "g" in the loop shows that none of them leaves a
    // half-made word.
    const struct {
        const char* text;
    } refused[] = {{"sin(x)=x"}, {"sin(1)"}, {"f(2)"}, {"pi=3"}, {"g(x)=1.2.3"},
                   {"g(1)=2"},   {"list()"}, {""},     {"g()=1"}};
    for (const auto& c : refused) {
        EXPECT_EQ(engine.DefineFunctionFromText(c.text), 0) << c.text;
        EXPECT_EQ(engine.GetWordID("g"), 0) << c.text;
    }
    // The first refused line tried to define sin, which must still be the built-in verb.
    EXPECT_EQ(engine.GetDictionary()->FindVerb("sin")->GetKind(), kWord_MathVerb);
}

TEST(PACEEngine, DefineFunctionFromParts)
{
    Engine engine;
    EXPECT_EQ(engine.DefineFunction("f", "", "x"), 0) << "a function needs a parameter";
    EXPECT_EQ(engine.DefineFunction("f", "x", "1.2.3"), 0);
    // Neither refusal above may leave the name behind.
    EXPECT_EQ(engine.GetWordID("f"), 0);

    const int f = engine.DefineFunction("f", "x,y", "x-y");
    ASSERT_NE(f, 0);
    // The listed definition is put together from the stored parts: the parameters went in as "x,y"
    // and come out separated by ", ".
    EXPECT_EQ(engine.GetFunctionDefinitions().back(), "f(x, y)=x-y");
    EXPECT_EQ(Show(engine.EvaluateFunction(f, Literals("5, 3"))), "2");
    EXPECT_EQ(Show(engine.EvaluateFunction(f, Literals("5, 3, 99"))), "2")
        << "surplus values are ignored";
    // y is both a parameter of f and a variable of the engine. A call with one value binds x
    // alone, so y is read as 10 and 5-10 gives -5.
    engine.SetVariableFromText("y", "10");
    EXPECT_EQ(Show(engine.EvaluateFunction(f, Literals("5"))), "-5") << "y keeps its value";
    // The comma inside the brackets belongs to the vector, so this is two arguments: x is [1, 2],
    // y is 1, and the subtraction goes element by element.
    EXPECT_EQ(Show(engine.EvaluateFunction("f", Literals("[1, 2], 1"))), "[0, 1]");
    // The call before bound y to 1; the variable has its 10 back afterwards.
    EXPECT_EQ(Show(engine.GetValue("y")), "10");

    // Unlike DefineFunctionFromText, which keeps the ID of a name it redefines, DefineFunction
    // adds a further verb with a higher ID.
    const int second = engine.DefineFunction("f", "q", "q*2");
    EXPECT_GT(second, f) << "a definition is a new verb even when the name exists";
    EXPECT_FALSE(engine.HasErrors());
}

TEST(PACEEngine, RedefineFunctionKeepsTheID)
{
    Engine engine;
    const int f = engine.DefineFunction("f", "x", "x+1");
    // The parameter list is replaced along with the body, here from one parameter to two, so the
    // call below needs both values: 3*4 is 12.
    EXPECT_TRUE(engine.RedefineFunction(f, "a,b", "a*b"));
    EXPECT_EQ(engine.GetWordID("f"), f);
    EXPECT_EQ(Show(engine.EvaluateFunction(f, Literals("3, 4"))), "12");
    EXPECT_EQ(engine.GetFunctionInfo(f).name, "f");
    EXPECT_EQ(engine.GetFunctionInfoList().back().bodyText, "a*b");
    EXPECT_FALSE(engine.RedefineFunction(f, "a", "1.2.3"));
    // An ID that belongs to no user function is refused with false, as a bad body is.
    EXPECT_FALSE(engine.RedefineFunction(100000, "a", "a"));
    EXPECT_FALSE(engine.RedefineFunction(424242, "a", "a"));
    EXPECT_EQ(Show(engine.EvaluateFunction(f, Literals("3, 4"))), "12")
        << "a refused redefinition changes nothing";
}

// A body that calls a function no word carries, or names an indexed word that does not exist, or
// puts two operands side by side, cannot be computed: the definition is refused and leaves no
// word, and the engine names what it did not know.
TEST(PACEEngine, DefinitionsWhoseBodyCannotBeComputedAreRefused)
{
    Engine engine;
    // This function is the target of every refused redefinition in the loop, so its body and
    // parameter are checked again for each case.
    const int kept = engine.DefineFunction("k", "x", "x+1");
    ASSERT_NE(kept, 0);
    // The name is empty where the body breaks the syntax and no unknown word is to blame. In
    // "x*g(x-1)" the unknown word is the function being defined: g is no word while its own body
    // is checked, so a first definition cannot call itself.
    const struct {
        const char* body;
        int code;
        const char* name;
    } refused[] = {
        {"x*nothing(x)", kError_UnknownFunction, "nothing"},
        {"x*g(x-1)", kError_UnknownFunction, "g"},
        {"sin(x)+max(x,foo(1))", kError_UnknownFunction, "foo"},
        {"x+w[1]", kError_UnknownVariable, "w"},
        {"x+zz", kError_UnknownVariable, "zz"},
        {"pi\"x\"", kError_IllegalToken, ""},
        {"2*(x", kError_UnmatchedParentheses, ""},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.body);
        // ClearErrors also forgets the last refusal, as the next check shows. Without it the name
        // from the previous case could pass for the name of this one.
        engine.ClearErrors();
        EXPECT_EQ(engine.GetRefusal().name, "");
        EXPECT_EQ(engine.DefineFunction("g", "x", c.body), 0);
        EXPECT_EQ(engine.GetWordID("g"), 0);
        EXPECT_EQ(engine.GetRefusal().name, c.name);
        EXPECT_EQ(engine.PopError(), c.code);

        // Cleared again so that the name read below comes from the redefinition and not from the
        // definition just refused.
        engine.ClearErrors();
        EXPECT_FALSE(engine.RedefineFunction(kept, "y", c.body));
        EXPECT_EQ(engine.GetRefusal().name, c.name);
        EXPECT_EQ(Show(engine.EvaluateFunction(kept, Literals("2"))), "3")
            << "a refused redefinition changes nothing";
        // The refused call offered "y" as the parameter; the old "x" must still be in place.
        EXPECT_EQ(engine.GetFunctionParameters(kept).front().name, "x");

        engine.ClearErrors();
        // The same body given as a text line must name the same unknown word as the body given in
        // parts.
        EXPECT_EQ(engine.DefineFunctionFromText(std::string("g(x)=") + c.body), 0);
        EXPECT_EQ(engine.GetRefusal().name, c.name);
    }
    // An unknown word in a body from parts is refused as it is defined, and is made no word.
    EXPECT_EQ(engine.GetNounID("zz"), 0);
}

TEST(PACEEngine, EvaluateFunctionBindsAndRestores)
{
    Engine engine;
    const int f = engine.DefineFunctionFromText("f(x,y)=x*10+y");
    // Defining f made its parameters nouns of the engine, so their IDs can be asked for by name.
    const int x = engine.GetNounID("x");
    const int y = engine.GetNounID("y");
    const PACEValueData one = Literal("1");
    engine.SetVariable("x", &one);
    EXPECT_EQ(Show(engine.EvaluateFunction(f)), "10") << "no arguments: the variables as they are";
    // The values are matched by word ID, not by position. They are given in reverse order on
    // purpose: 2*10+7 is 27, while binding by position would give 72.
    EXPECT_EQ(Show(engine.EvaluateFunction(
                  f, std::vector<WordValue>{{y, Literal("7")}, {x, Literal("2")}})),
              "27");
    // Both variables are back to what they held before the call, 1 as set above and 0 for y, which
    // was never set.
    EXPECT_EQ(Show(engine.GetValueByID(x)), "1");
    EXPECT_EQ(Show(engine.GetValueByID(y)), "0");
    // The bindings show the present value of the variable, not the 2 of the last call.
    EXPECT_EQ(Show(engine.GetParameterBindings(f)[0].value), "1");

    EXPECT_EQ(Show(engine.EvaluateFunction(100000, Literals("1"))), "NaN") << "not a user function";
    EXPECT_EQ(Show(engine.EvaluateFunction("nothing")), "NaN");
    EXPECT_FALSE(engine.HasErrors());
}

TEST(PACEEngine, RepeatedCallsBindEachArgumentAfresh)
{
    // Calls reuse what earlier calls bound with: a vector argument must leave nothing behind
    // for a later real one, and nested calls of the same function each see their own value.
    Engine engine;
    const int f = engine.DefineFunctionFromText("f(x)=2*x^2+sin(x)");
    // Both functions name their parameter x, so the inner call binds the same noun again while the
    // outer call still needs its own value for the final "*x".
    const int g = engine.DefineFunctionFromText("g(x)=f(x+1)*x");
    // From the second round on, the vector call follows calls with real values, so the change of
    // kind is tried in both directions.
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(Show(engine.EvaluateFunction(f, Literals("[0, 0, 0]"))), "[0, 0, 0]");
        EXPECT_EQ(Show(engine.EvaluateFunction(f, Literals("0"))), "0");
        // g(-1) is f(0)*-1, that is 0*-1, and the sign of the zero is kept.
        EXPECT_EQ(Show(engine.EvaluateFunction(g, Literals("-1"))), "-0");
        // g(2) is f(3)*2: x is 3 inside f and must be 2 again for the last factor. The sum is
        // written out so that the full value is compared and not its rounded text.
        EXPECT_EQ(engine.EvaluateFunction(g, Literals("2")).real,
                  (2 * 3.0 * 3.0 + std::sin(3.0)) * 2);
    }
    EXPECT_EQ(Show(engine.GetValue("x")), "0") << "x keeps its own value";
    EXPECT_FALSE(engine.HasErrors());
}

TEST(PACEEngine, FailingBodyPutsTheParametersBack)
{
    Engine engine;
    // The definition succeeds because step is a known function; its arguments are found wrong only
    // when the body is evaluated.
    const int f = engine.DefineFunctionFromText("f(x)=x+step(3,3)");
    const PACEValueData five = Literal("5");
    engine.SetVariable("x", &five);
    ASSERT_EQ(ThrownErrorCode([&] { engine.EvaluateFunction(f, Literals("1")); }),
              kError_ArgumentMismatch)
        << "the body did not fail";
    // x was bound to 1 when the body threw, so the old value has to be restored on the way out of
    // a failing call too.
    EXPECT_EQ(Show(engine.GetValue("x")), "5");
    // The error is both thrown and queued.
    EXPECT_EQ(engine.PopError(), kError_ArgumentMismatch);
}

TEST(PACEEngine, EvaluateHasNoSideEffectsOnAnsOrStreams)
{
    Engine engine;
    std::ostringstream out;
    engine.SetOutputStream(&out);
    // Evaluate takes its text by reference and leaves it without blanks and comment, which is why
    // each text here is a named string.
    std::string text = " 1 + 2 # three";
    EXPECT_EQ(Show(engine.Evaluate(text)), "3");
    EXPECT_EQ(text, "1+2");
    // 3 was computed, yet ans still has its starting value.
    EXPECT_EQ(Show(engine.GetValue("ans")), "0");
    std::string nothing = "# nothing";
    // A line with only a comment gives NaN and queues nothing; otherwise the first PopError below
    // would answer another code.
    EXPECT_EQ(Show(engine.Evaluate(nothing)), "NaN");
    std::string unknown = "x";
    // An unknown name is answered with NaN and a queued code, while the failing calculation
    // further down throws.
    EXPECT_EQ(Show(engine.Evaluate(unknown)), "NaN");
    EXPECT_EQ(engine.PopError(), kError_UnknownVariable);
    EXPECT_EQ(engine.GetRefusal().name, "x");
    std::string bad = "step(3,3)";
    EXPECT_THROW(engine.Evaluate(bad), Exception);
    EXPECT_EQ(engine.PopError(), kError_ArgumentMismatch);
    EXPECT_EQ(out.str(), "");
    // The text is computed before it is stored, so v holds [2, 4], and the answer is the ID of the
    // noun.
    const int v = engine.SetVariableFromText("v", "array(1,2)*2");
    EXPECT_EQ(v, engine.GetNounID("v"));
    EXPECT_EQ(Show(engine.GetValue("v")), "[2, 4]");
}

TEST(PACEEngine, RethrowOptionPassesExceptionsOn)
{
    Engine engine;
    engine.SetRethrowErrors(true);
    std::string line = "step(3,3)";
    std::string display;
    // The exception leaves Execute with no display text set, and its code is in the queue as well.
    EXPECT_THROW(engine.Execute(line, display), Exception);
    EXPECT_EQ(display, "");
    EXPECT_TRUE(engine.HasErrors());
    engine.ClearErrors();
    line = "f(x)=x";
    engine.Execute(line, display);
    EXPECT_FALSE(engine.IsOutputWritten()) << "the flag belongs to one line";
    line = "quit";
    // Execute returns normally after "quit"; the line only raises a request that the host reads.
    engine.Execute(line);
    EXPECT_TRUE(engine.IsQuitRequested());
}

namespace {

// The parts of a parse-tree node that the tests compare; the word ID and the token kind are
// checked apart.
struct NodeShape {
    int kind;
    std::string text;
    std::size_t children;
};

// Describes one level of a tree only. Deeper levels show as a child count and are compared by
// calling this again on the children.
std::vector<NodeShape> Shapes(const NodeList& nodes)
{
    std::vector<NodeShape> shapes;
    for (const auto& node : nodes) {
        // Only an ExpressionNode has children, so the cast gives null for a plain node and its
        // count becomes 0.
        const auto* parent = dynamic_cast<const ExpressionNode*>(node.get());
        shapes.push_back({node->kind,
                          node->kind == kNode_Value ? Show(node->value) : node->token.text,
                          parent ? parent->children.size() : 0});
    }
    return shapes;
}

// Comparing two vectors of NodeShape, as EXPECT_EQ does below, needs this operator.
bool operator==(const NodeShape& a, const NodeShape& b)
{
    return a.kind == b.kind && a.text == b.text && a.children == b.children;
}

}  // namespace

TEST(PACEEngine, FunctionTreeHoldsTheParsedBody)
{
    Engine engine;
    const int f = engine.DefineFunctionFromText("f(x)=2*x+sin(x)");
    const std::unique_ptr<FunctionTree> tree = engine.GetFunctionTree(f);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->info.name, "f");
    EXPECT_EQ(tree->info.wordID, f);
    EXPECT_TRUE(tree->info.isUserWord);
    ASSERT_EQ(tree->parameters.size(), 1U);
    EXPECT_EQ(tree->parameters[0].name, "x");
    // The nodes stand in the order of the text, operators between their operands, with no nesting
    // by precedence. A call is one node, and its argument lies below it.
    const std::vector<NodeShape> expected = {{kNode_Value, "2", 0},
                                             {kNode_Operator, "*", 0},
                                             {kNode_Noun, "x", 0},
                                             {kNode_Operator, "+", 0},
                                             {kNode_BuiltinCall, "sin", 1}};
    EXPECT_EQ(Shapes(tree->nodes), expected);

    const SimpleNode& noun = *tree->nodes[2];
    EXPECT_EQ(noun.wordID, engine.GetNounID("x"));
    EXPECT_EQ(noun.token.kind, kToken_AlphaWord);
    // A noun node carries a real NaN in place of the variable's value. NaN equals nothing, itself
    // included, so isnan is needed.
    EXPECT_TRUE(std::isnan(noun.value.real));
    EXPECT_EQ(noun.value.kind, kValue_Real);
    EXPECT_EQ(tree->nodes[1]->token.kind, kToken_Operator);
    const auto& call = dynamic_cast<const ExpressionNode&>(*tree->nodes[4]);
    EXPECT_EQ(call.wordID, engine.GetWordID("sin"));
    // The argument is wrapped in a group node even when it is a single name.
    const auto& argument = dynamic_cast<const ExpressionNode&>(*call.children[0]);
    EXPECT_EQ(argument.kind, kNode_Group);
    EXPECT_EQ(Shapes(argument.children), (std::vector<NodeShape>{{kNode_Noun, "x", 0}}));

    // A built-in function and an unknown ID both give a null tree, and neither queues an error.
    EXPECT_EQ(engine.GetFunctionTree(engine.GetWordID("sin")), nullptr);
    EXPECT_EQ(engine.GetFunctionTree(424242), nullptr);
    EXPECT_FALSE(engine.HasErrors());
}

TEST(PACEEngine, FunctionTreeRoundTripComputesTheSameFunction)
{
    Engine engine;
    // Rows where grouping decides the result: "-x^2" at 3 is (-3)^2, so 9; "x<2<3" at 5 is
    // (5<2)<3, that is 0<3, so 1; "-2^2+x" at 1 is 4+1, so 5.
    const struct {
        const char* definition;
        const char* argument;
        const char* expected;
    } cases[] = {
        {"f(x)=2*x+sin(x)", "0.5", "1.4794255386"},
        {"f(x)=-x^2", "3", "9"},
        {"f(x)=2*-x", "3", "-6"},
        {"f(x)=-(x+1)*2", "3", "-8"},
        {"f(x)=x<2<3", "5", "1"},
        {"f(x)=max(x,-1,4)", "2", "4"},
        {"f(x)=-2^2+x", "1", "5"},
        {"f(x)=array(x,2*x)", "3", "[3, 6]"},
    };
    for (const auto& c : cases) {
        const int f = engine.DefineFunctionFromText(c.definition);
        ASSERT_NE(f, 0) << c.definition;
        const std::unique_ptr<FunctionTree> tree = engine.GetFunctionTree(f);
        ASSERT_NE(tree, nullptr);
        // With a name of its own the copy becomes a second function beside f, and the two can be
        // compared.
        tree->info.name = "copy";
        const int copy = engine.AddFunctionTree(tree.get());
        ASSERT_NE(copy, 0);
        EXPECT_EQ(Show(engine.EvaluateFunction(f, Literals(c.argument))), c.expected)
            << c.definition;
        EXPECT_EQ(Show(engine.EvaluateFunction(copy, Literals(c.argument))), c.expected)
            << c.definition;
        // Both words go, so the next case defines f and its copy afresh.
        engine.DeleteWord(copy);
        engine.DeleteWord(f);
    }
    EXPECT_EQ(engine.AddFunctionTree(nullptr), 0);
    EXPECT_FALSE(engine.HasErrors());
}

TEST(PACEEngine, FunctionTreeOfCommandCallsAndIndexedNounsReportsCode12)
{
    Engine engine;
    // v has to exist first, since a body that indexes an unknown word is refused.
    engine.SetVariableFromText("v", "array(1,2)");
    const int f = engine.DefineFunctionFromText("f(x)=v[x]+1");
    const std::unique_ptr<FunctionTree> tree = engine.GetFunctionTree(f);
    ASSERT_NE(tree, nullptr);
    // Of the three parts v[x], + and 1, the operator and the number are left.
    EXPECT_EQ(tree->nodes.size(), 2U) << "the indexed noun has no node";
    EXPECT_EQ(engine.PopError(), kError_BadAddress);
}

TEST(PACEEngine, TreeNodesNamingMissingWordsReportCode5)
{
    Engine engine;
    FunctionTree tree;
    tree.info.name = "g";
    // The node's ID, 31337, belongs to no word of this new engine.
    tree.nodes.push_back(std::make_unique<SimpleNode>(kNode_Noun, Token{"gone", kToken_AlphaWord},
                                                      31337, PACEValueData::Real(0)));
    const int g = engine.AddFunctionTree(&tree);
    // Unlike a body given as text, a tree with an unknown noun still becomes a function; the error
    // is only queued.
    EXPECT_NE(g, 0);
    EXPECT_EQ(engine.PopError(), kError_UnknownVariable);
    FunctionTree broken;
    // A null node is not skipped or merely queued: adding the tree throws.
    broken.nodes.push_back(nullptr);
    EXPECT_THROW(engine.AddFunctionTree(&broken), Exception);
}
