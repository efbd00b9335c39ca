#include "GSource/Math/GExpressionChecks.h"

#include "GSource/Core/GResourceStrings.h"
#include "GSource/Math/GMathEngine.h"
#include "Resources/StringIDs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

const GColumnNameTable kColumns{{"Time", "Y", "Time 2"}, {101, 102, 205}};

const std::string kNotAColumn = " is not a valid column name or constant.  Please retype.";
const std::string kMissingParentheses = "\" is missing a parentheses.  Please retype.";
const std::string kNeedsCoefficient =
    "Your custom curve fit must have at least one coeffecient (e.g. 'A', 'b', etc.).  "
    "Please retype.";
const std::string kCannotInterpret =
    "Cannot interpret this function string.  Are you using an unknown function?  Please retype.";

}  // namespace

TEST(ExtractQuotedNames, QuotedPartsInOrder)
{
    using Names = std::vector<std::string>;
    EXPECT_EQ(ExtractQuotedNames("2*3"), Names{});
    EXPECT_EQ(ExtractQuotedNames("\"\""), Names{"\"\""});
    EXPECT_EQ(ExtractQuotedNames("\"a\"+\"b c\"*\"a\""), (Names{"\"a\"", "\"b c\"", "\"a\""}));
    EXPECT_EQ(ExtractQuotedNames("\"a\"+\"b"), (Names{"\"a\"", "\"b\""}));
    EXPECT_EQ(ExtractQuotedNames("\"a\"+\""), Names{"\"a\""});
}

TEST(ColumnIDForm, NamesToIDsAndBack)
{
    const std::string text = "\"Time 2\"+\"Time\"*\"Y\"-\"Z\"";
    const std::string ids = ReplaceColumnNamesWithIDs(text, kColumns);
    EXPECT_EQ(ids, "\";205\"+\";101\"*\";102\"-\"Z\"");
    EXPECT_EQ(ReplaceIDsWithColumnNames(ids, kColumns), text);
}

TEST(FunctionNameMasking, LongestNamesFirstAndRoundTrip)
{
    const std::string text =
        "derivativeSG(\"Y\",\"X\")+asin(x)+sin(x)+secondDerivativeSG(a,b)+exp(1)";
    const std::string masked = MaskFunctionNames(text);
    for (const std::string& name : CalculatorFunctionNames())
        EXPECT_EQ(masked.find(name), std::string::npos) << name;
    EXPECT_EQ(UnmaskFunctionNames(masked), text);
    // Every function has a name of its own.
    const std::vector<std::string> names = CalculatorFunctionNames();
    const std::set<std::string> distinct(names.begin(), names.end());
    EXPECT_EQ(distinct.size(), names.size());
    EXPECT_FALSE(distinct.contains(""));
}

// A column's expression takes a star before an x that follows no operator and before a "(" that
// multiplies; a fit before such a "(" only. A function's name, masked or not, is never cut up
// or multiplied. The expected texts are those the former in-place inserts gave.
TEST(InsertImplicitProducts, BeforeXAndBeforeParenthesesThatMultiply)
{
    struct Case {
        const char* text;
        const char* beforeXAndParentheses;
        const char* beforeParentheses;
    };
    const Case cases[] = {
        {"", "", ""},
        {"x", "x", "x"},
        {"-x", "-x", "-x"},
        {"2x", "2*x", "2x"},
        {"ax", "a*x", "ax"},
        {"xx", "x*x", "xx"},
        {"Xx", "X*x", "Xx"},
        {"x1x", "x1*x", "x1x"},
        {"a^2x", "a^2*x", "a^2x"},
        {"(x)x", "(x)*x", "(x)x"},
        {"2(x+1)", "2*(x+1)", "2*(x+1)"},
        {"3.5(2)", "3.5*(2)", "3.5*(2)"},
        {"(a)(b)", "(a)*(b)", "(a)*(b)"},
        {"2x(3)", "2*x*(3)", "2x*(3)"},
        // A fit's single letters are coefficients, which it calls when "(" follows them; x
        // and pi multiply.
        {"a(2)", "a*(2)", "a(2)"},
        {"pi(2)", "pi*(2)", "pi*(2)"},
        {"e(x)", "e*(x)", "e(x)"},
        {"x(2)", "x*(2)", "x*(2)"},
        {"X(2)", "X*(2)", "X*(2)"},
        {"foo(2)", "foo(2)", "foo(2)"},
        {"a_b(x)", "a_b(x)", "a_b(x)"},
        {"2*(x)", "2*(x)", "2*(x)"},
        {"x<=(1)", "x<=(1)", "x<=(1)"},
        {"\"Y\"(2)", "\"Y\"(2)", "\"Y\"(2)"},
        {"2sin(x)", "2sin(x)", "2sin(x)"},
        {"(1)exp(x)", "(1)exp(x)", "(1)exp(x)"},
        {"asin(2x)", "asin(2*x)", "asin(2x)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InsertImplicitProducts(c.text, GImplicitProducts::kBeforeXAndParentheses),
                  c.beforeXAndParentheses)
            << c.text;
        EXPECT_EQ(InsertImplicitProducts(c.text, GImplicitProducts::kBeforeParentheses),
                  c.beforeParentheses)
            << c.text;
    }
}

TEST(NormalizeColumnExpression, TidiesWhatTheUserTyped)
{
    struct Case {
        std::string typed, normalised;
    };
    const Case cases[] = {
        {"derivative(\"Y\")", "derivative(\"Y\",\"Time\")"},
        {"derivative(\"Y\", \"Time 2\")", "derivative(\"Y\",\"Time 2\")"},
        {"2x + \"Y\" ...", "2*x+\"Y\""},
        {"exp(\"Y\")+max(\"Y\")", "exp(\"Y\")+max(\"Y\")"},
        {"SMOOTHAVE(\"Y\")*ASIN(\"Time\")", "smoothAve(\"Y\")*asin(\"Time\")"},
        {"(\"Y\"+1)(\"Y\"-1)+3(\"Time\")", "(\"Y\"+1)*(\"Y\"-1)+3*(\"Time\")"},
        {"\"Y\"\"Time\"", "\"Y\",\"Time\""},
        {"secondDerivativeSG(\"Y\")+derivativeTimeShift(\"Y\")",
         "secondDerivativeSG(\"Y\",\"Time\")+derivativeTimeShift(\"Y\",\"Time\")"},
        // A comparison is followed by its second operand, never by a factor.
        {"\"Time\">(\"Y\"+3)", "\"Time\">(\"Y\"+3)"},
        {"\"Time\" >= (\"Y\"+3)", "\"Time\">=(\"Y\"+3)"},
        {"\"Time\"<(\"Y\")", "\"Time\"<(\"Y\")"},
        {"\"Time\"<=(\"Y\")+(\"Y\"==(2))", "\"Time\"<=(\"Y\")+(\"Y\"==(2))"},
        {"(\"Y\"!=(1))", "(\"Y\"!=(1))"},
        // A name of two letters or more before "(" calls a function, known or not; a single
        // letter or a constant multiplies.
        {"ceil(\"Y\")+floor(\"Y\")", "ceil(\"Y\")+floor(\"Y\")"},
        {"pi(\"Y\")+A(\"Y\")+e(2)", "pi*(\"Y\")+A*(\"Y\")+e*(2)"},
    };
    for (const Case& c : cases) {
        std::string expression = c.typed;
        NormalizeColumnExpression(expression, kColumns);
        EXPECT_EQ(expression, c.normalised) << c.typed;
    }
}

TEST(NormalizeUnaryMinus, LeadingAndBracketedMinus)
{
    EXPECT_EQ(NormalizeUnaryMinus("-x + (-A)*B - 2"), "0-x+(0-A)*B-2");
    EXPECT_EQ(NormalizeUnaryMinus("A*x"), "A*x");
}

TEST(ExpressionChecks, QuotesParenthesesAndColumnNames)
{
    EXPECT_EQ(CheckQuotes("\"Time"), "Unmatched Quote: \"");
    EXPECT_EQ(CheckQuotes("2*\"Time\""), "");
    EXPECT_EQ(CheckParentheses("sin(\"Time\""), "Mismatched parentheses: sin");
    EXPECT_EQ(CheckParentheses("\"Y\")"), "Mismatched parentheses: \"Y\")");
    EXPECT_EQ(CheckParentheses("\"a(b\"+sin(\"Y\")"), "");  // parentheses inside names do not count
    EXPECT_EQ(CheckColumnNames("2*\"Bogus\"+\"Time\"", kColumns), "\"Bogus\"" + kNotAColumn);
    EXPECT_EQ(CheckColumnNames("\"Time\"+\"Y\"", kColumns), "");
}

TEST(ExpressionChecks, FunctionCallsAndArgumentCounts)
{
    const std::string accepted[] = {
        "derivative(\"Y\",\"Time\")+derivative(\"Y\",\"Time\")",
        "derivativeSG(\"Y\",\"Time\")",
        "derivativeTimeShift(\"Y\",\"Time\")",
        "secondDerivativeSG(\"Y\",\"Time\")",
        "histogram(1,0,\"Y\")",
        "FFT(\"Time\",\"Y\")",
        "sin(max(\"Y\"))+noise(1,\"Y\")",
        "sum(derivative(\"Y\",\"Time\"))",
        // An empty place between two commas is no argument of its own.
        "derivative(\"Y\",,\"Time\")",
        "histogram(1,,0,,\"Y\")",
    };
    for (const std::string& text : accepted)
        EXPECT_EQ(CheckFunctionCalls(text, kColumns), "") << text;

    const std::string wrongCount = CheckFunctionCalls("derivative(\"Y\")", kColumns);
    EXPECT_EQ(wrongCount, "The number of arguments for derivative is incorrect.\n\n" +
                              LoadResourceString(GStringID::kDerivativeHelp));
    const std::string numRows = CheckFunctionCalls("numRows()", kColumns);
    const std::string help = "(Number of Rows) Returns the number of rows in the passed-in column.";
    ASSERT_GE(numRows.size(), help.size());
    EXPECT_EQ(numRows.substr(numRows.size() - help.size()), help);
    EXPECT_EQ(numRows.rfind("The number of arguments for numRows is incorrect.\n\nnumRows(", 0),
              0u);

    struct Case {
        std::string text, name;
    };
    const Case wrong[] = {
        {"sin()", "sin"},           {"sin(\"Y\",)", "sin"},  {"histogram(1,\"Y\")", "histogram"},
        {"noise(,\"Y\")", "noise"}, {"sin(\"Y\",,)", "sin"},
    };
    for (const Case& c : wrong)
        EXPECT_EQ(CheckFunctionCalls(c.text, kColumns)
                      .rfind("The number of arguments for " + c.name + " is", 0),
                  0u)
            << c.text;

    EXPECT_EQ(CheckFunctionCalls("sin \"Y\"", kColumns), "\"sin" + kMissingParentheses);
    // A longer word called is named as the function it is not, not taken for the name it
    // begins with; one not called still lacks the parentheses of that name.
    const std::string notAFunction = " is not a valid function.  Please retype your expression.";
    EXPECT_EQ(CheckFunctionCalls("A*cosh(x)", kColumns), "cosh" + notAFunction);
    EXPECT_EQ(CheckFunctionCalls("A*expp(-k*x)+C", kColumns), "expp" + notAFunction);
    EXPECT_EQ(CheckFunctionCalls("sin(\"Y\")+exp2 (\"Y\")", kColumns), "exp2" + notAFunction);
    EXPECT_EQ(CheckFunctionCalls("A*expo*x", kColumns), "\"exp" + kMissingParentheses);
}

TEST(ExpressionChecks, CurveFitTexts)
{
    EXPECT_EQ(CheckCurveFitHasX("A*x+B"), "");
    EXPECT_EQ(CheckCurveFitHasX("A+B"),
              "Your custom curve fit must be a function of 'x'.  Please retype.");
    EXPECT_EQ(CheckCurveFitHasX("A*exp(B)+max(C)"),
              "Your custom curve fit must be a function of 'x'.  Please retype.");
    for (const char* allowed : {"sin", "cos", "tan", "asin", "acos", "atan", "ln", "exp", "log"})
        EXPECT_EQ(CheckCurveFitFunction(allowed), "") << allowed;
    EXPECT_EQ(CheckCurveFitFunction("sqrt"), "Custom curve fits cannot use the function sqrt");
    EXPECT_EQ(CheckFunctionName("smoothAve"), "");
    EXPECT_EQ(CheckFunctionName("cosh"),
              "cosh is not a valid function.  Please retype your expression.");
}

// A fit typed in its dialog is tidied as a column is, but a name before "(" stays a call: a
// coefficient is no factor of a parenthesis there, while x, pi, numbers and ")" are.
TEST(NormalizeCustomCurveFit, TidiesAsAColumnAndKeepsCallsOfNames)
{
    const std::pair<const char*, const char*> cases[] = {
        {"A + Bx + Cx^2 + Dx^3 ", "A+B*x+C*x^2+D*x^3"},
        {"A*r(x)", "A*r(x)"},
        {"a(x+1)", "a(x+1)"},
        {"Amp(x+1)", "Amp(x+1)"},
        {"A*SIN(2 pi(x))", "A*sin(2pi*(x))"},
        {"2(x+A)x(B)", "2*(x+A)*x*(B)"},
        {"A*exp(-Bx)...", "A*exp(-B*x)"},
    };
    for (const auto& [typed, tidied] : cases) {
        std::string text = typed;
        NormalizeCustomCurveFit(text);
        EXPECT_EQ(text, tidied) << typed;
    }
}

// ---- The chains of checks, with the calculation engine ----

namespace {

class ExpressionValidationTest : public ::testing::Test {
protected:
    // A function word other than the one the tests define themselves: a trial left behind.
    bool HasTrialWord() const
    {
        std::vector<PACE::FunctionInfo> infos;
        m_Math.GetAllFunctionInfos(infos);
        return std::any_of(infos.begin(), infos.end(), [](const PACE::FunctionInfo& info) {
            return info.isUserWord && info.name != "myf";
        });
    }

    GMathEngine m_Math;  // owns the process's calculation engine
};

}  // namespace

TEST_F(ExpressionValidationTest, ColumnExpressions)
{
    ASSERT_NE(m_Math.GetEngine(), nullptr);
    ASSERT_NE(m_Math.DefineFunction("myf", {"t"}, "t", true), 0);
    struct Case {
        std::string text, message;
    };
    const Case cases[] = {
        {"", "Please type an expression."},
        {"2*3", "Expression must have at least one column name.  Please retype."},
        {"\"Time", "Unmatched Quote: \""},
        {"sin(\"Time\"", "Mismatched parentheses: sin"},
        {"2*\"Bogus\"+\"Time\"", "\"Bogus\"" + kNotAColumn},
        {"\"Y\"*k", "k is not a valid constant.  Please retype the expression."},
        {"\"Y\"*nothing(\"Y\")",
         "nothing is not a valid function.  Please retype your expression."},
        {"myf(\"Y\")", "myf is not a valid function.  Please retype your expression."},
        {"foo(\"Y\")", "foo is not a valid function.  Please retype your expression."},
        {"2*(\"Y\"+1", "Mismatched parentheses: 2*"},
        {"2*\"Y\"+sin(\"Time\")*pi", ""},
        {"smoothAve(\"Y\")-e", ""},
        {"histogram(1,0,\"Time 2\")", ""},
        {"derivative(\"Y\",\"Time\")/(1+sqrt(\"Y\"))", ""},
        {"2(\"Y\"+1)", ""},  // a number before "(" multiplies
        // A name right before "(" that is no function cannot be computed.
        {"pi(\"Y\")", "pi is not a valid function.  Please retype your expression."},
        // Two operands with nothing between them are neither a product nor a call.
        {"pi\"Y\"", kCannotInterpret},
        {"e\"Y\"", kCannotInterpret},
        {"\"Y\"pi", kCannotInterpret},
        {"2*pi\"Y\"+1", kCannotInterpret},
        // A column is no function; it is named as the user wrote it.
        {"\"Y\"(\"Time\")", "\"Y\" is not a valid function.  Please retype your expression."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ValidateColumnExpression(c.text, kColumns), c.message) << c.text;
        EXPECT_FALSE(HasTrialWord()) << c.text;
        m_Math.ClearErrorsAndOutput();
    }
    EXPECT_EQ(ValidateColumnExpression("derivative(\"Y\")", kColumns)
                  .rfind("The number of arguments for derivative", 0),
              0u);
}

// What the user types is tidied first, as the dialog does, and then checked: a comparison after
// a call or a group is accepted as it is after a name, and a function the calculator does not
// offer is named as a function, never as a constant.
TEST_F(ExpressionValidationTest, TypedExpressionsAreCheckedAsTheDialogChecksThem)
{
    ASSERT_NE(m_Math.GetEngine(), nullptr);
    struct Case {
        std::string typed, message;
    };
    const Case cases[] = {
        {"sin(\"Y\")>0", ""},
        {"(\"Y\"+1)>3", ""},
        {"mean(\"Y\")<\"Y\"", ""},
        {"abs(\"Y\")>=2", ""},
        {"sqrt(\"Y\")<2", ""},
        {"(\"Y\")!=(\"Time\")", ""},
        {"0<sin(\"Y\")", ""},
        {"pi(\"Y\")^2", ""},  // pi times the column, squared
        {"2(\"Y\"+1)", ""},
        {"pi\"Y\"", kCannotInterpret},
        {"e \"Y\"", kCannotInterpret},
        {"\"Y\"*nothing(\"Y\")",
         "nothing is not a valid function.  Please retype your expression."},
        {"ceil(\"Y\")", "ceil is not a valid function.  Please retype your expression."},
        {"average(\"Y\")+1", "average is not a valid function.  Please retype your expression."},
        {"\"Y\"*k", "k is not a valid constant.  Please retype the expression."},
    };
    for (const Case& c : cases) {
        std::string text = c.typed;
        NormalizeColumnExpression(text, kColumns);
        EXPECT_EQ(ValidateColumnExpression(text, kColumns), c.message) << c.typed << " as " << text;
        EXPECT_FALSE(HasTrialWord()) << c.typed;
        m_Math.ClearErrorsAndOutput();
    }
}

TEST_F(ExpressionValidationTest, CustomCurveFits)
{
    ASSERT_NE(m_Math.GetEngine(), nullptr);
    struct Case {
        std::string text, message;
    };
    const Case cases[] = {
        {"", "Please type an expression."},
        {"\"A\"*x", "Custom curve fit functions should not have quotation marks."},
        {"A+B", "Your custom curve fit must be a function of 'x'.  Please retype."},
        {"A*(x+B", "Mismatched parentheses: A*"},
        {"A*cosh(x)", "cosh is not a valid function.  Please retype your expression."},
        {"A*expp(-k*x)+C", "expp is not a valid function.  Please retype your expression."},
        {"A*sqrt(x)", "Custom curve fits cannot use the function sqrt"},
        {"2*x", kNeedsCoefficient},
        {"A*x+B*x+A", "\"A\" is duplicated.  Each coeffecient must be unique. Please retype."},
        {"A+B*x+C*x^2+D*x^3+E*x^4+F*x^5+G*x^6",
         "Your custom curve fit has too many coeffecients.  The most it can have is 6."},
        {"-A*x+B", ""},
        {"A*exp(-B*x)+C", ""},
        {"A*sin(B*x+C)+D", ""},
        // A name before "(" calls a function, and one that is no function is named; a
        // coefficient is none. A number, a ")", x or pi before "(" multiplies it.
        {"a(x+1)", "a is not a valid function.  Please retype your expression."},
        {"pi(x)", kNeedsCoefficient},
        {"a*sin(b(x+c))", "b is not a valid function.  Please retype your expression."},
        {"a*sin(b*(x+c))", ""},
        {"2(x+A)", ""},
        {"(x+A)(x-B)", ""},
        {"x(A+x)", ""},
        {"Amp(x+1)", "Amp is not a valid function.  Please retype your expression."},
        {"A*nothing(x)", "nothing is not a valid function.  Please retype your expression."},
        {"A*x*r(x-1)", "r is not a valid function.  Please retype your expression."},
        {"A*r(x)", "r is not a valid function.  Please retype your expression."},
        // pi is the constant: no coefficient, and never one too many.
        {"pi*x", kNeedsCoefficient},
        {"A*sin(2*pi*x)", ""},
        {"A+B*x+C*x^2+D*x^3+E*x^4+F*x^5+pi", ""},
        {"A*x*fCurveFit(x-1)",
         "fCurveFit is not a valid function.  Please retype your expression."},
        {"A*x+w[1]", "w is not a valid constant.  Please retype the expression."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ValidateCustomCurveFit(c.text), c.message) << c.text;
        EXPECT_FALSE(HasTrialWord()) << c.text;
        m_Math.ClearErrorsAndOutput();
    }
}

// A custom fit of megabytes once took the engine half a minute and gigabytes to parse; one
// over the limit is refused before it is parsed, and named by its beginning.
TEST_F(ExpressionValidationTest, AnOverlongCustomFitIsRefusedBeforeItIsParsed)
{
    std::string fit = "A*x";
    while (fit.size() <= kMaxCurveFitLength)
        fit += "+1";
    EXPECT_EQ(ValidateCustomCurveFit(fit), "The custom curve fit that begins \"" +
                                               fit.substr(0, 40) +
                                               "...\" is longer than 100000 characters and is "
                                               "not used.");
    EXPECT_FALSE(HasTrialWord());
    // The beginning is never cut inside a character.
    const std::string micro = "\xC2\xB5";
    std::string accented = std::string(39, 'A') + micro + "*x";
    accented.resize(kMaxCurveFitLength + 1, '1');
    EXPECT_NE(ValidateCustomCurveFit(accented).find("\"" + std::string(39, 'A') + "...\""),
              std::string::npos);
}

TEST(ExpressionValidation, WithoutAnEngineOnlyTheTextChecksAnswer)
{
    EXPECT_EQ(CheckColumnExpressionWords("\"Y\"*k", kColumns), "");
    EXPECT_EQ(CheckCurveFitDefinition("A*x+A"), "");
    EXPECT_EQ(ValidateCustomCurveFit("A+B"),
              "Your custom curve fit must be a function of 'x'.  Please retype.");
}
