// Deleting a word takes every user function that uses it with it, to any depth. The dictionary
// finds them through its usage index; a dictionary with a deletion notice installed walks its
// whole verb list instead. Both must take out the same functions in the same order, whatever
// happened to the functions before: random engine lives compare them step by step.
#include "Pace/PACEDictionary.h"
#include "Pace/PACEEngine.h"
#include "Pace/PACEFunction.h"
#include "Pace/PACENounSnapshot.h"
#include "Pace/PACEWord.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace PACE;

namespace {

void IgnoreUsageDeletion(int, std::string) {}

// The words the dictionary holds and what it noted as deleted, in one line.
std::string UsageWords(Engine& engine)
{
    Dictionary& dictionary = *engine.GetDictionary();
    std::ostringstream line;
    line << "verbs";
    for (const FunctionInfo& verb : dictionary.GetFunctionInfoList())
        if (verb.isUserWord)
            line << " " << verb.wordID << ":" << verb.name << "(" << verb.parameterText
                 << ")=" << verb.bodyText;
    line << " | nouns";
    for (const int id : dictionary.GetNounIDs())
        line << " " << id;
    line << " | deleted";
    for (const std::string& text : dictionary.GetDeletedList())
        line << " " << text;
    return line.str();
}

// One engine's life of `steps` random steps from the seed: definitions and redefinitions of
// variables and functions (by line, through the engine, nested in a body, straight on the
// words), calls, deletions and taken-back trials. Answers the words after every step.
std::vector<std::string> UsageLife(unsigned seed, bool walkTheList, int steps)
{
    Dictionary::RestartWordCounters();
    std::mt19937 random(seed);
    auto pick = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    Engine engine;
    Dictionary& dictionary = *engine.GetDictionary();
    if (walkTheList)
        dictionary.SetVerbDeletedHook(IgnoreUsageDeletion);
    const auto variable = [&] { return "v" + std::to_string(pick(6)); };
    const auto function = [&] { return "f" + std::to_string(pick(6)); };
    // A body of one to three terms: parameters, variables (some not made yet), calls, numbers.
    const auto body = [&](const std::string& parameter) {
        std::string text;
        for (int term = pick(3); term >= 0; --term) {
            if (!text.empty())
                text += pick(2) == 0 ? "+" : "*";
            switch (pick(5)) {
            case 0: text += parameter; break;
            case 1: text += variable(); break;
            case 2: text += function() + "(" + parameter + ")"; break;
            case 3: text += "(" + variable() + "-" + parameter + ")"; break;
            default: text += std::to_string(pick(9)); break;
            }
        }
        return text;
    };
    const auto userVerbID = [&]() -> int {
        std::vector<int> ids;
        for (const FunctionInfo& verb : dictionary.GetFunctionInfoList())
            if (verb.isUserWord)
                ids.push_back(verb.wordID);
        return ids.empty() ? 0 : ids[static_cast<std::size_t>(pick(static_cast<int>(ids.size())))];
    };
    std::vector<std::string> life;
    for (int step = 0; step < steps; ++step) {
        std::string line;
        switch (pick(14)) {
        case 0:
        case 1: line = variable() + "=" + std::to_string(pick(9)); break;
        case 2:
        case 3: line = function() + "(x)=" + body("x"); break;
        case 4:
            engine.DefineFunction(function(), pick(2) == 0 ? "x" : "x," + variable(), body("x"));
            break;
        case 5:
            engine.RedefineFunction(userVerbID(), pick(2) == 0 ? "y" : variable(), body("y"));
            break;
        case 6:
            // A body that defines another function each time it runs, binding its names then.
            // A name no word carries leaves the others bound in the body when the run fails.
            line = "g" + std::to_string(pick(3)) + "(x)=h" + std::to_string(pick(3)) + "(y)=y+" +
                   variable() + (pick(2) == 0 ? "+u" : "");
            break;
        case 7:
            line = (pick(2) == 0 ? "g" + std::to_string(pick(3)) : function()) + "(" +
                   std::to_string(pick(5)) + ")";
            break;
        case 8: dictionary.DeleteNoun(variable()); break;
        case 9: engine.DeleteWord(userVerbID()); break;
        case 10: {
            // A trial definition with parameters of its own, taken back with them.
            const NounSnapshot before(&dictionary);
            const int trial = engine.DefineFunction("trial", "p1,p2," + variable(), body("p1"));
            if (trial != 0 && pick(2) == 0)
                engine.DeleteWord(trial);
            before.DeleteNewNouns();
            break;
        }
        case 11: {
            // A function given straight to another verb, or its own changed in place.
            Word* target = dictionary.FindVerbByID(userVerbID());
            Word* source = dictionary.FindVerbByID(userVerbID());
            if (target == nullptr || source == nullptr)
                break;
            if (pick(2) == 0)
                target->SetFunction(source->GetFunctionShared());
            else if (Function* changed = target->GetFunction())
                changed->SetParameters(source->GetFunction()
                                           ? source->GetFunction()->GetParameters()
                                           : std::vector<WordInfo>{});
            break;
        }
        case 12: {
            // A verb replaced under its name by a copy of another.
            const Word* source = dictionary.FindVerbByID(userVerbID());
            const Word* target = dictionary.FindVerbByID(userVerbID());
            if (source != nullptr && target != nullptr) {
                Word copy(*source);
                copy.SetName(target->GetName());
                dictionary.DefineVerb(copy);
            }
            break;
        }
        default: dictionary.DeleteNounByID(1 + pick(12)); break;
        }
        if (!line.empty())
            engine.Execute(line);
        engine.ClearErrors();
        life.push_back(std::to_string(step) + " " + UsageWords(engine));
    }
    return life;
}

}  // namespace

TEST(PACEWordUsageIndex, DeletionsTakeOutTheFunctionsAWalkAlongTheListTakesOut)
{
    int deletions = 0;
    for (unsigned seed = 1; seed <= 60; ++seed) {
        const std::vector<std::string> walked = UsageLife(seed, true, 120);
        const std::vector<std::string> indexed = UsageLife(seed, false, 120);
        ASSERT_EQ(walked.size(), indexed.size());
        for (std::size_t step = 0; step < walked.size(); ++step)
            ASSERT_EQ(walked[step], indexed[step]) << "seed " << seed;
        const std::string& last = walked.back();
        for (std::size_t at = last.find("| deleted"); at != std::string::npos;
             at = last.find(")=", at + 1))
            ++deletions;
    }
    // The lives do take functions out with the words they use.
    EXPECT_GT(deletions, 60 * 20);
}

TEST(PACEWordUsageIndex, FunctionThatCameToUseAWordGoesWithIt)
{
    Engine engine;
    Dictionary& dictionary = *engine.GetDictionary();
    std::string line = "v=2";
    engine.Execute(line);
    line = "w=3";
    engine.Execute(line);
    const int first = engine.DefineFunction("first", "x", "x+v");
    const int second = engine.DefineFunction("second", "x", "first(x)");
    // A deletion before the bodies change.
    line = "dropped=1";
    engine.Execute(line);
    EXPECT_TRUE(dictionary.DeleteNoun("dropped"));
    ASSERT_TRUE(engine.RedefineFunction(first, "x", "x*w"));
    EXPECT_TRUE(dictionary.DeleteNoun("w"));
    EXPECT_FALSE(engine.IsWordID(first));
    EXPECT_FALSE(engine.IsWordID(second));
    EXPECT_EQ(dictionary.GetDeletedList(),
              (std::vector<std::string>{"first(x)=x*w", "second(x)=first(x)"}));
}

TEST(PACEWordUsageIndex, BodyThatBindsANameEachTimeItRunsGoesWithTheWordItBound)
{
    Engine engine;
    Dictionary& dictionary = *engine.GetDictionary();
    // The inner definition's names are looked up when the outer body runs.
    std::string line = "outer(x)=inner(y)=y+later+unknown";
    engine.Execute(line);
    const int outer = engine.GetWordID("outer");
    ASSERT_NE(outer, 0);
    // A deletion before the body binds anything.
    line = "dropped=1";
    engine.Execute(line);
    EXPECT_TRUE(dictionary.DeleteNoun("dropped"));
    line = "later=1";
    engine.Execute(line);
    // "unknown" fails the inner definition, leaving "later" bound in the outer body.
    line = "outer(2)";
    engine.Execute(line);
    engine.ClearErrors();
    ASSERT_TRUE(dictionary.FindVerbByID(outer)->UsesWord(engine.GetNounID("later")));
    EXPECT_TRUE(dictionary.DeleteNoun("later"));
    EXPECT_FALSE(engine.IsWordID(outer));
}
