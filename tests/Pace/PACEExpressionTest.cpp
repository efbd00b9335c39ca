// Expressions below the line level: building from tokens, argument and index lists,
// parameter lists, evaluation order and repeatability, and parse-tree conversion.
#include "ValueLiterals.h"

#include "Pace/PACEAssignment.h"
#include "Pace/PACEDictionary.h"
#include "Pace/PACEEngine.h"
#include "Pace/PACEErrors.h"
#include "Pace/PACEException.h"
#include "Pace/PACEExpression.h"
#include "Pace/PACEExpressionBuilding.h"
#include "Pace/PACEExpressionNode.h"
#include "Pace/PACETokenizer.h"
#include "Pace/PACEValue_omni.h"

#include <gtest/gtest.h>

using namespace PACE;
using PaceTest::Show;

namespace {

// Works one level below command lines: text is split into tokens, tokens or parse-tree nodes are
// built into an Expression, and the expression is evaluated into a value. The helpers Tokens and
// Value cover the first and last of these steps. Tests that build expressions make an Engine
// first, since names are looked up in it and refusals land in its error queue. Further tests take
// the pieces used in building, such as argument lists, index groups, parameter lists and
// assignments, one at a time.
TokenList Tokens(const std::string& text)
{
    TokenList tokens;
    EXPECT_TRUE(Tokenize(text, tokens)) << text;
    return tokens;
}

std::string Value(const Expression& expression)
{
    // The odd starting value shows whether the evaluation wrote a result at all.
    PACEValue_omni result(-999.0);
    expression.Evaluate(result);
    return Show(result.ToData());
}

}  // namespace

TEST(PACEExpression, BuildMakesOneTermPerOperand)
{
    Engine engine;
    // A group or a call counts as one term whatever it holds, and a sign belongs to its operand,
    // so "2*-3" has one operator. Plain unknown names such as x and y pass the build; an unknown
    // name that is called or indexed stops it.
    const struct {
        const char* text;
        std::size_t terms;
        std::size_t operators;
        int refusal = kError_None;  // the code a build that stops queues
    } cases[] = {
        {"1+2*3", 3, 2},
        {"-x+y", 2, 1},
        {"(1+2)*sin(3)", 2, 1},
        {"max(1,2,3)", 1, 0},
        {"2*-3", 2, 1},
        {"1<2<3", 3, 2},
        {"x=1", 1, 0},  // one assignment term
        // A build that stops leaves nothing half-built, and says why.
        {"foo(1)", 0, 0, kError_UnknownFunction},
        {"1+foo(1)", 0, 0, kError_UnknownFunction},
        {"*2", 0, 0, kError_IllegalToken},
        {"2*(3", 0, 0, kError_UnmatchedParentheses},
        {"pi\"a\"", 0, 0, kError_IllegalToken},
        {"w[1]", 0, 0, kError_UnknownVariable},
    };
    for (const auto& c : cases) {
        const Expression expression(Tokens(c.text));
        EXPECT_EQ(expression.GetTerms().size(), c.terms) << c.text;
        EXPECT_EQ(expression.GetOperators().size(), c.operators) << c.text;
        // PopError answers 0 on an empty queue, which matches the default refusal of the rows that
        // build. The check after it shows that a stopped build queues one code only.
        EXPECT_EQ(engine.PopError(), c.refusal) << c.text;
        EXPECT_FALSE(engine.HasErrors()) << c.text;
    }
}

TEST(PACEExpression, EvaluatesTheSameWayEveryTime)
{
    Engine engine;
    engine.SetVariableFromText("v", "array(1,2,3)");
    // Powers group from the left: 2^3^2 is 8^2, 64. Then v[2]*-1 is -2, 64 minus -2 is 66, and
    // max(1,4)/2 adds 2, giving 68. The brackets in the result come from the indexed v[2].
    const Expression expression(Tokens("2^3^2-v[2]*-1+max(1,4)/2"));
    EXPECT_EQ(Value(expression), "[68]");
    // A second evaluation must find the terms and operators as the first one found them.
    EXPECT_EQ(Value(expression), "[68]");
    EXPECT_EQ(Show(expression.EvaluateToData()), "[68]");
    EXPECT_EQ(Value(Expression()), "-999") << "an empty expression leaves the target";
}

TEST(PACEExpression, TermsAreEvaluatedInTheOrderOperatorsReachThem)
{
    Engine engine;
    std::ostringstream out;
    engine.SetOutputStream(&out);
    engine.SetVariableFromText("z", "1");
    // delete(z) runs at level 2 after the product z*10 was taken at level 1.
    const Expression expression(Tokens("delete(z)+z*10"));
    // z was still 1 when the product was taken, so the result is 10 although z is gone by the end.
    EXPECT_EQ(Value(expression), "10");
    EXPECT_EQ(out.str(), "z deleted\n");
    // The deletion leaves this code in the queue even though it succeeded.
    EXPECT_EQ(engine.PopError(), kError_Silent);
}

TEST(PACEExpression, ArgumentListsSplitAtOuterCommas)
{
    Engine engine;
    // The outer parentheses are cut off before the list is built, as BuildArgumentList takes only
    // what stands between them.
    const TokenList call = Tokens("(1,max(2,3),,4)");
    const std::shared_ptr<Expression> arguments =
        BuildArgumentList(TokenList(call.begin() + 1, call.end() - 1));
    // The comma inside max(2,3) does not split, and the empty place between two commas makes no
    // term, so three are left.
    ASSERT_EQ(arguments->GetTerms().size(), 3U);
    EXPECT_FALSE(arguments->HasOperators());
    const ValueDataList values = arguments->EvaluateArguments();
    ASSERT_EQ(values.size(), 3U);
    EXPECT_EQ(Show(values[1]), "3");
    EXPECT_EQ(Show(values[2]), "4");
    // No tokens give an expression without terms, not a null pointer.
    EXPECT_TRUE(BuildArgumentList({})->GetTerms().empty());
}

TEST(PACEExpression, IndexGroups)
{
    const TokenList tokens = Tokens("m[1,2][3]+v[4]");
    TokenList rows;
    TokenList columns;
    // The position must be on an opening bracket; token 0 is the name m.
    std::size_t position = 1;
    ASSERT_TRUE(CollectIndexGroups(tokens, position, rows, columns));
    EXPECT_EQ(TokensToText(rows), "1,2");
    EXPECT_EQ(TokensToText(columns), "3");
    EXPECT_EQ(tokens[position].text, "]");
    EXPECT_EQ(position, 8U) << "on the last bracket read";

    // Token 11 is the bracket after v.
    position = 11;
    ASSERT_TRUE(CollectIndexGroups(tokens, position, rows, columns));
    EXPECT_EQ(TokensToText(rows), "4");
    // The "3" left in columns by the first call is cleared, so the same lists can be passed again.
    EXPECT_TRUE(columns.empty());
    // There are 14 tokens, so 14 is one past the end. With two groups the position stops on the
    // closing bracket, with one group just after it.
    EXPECT_EQ(position, 14U) << "after the only group";

    // A bracket that is never closed makes the call answer false.
    const TokenList open = Tokens("v[1");
    position = 1;
    EXPECT_FALSE(CollectIndexGroups(open, position, rows, columns));
    position = 0;
    EXPECT_FALSE(CollectIndexGroups(open, position, rows, columns)) << "no group starts at a name";
}

TEST(PACEExpression, ParameterLists)
{
    Engine engine;
    const TokenList list = Tokens("(a,b,pi)");
    const auto good = BuildParameterList(TokenList(list.begin() + 1, list.end() - 1));
    ASSERT_EQ(good->size(), 3U);
    EXPECT_EQ((*good)[0].name, "a");
    EXPECT_TRUE((*good)[1].isUserWord);
    EXPECT_EQ((*good)[2].wordID, engine.GetNounID("pi")) << "a constant may be a parameter";
    EXPECT_FALSE(engine.HasErrors());

    // The token is made by hand, so the list meets a number where a name belongs.
    const auto notAName = BuildParameterList({Token{"1", kToken_Number}});
    EXPECT_TRUE(notAName->empty());
    EXPECT_EQ(engine.PopError(), kError_IllegalToken);
    const auto noComma =
        BuildParameterList({Token{"a", kToken_AlphaWord}, Token{"b", kToken_AlphaWord}});
    // The names read before the mistake are kept, so a failure shows in the error queue and not
    // always in an empty list.
    EXPECT_EQ(noComma->size(), 1U);
    EXPECT_EQ(engine.PopError(), kError_ArgumentMismatch);
}

TEST(PACEExpression, UnknownNamesBindToOneVariable)
{
    Engine engine;
    // Not const, because ResolveNames changes the terms.
    Expression expression(Tokens("q+q*2"));
    EXPECT_EQ(expression.GetTerms()[0].GetKind(), kTerm_Name);
    // A name no word carries is refused by name, and made no variable.
    expression.ResolveNames();
    EXPECT_EQ(expression.GetTerms()[0].GetKind(), kTerm_Name);
    EXPECT_EQ(engine.PopError(), kError_UnknownVariable);
    EXPECT_EQ(engine.GetRefusal().name, "q");
    EXPECT_EQ(engine.GetNounID("q"), 0);
    // Once the variable is made, every use of the name binds to it.
    engine.SetVariableFromText("q", "0");
    // Empties the queue so that the check below sees only what the second ResolveNames reports.
    engine.ClearErrors();
    expression.ResolveNames();
    EXPECT_FALSE(engine.HasErrors());
    EXPECT_EQ(expression.GetTerms()[0].GetKind(), kTerm_Noun);
    // Both uses point to the same word, so a new value reaches them together.
    EXPECT_EQ(expression.GetTerms()[0].GetWord(), expression.GetTerms()[1].GetWord());
    engine.SetVariableFromText("q", "2");
    // The value is read at evaluation, not when the name was bound: q was 0 then and is 2 now, and
    // 2+2*2 is 6.
    EXPECT_EQ(Value(expression), "6");
    EXPECT_TRUE(expression.UsesWord(engine.GetNounID("q")));
}

TEST(PACEExpression, IndexExpressionsCountAsUses)
{
    Engine engine;
    engine.SetVariableFromText("v", "array(1,2)");
    engine.SetVariableFromText("k", "2");
    engine.DefineFunctionFromText("f(x)=v[k]+x");
    // k occurs only inside the brackets, so the search for uses has to look into index expressions
    // as well.
    EXPECT_TRUE(engine.GetDictionary()->IsUsedByFunction(engine.GetNounID("k")));
    EXPECT_TRUE(engine.DeleteNoun("k"));
    EXPECT_EQ(engine.GetWordID("f"), 0) << "the function went with the index variable";
}

TEST(PACEExpression, NodesWithOperatorsOutsideTheLanguage)
{
    Engine engine;
    engine.SetVariableFromText("a", "1");
    // The nodes spell a = 5 by hand, with "=" as an ordinary operator node between its operands.
    NodeList nodes;
    nodes.push_back(std::make_unique<SimpleNode>(kNode_Noun, Token{"a", kToken_AlphaWord},
                                                 engine.GetNounID("a"), PACEValueData::Real(0)));
    nodes.push_back(std::make_unique<SimpleNode>(kNode_Operator, Token{"=", kToken_Operator}, 0,
                                                 PACEValueData{}));
    nodes.push_back(std::make_unique<SimpleNode>(kNode_Value, Token{}, 0, PACEValueData::Real(5)));
    const Expression assign(nodes);
    EXPECT_EQ(Value(assign), "5");
    EXPECT_EQ(Show(engine.GetValue("a")), "5") << "\"=\" from a parse tree assigns a noun";

    // Only the node changes; a new expression is built from the list for the second case.
    nodes[1]->token.text = "%";
    const Expression unknown(nodes);
    // Written as try and catch because both the code and the message are examined. Building from
    // the unknown operator succeeds; it fails when evaluated.
    try {
        Value(unknown);
        FAIL() << "an operator without a level was applied";
    } catch (const Exception& exception) {
        EXPECT_EQ(exception.code, kError_Calculation);
        EXPECT_NE(exception.message.find("FILE: Pace/PACEExpression"), std::string::npos);
    }
    EXPECT_EQ(engine.PopError(), kError_Calculation);

    const Expression mismatched(NodeList{});
    EXPECT_FALSE(mismatched.HasOperators());
}

TEST(PACEExpression, AssignmentsMadeDirectly)
{
    Engine engine;
    // The arguments are the name, two index lists and the value. w does not exist yet, so element
    // 2 gets 7 and element 1 is filled with 0.
    Assignment element("w", Tokens("(2)"), {}, Tokens("7"));
    EXPECT_TRUE(element.IsVariable());
    EXPECT_EQ(Show(element.EvaluateVariable()), "[0, 7]")
        << "a new variable, widened for its element";
    // The constant is refused as the assignment is built, and evaluating it afterwards gives NaN
    // with a code of its own.
    Assignment constant("e", {}, {}, Tokens("1"));
    EXPECT_EQ(engine.PopError(), kError_RedefineConstant);
    EXPECT_EQ(Show(constant.EvaluateVariable()), "NaN");
    EXPECT_EQ(engine.PopError(), kError_BadAddress);

    // An assignment made from nothing has no function to define, so it answers false and queues a
    // code.
    Assignment empty;
    EXPECT_FALSE(empty.DefineFunction());
    EXPECT_EQ(engine.PopError(), kError_BadAddress);
}
