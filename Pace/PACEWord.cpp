/*
 * Keeps a dictionary entry whose value, function or handler is shared with its copies. A write
 * goes either into the existing value object, where copies sharing it see the change, or into a
 * new object, which detaches this word from them. Element writes first widen the value to the
 * shape the indices need and then hand the work to the value object. Once a word is watched,
 * changes to its ID, kind or function pass through ReportChange, so that the usage index does not
 * answer from outdated tables.
 */
#include "Pace/PACEWord.h"

#include "Pace/PACEErrors.h"
#include "Pace/PACEFunction.h"
#include "Pace/PACENaN.h"
#include "Pace/PACEValue_omni.h"
#include "Pace/PACEWordUsageIndex.h"

#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <iostream>

namespace PACE {

int IndexFromPosition(double position)
{
    // NaN compares false with both limits below, so without this test it would reach the cast to
    // int, which is undefined for it.
    if (std::isnan(position))
        return -1;
    // Halves round up: 2.5 gives floor(3.0) - 1 = 2, 0.5 gives 0 and 0.4 gives -1.
    const double index = std::floor(position + 0.5) - 1.0;
    if (index < 0.0)
        return -1;
    // The limits are tested on the double because casting one outside the int range is undefined.
    // This also catches infinity.
    if (index > static_cast<double>(INT_MAX / 2))
        return INT_MAX / 2;
    return static_cast<int>(index);
}

Word::Word(std::string name, int kind, int ref) : m_name(std::move(name)), m_kind(kind), m_ref(ref)
{}

// Values and functions are compared by address, not by content: two words holding separate objects
// with the same number are unequal, while a word and its fresh copy are equal.
bool Word::IsEqual(const Word& other) const
{
    return m_name == other.m_name && m_value == other.m_value && m_function == other.m_function &&
           m_handler == other.m_handler && m_ref == other.m_ref && m_kind == other.m_kind;
}

// Neither m_id nor m_watched is taken over, so a watched target stays watched and reports the new
// function or kind, while a newly constructed copy reports nothing.
void Word::Assign(const Word& other)
{
    if (this == &other)
        return;
    m_name = other.m_name;
    m_value = other.m_value;
    m_function = other.m_function;
    m_handler = other.m_handler;
    m_ref = other.m_ref;
    m_kind = other.m_kind;
    ReportChange();
}

void Word::ReportChange() const
{
    if (m_watched)
        WordUsageIndex::NoteWatchedChange();
}

int Word::GetValueType() const
{
    if (!IsNoun() || !m_value)
        return kValue_Base;
    return m_value->GetType();
}

// The cast relies on the type code alone, so it must stay behind the kValue_Omni test.
int Word::GetValueKind() const
{
    const int type = GetValueType();
    if (type == kValue_Omni)
        return static_cast<const PACEValue_omni*>(m_value.get())->GetKind();
    return type;
}

// Only a word without a value changes kind here; a Constant that already has one stays a Constant.
void Word::SetValue(const PACEValue& value)
{
    if (!m_value) {
        m_value = PACEValue::Clone(&value);
        m_kind = kWord_Variable;
        return;
    }
    if (m_value->GetType() == kValue_Omni || m_value->GetType() == value.GetType()) {
        m_value->Assign(value);
        return;
    }
    // The type differs, so a clone replaces the object. Copies of this word keep the old value.
    m_value = PACEValue::Clone(&value);
}

namespace {

// A new real, vector or matrix holding the record's value; null for another kind.
std::shared_ptr<PACEValue> MakeValue(const PACEValueData& data)
{
    switch (data.kind) {
    case kKind_Real: return std::make_shared<PACEValue_real>(data.real);
    case kKind_Vector: return std::make_shared<PACEValue_realvector>(data.vector);
    case kKind_Matrix: return std::make_shared<PACEValue_realmatrix>(data.matrix);
    default: return nullptr;
    }
}

}  // namespace

// The range test also guarantees that MakeValue returns an object, so an unsuitable record can't
// turn an empty word into a Variable without a value.
void Word::SetValue(const PACEValueData& data)
{
    // As SetValue of a value object, copying the record's elements only once.
    if (data.kind < kKind_Real || data.kind > kKind_Matrix)
        return;
    if (!m_value) {
        m_value = MakeValue(data);
        m_kind = kWord_Variable;
    } else if (m_value->GetType() == kValue_Omni) {
        static_cast<PACEValue_omni*>(m_value.get())->SetValueData(data);
    } else if (m_value->GetType() == kValue_Real && data.kind == kKind_Real) {
        static_cast<PACEValue_real*>(m_value.get())->SetValue(data.real);
    } else if (m_value->GetType() == kValue_Vector && data.kind == kKind_Vector) {
        static_cast<PACEValue_realvector*>(m_value.get())->SetData(data.vector);
    } else if (m_value->GetType() == kValue_Matrix && data.kind == kKind_Matrix) {
        static_cast<PACEValue_realmatrix*>(m_value.get())->SetRows(data.matrix);
    } else {
        m_value = MakeValue(data);
    }
}

namespace {

// The value widened in kind to `kind` (1 vector, 2 matrix), keeping what it holds: a real
// becomes a one-element vector or a 1 x 1 matrix, a vector a one-row matrix.
PACEValueData Widened(const PACEValueData& data, int kind)
{
    if (kind == kKind_Vector && data.kind == kKind_Real)
        return PACEValueData::Vector({data.real});
    if (kind == kKind_Matrix && data.kind == kKind_Real)
        return PACEValueData::Matrix({{data.real}});
    if (kind == kKind_Matrix && data.kind == kKind_Vector)
        return PACEValueData::Matrix({data.vector});
    return data;
}

}  // namespace

// Widening never narrows: a real written into one element of a matrix leaves it a matrix. With the
// word holding 5, a row index alone makes the value {5} before the write, and a column index makes
// it {{5}}; a vector {1, 2} with a column index becomes {{1, 2}}.
void Word::SetElements(const PACEValue& value, const IndexList& rows, const IndexList& columns)
{
    if (!m_value) {
        m_value = std::make_shared<PACEValue_omni>();
        m_kind = kWord_Variable;
    }
    int needed = value.GetType();
    if (!columns.empty() && needed < kKind_Matrix)
        needed = kKind_Matrix;
    else if (!rows.empty() && needed < kKind_Vector)
        needed = kKind_Vector;

    if (m_value->GetType() == kValue_Omni) {
        auto* mixed = static_cast<PACEValue_omni*>(m_value.get());
        // A mixed value is widened in place, so its sharers see the new shape; the branch below
        // replaces the object instead.
        if (mixed->GetKind() < needed && needed <= kKind_Matrix)
            mixed->SetValueData(Widened(mixed->ToData(), needed));
    } else if (m_value->GetType() < needed && needed <= kKind_Matrix) {
        // The old value is kept in the widened one, as for a mixed value.
        const PACEValueData widened = Widened(m_value->ToData(), needed);
        if (needed == kKind_Vector)
            m_value = std::make_shared<PACEValue_realvector>(widened.vector);
        else
            m_value = std::make_shared<PACEValue_realmatrix>(widened.matrix);
    }
    m_value->AssignElements(value, rows, columns);
}

// A record of another kind is dropped before the word is touched, so an empty word stays empty.
void Word::SetElements(const PACEValueData& data, const IndexList& rows, const IndexList& columns)
{
    switch (data.kind) {
    case kKind_Real: SetElements(PACEValue_real(data), rows, columns); break;
    case kKind_Vector: SetElements(PACEValue_realvector(data.vector), rows, columns); break;
    case kKind_Matrix: SetElements(PACEValue_realmatrix(data.matrix), rows, columns); break;
    default: break;
    }
}

PACEValueData Word::GetValueData() const
{
    if (!m_value)
        return PACEValueData::Real(GetNaN());
    return m_value->ToData();
}

// Two empty index lists select the whole value.
PACEValueData Word::GetValueData(const IndexList& rows, const IndexList& columns) const
{
    if (rows.empty() && columns.empty())
        return GetValueData();
    if (!m_value)
        return PACEValueData::Real(GetNaN());
    PACEValueData data;
    m_value->GetValueData(data, rows, columns);
    return data;
}

// The kind is tested as well as the pointer, since SetKind leaves m_function in place.
bool Word::UsesWord(int id) const
{
    return m_kind == kWord_Function && m_function && m_function->UsesWord(id);
}

std::string Word::KindName(int kind)
{
    // Indexed by WordKind, so a new kind needs its name at the same position and a larger array
    // size. Kind 9 reads "Unknown", just as codes out of range do.
    static const std::array<const char*, 13> kNames = {
        "NotFound", "Constant",          "Variable",
        "MathVerb", "Command",           "Controller",
        "Function", "Special - array",   "Special - matrix",
        "Unknown",  "Array stat (real)", "Array stat (vector)",
        "Script"};
    if (kind < 0 || kind >= static_cast<int>(kNames.size()))
        return "Unknown";
    return kNames[static_cast<std::size_t>(kind)];
}

const void* Word::ObjectAddress() const
{
    if (m_value)
        return m_value.get();
    if (m_function)
        return m_function.get();
    return std::visit(
        [](auto handler) -> const void* {
            // Every alternative but monostate is a function pointer; monostate can't be cast,
            // hence the compile-time branch.
            if constexpr (std::is_pointer_v<decltype(handler)>)
                return reinterpret_cast<const void*>(handler);
            else
                return nullptr;
        },
        m_handler);
}

void Word::Dump(std::ostream& stream) const
{
    stream << (IsNoun() ? "<Noun " : "<Verb ") << "NAME=\"" << m_name << "\" "
           << "ID=\"" << m_id << "\" "
           << "KIND=\"" << GetKindName() << "\" "
           << "ADDR=\"" << ObjectAddress() << "\""
           << "/>" << std::endl;
}

void Word::Print() const
{
    std::cout << m_name << '\n'
              << "- m_ptr: " << ObjectAddress() << '\n'
              << "- m_ref: " << m_ref << '\n'
              << std::endl;
}

// Deleting drops this word's share only; a value or function still held by a copy lives on. Null
// is accepted.
void DeleteNounWord(Word* word) { delete word; }

void DeleteVerbWord(Word* word) { delete word; }

// Case-sensitive, and consistent with NameEqual, so sorting by this order puts equal names side by
// side.
bool NameLess(const Word& a, const Word& b) { return a.GetName() < b.GetName(); }

bool NameEqual(const Word& a, const Word& b) { return a.GetName() == b.GetName(); }

}  // namespace PACE
