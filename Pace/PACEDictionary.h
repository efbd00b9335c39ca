#pragma once

#include "Pace/PACEToken.h"
#include "Pace/PACEWord.h"
#include "Pace/PACEWordRecords.h"
#include "Pace/PACEWordUsageIndex.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace PACE {

class Engine;

// The engine's symbol table: the nouns (constants and variables) and the verbs
// (everything that can be called). Word IDs come from two process-wide counters, nouns
// from 1 and verbs from 100000, and are never given twice. Names compare byte for byte.
class Dictionary {
public:
    // Notification hooks (word ID, name); none is installed by the engine itself.
    using Hook = void (*)(int, std::string);

    // Keeps words that are deleted while an evaluation may still point at them alive
    // until the outermost evaluation is over.
    class UseGuard {
    public:
        explicit UseGuard(Dictionary* dictionary);
        ~UseGuard();
        UseGuard(const UseGuard&) = delete;
        UseGuard& operator=(const UseGuard&) = delete;

    private:
        Dictionary* m_dictionary;
    };

    // Fills the dictionary with the built-in constants and verbs.
    Dictionary();
    Dictionary(const Dictionary&) = delete;
    Dictionary& operator=(const Dictionary&) = delete;
    virtual ~Dictionary();

    // Puts both word ID counters back to their start-up values, as for a process that starts
    // over; only for a test runner that runs many engines' lives in one process.
    static void RestartWordCounters();

    void SetEngine(Engine* engine) { m_engine = engine; }
    Engine* GetEngine() const { return m_engine; }

    // Appends a copy with a fresh ID; 0 (nothing added) for a word of the other list.
    int AddNoun(const Word& word);
    int AddVerb(const Word& word);
    // A new Variable holding real 0.
    int AddVariable(const std::string& name);
    // Replaces the word of the same name (keeping its ID and place), else adds it.
    bool DefineNoun(const Word& word);
    bool DefineVerb(const Word& word);

    // Sets the noun's value; a missing name becomes a new Variable.
    bool SetNounValue(const std::string& name, const PACEValueData& data);
    bool SetNounValueByID(int id, const PACEValueData& data);
    // Writes elements selected by 1-based positions (rounded to the nearest whole number).
    bool SetNounElementsByID(int id, const PACEValueData& data, const std::vector<double>& rows,
                             const std::vector<double>& columns);
    bool SetNounValuesByIDs(const std::vector<WordValue>& values);
    std::vector<WordValue> GetNounValuesByIDs(const std::vector<WordValue>& ids) const;

    Word* FindNoun(const std::string& name) const;
    Word* FindVerb(const std::string& name) const;
    Word* FindNounByID(int id) const;
    Word* FindVerbByID(int id) const;

    // Real NaN when there is no such noun.
    PACEValueData GetNounValue(const std::string& name) const;
    PACEValueData GetNounValueByID(int id) const;
    WordInfo GetNounInfo(const std::string& name) const;
    WordInfo GetNounInfoByID(int id) const;
    FunctionInfo GetVerbInfo(const std::string& name) const;
    FunctionInfo GetVerbInfoByID(int id) const;
    std::vector<WordInfo> GetNounInfoList() const;
    std::vector<FunctionInfo> GetFunctionInfoList() const;
    std::vector<int> GetNounIDs() const;
    // The IDs of the nouns given `firstID` or a later one, in list order.
    std::vector<int> GetNounIDsFrom(int firstID) const;
    // The ID the next noun added, to any dictionary, will be given.
    static int PeekNextNounID();
    std::vector<int> GetVerbIDs() const;
    std::vector<std::string> GetConstantNames() const;
    std::vector<std::string> GetVariableNames() const;
    std::vector<std::string> GetArrayNames() const;
    std::vector<std::string> GetMatrixNames() const;
    std::vector<std::string> GetBuiltInNames() const;
    std::vector<std::string> GetCommandNames() const;
    std::vector<std::string> GetScriptNames() const;
    std::vector<std::string> GetFunctionTexts() const;
    // Text forms of the user functions removed so far, oldest first.
    std::vector<std::string> GetDeletedList() const { return m_deleted; }
    void ClearDeletedList() { m_deleted.clear(); }

    // Deleting a word also deletes every user function that uses it, to any depth.
    bool DeleteNoun(const std::string& name);
    bool DeleteNounByID(int id);
    bool DeleteVerb(const std::string& name);
    bool DeleteVerbByID(int id);

    bool RenameNoun(const std::string& oldName, const std::string& newName);
    bool RenameNounByID(int id, const std::string& newName);
    bool RenameVerb(const std::string& oldName, const std::string& newName);
    bool RenameVerbByID(int id, const std::string& newName);

    // A call token of a verb of kind Command.
    bool IsCommand(const Token& token) const;
    bool IsUsedByFunction(int id) const;

    void ReserveNouns(std::size_t count) { m_nouns.reserve(count); }
    void ReserveVerbs(std::size_t count) { m_verbs.reserve(count); }
    void ReserveMoreNouns(std::size_t count) { m_nouns.reserve(m_nouns.size() + count); }
    void ReserveMoreVerbs(std::size_t count) { m_verbs.reserve(m_verbs.size() + count); }

    void SetNounChangedHook(Hook hook) { m_nounChanged = hook; }
    void SetNounDeletedHook(Hook hook) { m_nounDeleted = hook; }
    void SetVerbChangedHook(Hook hook) { m_verbChanged = hook; }
    void SetVerbDeletedHook(Hook hook) { m_verbDeleted = hook; }

    void Dump(std::ostream& stream) const;

private:
    using WordList = std::vector<std::unique_ptr<Word>>;

    static Word* FindByName(const WordList& list, const std::string& name);
    static Word* FindByID(const WordList& list, int id);
    static bool Rename(Word* word, const std::string& newName, Hook hook);
    int Append(WordList& list, const Word& word, int& counter);
    bool DeleteNounAt(WordList::iterator position);
    bool DeleteVerbAt(WordList::iterator position);
    bool RemoveDependentFunctions(int id, WordList& removed);
    // Takes the verb out of the list into `removed`, with its notice and its text.
    void TakeOutVerb(WordList::iterator position, WordList& removed);
    // Frees a word now, or once no evaluation is running.
    void Dispose(std::unique_ptr<Word> word);
    void AddBuiltInWords();

    WordList m_nouns;
    WordList m_verbs;
    Hook m_nounChanged = nullptr;
    Hook m_nounDeleted = nullptr;
    Hook m_verbChanged = nullptr;
    Hook m_verbDeleted = nullptr;
    std::vector<std::string> m_deleted;
    Engine* m_engine = nullptr;
    int m_useDepth = 0;
    WordList m_retired;
    WordUsageIndex m_usage;
};

}  // namespace PACE
