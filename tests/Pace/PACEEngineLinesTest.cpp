// Engine behaviour line by line: each row runs its lines through a fresh engine and
// checks what the last line gave. New behaviour, and every crash the fuzzer finds, is
// added as a row.
#include "EngineLineHarness.h"

#include "Pace/PACEErrors.h"

#include <gtest/gtest.h>

using namespace PACE;
using PaceTest::LineOptions;
using PaceTest::RunLines;

namespace {

// One table row, filled by position: most rows give only the first four fields and let the rest
// default. The display text prints a vector as "1 0 " and ends each matrix row with a newline,
// while result and ans use the bracketed form "[1, 0]".
struct LineCase {
    std::vector<std::string> lines;
    std::string display;
    std::string result;
    std::string ans;
    // No row expects anything here, so a line that leaves codes queued behind it fails its row.
    std::vector<int> queued = {};
    LineOptions options = {};
    // Holds what the last line alone wrote: after "7" and then "step(3,3)" the expected text has
    // the error but no "7".
    std::string output = {};
    std::string errors = {};
};

// Builds the label of a row, for example "[x=3] [2*-x] " for the lines "x=3" and "2*-x".
std::string Describe(const LineCase& c)
{
    std::string text;
    for (const std::string& line : c.lines)
        text += "[" + line + "] ";
    return text;
}

void CheckLines(const std::vector<LineCase>& cases)
{
    for (const LineCase& c : cases) {
        // All rows of a table fail at the same source lines, so this label is what tells them
        // apart. The checks are EXPECT, not ASSERT, so one bad row does not hide the ones after
        // it.
        SCOPED_TRACE(Describe(c));
        const PaceTest::LineOutcome outcome = RunLines(c.lines, c.options);
        EXPECT_EQ(outcome.display, c.display);
        EXPECT_EQ(outcome.result, c.result);
        EXPECT_EQ(outcome.ans, c.ans);
        EXPECT_EQ(outcome.queued, c.queued);
        // Stream text is compared only if the row switched that stream on. A row that fills in the
        // text but forgets the option is not checked for it.
        if (c.options.outputStream) {
            EXPECT_EQ(outcome.output, c.output);
        }
        if (c.options.errorStream) {
            EXPECT_EQ(outcome.errors, c.errors);
        }
    }
}

const std::string kIllegalToken = "Error: illegal token\n";
// This prefix and the next one stop before the name, so a row appends the name and the newline
// itself: kUnknownWord + "x\n".
const std::string kUnknownFunction = "Error: unknown function or script name: ";
const std::string kUnknownWord = "Error: unknown variable or constant name: ";

}  // namespace

// Powers group from the left, so 2^3^2 is 8^2 = 64 and not 2^9, and a leading sign binds tighter
// than a power, so -2^2 is 4. Comparisons also run left to right and yield 1 or 0: 3<2<1 becomes
// 0<1, which is 1. One sign may follow an operator, as in 2*-3, but a doubled sign is a syntax
// error, with characters counted from 1.
TEST(PACEEngineLines, ArithmeticAndPrecedence)
{
    // When operands differ in length, a missing element leaves the other side unchanged: the sum
    // of [1, 2] and [10, 20, 30] ends in 30, and the product applies the array to each matrix row,
    // giving 1*2, 2*2 and 2 for the second. Division by zero gives NaN for that element only. In
    // the last equality, 1e-40 is lost in rounding when added to 3.
    CheckLines({
        {{"2+3*4"}, "14", "14", "14"},
        {{"(2+3)*4"}, "20", "20", "20"},
        {{"2^3^2"}, "64", "64", "64"},
        {{"-2^2"}, "4", "4", "4"},
        {{"2*-3"}, "-6", "-6", "-6"},
        {{"2^-1"}, "0.5", "0.5", "0.5"},
        {{"8/2/2"}, "2", "2", "2"},
        {{"1-2-3"}, "-4", "-4", "-4"},
        {{"1/3"}, "0.333333333333", "0.333333333333", "0.333333333333"},
        {{"5/0"}, "NaN", "NaN", "NaN"},
        {{"2 pi"}, "6.28318530718", "6.28318530718", "6.28318530718"},
        {{"e"}, "2.71828182846", "2.71828182846", "2.71828182846"},
        {{"nan"}, "NaN", "NaN", "NaN"},
        {{"-(1+2)*2"}, "-6", "-6", "-6"},
        {{"1<2"}, "1", "1", "1"},
        {{"2<1"}, "0", "0", "0"},
        {{"1+1==2"}, "1", "1", "1"},
        {{"1<2<3"}, "1", "1", "1"},
        {{"3<2<1"}, "1", "1", "1"},
        {{"2!=2"}, "0", "0", "0"},
        {{"3>array(1,5)"}, "1 0 ", "[1, 0]", "[1, 0]"},
        {{"array(1,2)+array(10,20,30)"}, "11 22 30 ", "[11, 22, 30]", "[11, 22, 30]"},
        {{"array(1,2)*matrix(array(1,1,1),array(2,2,2))"},
         "1 2 1 \n2 4 2 \n",
         "[[1, 2, 1], [2, 4, 2]]",
         "[[1, 2, 1], [2, 4, 2]]"},
        {{"1/array(2,0)"}, "0.5 NaN ", "[0.5, NaN]", "[0.5, NaN]"},
        {{"array(1,2)==1"},
         "1 0 ",
         "[1, 0]",
         "[1, 0]"},  // a vector on the left, element by element
        {{"3==3+1e-40"}, "1", "1", "1"},
        {{"-2"}, "-2", "-2", "-2"},
        {{"--2"}, "Syntax error near character 1\n", "0", "0"},
    });
}

// Positions count from 1 and are rounded, so 2.4 picks element 2 and 2.5 picks element 3; reading
// past the end gives NaN. An indexed result keeps its shape, so one element of a vector is [20],
// not 20. In a matrix, m[1][2] is row 1, column 2, whereas m[1,2] selects rows 1 and 2.
TEST(PACEEngineLines, NamesIndexingAndCalls)
{
    // A sign covers only its operand: with x=3, -x+2+3 is -3+5 = 2. In 1e-5x the exponent belongs
    // to the number and the product with x is implied. Empty arguments are skipped, so max(1,,2)
    // is 2. The deviation divides by n-1: for 1 to 4 the squares sum to 5, and the root of 5/3 is
    // 1.29099. step(1,3,-1) still climbs, as the end points set the direction and not the sign of
    // the step.
    CheckLines({
        {{"x"}, kUnknownWord + "x\n", "0", "0"},
        {{"2+x"}, kUnknownWord + "x\n", "0", "0"},
        {{"2x"}, kUnknownWord + "x\n", "0", "0"},
        {{"sum(5, x)"}, kUnknownWord + "x\n", "0", "0"},
        {{"x=3", "y=5", "-x+y"}, "2", "2", "2"},
        {{"x=3", "-x+2+3"}, "2", "2", "2"},
        {{"x=3", "2*-x"}, "-6", "-6", "-6"},
        {{"x=2", "1e-5x"}, "2e-05", "2e-05", "2e-05"},
        {{"v=array(10,20,30)", "v[2]"}, "20 ", "[20]", "[20]"},
        {{"v=array(10,20,30)", "v[2.4]"}, "20 ", "[20]", "[20]"},
        {{"v=array(10,20,30)", "v[2.5]"}, "30 ", "[30]", "[30]"},
        {{"v=array(10,20,30)", "v[4]"}, "NaN ", "[NaN]", "[NaN]"},
        {{"v=array(10,20,30)", "v[3,1]"}, "30 10 ", "[30, 10]", "[30, 10]"},
        {{"v=array(10,20,30)", "v[step(2,3)]"}, "20 30 ", "[20, 30]", "[20, 30]"},
        {{"v=array(10,20,30)", "-v[1]"}, "-10 ", "[-10]", "[-10]"},
        {{"v=array(10,20,30)", "v"}, "10 20 30 ", "[10, 20, 30]", "[10, 20, 30]"},
        {{"m=matrix(array(1,2),array(3,4))", "m[1][2]"}, "2 \n", "[[2]]", "[[2]]"},
        {{"m=matrix(array(1,2),array(3,4))", "m[1,2]"},
         "1 2 \n3 4 \n",
         "[[1, 2], [3, 4]]",
         "[[1, 2], [3, 4]]"},
        {{"m=matrix(array(1,2),array(3,4))", "m[2]"}, "3 4 \n", "[[3, 4]]", "[[3, 4]]"},
        {{"w[2]"}, kUnknownWord + "w\n", "0", "0"},  // an unknown indexed name
        {{"foo(2)"}, kUnknownFunction + "foo\n", "0", "0"},
        {{"2+foo(1)"}, kUnknownFunction + "foo\n", "0", "0"},
        {{"max(1,,2)"}, "2", "2", "2"},
        {{"max()"}, "NaN", "NaN", "NaN"},
        {{"sin(pi/2)"}, "1", "1", "1"},
        {{"sqrt(array(4,9))"}, "2 3 ", "[2, 3]", "[2, 3]"},
        {{"ln(0.5)"}, "-0.69314718056", "-0.69314718056", "-0.69314718056"},
        {{"median(3, 1, 2)"}, "2", "2", "2"},
        {{"median(4, 1, 3, 2)"}, "2.5", "2.5", "2.5"},
        {{"zscores(1, 2, 3)"}, "-1 0 1 ", "[-1, 0, 1]", "[-1, 0, 1]"},
        {{"stddev(1, 2, 3, 4)"}, "1.29099444874", "1.29099444874", "1.29099444874"},
        {{"step(1, 3, -1)"}, "1 2 3 ", "[1, 2, 3]", "[1, 2, 3]"},
        {{"matrix(1, array(2, 3))"},
         "1 0 \n2 3 \n0 0 \n",
         "[[1, 0], [2, 3], [0, 0]]",
         "[[1, 0], [2, 3], [0, 0]]"},
        {{"transpose(array(1,2))"}, "1 \n2 \n", "[[1], [2]]", "[[1], [2]]"},
        {{"sum(array(1,2),matrix(3,4))"}, "10", "10", "10"},
        {{"2sin(0)+1"}, "1", "1", "1"},
        {{"sin(1,2)"}, "0", "0", "0"},  // two arguments: a one-argument function gives nothing
    });
}

// A line that starts with *, / or ^ takes ans as its left operand, so "3" and then "^2+1" is 9+1 =
// 10. Empty lines, comment lines and syntax errors leave ans at 0, unlike lines refused for an
// unknown name or an illegal token, which keep the earlier value.
TEST(PACEEngineLines, ContinuingAndEmptyLines)
{
    CheckLines({
        {{"3", "*2"}, "6", "6", "6"},
        {{"3", "/2"}, "1.5", "1.5", "1.5"},
        {{"3", "-2"}, "-2", "-2", "-2"},  // a leading "-" is a sign
        {{"3", "^2+1"}, "10", "10", "10"},
        {{"5", ""}, "", "0", "0"},
        {{"5", "   # only a comment"}, "", "0", "0"},
        {{"5", "+"}, "Syntax error near character 1\n", "0", "0"},
        {{"5", "1.2.3"}, "Syntax error near character 4\n", "0", "0"},
        {{"x="}, "Syntax error near character 2\n", "0", "0"},
        {{"x=="}, "Syntax error near character 2\n", "0", "0"},
        {{"[1,2]"}, "Syntax error near character 1\n", "0", "0"},
        {{"ans+1", "ans+1"}, "2", "2", "2"},
    });
}

// Writing past the end grows the variable and fills the gap with 0: a=5 followed by a[3]=7 gives
// [5, 0, 7], the old number becoming element 1. A name that did not exist starts empty, so b[2]=4
// gives [0, 4]. One value can go to several positions, as in v[1,3]=0, and empty brackets after a
// row select all its columns, though v[]=7 is refused.
TEST(PACEEngineLines, Assignments)
{
    // The right side is computed before the target changes, so x=x*5 reads the old x, and x=y=3
    // sets both. An assignment inside parentheses is refused.
    CheckLines({
        {{"a=5"}, "5", "5", "5"},
        {{"a=5", "a[3]=7"}, "5 0 7 ", "[5, 0, 7]", "[5, 0, 7]"},
        {{"b[2]=4"}, "0 4 ", "[0, 4]", "[0, 4]"},
        {{"v=array(1,2,3)", "v[5]=9"}, "1 2 3 0 9 ", "[1, 2, 3, 0, 9]", "[1, 2, 3, 0, 9]"},
        {{"v=array(1,2,3)", "v[1,3]=0"}, "0 2 0 ", "[0, 2, 0]", "[0, 2, 0]"},
        {{"m=matrix(array(1,2),array(3,4))", "m[2][1]=9"},
         "1 2 \n9 4 \n",
         "[[1, 2], [9, 4]]",
         "[[1, 2], [9, 4]]"},
        {{"m=matrix(array(1,2),array(3,4))", "m[3]=array(5,6)"},
         "1 2 \n3 4 \n5 6 \n",
         "[[1, 2], [3, 4], [5, 6]]",
         "[[1, 2], [3, 4], [5, 6]]"},
        {{"m=matrix(array(1,2),array(3,4))", "m[1][]=0"},
         "0 0 \n3 4 \n",
         "[[0, 0], [3, 4]]",
         "[[0, 0], [3, 4]]"},
        {{"x=y=3", "x+y"}, "6", "6", "6"},
        {{"x=2", "x=x*5", "x"}, "10", "10", "10"},
        {{"x=1", "x=array(1,2)", "x"}, "1 2 ", "[1, 2]", "[1, 2]"},
        {{"a=1", "v[]=7"}, kIllegalToken, "0", "1"},
        {{"pi=3"}, "Error: attempting to redefine a constant\n", "0", "0"},
        {{"pi[1]=3"}, "Error: attempting to redefine a constant\n", "0", "0"},
        {{"1+(x=5)"}, kIllegalToken, "0", "0"},
        {{"(x)=5"}, kIllegalToken, "0", "0"},
        {{"a=1", "a=foo(1)", "a"}, "1", "1", "1"},  // the refused line assigns nothing
    });
}

// Parameters are ordinary variables that a call overwrites and then restores, so x is 7 again
// after f(3), and a*100+b still gives 1020. An omitted argument leaves the variable's current
// value in force: with y=4, g(2) is 2*4 = 8. Surplus arguments are dropped. Other variables are
// read at call time, so changing zz to 5 after the definition makes f(1) equal 6.
TEST(PACEEngineLines, UserFunctions)
{
    // A body may itself be a definition: the first f(3) then only replaces f and displays the new
    // text, and the second computes 3*2 = 6. In the last row the failing call must still put x
    // back to 5; the line "0" in between clears ans, so the 5 can come only from x.
    CheckLines({
        {{"f(x)=x^2"}, "f(x)=x^2\n", "0", "0"},
        {{"f(x)=x^2", "f(3)"}, "9", "9", "9"},
        {{"x=7", "f(x)=x^2", "f(3)", "x"}, "7", "7", "7"},
        {{"f(x)=x^2", "x"}, "0", "0", "0"},  // the parameter became a variable
        {{"a=10", "b=20", "f(a,b)=a-b", "f(2,3)"}, "-1", "-1", "-1"},
        {{"a=10", "b=20", "f(a,b)=a-b", "f(2,3)", "a*100+b"}, "1020", "1020", "1020"},
        {{"h(u, v) = u * v"}, "h(u, v)=u*v\n", "0", "0"},
        {{"g(x,y)=x*y", "y=4", "g(2)"}, "8", "8", "8"},
        {{"g(x,y)=x*y", "g(2,3,4)"}, "6", "6", "6"},
        {{"g(x)=x+1", "f(x)=2*g(x)", "f(3)"}, "8", "8", "8"},
        {{"zz=1", "f(x)=x+zz", "zz=5", "f(1)"}, "6", "6", "6"},
        {{"zz=1", "f(x)=zz+zz", "zz=3", "f(0)"}, "6", "6", "6"},  // one variable however named
        {{"f(x)=x", "f(x)=3*x", "f(2)"}, "6", "6", "6"},
        {{"f(x)=x", "f(x)=3*x"}, "f(x)=3*x\n", "0", "0"},
        {{"f(t)=array(t,2*t)", "f(3)"}, "3 6 ", "[3, 6]", "[3, 6]"},
        {{"f(t)=t*2", "f(array(1,2))"}, "2 4 ", "[2, 4]", "[2, 4]"},
        {{"sin(x)=x"}, "Error: attempting to redefine a built-in function\n", "0", "0"},
        {{"list(x)=x"}, "", "0", "0"},  // a command name starts a command line
        {{"f()=1"}, "Error: bad memory adress! For best results, restart PACE.\n", "0", "0"},
        {{"f(1)=2"}, kIllegalToken, "0", "0"},
        {{"f(x)*y=2"}, kIllegalToken, "0", "0"},
        {{"f(x)=x", "f(x)=f(x)+1", "f(1)"}, "Error: non-terminating loop condition\n", "0", "0"},
        {{"f(x)=x", "f(x)=f(y)=y*2", "f(3)"}, "f(y)=y*2\n", "0", "0"},
        {{"f(x)=x", "f(x)=f(y)=y*2", "f(3)", "f(3)"}, "6", "6", "6"},
        {{"f(x)=x+step(3,3)", "x=5", "f(1)", "0", "x"},
         "5",
         "5",
         "5"},  // parameters restored after a failure
    });
}

// What the engine cannot compute it refuses, naming the function or word it does not know,
// instead of computing with an empty or half-built expression.
TEST(PACEEngineLines, WhatCannotBeComputedIsRefusedByName)
{
    // A refused definition leaves nothing behind: calling u afterwards reports u itself, not the
    // name missing from its body, and its parameter q does not become a variable, as it would
    // after an accepted definition. Whether r may call itself depends on r existing when the line
    // is read. The rows that end in ans show that the refused line kept the earlier value.
    CheckLines({
        {{"u(x)=x*nothing(x)"}, kUnknownFunction + "nothing\n", "0", "0"},
        {{"u(x)=x*nothing(x)", "u(2)"}, kUnknownFunction + "u\n", "0", "0"},
        {{"u(x)=x*nothing(x)", "u(2)+1"}, kUnknownFunction + "u\n", "0", "0"},
        // A first definition that calls itself names a function that does not exist yet.
        {{"r(x)=x*r(x-1)"}, kUnknownFunction + "r\n", "0", "0"},
        {{"r(x)=x*r(x-1)", "2*r(3)"}, kUnknownFunction + "r\n", "0", "0"},
        {{"r(x)=x*r(x-1)", "r(3)+1"}, kUnknownFunction + "r\n", "0", "0"},
        {{"5", "r(x)=x*r(x-1)", "ans"}, "5", "5", "5"},
        // A redefinition that calls itself is bounded.
        {{"r(x)=x", "r(x)=x*r(x-1)", "r(3)"}, "Error: non-terminating loop condition\n", "0", "0"},
        {{"3+zz"}, kUnknownWord + "zz\n", "0", "0"},
        {{"zz>1"}, kUnknownWord + "zz\n", "0", "0"},
        {{"7", "zz", "ans"}, "7", "7", "7"},
        {{"a=zz"}, kUnknownWord + "zz\n", "0", "0"},
        {{"f(x)=x+w[1]"}, kUnknownWord + "w\n", "0", "0"},
        {{"f(x)=x+max(1,foo(2))"}, kUnknownFunction + "foo\n", "0", "0"},
        // Two operands with no operator between them are no product.
        {{"pi\"a\""}, kIllegalToken, "0", "0"},
        {{"e\"a\""}, kIllegalToken, "0", "0"},
        {{"\"a\"=2", "pi\"a\""}, kIllegalToken, "0", "2"},
        {{"v=array(1,2)", "v[1]\"v\""}, kIllegalToken, "0", "[1, 2]"},
        {{"f(\"a\")=pi\"a\""}, kIllegalToken, "0", "0"},
        {{"2*(3"}, "Error: unmatched parentheses\n", "0", "0"},
        // A definition naming a word it does not know is refused, and makes no variable.
        {{"f(x)=x+zz"}, kUnknownWord + "zz\n", "0", "0"},
        {{"f(x)=x+zz", "f(1)"}, kUnknownFunction + "f\n", "0", "0"},
        {{"f(x)=x+zz", "zz"}, kUnknownWord + "zz\n", "0", "0"},
        {{"f(q)=q+zz", "q"}, kUnknownWord + "q\n", "0", "0"},
    });
}

// Command errors carry neither the offending name nor a final newline, so they are written out
// here and not built from the shared prefixes. Inside an expression each message gets its own
// newline, as with the two help calls. A command line leaves ans at 0, while a command within a
// failing expression leaves ans alone.
TEST(PACEEngineLines, Commands)
{
    // Deleting a function also deletes the functions that call it, but a variable still used by a
    // function stays. Listings and notices go to the output stream, and the display text stays
    // empty.
    CheckLines({
        {{"list"}, kUnknownWord + "list\n", "0", "0"},  // a command name is no word
        {{"5", "list()"}, "", "0", "0"},
        {{"5", "quit"}, "", "0", "0"},
        {{"help(sin)"}, "Error: unknown variable or constant name", "0", "0"},
        {{"delete(pi)"}, "Error: attempting to redefine a constant", "0", "0"},
        {{"delete(sin)"}, "Error: attempting to redefine a built-in function", "0", "0"},
        {{"delete(nothing)"}, "Error: unknown variable or constant name", "0", "0"},
        {{"delete()"}, "Error: function argument does not match function", "0", "0"},
        {{"z=4", "delete(z)", "z"}, kUnknownWord + "z\n", "0", "0"},
        {{"f(x)=x", "delete(x)", "f(2)"}, "2", "2", "2"},  // x is in use and stays
        {{"f(x)=x", "g(y)=f(y)+1", "delete(f)", "g(1)"},
         kUnknownFunction + "g\n",
         "0",
         "0"},  // g went with f
        {{"save(a)"}, "", "0", "0"},
        {{"1+help(x)+help(y)"},
         "Error: unknown variable or constant name\nError: unknown variable or constant name\n",
         "0",
         "0"},
        {{"7", "1+list()"}, "\n", "0", "7"},  // the silent code still fails the line
        {{"quit"}, "", "0", "0", {}, {.outputStream = true}, "\nPACE - exiting...\n"},
        {{"f(a,b)=a-b", "list(functions)"},
         "",
         "0",
         "0",
         {},
         {.outputStream = true},
         "functions:\nf(a, b) = a-b\n"},
        {{"z=4", "delete(z)"}, "", "0", "0", {}, {.outputStream = true}, "z deleted\n"},
    });
}

// A line that an exception ends shows its own error, leaves `ans` alone and leaves nothing
// queued, so the line after it runs as usual.
TEST(PACEEngineLines, ALineEndedByAnExceptionShowsItsOwnError)
{
    const std::string mismatch = "Error: function argument does not match function\n";
    const std::string memory = "Error: memory failure. For best results, restart PACE.\n";
    // Each error ends its line before ans is written, so ans keeps the 7 or [[1]] of the line
    // before. The rows with further lines check that the engine still computes afterwards. A NaN
    // position is no error: v is created as [0], and ans follows it.
    CheckLines({
        {{"7", "step(3,3)"}, mismatch, "0", "7"},
        {{"7", "step(3,3)", "1+1"}, "2", "2", "2"},
        {{"7", "step(1e300)"}, memory, "0", "7"},
        {{"7", "v[1e9]=1"}, memory, "0", "7"},
        {{"m=matrix(1)", "m[2000000]=1"}, memory, "0", "[[1]]"},  // rows are bounded too
        {{"7", "v[nan]=1"}, "0 ", "[0]", "[0]"},  // a missing position writes nothing
        {{"u[16777300]=1"}, memory, "0", "0"},
        {{"u[16777300]=1", "x=5", "x"}, "5", "5", "5"},
        {{"m=matrix(3,3)", "m[1,2000000]=1", "x=5", "x"}, "5", "5", "5"},
        {{"7", "step(3,3)"}, mismatch, "0", "7", {}, {.outputStream = true}, mismatch + "\n"},
    });
}

// With only an output stream, errors go there; once an error stream is set as well, they go to
// that one and the output stays empty. The display text holds the error in both cases. A
// definition is different: with an output stream its text is written there and the display is
// empty, while a number appears in both.
TEST(PACEEngineLines, Streams)
{
    // The stream text is not a copy of the display: the syntax error gains a second newline, while
    // the constant error loses its only one.
    CheckLines({
        {{"1+1"}, "2", "2", "2", {}, {.outputStream = true}, "2\n"},
        {{"f(x)=x^2"}, "", "0", "0", {}, {.outputStream = true}, "f(x)=x^2\n"},
        {{"1.2.3"},
         "Syntax error near character 4\n",
         "0",
         "0",
         {},
         {.outputStream = true},
         "Syntax error near character 4\n\n"},
        {{"1.2.3"},
         "Syntax error near character 4\n",
         "0",
         "0",
         {},
         {.outputStream = true, .errorStream = true},
         "",
         "Syntax error near character 4\n\n"},
        {{"pi=3"},
         "Error: attempting to redefine a constant\n",
         "0",
         "0",
         {},
         {.errorStream = true},
         "",
         "Error: attempting to redefine a constant"},
        {{"X=2", "x*3"}, "6", "6", "6", {}, {.lowerCase = true}},
        {{"F(X)=X+1", "f(1)"}, "2", "2", "2", {}, {.lowerCase = true}},
        {{"X=2", "x*3"}, kUnknownWord + "x\n", "0", "2"},  // names are case-sensitive otherwise
    });
}

// A deletion inside an expression takes effect while the line is still being computed. The line
// then fails with a bare newline and keeps ans, and the next line no longer knows z. In the
// function rows, deleting g also removes f, its caller, in the middle of f's own call, so the
// engine must get through the rest of that call after the word is gone; the second f(1) then
// reports f as unknown.
TEST(PACEEngineLines, WordsDeletedWhileALineRuns)
{
    CheckLines({
        {{"z=4", "1+delete(z)+z"}, "\n", "0", "4"},
        {{"z=4", "1+delete(z)+z", "z"}, kUnknownWord + "z\n", "0", "4"},
        {{"g(t)=t", "f(y)=g(y)+delete(g)", "f(1)"}, "\n", "0", "0"},
        {{"g(t)=t", "f(y)=g(y)+delete(g)", "f(1)", "f(1)"}, kUnknownFunction + "f\n", "0", "0"},
    });
}
