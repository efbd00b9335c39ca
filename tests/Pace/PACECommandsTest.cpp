// The engine's commands, run through RunCommand, and their answer codes and output.
#include "ThrownErrorCode.h"
#include "UserFunctions.h"

#include "Pace/PACECommands.h"
#include "Pace/PACEDictionary.h"
#include "Pace/PACEEngine.h"
#include "Pace/PACEErrors.h"
#include "Pace/PACEException.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace PACE;

using PaceTest::AddUserFunction;
using PaceTest::ThrownErrorCode;

// The rows share one engine and run in order. A command answers its code and does not queue it,
// which the HasErrors check at the end confirms. A built-in that is not a command, such as sin,
// gets the same answer as an unknown name.
TEST(PACECommands, AnswerCodes)
{
    Engine engine;
    // Gives the table's delete row for x a variable that it can really remove.
    engine.GetDictionary()->SetNounValue("x", PACEValueData::Real(1));
    const struct {
        const char* command;
        const char* argument;
        int answer;
    } cases[] = {
        {"delete", "pi", kError_RedefineConstant},
        {"delete", "sin", kError_RedefineBuiltinFunction},
        {"delete", "list", kError_RedefineBuiltinFunction},
        {"delete", "nothing", kError_UnknownVariable},
        {"delete", "", kError_ArgumentMismatch},
        {"delete", "x", kError_Silent},
        {"list", "", kError_Silent},
        {"help", "sin", kError_UnknownVariable},
        {"save", "a", kError_None},
        {"open", "a", kError_None},
        {"load", "a", kError_None},
        {"path", "a", kError_None},
        {"echo", "a", kError_None},
        {"quit", "", kError_None},
        {"sin", "1", kError_UnknownFunction},
        {"nothing", "", kError_UnknownFunction},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine.RunCommand(c.command, c.argument), c.answer)
            << c.command << "(" << c.argument << ")";
    EXPECT_EQ(engine.GetDictionary()->FindNoun("x"), nullptr);
    // quit only sets a flag: the two rows after it still ran on the same engine, and stopping is
    // left to the host.
    EXPECT_TRUE(engine.IsQuitRequested());
    EXPECT_FALSE(engine.HasErrors());
}

// A listing is not diverted to the error stream when that is the only stream installed.
TEST(PACECommands, ListWritesNothingWithoutAnOutputStream)
{
    Engine engine;
    std::ostringstream errors;
    engine.SetErrorStream(&errors);
    EXPECT_EQ(engine.RunCommand("list", "functions"), kError_Silent);
    EXPECT_EQ(errors.str(), "");
}

TEST(PACECommands, Listings)
{
    Engine engine;
    std::ostringstream out;
    engine.SetOutputStream(&out);
    Dictionary& dictionary = *engine.GetDictionary();

    // Empties the stream first, so each call returns only what its own list command wrote.
    const auto listed = [&](const char* argument) {
        out.str("");
        EXPECT_EQ(engine.RunCommand("list", argument), kError_Silent);
        return out.str();
    };
    EXPECT_EQ(listed("functions"), "functions:\nNo user functions defined.\n");
    EXPECT_EQ(listed("variables"), "Variables:\nans\n");
    EXPECT_EQ(listed("arrays"), "arrays:\n");
    EXPECT_EQ(listed("matrices"), "matrices:\n");
    EXPECT_EQ(listed("scripts"), "scripts:\n");
    EXPECT_EQ(listed("other"), "");
    EXPECT_EQ(
        listed("commands"),
        "Commands:\nquit()\nlist()\nhelp()\nsave()\nopen()\nload()\npath()\necho()\ndelete()\n");
    // Only the beginning and end of this long listing are compared, which pins its order without
    // repeating each name.
    const std::string builtins = listed("builtins");
    EXPECT_EQ(builtins.rfind("Built-in functions:\nsin()\ncos()\n", 0), 0U);
    EXPECT_TRUE(builtins.ends_with("zscores()\ntranspose()\n"));
    EXPECT_EQ(listed("").rfind("<Dictionary>\n", 0), 0U);

    // Defining f also creates its parameters as variables, so a and b turn up in the variable
    // listing below.
    AddUserFunction(dictionary, "f", "a, b", "a-b");
    EXPECT_EQ(listed("functions"), "functions:\nf(a, b) = a-b\n");
    EXPECT_EQ(listed("variables"), "Variables:\nans\na\nb\n");
}

// The answer is kError_Silent whether or not anything was deleted, so only the printed text tells
// the cases apart. x is a parameter of both f and g and is therefore refused; z belongs to no
// function and goes.
TEST(PACECommands, DeleteReportsWhatItDid)
{
    Engine engine;
    std::ostringstream out;
    engine.SetOutputStream(&out);
    Dictionary& dictionary = *engine.GetDictionary();
    AddUserFunction(dictionary, "f", "x", "x^2");
    AddUserFunction(dictionary, "g", "x, y", "x+y");
    dictionary.SetNounValue("z", PACEValueData::Real(1));

    EXPECT_EQ(engine.RunCommand("delete", "x"), kError_Silent);
    EXPECT_EQ(out.str(), "x is in use by a function\n");
    EXPECT_NE(dictionary.FindNoun("x"), nullptr);

    out.str("");
    EXPECT_EQ(engine.RunCommand("delete", "z"), kError_Silent);
    EXPECT_EQ(out.str(), "z deleted\n");

    out.str("");
    EXPECT_EQ(engine.RunCommand("delete", "f"), kError_Silent);
    EXPECT_EQ(out.str(), "f(x)=x^2 deleted\n");
    EXPECT_EQ(dictionary.FindVerb("f"), nullptr);
    // The removed function was reported by the command itself and is not left in the list for a
    // later report to repeat.
    EXPECT_TRUE(dictionary.GetDeletedList().empty());
    EXPECT_NE(dictionary.FindVerb("g"), nullptr);
}

TEST(PACECommands, QuitWritesItsFarewell)
{
    Engine engine;
    std::ostringstream out;
    engine.SetOutputStream(&out);
    EXPECT_EQ(engine.RunCommand("quit", ""), kError_None);
    EXPECT_EQ(out.str(), "\nPACE - exiting...\n");
    EXPECT_TRUE(engine.IsQuitRequested());
}

// Without an engine CommandList returns the code, while CommandDelete and CommandQuit throw it, so
// a caller has to handle both.
TEST(PACECommands, WithoutAnEngine)
{
    // Later checks mean nothing if an engine is still current, so the test stops here. It relies
    // on earlier tests' engines having been destroyed at the end of their scope.
    ASSERT_EQ(GetEngine(), nullptr);
    EXPECT_EQ(CommandList(""), kError_NoEngine);
    for (auto command : {CommandDelete, CommandQuit}) {
        ASSERT_EQ(ThrownErrorCode([&] { command("x"); }), kError_NoEngine)
            << "ran without an engine";
    }
}

// The option folds both the command name and its argument, and it can be switched while the engine
// runs. Once it is off, DELETE names no command. 100000 is the ID of sin, the first verb, and 0
// means that no word was found.
TEST(PACECommands, LowerCaseOptionAppliesToNamesAndArguments)
{
    Engine engine;
    engine.SetLowerCaseInput(true);
    EXPECT_EQ(engine.RunCommand("DELETE", "PI"), kError_RedefineConstant);
    EXPECT_EQ(engine.GetWordID("SIN"), 100000);
    engine.SetLowerCaseInput(false);
    EXPECT_EQ(engine.RunCommand("DELETE", "pi"), kError_UnknownFunction);
    EXPECT_EQ(engine.GetWordID("SIN"), 0);
}
