/*
 * Turns identifier lists into counted text and back, and tidies or expands such lists. Writing
 * goes through one template for both containers; reading goes through a small integer reader
 * driven by the announced count, which stops at the first value it cannot read and keeps what came
 * before. The column collectors share one path: plain identifiers are first paired with their
 * types, then data sets are replaced by their column-like children.
 */
#include "GSource/Core/GIDLists.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <unordered_set>

#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Core/GStdObject.h"

namespace {

template <class Range>
std::string ValuesToText(const Range& values, std::size_t count)
{
    std::string text = std::to_string(count) + " ";
    for (int value : values)
        text += std::to_string(value) + " ";
    return text;
}

// Reads decimal integers as stream extraction does (leading white space skipped, the number
// ends at the first character that cannot continue it), in the classic form whatever the
// locale; answers false at the end or at anything that is not a number.
class IntReader {
public:
    // Holds a view, not a copy, so the text must outlive the reader.
    explicit IntReader(const std::string& text) : m_Text(text) {}

    bool Next(int& value)
    {
        while (m_Position < m_Text.size() && IsBlank(m_Text[m_Position]))
            ++m_Position;
        const char* begin = m_Text.data() + m_Position;
        const char* end = m_Text.data() + m_Text.size();
        // std::from_chars accepts a minus sign but no plus sign, so a leading plus is stepped over
        // here.
        if (begin < end && *begin == '+')
            ++begin;
        auto [stop, error] = std::from_chars(begin, end, value);
        // A number too large for int fails here as well, and the position stays where it was.
        if (error != std::errc())
            return false;
        // Reading resumes right after the last digit: "12x" gives 12, and the next call fails at
        // the x.
        m_Position = static_cast<std::size_t>(stop - m_Text.data());
        return true;
    }

private:
    static bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

    std::string_view m_Text;
    std::size_t m_Position = 0;
};

bool IsColumnLike(int32_t type)
{
    return type == GObjectTypeCode::kDataColumn || type == GObjectTypeCode::kFunctionModel;
}

// Searches the whole list before adding, which keeps the order of first appearance.
void AddOnce(std::vector<int>& ids, int id)
{
    if (std::find(ids.begin(), ids.end(), id) == ids.end())
        ids.push_back(id);
}

// Calls take(reader) once per announced entry while it answers true.
template <class Take>
void ReadCounted(const std::string& text, Take take)
{
    IntReader reader(text);
    int count = 0;
    if (!reader.Next(count))
        return;
    // The count is a limit, not a promise: "3 5 7" yields 5 and 7, then the third read fails and
    // ends the loop. A zero or negative count reads nothing. No room is reserved from it, so an
    // overlarge count costs no memory.
    for (int i = 0; i < count; ++i) {
        if (!take(reader))
            return;
    }
}

}  // namespace

std::vector<int> IntListToVector(const std::list<int>* ids)
{
    return ids == nullptr ? std::vector<int>() : std::vector<int>(ids->begin(), ids->end());
}

std::list<int> IntVectorToList(const std::vector<int>* ids)
{
    return ids == nullptr ? std::list<int>() : std::list<int>(ids->begin(), ids->end());
}

std::string IntVectorToText(const std::vector<int>& ids) { return ValuesToText(ids, ids.size()); }

std::string IntListToText(const std::list<int>& ids) { return ValuesToText(ids, ids.size()); }

std::string IntPairVectorToText(const std::vector<std::pair<int, int>>& pairs)
{
    std::string text = std::to_string(pairs.size()) + " ";
    for (const auto& [first, second] : pairs)
        text += std::to_string(first) + " " + std::to_string(second) + " ";
    return text;
}

std::vector<int> TextToIntVector(const std::string& text)
{
    std::vector<int> ids;
    ReadCounted(text, [&](IntReader& reader) {
        int value = 0;
        if (!reader.Next(value))
            return false;
        ids.push_back(value);
        return true;
    });
    return ids;
}

std::list<int> TextToIntList(const std::string& text)
{
    std::vector<int> ids = TextToIntVector(text);
    return std::list<int>(ids.begin(), ids.end());
}

std::vector<std::pair<int, int>> TextToIntPairVector(const std::string& text)
{
    std::vector<std::pair<int, int>> pairs;
    ReadCounted(text, [&](IntReader& reader) {
        int first = 0;
        int second = 0;
        // Both halves must be read before the pair is stored, so "2 1 2 3" gives just (1, 2) and
        // the lone 3 is dropped.
        if (!reader.Next(first) || !reader.Next(second))
            return false;
        pairs.emplace_back(first, second);
        return true;
    });
    return pairs;
}

std::vector<int> RemoveDuplicateInts(const std::vector<int>& values)
{
    std::vector<int> result;
    std::unordered_set<int> seen;
    for (int value : values) {
        // The insertion reports true for a value's first occurrence, so 4 2 4 becomes 4 2.
        if (seen.insert(value).second)
            result.push_back(value);
    }
    return result;
}

std::vector<std::string> RemoveDuplicateStrings(const std::vector<std::string>& values)
{
    std::vector<std::string> result;
    std::unordered_set<std::string> seen;
    for (const std::string& value : values) {
        if (seen.insert(value).second)
            result.push_back(value);
    }
    return result;
}

std::list<int> CleanListenerIDs(const std::list<int>& ids)
{
    std::list<int> live;
    for (int id : ids) {
        if (GetObjectPtrFromID(id) != nullptr)
            live.push_back(id);
    }
    // std::list::unique drops equal neighbours only, so the sort has to come first.
    live.sort();
    live.unique();
    return live;
}

std::vector<int> CollectColumnIDsFromObjectRefs(const std::vector<GObjectRef>& refs)
{
    std::vector<int> columns;
    for (const GObjectRef& ref : refs) {
        if (IsColumnLike(ref.m_nType)) {
            // The reference's own type is enough here; the column itself is not looked up, unlike
            // a data set, whose children are needed.
            AddOnce(columns, ref.m_nID);
        } else if (ref.m_nType == GObjectTypeCode::kDataSet) {
            // A data set that cannot be found adds nothing, and the remaining references are still
            // handled.
            GStdObject* dataSet = GetDataObjectPtr(ref.m_nID);
            if (dataSet == nullptr)
                continue;
            for (GStdObject* child : dataSet->GetChildren()) {
                if (child != nullptr && IsColumnLike(child->GetType()))
                    AddOnce(columns, child->GetID());
            }
        }
    }
    return columns;
}

std::vector<int> CollectColumnIDsFromIDs(const std::vector<int>& ids)
{
    std::vector<GObjectRef> refs;
    refs.reserve(ids.size());
    // Looks up each type so that the reference version can do the expansion, in the same order.
    for (int id : ids)
        refs.push_back(GObjectRef{GetDataObjectType(id), id});
    return CollectColumnIDsFromObjectRefs(refs);
}
