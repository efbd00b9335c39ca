#pragma once

#include "Pace/PACEValue.h"
#include "Pace/PACEVerbHandler.h"

#include <iosfwd>
#include <memory>
#include <string>

namespace PACE {

class Function;

// Word kinds. Kinds 0-2 are nouns, everything above is a verb.
enum WordKind {
    kWord_NotFound = 0,
    kWord_Constant = 1,
    kWord_Variable = 2,
    kWord_MathVerb = 3,
    kWord_Command = 4,
    kWord_Controller = 5,
    kWord_Function = 6,
    kWord_SpecialArray = 7,
    kWord_SpecialMatrix = 8,
    kWord_Step = 9,
    kWord_ArrayStatReal = 10,
    kWord_ArrayStatVector = 11,
    kWord_Script = 12
};

// Turns a 1-based element position typed by the user into a 0-based index: the nearest
// whole number minus one. NaN and positions below 1 give -1, which reads as NaN and is
// skipped by writes; a position far beyond any value is clamped so that writing it
// fails as a memory failure.
int IndexFromPosition(double position);

// One entry of the dictionary: a constant or variable with its value, or something
// that can be called. Copies share the object behind the word (value, function or
// handler); the ID is given by the dictionary when the word is added.
class Word {
public:
    Word() = default;
    Word(std::string name, int kind, int ref = 0);
    Word(const Word& other) { Assign(other); }
    Word& operator=(const Word& other)
    {
        Assign(other);
        return *this;
    }
    virtual ~Word() = default;

    // True when name, object, signature code and kind are equal; the ID is not compared.
    virtual bool IsEqual(const Word& other) const;
    // Copies name, object, signature code and kind; the ID stays.
    void Assign(const Word& other);

    const std::string& GetName() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }
    int GetID() const { return m_id; }
    void SetID(int id)
    {
        m_id = id;
        ReportChange();
    }
    int GetKind() const { return m_kind; }
    void SetKind(int kind)
    {
        m_kind = kind;
        ReportChange();
    }
    // The signature code of a verb with a handler (1000-1023), or the code of its kind.
    int GetRef() const { return m_ref; }
    void SetRef(int ref) { m_ref = ref; }

    // The value of a noun; null when it has none.
    PACEValue* GetValue() const { return m_value.get(); }
    const std::shared_ptr<PACEValue>& GetValueShared() const { return m_value; }
    void SetValueObject(std::shared_ptr<PACEValue> value) { m_value = std::move(value); }
    // The user function of a verb of kind Function; null when it has none.
    Function* GetFunction() const { return m_function.get(); }
    std::shared_ptr<Function> GetFunctionShared() const { return m_function; }
    void SetFunction(std::shared_ptr<Function> function)
    {
        m_function = std::move(function);
        ReportChange();
    }
    const VerbHandler& GetHandler() const { return m_handler; }
    void SetHandler(VerbHandler handler) { m_handler = handler; }

    bool IsNoun() const { return m_kind >= kWord_NotFound && m_kind <= kWord_Variable; }
    bool IsVerb() const { return m_kind > kWord_Variable; }
    // Variables, user functions and scripts; every other word is built in.
    bool IsUserWord() const
    {
        return m_kind == kWord_Variable || m_kind == kWord_Function || m_kind == kWord_Script;
    }
    // The value's type code, or 5 for a verb or a noun without a value.
    int GetValueType() const;
    // As GetValueType, except that a mixed value reports the kind it holds.
    int GetValueKind() const;

    // Stores a copy of the value: into the existing object when that is mixed or of the
    // same type, otherwise in a new object. A word without value becomes a Variable.
    void SetValue(const PACEValue& value);
    void SetValue(const PACEValueData& data);
    // Writes the value into the selected elements (0-based), widening the word's value
    // to a vector or matrix first when the indices need one.
    void SetElements(const PACEValue& value, const IndexList& rows, const IndexList& columns);
    void SetElements(const PACEValueData& data, const IndexList& rows, const IndexList& columns);
    // The whole value; real NaN when the word has none.
    PACEValueData GetValueData() const;
    PACEValueData GetValueData(const IndexList& rows, const IndexList& columns) const;

    // True for a user function that uses the word with this ID.
    bool UsesWord(int id) const;
    // From now on every change of the ID, the kind or the function is reported to the
    // dictionaries' usage indexes (WordUsageIndex). Copies are not watched.
    void Watch() { m_watched = true; }

    std::string GetKindName() const { return KindName(m_kind); }
    static std::string KindName(int kind);
    // One line: <Noun NAME="..." ID="..." KIND="..." ADDR="..."/>
    void Dump(std::ostream& stream) const;
    // Name, object address and signature code on the console.
    void Print() const;

private:
    const void* ObjectAddress() const;
    // What UsesWord answers may have changed.
    void ReportChange() const;

    std::string m_name;
    int m_id = 0;
    int m_kind = kWord_NotFound;
    int m_ref = 0;
    std::shared_ptr<PACEValue> m_value;
    std::shared_ptr<Function> m_function;
    VerbHandler m_handler;
    bool m_watched = false;
};

// Frees a word with its value, or with its function.
void DeleteNounWord(Word* word);
void DeleteVerbWord(Word* word);
bool NameLess(const Word& a, const Word& b);
bool NameEqual(const Word& a, const Word& b);

}  // namespace PACE
