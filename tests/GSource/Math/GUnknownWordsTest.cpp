// However the column and curve-fit checks, a fit's parse and a column's definition ran before, a
// word the engine does not know stays unknown: a later plain line, column or fit naming it is
// refused by name.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "GSource/Math/GDerivative.h"
#include "GSource/Math/GExpressionChecks.h"
#include "GSource/Math/GMathEngine.h"
#include "GSource/Math/GModelTree.h"
#include "GSource/Math/GTreeNode.h"
#include "Pace/PACEEngine.h"

namespace {

const GColumnNameTable kUnknownWordsColumns{{"Y", "Time"}, {102, 101}};
const std::string kUnknownQq1Line = "Error: unknown variable or constant name: qq1\n";

// Runs on the engine PACE::GetEngine() hands out, not on one passed in; a refusal comes back as
// the displayed text.
std::string RunEngineLine(std::string line)
{
    std::string display;
    PACE::GetEngine()->Execute(line, display);
    return display;
}

// One thing that may run first. Only the column definition uses the engine passed in; the other
// entries ignore it and go through free functions or RunEngineLine.
struct EarlierWork {
    const char* what;
    std::function<void(GMathEngine&)> run;
};

const EarlierWork kEarlierWork[] = {
    {"nothing", [](GMathEngine&) {}},
    {"a column check that refuses the word",
     [](GMathEngine&) { ValidateColumnExpression("qq1*\"Y\"", kUnknownWordsColumns); }},
    {"a column check of a sound expression",
     [](GMathEngine&) { ValidateColumnExpression("2*\"Y\"+\"Time\"", kUnknownWordsColumns); }},
    {"a fit check that takes the word as a coefficient",
     [](GMathEngine&) { ValidateCustomCurveFit("qq1*x+B"); }},
    {"a fit check that refuses the fit",
     [](GMathEngine&) { ValidateCustomCurveFit("qq1*x+B*x+qq1"); }},
    {"a fit's parse",
     [](GMathEngine&) {
         // The parse hands its tree back through the pointer, and the caller has to delete it.
         GTreeNode* tree = nullptr;
         std::vector<std::string> names;
         ParseModelExpression("qq1*sin(B*x)", tree, names);
         DeleteTree(tree);
     }},
    {"a column's definition refused",
     [](GMathEngine& math) { math.DefineFunction("c1", {"\";102\""}, "qq1*\";102\"", true); }},
    {"a definition line refused", [](GMathEngine&) { RunEngineLine("u(p)=3+qq1"); }},
};

// One use that must still refuse qq1, comparing the whole message so that the word is named in it.
struct LaterUse {
    const char* what;
    std::function<void()> check;
};

const LaterUse kLaterUses[] = {
    {"a plain line", [] { EXPECT_EQ(RunEngineLine("3+qq1"), kUnknownQq1Line); }},
    {"a definition line", [] { EXPECT_EQ(RunEngineLine("v(t)=t+qq1"), kUnknownQq1Line); }},
    {"a column",
     [] {
         EXPECT_EQ(ValidateColumnExpression("\"Y\"+qq1", kUnknownWordsColumns),
                   "qq1 is not a valid constant.  Please retype the expression.");
     }},
    {"a fit",
     [] {
         // A fit may take a plain unknown word as a coefficient, so qq1 is called like a function
         // here to be refused.
         EXPECT_EQ(ValidateCustomCurveFit("A*qq1(x)"),
                   "qq1 is not a valid function.  Please retype your expression.");
     }},
};

}  // namespace

// Runs all 32 pairs of the 8 earlier works and 4 later uses, each with a newly built GMathEngine.
TEST(UnknownWordsAfterChecks, StayUnknownWhateverRanBefore)
{
    for (const EarlierWork& earlier : kEarlierWork) {
        for (const LaterUse& later : kLaterUses) {
            SCOPED_TRACE(std::string(later.what) + " after " + earlier.what);
            GMathEngine math;
            earlier.run(math);
            // These are the names the earlier works bring in: fit coefficients and variable, the
            // parameter p of u(p), and the quoted column word. Id 0 means the engine holds no such
            // name.
            for (const char* word : {"qq1", "B", "x", "p", "\";102\""})
                EXPECT_EQ(math.GetEngine()->GetNounID(word), 0) << word << " was left behind";
            // Cleared before the later use, so that errors from the earlier work cannot mix with
            // the message it compares.
            math.ClearErrorsAndOutput();
            later.check();
            // Asked again because the later use names qq1 itself and must not register it either.
            EXPECT_EQ(math.GetEngine()->GetNounID("qq1"), 0);
        }
    }
}
