// A word the engine does not know is refused by name wherever it is written, whatever ran before:
// no line, definition or evaluation makes it a variable on the way.
#include "Pace/PACEEngine.h"
#include "Pace/PACEErrors.h"
#include "ValueLiterals.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace PACE;

namespace {

const std::string kUnknownZz = "Error: unknown variable or constant name: zz\n";

std::string RunLine(Engine& engine, std::string line)
{
    std::string display;
    engine.Execute(line, display);
    return display;
}

// Earlier work that names the unknown word zz; the parameters of what it defines are named p1.
struct EarlierUse {
    const char* what;
    std::function<void(Engine&)> run;
};

const EarlierUse kEarlierUses[] = {
    {"nothing", [](Engine&) {}},
    {"a plain line", [](Engine& e) { RunLine(e, "3+zz"); }},
    {"an assignment line", [](Engine& e) { RunLine(e, "y=3+zz"); }},
    {"a definition line", [](Engine& e) { RunLine(e, "u(p1)=3+zz"); }},
    {"a definition line over a function",
     [](Engine& e) {
         RunLine(e, "w(q)=q");
         RunLine(e, "w(p1)=3+zz");
     }},
    {"a definition from text", [](Engine& e) { e.DefineFunctionFromText("u(p1)=3+zz"); }},
    {"a definition from parts", [](Engine& e) { e.DefineFunction("u", "p1", "3+zz"); }},
    {"a redefinition",
     [](Engine& e) { e.RedefineFunction(e.DefineFunction("w", "q", "q"), "p1", "3+zz"); }},
    {"an evaluation",
     [](Engine& e) {
         std::string text = "3+zz";
         e.Evaluate(text);
     }},
    {"a call with the word as argument",
     [](Engine& e) {
         RunLine(e, "w(q)=q");
         RunLine(e, "w(zz)");
     }},
};

// Where the word is then written, and how its refusal shows there.
struct LaterUse {
    const char* what;
    std::function<void(Engine&)> check;
};

const LaterUse kLaterUses[] = {
    {"a plain line",
     [](Engine& e) {
         EXPECT_EQ(RunLine(e, "3+zz"), kUnknownZz);
         EXPECT_EQ(PaceTest::Show(e.GetValue("ans")), "0");
     }},
    {"a definition line",
     [](Engine& e) {
         EXPECT_EQ(RunLine(e, "v(x)=3+zz"), kUnknownZz);
         EXPECT_EQ(e.GetWordID("v"), 0);
     }},
    {"a definition from text",
     [](Engine& e) {
         EXPECT_EQ(e.DefineFunctionFromText("v(x)=3*(1+zz)"), 0);
         EXPECT_EQ(e.GetRefusal().name, "zz");
         EXPECT_EQ(e.GetWordID("v"), 0);
     }},
    {"a user function's body",
     [](Engine& e) {
         e.ClearErrors();
         EXPECT_EQ(e.DefineFunction("v", "x", "max(x,zz)"), 0);
         EXPECT_EQ(e.GetRefusal().name, "zz");
         EXPECT_EQ(e.PopError(), kError_UnknownVariable);
         EXPECT_EQ(e.GetWordID("v"), 0);
     }},
    {"a redefined body",
     [](Engine& e) {
         const int kept = e.DefineFunction("k", "x", "x+1");
         ASSERT_NE(kept, 0);
         e.ClearErrors();
         EXPECT_FALSE(e.RedefineFunction(kept, "x", "x+zz"));
         EXPECT_EQ(e.GetRefusal().name, "zz");
         EXPECT_EQ(PaceTest::Show(e.EvaluateFunction(kept, PaceTest::Literals("2"))), "3");
     }},
};

}  // namespace

TEST(PACEUnknownNames, RefusedByNameWhateverRanBefore)
{
    for (const EarlierUse& earlier : kEarlierUses) {
        for (const LaterUse& later : kLaterUses) {
            SCOPED_TRACE(std::string(later.what) + " after " + earlier.what);
            Engine engine;
            earlier.run(engine);
            EXPECT_EQ(engine.GetNounID("zz"), 0) << "the word was made";
            EXPECT_EQ(engine.GetNounID("p1"), 0) << "a refused definition left its parameter";
            engine.ClearErrors();
            later.check(engine);
            EXPECT_EQ(engine.GetNounID("zz"), 0) << "the word was made";
        }
    }
}

// What a definition names as its parameter, and what a line assigns, are the words it makes: a
// later line uses them, and the constants are known words throughout.
TEST(PACEUnknownNames, ParametersAssignmentsAndConstantsAreKnown)
{
    Engine engine;
    EXPECT_EQ(RunLine(engine, "f(x)=x^2+pi*e"), "f(x)=x^2+pi*e\n");
    EXPECT_EQ(RunLine(engine, "x+1"), "1");
    EXPECT_EQ(RunLine(engine, "zz=2"), "2");
    EXPECT_EQ(RunLine(engine, "g(t)=t*zz"), "g(t)=t*zz\n");
    EXPECT_EQ(RunLine(engine, "g(3)"), "6");
    EXPECT_EQ(RunLine(engine, "zz=5"), "5");
    EXPECT_EQ(RunLine(engine, "g(3)"), "15") << "the body reads the variable when it runs";
    EXPECT_NE(engine.DefineFunction("h", "\";101\"", "2*\";101\"+zz"), 0);
}
