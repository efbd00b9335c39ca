/*
 * Holds the engine's words in two lists, nouns (constants and variables) and verbs (functions,
 * commands and other callables), and defines, finds, changes and deletes them. Words are appended
 * with rising IDs, and lookup by ID relies on that order. Function bodies refer to nouns by
 * pointer, so redefinition overwrites a word in place, and deletion also takes out the functions
 * that depend on the word. Hooks, where set, report changes and deletions to the outside. While a
 * UseGuard is alive, deleted words are parked instead of destroyed, so running code can keep using
 * them.
 */
#include "Pace/PACEDictionary.h"

#include "Pace/PACEBuiltinFunctions.h"
#include "Pace/PACEBuiltinNames.h"
#include "Pace/PACECommands.h"
#include "Pace/PACEFunction.h"
#include "Pace/PACENaN.h"
#include "Pace/PACEValue_real.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>

namespace PACE {

namespace {

// Process-wide word ID counters: never reset while the program runs, so no ID is given twice.
constexpr int kFirstNounID = 1;
// Usage checks take an ID without saying whether it is a noun or a verb, so the two ranges must
// not meet; nouns have 1 to 99999 to themselves.
constexpr int kFirstVerbID = 100000;
int s_nextNounID = kFirstNounID;
int s_nextVerbID = kFirstVerbID;

// pi is computed when the program starts.
const double kPi = 2.0 * std::asin(1.0);

}  // namespace

// Numbering starts over for words added afterwards. A list that already holds words would then get
// small IDs behind large ones, while FindByID needs IDs ascending along the list, so existing
// dictionaries must not grow after this call.
void Dictionary::RestartWordCounters()
{
    s_nextNounID = kFirstNounID;
    s_nextVerbID = kFirstVerbID;
}

// Guards nest by counting: each live one adds to m_useDepth. A null dictionary makes the guard do
// nothing.
Dictionary::UseGuard::UseGuard(Dictionary* dictionary) : m_dictionary(dictionary)
{
    if (m_dictionary)
        ++m_dictionary->m_useDepth;
}

// Only the end of the outermost guard destroys the retired words, so the dictionary must outlive
// its guards.
Dictionary::UseGuard::~UseGuard()
{
    if (m_dictionary && --m_dictionary->m_useDepth == 0)
        m_dictionary->m_retired.clear();
}

Dictionary::Dictionary() { AddBuiltInWords(); }

// Verbs go before nouns, because function bodies refer to nouns by pointer.
Dictionary::~Dictionary()
{
    m_verbs.clear();
    m_nouns.clear();
    m_retired.clear();
}

// The order here fixes the IDs. With both counters at their start, `ans`, `pi`, `e` and `nan` get
// 1 to 4, the verbs run from `sin` at 100000 to `delete` at 100033, and the next words added get 5
// and 100034.
void Dictionary::AddBuiltInWords()
{
    const auto addConstant = [this](std::string_view name, int kind, int ref, double value) {
        Word word(std::string(name), kind, ref);
        word.SetValueObject(std::make_shared<PACEValue_real>(value));
        AddNoun(word);
    };
    addConstant("ans", kWord_Variable, 2, 0.0);
    addConstant("pi", kWord_Constant, 1, kPi);
    addConstant("e", kWord_Constant, 1, std::exp(1.0));
    addConstant("nan", kWord_Constant, 1, GetNaN());

    const auto addVerb = [this](std::string_view name, int kind, int ref, VerbHandler handler) {
        Word word(std::string(name), kind, ref);
        word.SetHandler(handler);
        AddVerb(word);
    };
    const RealToReal math1[] = {MathSin, MathCos, MathTan, MathAsin, MathAcos, MathAtan, MathSqrt};
    for (std::size_t i = 0; i < kMathFunctionNames1.size(); ++i)
        addVerb(kMathFunctionNames1[i], kWord_MathVerb, kSignature_RealToReal, math1[i]);
    addVerb("array", kWord_SpecialArray, kWord_SpecialArray, {});
    addVerb("matrix", kWord_SpecialMatrix, kWord_SpecialMatrix, {});
    addVerb("step", kWord_Step, kWord_Step, {});
    const RealToReal math2[] = {MathAbs, MathExp, MathLn, MathLog, MathCeil, MathFloor, MathRound};
    for (std::size_t i = 0; i < kMathFunctionNames2.size(); ++i)
        addVerb(kMathFunctionNames2[i], kWord_MathVerb, kSignature_RealToReal, math2[i]);
    const StatRealHandler statistics[] = {StatSum,    StatMean, StatMedian,
                                          StatStdDev, StatMin,  StatMax};
    for (std::size_t i = 0; i < 6; ++i)
        addVerb(kArrayStatisticNames[i], kWord_ArrayStatReal, kWord_ArrayStatReal, statistics[i]);
    addVerb("zscores", kWord_ArrayStatVector, kWord_ArrayStatVector, StatZScores);
    addVerb("transpose", kWord_MathVerb, kSignature_MatrixToMatrix, MatrixTranspose);
    // Matched by position with kCommandNames: the five CommandNothing entries stand for `save`,
    // `open`, `load`, `path` and `echo`.
    const CommandHandler commands[] = {CommandQuit,    CommandList,    CommandHelp,
                                       CommandNothing, CommandNothing, CommandNothing,
                                       CommandNothing, CommandNothing, CommandDelete};
    for (std::size_t i = 0; i < kCommandNames.size(); ++i)
        addVerb(kCommandNames[i], kWord_Command, 0, commands[i]);
}

// Stores a copy, so the caller's word keeps its own ID. Each stored word has its own allocation,
// so pointers to it stay valid as the list grows.
int Dictionary::Append(WordList& list, const Word& word, int& counter)
{
    auto added = std::make_unique<Word>(word);
    added->SetID(counter++);
    list.push_back(std::move(added));
    return list.back()->GetID();
}

// Answers the new ID, or 0 for a word that is not a noun; IDs start at 1, so 0 is free to mean
// failure. A noun of the same name is not looked for; DefineNoun does that.
int Dictionary::AddNoun(const Word& word)
{
    if (!word.IsNoun())
        return 0;
    const int id = Append(m_nouns, word, s_nextNounID);
    // Bodies refer to nouns by pointer and read their IDs when asked: the usage index must
    // hear of any change of one.
    m_nouns.back()->Watch();
    return id;
}

int Dictionary::AddVerb(const Word& word)
{
    if (!word.IsVerb())
        return 0;
    const int id = Append(m_verbs, word, s_nextVerbID);
    m_usage.Add(*m_verbs.back());
    return id;
}

int Dictionary::AddVariable(const std::string& name)
{
    Word word(name, kWord_Variable, 0);
    word.SetValueObject(std::make_shared<PACEValue_real>(0.0));
    return AddNoun(word);
}

// Overwriting in place keeps the pointers held by function bodies valid. The change hook runs for
// an existing noun, not for a new one.
bool Dictionary::DefineNoun(const Word& word)
{
    if (Word* existing = FindNoun(word.GetName())) {
        existing->Assign(word);
        if (m_nounChanged)
            m_nounChanged(existing->GetID(), existing->GetName());
        return true;
    }
    return AddNoun(word) != 0;
}

bool Dictionary::DefineVerb(const Word& word)
{
    if (Word* existing = FindVerb(word.GetName())) {
        existing->Assign(word);
        if (m_verbChanged)
            m_verbChanged(existing->GetID(), existing->GetName());
        return true;
    }
    return AddVerb(word) != 0;
}

// Creates a variable when the name is unknown, unlike SetNounValueByID. A kind outside real to
// matrix is refused before anything changes.
bool Dictionary::SetNounValue(const std::string& name, const PACEValueData& data)
{
    if (data.kind < kKind_Real || data.kind > kKind_Matrix)
        return false;
    if (Word* noun = FindNoun(name)) {
        noun->SetValue(data);
        if (m_nounChanged)
            m_nounChanged(noun->GetID(), noun->GetName());
        return true;
    }
    Word word(name, kWord_Variable, 0);
    word.SetValue(data);
    return AddNoun(word) != 0;
}

bool Dictionary::SetNounValueByID(int id, const PACEValueData& data)
{
    Word* noun = FindNounByID(id);
    if (!noun)
        return false;
    noun->SetValue(data);
    if (m_nounChanged)
        m_nounChanged(noun->GetID(), noun->GetName());
    return true;
}

// The positions are all converted to indices before the noun is touched, so an exception while
// converting leaves its value as it was.
bool Dictionary::SetNounElementsByID(int id, const PACEValueData& data,
                                     const std::vector<double>& rows,
                                     const std::vector<double>& columns)
{
    Word* noun = FindNounByID(id);
    if (!noun)
        return false;
    IndexList rowIndices;
    IndexList columnIndices;
    for (double position : rows)
        rowIndices.push_back(IndexFromPosition(position));
    for (double position : columns)
        columnIndices.push_back(IndexFromPosition(position));
    noun->SetElements(data, rowIndices, columnIndices);
    if (m_nounChanged)
        m_nounChanged(noun->GetID(), noun->GetName());
    return true;
}

// The call stands left of `&& all` so that a failed ID does not keep the later ones from being
// set. An empty list answers true.
bool Dictionary::SetNounValuesByIDs(const std::vector<WordValue>& values)
{
    bool all = true;
    for (const WordValue& pair : values)
        all = SetNounValueByID(pair.wordID, pair.value) && all;
    return all;
}

// Reads only the IDs of the given pairs and answers as many pairs in the same order, with NaN for
// an unknown ID.
std::vector<WordValue> Dictionary::GetNounValuesByIDs(const std::vector<WordValue>& ids) const
{
    std::vector<WordValue> values;
    values.reserve(ids.size());
    for (const WordValue& pair : ids)
        values.push_back({pair.wordID, GetNounValueByID(pair.wordID)});
    return values;
}

// A linear search from the oldest word: should two share a name, the earlier one is found.
Word* Dictionary::FindByName(const WordList& list, const std::string& name)
{
    for (const auto& word : list)
        if (word->GetName() == name)
            return word.get();
    return nullptr;
}

Word* Dictionary::FindByID(const WordList& list, int id)
{
    // IDs ascend along the list and are given out one after another, so a word with no
    // deleted word after it stands as far from the end as its ID is from the last one: the
    // words most called, just defined, are found without a search.
    if (!list.empty()) {
        // With IDs 1, 2, 3, 5, 6, looking for 5 gives a distance of 1 and hits at index 3; looking
        // for 2 gives 4, meets ID 1 at index 0 and goes on to the binary search. The 64-bit type
        // keeps the subtraction from overflowing.
        const std::int64_t fromEnd = std::int64_t{list.back()->GetID()} - id;
        if (fromEnd >= 0 && fromEnd < static_cast<std::int64_t>(list.size())) {
            Word* guess = list[list.size() - 1 - static_cast<std::size_t>(fromEnd)].get();
            if (guess->GetID() == id)
                return guess;
        }
    }
    const auto found = std::lower_bound(
        list.begin(), list.end(), id,
        [](const std::unique_ptr<Word>& word, int value) { return word->GetID() < value; });
    if (found == list.end() || (*found)->GetID() != id)
        return nullptr;
    return found->get();
}

Word* Dictionary::FindNoun(const std::string& name) const { return FindByName(m_nouns, name); }

Word* Dictionary::FindVerb(const std::string& name) const { return FindByName(m_verbs, name); }

Word* Dictionary::FindNounByID(int id) const { return FindByID(m_nouns, id); }

Word* Dictionary::FindVerbByID(int id) const { return FindByID(m_verbs, id); }

// NaN stands for an unknown name, so the answer alone does not tell it from a noun whose value is
// NaN.
PACEValueData Dictionary::GetNounValue(const std::string& name) const
{
    const Word* noun = FindNoun(name);
    return noun ? noun->GetValueData() : PACEValueData::Real(GetNaN());
}

PACEValueData Dictionary::GetNounValueByID(int id) const
{
    const Word* noun = FindNounByID(id);
    return noun ? noun->GetValueData() : PACEValueData::Real(GetNaN());
}

namespace {

WordInfo InfoOf(const Word* noun)
{
    WordInfo info;
    if (noun) {
        info.name = noun->GetName();
        info.valueType = noun->GetValueType();
        info.wordID = noun->GetID();
        info.isUserWord = noun->IsUserWord();
    }
    return info;
}

}  // namespace

WordInfo Dictionary::GetNounInfo(const std::string& name) const { return InfoOf(FindNoun(name)); }

WordInfo Dictionary::GetNounInfoByID(int id) const { return InfoOf(FindNounByID(id)); }

// The name is filled in even when no verb has it; a caller tells that case by the ID, which then
// keeps its default.
FunctionInfo Dictionary::GetVerbInfo(const std::string& name) const
{
    FunctionInfo info;
    info.name = name;
    if (const Word* verb = FindVerb(name))
        info.wordID = verb->GetID();
    return info;
}

FunctionInfo Dictionary::GetVerbInfoByID(int id) const
{
    FunctionInfo info;
    info.wordID = id;
    if (const Word* verb = FindVerbByID(id))
        info.name = verb->GetName();
    return info;
}

std::vector<WordInfo> Dictionary::GetNounInfoList() const
{
    std::vector<WordInfo> list;
    for (const auto& noun : m_nouns)
        list.push_back(InfoOf(noun.get()));
    return list;
}

// Covers every verb, built-ins and commands included; the parameter and body texts are filled for
// functions alone.
std::vector<FunctionInfo> Dictionary::GetFunctionInfoList() const
{
    std::vector<FunctionInfo> list;
    for (const auto& verb : m_verbs) {
        FunctionInfo info;
        info.name = verb->GetName();
        info.wordID = verb->GetID();
        info.isUserWord = verb->IsUserWord();
        if (verb->GetKind() == kWord_Function && verb->GetFunction()) {
            info.parameterText = verb->GetFunction()->GetParameterText();
            info.bodyText = verb->GetFunction()->GetBodyText();
        }
        list.push_back(std::move(info));
    }
    return list;
}

std::vector<int> Dictionary::GetNounIDs() const
{
    std::vector<int> ids;
    for (const auto& noun : m_nouns)
        ids.push_back(noun->GetID());
    return ids;
}

// Together with PeekNextNounID this finds the nouns added by some piece of work: if the peek gave
// 12 and two variables were added, it answers 12 and 13.
std::vector<int> Dictionary::GetNounIDsFrom(int firstID) const
{
    std::vector<int> ids;
    for (const auto& noun : m_nouns)
        if (noun->GetID() >= firstID)
            ids.push_back(noun->GetID());
    return ids;
}

// The counter is shared by all dictionaries, so the ID goes to whichever adds a noun next.
int Dictionary::PeekNextNounID() { return s_nextNounID; }

std::vector<int> Dictionary::GetVerbIDs() const
{
    std::vector<int> ids;
    for (const auto& verb : m_verbs)
        ids.push_back(verb->GetID());
    return ids;
}

namespace {

template <class Predicate>
std::vector<std::string> NamesWhere(const std::vector<std::unique_ptr<Word>>& list,
                                    Predicate predicate)
{
    std::vector<std::string> names;
    for (const auto& word : list)
        if (predicate(*word))
            names.push_back(word->GetName());
    return names;
}

}  // namespace

std::vector<std::string> Dictionary::GetConstantNames() const
{
    return NamesWhere(m_nouns, [](const Word& word) { return !word.IsUserWord(); });
}

std::vector<std::string> Dictionary::GetVariableNames() const
{
    return NamesWhere(m_nouns, [](const Word& word) { return word.IsUserWord(); });
}

// Goes by the value held now: a variable moves between this list and the matrix list as it is
// assigned.
std::vector<std::string> Dictionary::GetArrayNames() const
{
    return NamesWhere(m_nouns, [](const Word& word) {
        return word.IsUserWord() && word.GetValueKind() == kKind_Vector;
    });
}

std::vector<std::string> Dictionary::GetMatrixNames() const
{
    return NamesWhere(m_nouns, [](const Word& word) {
        return word.IsUserWord() && word.GetValueKind() == kKind_Matrix;
    });
}

std::vector<std::string> Dictionary::GetBuiltInNames() const
{
    return NamesWhere(m_verbs, [](const Word& word) {
        return !word.IsUserWord() && word.GetKind() != kWord_Command;
    });
}

std::vector<std::string> Dictionary::GetCommandNames() const
{
    return NamesWhere(m_verbs, [](const Word& word) {
        return word.GetKind() == kWord_Command && !word.IsUserWord();
    });
}

std::vector<std::string> Dictionary::GetScriptNames() const
{
    return NamesWhere(m_verbs, [](const Word& word) { return word.GetKind() == kWord_Script; });
}

std::vector<std::string> Dictionary::GetFunctionTexts() const
{
    std::vector<std::string> texts;
    for (const auto& verb : m_verbs)
        if (verb->GetKind() == kWord_Function && verb->GetFunction())
            texts.push_back(verb->GetFunction()->GetText());
    return texts;
}

// Outside any use the word is destroyed when this parameter goes out of scope; during one it waits
// for the last guard to end.
void Dictionary::Dispose(std::unique_ptr<Word> word)
{
    if (m_useDepth > 0)
        m_retired.push_back(std::move(word));
}

// The noun leaves the list before the hook runs, so the hook no longer finds it by ID. `word`
// stays valid while `removed` grows, because growth moves the owning pointers and not the words.
bool Dictionary::DeleteNounAt(WordList::iterator position)
{
    WordList removed;
    removed.push_back(std::move(*position));
    m_nouns.erase(position);
    const Word& word = *removed.back();
    if (m_nounDeleted)
        m_nounDeleted(word.GetID(), word.GetName());
    RemoveDependentFunctions(word.GetID(), removed);
    for (auto& each : removed)
        Dispose(std::move(each));
    return true;
}

bool Dictionary::DeleteVerbAt(WordList::iterator position)
{
    WordList removed;
    TakeOutVerb(position, removed);
    // The ID is read from `removed` because `position` is no longer valid after TakeOutVerb.
    RemoveDependentFunctions(removed.back()->GetID(), removed);
    for (auto& each : removed)
        Dispose(std::move(each));
    return true;
}

namespace {

template <class List, class Predicate>
typename List::iterator FindWhere(List& list, Predicate predicate)
{
    return std::find_if(list.begin(), list.end(),
                        [&](const std::unique_ptr<Word>& word) { return predicate(*word); });
}

}  // namespace

bool Dictionary::DeleteNoun(const std::string& name)
{
    const auto position =
        FindWhere(m_nouns, [&](const Word& word) { return word.GetName() == name; });
    return position != m_nouns.end() && DeleteNounAt(position);
}

bool Dictionary::DeleteNounByID(int id)
{
    const Word* noun = FindNounByID(id);
    if (!noun)
        return false;
    // The lookup by ID answers a word, not a position, so its place is found again by address.
    return DeleteNounAt(FindWhere(m_nouns, [&](const Word& word) { return &word == noun; }));
}

bool Dictionary::DeleteVerb(const std::string& name)
{
    const auto position =
        FindWhere(m_verbs, [&](const Word& word) { return word.GetName() == name; });
    return position != m_verbs.end() && DeleteVerbAt(position);
}

bool Dictionary::DeleteVerbByID(int id)
{
    const Word* verb = FindVerbByID(id);
    if (!verb)
        return false;
    return DeleteVerbAt(FindWhere(m_verbs, [&](const Word& word) { return &word == verb; }));
}

// Takes out the functions that use the word, directly or through others, breadth first. If x has
// ID 5, f (100034) uses x and g (100035) uses f, `pending` grows from 5 to 5, 100034, 100035. A
// function is off the list before its own ID is looked up, so one that calls itself is not met
// twice. Answers whether anything was taken out.
bool Dictionary::RemoveDependentFunctions(int id, WordList& removed)
{
    // Removed words are kept until the whole cascade is done: the functions still to be
    // checked may refer to them.
    const std::size_t removedBefore = removed.size();
    std::vector<int> pending{id};
    for (std::size_t next = 0; next < pending.size(); ++next) {
        const int usedID = pending[next];
        const std::size_t takenBefore = removed.size();
        if (m_verbDeleted) {
            // The notice may change the list while the functions are taken out: the walk
            // along the list then meets what is there by then.
            for (auto position = m_verbs.begin(); position != m_verbs.end();) {
                if (!(*position)->UsesWord(usedID)) {
                    ++position;
                    continue;
                }
                // Erasing invalidates the iterator, so the place is kept as an index and limited
                // to the list's size, which the hook may have reduced.
                const auto index = position - m_verbs.begin();
                TakeOutVerb(position, removed);
                position =
                    m_verbs.begin() +
                    std::min<std::ptrdiff_t>(index, static_cast<std::ptrdiff_t>(m_verbs.size()));
            }
        } else {
            // Those that use it, in list order, as a walk along the list would take them out.
            for (Word* verb : m_usage.MayUse(usedID, m_verbs))
                if (verb->UsesWord(usedID))
                    TakeOutVerb(
                        FindWhere(m_verbs, [verb](const Word& word) { return &word == verb; }),
                        removed);
        }
        for (std::size_t taken = takenBefore; taken < removed.size(); ++taken)
            pending.push_back(removed[taken]->GetID());
    }
    return removed.size() > removedBefore;
}

// The usage index is told first, while the word is still in the list. The hook runs after the verb
// has left the list, and `removed` keeps the verb alive for the hook and for recording its text,
// which the delete command prints.
void Dictionary::TakeOutVerb(WordList::iterator position, WordList& removed)
{
    m_usage.Remove(**position);
    removed.push_back(std::move(*position));
    m_verbs.erase(position);
    const Word& verb = *removed.back();
    if (m_verbDeleted)
        m_verbDeleted(verb.GetID(), verb.GetName());
    if (verb.GetKind() == kWord_Function && verb.GetFunction())
        m_deleted.push_back(verb.GetFunction()->GetText());
}

// The hook gets the old name while the word already carries the new one, so a listener can learn
// both; DefineNoun and the value setters pass the current name.
bool Dictionary::Rename(Word* word, const std::string& newName, Hook hook)
{
    if (!word)
        return false;
    const std::string oldName = word->GetName();
    word->SetName(newName);
    if (hook)
        hook(word->GetID(), oldName);
    return true;
}

bool Dictionary::RenameNoun(const std::string& oldName, const std::string& newName)
{
    return Rename(FindNoun(oldName), newName, m_nounChanged);
}

bool Dictionary::RenameNounByID(int id, const std::string& newName)
{
    return Rename(FindNounByID(id), newName, m_nounChanged);
}

bool Dictionary::RenameVerb(const std::string& oldName, const std::string& newName)
{
    return Rename(FindVerb(oldName), newName, m_verbChanged);
}

bool Dictionary::RenameVerbByID(int id, const std::string& newName)
{
    return Rename(FindVerbByID(id), newName, m_verbChanged);
}

// A token not marked as a verb is refused without a lookup, even if a command has its text.
bool Dictionary::IsCommand(const Token& token) const
{
    if (token.kind != kToken_Verb)
        return false;
    const Word* verb = FindVerb(token.text);
    return verb && verb->GetKind() == kWord_Command;
}

// Asks each verb in turn instead of the usage index and stops at the first that uses the word.
bool Dictionary::IsUsedByFunction(int id) const
{
    for (const auto& verb : m_verbs)
        if (verb->UsesWord(id))
            return true;
    return false;
}

void Dictionary::Dump(std::ostream& stream) const
{
    stream << "<Dictionary>" << std::endl << "<NounList>" << std::endl;
    for (const auto& noun : m_nouns)
        noun->Dump(stream);
    stream << "</NounList>" << std::endl << "<VerbList>" << std::endl;
    for (const auto& verb : m_verbs)
        verb->Dump(stream);
    stream << "</VerbList>" << std::endl << "</Dictionary>" << std::endl;
}

}  // namespace PACE
