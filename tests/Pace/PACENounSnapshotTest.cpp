// Taking back the nouns made since a snapshot: on random dictionaries, the words left, the
// functions deleted with the nouns and the order of the deletion hooks are those of deleting
// every noun whose ID the snapshot did not list.
#include "Pace/PACENounSnapshot.h"
#include "Pace/PACEDictionary.h"
#include "Pace/PACEEngine.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace PACE;

namespace {

std::vector<std::string> SnapshotHookCalls;
void RecordSnapshotDeletion(int id, std::string name)
{
    SnapshotHookCalls.push_back(std::to_string(id) + " " + name);
}

// The nouns of the snapshot listed one by one, and every noun not listed deleted.
void DeleteUnlistedNouns(Dictionary& dictionary, const std::set<int>& listed)
{
    for (const int id : dictionary.GetNounIDs())
        if (!listed.contains(id))
            dictionary.DeleteNounByID(id);
}

using TakeBack = std::function<void(Engine&, const std::function<void()>& between)>;

// A random life of an engine: variables and functions using them, a snapshot, then more
// variables (some of them redefining old ones), functions over old and new nouns and deletions,
// and the nouns taken back. Answers everything the dictionary shows afterwards.
std::string RandomLife(unsigned seed, const TakeBack& takeBack)
{
    Dictionary::RestartWordCounters();
    SnapshotHookCalls.clear();
    std::mt19937 random(seed);
    auto pick = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    Engine engine;
    Dictionary& dictionary = *engine.GetDictionary();
    dictionary.SetNounDeletedHook(RecordSnapshotDeletion);
    dictionary.SetVerbDeletedHook(RecordSnapshotDeletion);
    int variables = 0;
    int functions = 0;
    auto addVariable = [&] {
        // One in four redefines an existing name, keeping its ID.
        const int n = variables > 0 && pick(4) == 0 ? pick(variables) : variables++;
        std::string line = "v" + std::to_string(n) + "=" + std::to_string(pick(9));
        engine.Execute(line);
    };
    auto addFunction = [&] {
        if (variables == 0)
            return;
        const std::string text = "f" + std::to_string(functions++) + "(x)=x+v" +
                                 std::to_string(pick(variables)) + "*v" +
                                 std::to_string(pick(variables));
        engine.DefineFunctionFromText(text);
    };
    for (int i = pick(12); i > 0; --i)
        addVariable();
    for (int i = pick(6); i > 0; --i)
        addFunction();
    takeBack(engine, [&] {
        for (int i = pick(20); i > 0; --i) {
            switch (pick(4)) {
            case 0:
            case 1: addVariable(); break;
            case 2: addFunction(); break;
            default:
                if (variables > 0)
                    dictionary.DeleteNoun("v" + std::to_string(pick(variables)));
                break;
            }
        }
    });
    std::ostringstream shown;
    for (const int id : dictionary.GetNounIDs())
        shown << "noun " << id << " " << dictionary.FindNounByID(id)->GetName() << "\n";
    for (const int id : dictionary.GetVerbIDs())
        shown << "verb " << id << " " << dictionary.FindVerbByID(id)->GetName() << "\n";
    for (const std::string& text : dictionary.GetDeletedList())
        shown << "deleted " << text << "\n";
    for (const std::string& call : SnapshotHookCalls)
        shown << "hook " << call << "\n";
    return shown.str();
}

}  // namespace

TEST(PACENounSnapshot, TakesBackExactlyTheNounsNotListedWhenItWasTaken)
{
    const TakeBack listed = [](Engine& engine, const std::function<void()>& between) {
        const std::vector<int> before = engine.GetDictionary()->GetNounIDs();
        between();
        DeleteUnlistedNouns(*engine.GetDictionary(), std::set<int>(before.begin(), before.end()));
    };
    const TakeBack snapshot = [](Engine& engine, const std::function<void()>& between) {
        const NounSnapshot nounsBefore(engine.GetDictionary());
        between();
        nounsBefore.DeleteNewNouns();
    };
    int tookBackSome = 0;
    for (unsigned seed = 1; seed <= 300; ++seed) {
        const std::string expected = RandomLife(seed, listed);
        EXPECT_EQ(RandomLife(seed, snapshot), expected) << "seed " << seed;
        tookBackSome += expected.find("hook") != std::string::npos ? 1 : 0;
    }
    // The random lives do delete nouns, and functions with them.
    EXPECT_GT(tookBackSome, 100);
}

TEST(PACENounSnapshot, OfNoDictionaryTakesNothingBack)
{
    Engine engine;
    const NounSnapshot none(nullptr);
    for (std::string line : {"v1=1", "v2=2"})
        engine.Execute(line);
    const std::vector<int> made = engine.GetDictionary()->GetNounIDs();
    none.DeleteNewNouns();
    EXPECT_EQ(engine.GetDictionary()->GetNounIDs(), made);
}
