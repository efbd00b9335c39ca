// Tokenizer: normalisation, token readers with their refusals and error positions,
// implicit products and the group collectors.
#include "Pace/PACETokenizer.h"

#include <gtest/gtest.h>

#include <string>

using namespace PACE;

namespace {

std::string KindName(int kind)
{
    switch (kind) {
    case kToken_Number: return "Num";
    case kToken_Operator: return "Op";
    case kToken_Comparison: return "Cmp";
    case kToken_ParOpen: return "PO";
    case kToken_ParClose: return "PC";
    case kToken_AlphaWord: return "Name";
    case kToken_BracketOpen: return "BO";
    case kToken_BracketClose: return "BC";
    case kToken_DataName: return "Data";
    case kToken_Comma: return "Comma";
    case kToken_Verb: return "Verb";
    case kToken_Assignment: return "Asg";
    default: return "Bad";
    }
}

// "Num 2 | Op * | Name x", or the syntax message when the text is refused.
std::string Read(std::string text)
{
    // Tokenize rewrites the string it is given, so Read takes its text by value and can be called
    // with the literals of the tables.
    TokenList tokens;
    std::string message;
    if (!Tokenize(text, tokens, message))
        return message;
    std::string described;
    for (const Token& token : tokens)
        described += (described.empty() ? "" : " | ") + KindName(token.kind) + " " + token.text;
    return described;
}

std::string SyntaxErrorAt(int character)
{
    return "Syntax error near character " + std::to_string(character) + "\n";
}

}  // namespace

TEST(PACETokenizer, ReadsTokensOfEveryKind)
{
    // What follows a name decides its kind: "(" makes it a verb, "[" a data name. A minus stays an
    // operator of its own, so "2*-3" holds Num 3, not a negative number. A number directly before
    // a name, verb or "(" gets a "*" between them. An "e" belongs to a number only with digits
    // after it, so "2e" is 2 times e. The \xAD literal is split because "b" is a hex digit and
    // would otherwise join the escape.
    const struct {
        const char* text;
        const char* tokens;
    } cases[] = {
        {"f(x)=x^2", "Verb f | PO ( | Name x | PC ) | Asg = | Name x | Op ^ | Num 2"},
        {"2 3", "Num 23"},
        {"a b", "Name ab"},
        {"-5", "Op - | Num 5"},
        {"2*-3", "Num 2 | Op * | Op - | Num 3"},
        {"2^-3", "Num 2 | Op ^ | Op - | Num 3"},
        {"1e5+1", "Num 1e5 | Op + | Num 1"},
        {"1E+5", "Num 1E+5"},
        {"1e-5x", "Num 1e-5 | Op * | Name x"},
        {"2e", "Num 2 | Op * | Name e"},
        {"1.e5", "Num 1. | Op * | Name e5"},
        {".5", "Num .5"},
        {"2x", "Num 2 | Op * | Name x"},
        {"2(x+1)", "Num 2 | Op * | PO ( | Name x | Op + | Num 1 | PC )"},
        {"2sin(x)", "Num 2 | Op * | Verb sin | PO ( | Name x | PC )"},
        {"2pi", "Num 2 | Op * | Name pi"},
        {"(x)*2", "PO ( | Name x | PC ) | Op * | Num 2"},
        {"x_1", "Name x_1"},
        {"_a", "Name _a"},
        {"\"a b\"(1)", "Verb \"a b\" | PO ( | Num 1 | PC )"},
        {"\"x", "Name \"x"},
        {"a<b", "Name a | Cmp < | Name b"},
        {"a[1]<b", "Data a | BO [ | Num 1 | BC ] | Cmp < | Name b"},
        // a comparison follows a closing parenthesis as it follows a name
        {"(a)<b", "PO ( | Name a | PC ) | Cmp < | Name b"},
        {"sin(a)>=0", "Verb sin | PO ( | Name a | PC ) | Cmp >= | Num 0"},
        {"(a)!=b", "PO ( | Name a | PC ) | Cmp != | Name b"},
        {"(a)==b", "PO ( | Name a | PC ) | Cmp == | Name b"},
        {"a!=b", "Name a | Cmp != | Name b"},
        {"a\xAD"
         "b",
         "Name a | Cmp \xAD | Name b"},
        {"1==2", "Num 1 | Cmp == | Num 2"},
        {"1<=-2", "Num 1 | Cmp <= | Op - | Num 2"},
        {"v[]=7", "Data v | BO [ | BC ] | Asg = | Num 7"},
        {"m[1][2]", "Data m | BO [ | Num 1 | BC ] | BO [ | Num 2 | BC ]"},
        {"max(1,,2)", "Verb max | PO ( | Num 1 | Comma , | Comma , | Num 2 | PC )"},
        {"max()", "Verb max | PO ( | PC )"},
        {"*2", "Op * | Num 2"},
        {"x # note", "Name x"},
        {"x=-1", "Name x | Asg = | Op - | Num 1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Read(c.text), c.tokens) << c.text;
}

TEST(PACETokenizer, RefusesACharacterThatMayNotStandThere)
{
    // The expected numbers do not all count the same way. In "1.2.3" the 4 is the second point
    // counted from one, while in "2--3" the 2 is the second minus counted from zero. Work out the
    // number for each new case separately.
    const struct {
        const char* text;
        int character;
    } cases[] = {
        {"1.2.3", 4},                 // the character after the number
        {"1e5.3", 4},  {"[1,2]", 1},  // a bracket may not open a line
        {"(2)(3)", 3},                // ")" followed by "("
        {"(a)!b", 4},  {"2--3", 2},    {"2+-3", 2},  {"2**3", 2},   {"+", 1},    {"2+", 2},
        {"a.b", 2},    {"x=", 2},      {"x==", 2},   {"1=2", 2},    {"2[1]", 2}, {"a<<b", 2},
        {"a<", 2},     {"!x", 1},      {"a$b", 2},   {"()", 2},     {"(,1)", 1}, {",1", 1},
        {"f(1,)", 4},  {"a]", 2},      {"v[1]x", 4}, {"\"q\"2", 4},  // a digit after a quoted name
        {"x=*2", 2},   {"2 * * 3", 2},  // counted in the normalised text
    };
    for (const auto& c : cases)
        EXPECT_EQ(Read(c.text), SyntaxErrorAt(c.character)) << c.text;
}

TEST(PACETokenizer, NormalisesTheCallersTextInPlace)
{
    // Spaces go only outside quotes, so the two inside "b  c" stay, and everything from "#" on is
    // dropped, quoted text included.
    std::string text = " a + \"b  c\" # comment \"d\"";
    TokenList tokens;
    std::string message = "untouched";
    ASSERT_TRUE(Tokenize(text, tokens, message));
    EXPECT_EQ(text, "a+\"b  c\"");
    EXPECT_EQ(message, "untouched");

    // Nothing is left after normalising, and Tokenize answers false as it does for an error. Only
    // the message, left as it was, tells the two apart, so a caller should pass it in empty.
    std::string comment = "   # only a comment";
    tokens = {Token{"kept", kToken_AlphaWord}};
    EXPECT_FALSE(Tokenize(comment, tokens, message));
    EXPECT_EQ(comment, "");
    EXPECT_EQ(message, "untouched") << "an empty line gives no message";
    EXPECT_EQ(tokens.size(), 1U) << "an empty line leaves the list alone";
}

TEST(PACETokenizer, RefusedLineEmptiesTheTokenList)
{
    // The line ends right after an opening parenthesis, so the error is at 3, the length of the
    // text. Neither the earlier entry nor the tokens already read may remain in the list.
    std::string text = "a+(";
    TokenList tokens = {Token{"kept", kToken_AlphaWord}};
    std::string message;
    EXPECT_FALSE(Tokenize(text, tokens, message));
    EXPECT_TRUE(tokens.empty());
    EXPECT_EQ(message, SyntaxErrorAt(3));
}

TEST(PACETokenizer, RefusesNestingDeeperThanAnyRealExpression)
{
    // The error comes at 201, inside the run of 250 opening parentheses, so reading stops long
    // before the "1" or any closing one is reached.
    const std::string deep = std::string(250, '(') + "1" + std::string(250, ')');
    EXPECT_EQ(Read(deep), SyntaxErrorAt(201));
    const std::string fine = std::string(50, '(') + "1" + std::string(50, ')');
    EXPECT_NE(Read(fine).find("Num 1"), std::string::npos);
}

TEST(PACETokenizer, ReadTokenMovesThePositionPastTheToken)
{
    const std::string text = "sin(12)";
    Token token;
    // Positions count from zero. "sin" moves it to 3; the "(" that makes it a verb is looked at
    // but left for the next call, which moves it to 4, and "12" then moves it to 6.
    int position = 0;
    EXPECT_EQ(ReadToken(text, token, position), kToken_Verb);
    EXPECT_EQ(position, 3);
    EXPECT_EQ(ReadToken(text, token, position), kToken_ParOpen);
    EXPECT_EQ(ReadToken(text, token, position), kToken_Number);
    EXPECT_EQ(token.text, "12");
    EXPECT_EQ(position, 6);
    // 7 is the length of the text, so there is nothing left to read there.
    position = 7;
    EXPECT_EQ(ReadToken(text, token, position), kToken_BadToken);
}

TEST(PACETokenizer, CollectsGroupsUpToTheMatchingClose)
{
    TokenList tokens;
    ASSERT_TRUE(Tokenize("f((a+b)*c,d)+e[1][2]", tokens));
    TokenList group;
    EXPECT_TRUE(CollectParenthesized(1, tokens, group));
    EXPECT_EQ(TokensToText(group), "(a+b)*c,d");
    // The group still holds the tokens of the call before, so this also shows that a wrong
    // starting index empties it.
    EXPECT_FALSE(CollectParenthesized(0, tokens, group)) << "no group opens at a verb";
    EXPECT_TRUE(group.empty());
    // The last six tokens are [ 1 ] [ 2 ], so this is the index of the first "[". Collecting ends
    // at its own "]" and leaves the second pair alone.
    const std::size_t bracket = tokens.size() - 6;
    EXPECT_TRUE(CollectBracketed(bracket, tokens, group));
    EXPECT_EQ(TokensToText(group), "1");

    // Tokenize accepts a parenthesis that is never closed; the missing close shows only when the
    // group is collected.
    ASSERT_TRUE(Tokenize("g(1,(2)", tokens));
    EXPECT_FALSE(CollectParenthesized(1, tokens, group)) << "unmatched";
    // Unlike a wrong starting index, a missing close leaves what was gathered in the group, so
    // callers must check the returned value, not whether the group is empty.
    EXPECT_EQ(TokensToText(group), "1,(2)");
    EXPECT_TRUE(HasAssignment({Token{"=", kToken_Assignment}}));
    EXPECT_FALSE(HasTokenKind(tokens, kToken_Comparison));
}

TEST(PACETokenizer, DiagnosticTexts)
{
    // 42 matches no token kind, so the dump prints the bare number and does not indent the
    // "string:" line after it.
    const TokenList tokens = {Token{"x", kToken_AlphaWord}, Token{"?", 42}};
    EXPECT_EQ(DumpTokens(tokens),
              "term kind: kToken_AlphaWord\n     string: x\nterm kind: 42\nstring: ?\n");
    // The text includes the kind's numeric value, so renumbering the token kinds breaks this
    // check.
    EXPECT_EQ(TokenKindText(kToken_Verb), "kToken_Verb - 10\n");
    EXPECT_EQ(TokensToText(tokens), "x?");
}
