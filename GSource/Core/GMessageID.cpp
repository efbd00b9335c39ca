/*
 * Turns the message data file into compile-time rows and run-time lookup tables. The file is
 * included several times, each time with its three macros defined to pull out another part: family
 * indices, ranges, rows, captions and functions. Static assertions check the rows; at run time
 * BuildFamilyTables copies one family's rows into maps and registers its range. Lookups first find
 * the family, by range for an identifier or by prefix for a name, and then search that family's
 * maps, so they find no entry before the builders run. The registry of ranges is kept apart from
 * the maps and can take ranges from other callers too.
 */
#include "GSource/Core/GMessageID.h"

#include <algorithm>
#include <array>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include "GSource/Core/GResourceStrings.h"
#include "GSource/Core/GTestHooks.h"
#include "Resources/StringIDs.h"

namespace {

// One enumerator per family line in data-file order, so kFamilyCount equals the number of families
// and each value before it indexes kFamilies and the tables. The two message macros expand to
// nothing here.
enum GMessageFamilyIndex {
#define TABULIX_MESSAGE_FAMILY(family, shortName, first, last) kFamilyOf_##family,
#define TABULIX_MESSAGE(family, constant, id, captionString)
#define TABULIX_UNNAMED_MESSAGE(family, constant, id, captionString)
#include "GSource/Core/GMessageTable.inc"
#undef TABULIX_MESSAGE_FAMILY
#undef TABULIX_MESSAGE
#undef TABULIX_UNNAMED_MESSAGE
    kFamilyCount
};

struct GMessageFamily {
    std::string_view name;
    GMessageID first;
    GMessageID last;
};

// Built from the same lines as the enumeration, which keeps each family's entry at the position of
// its enumerator.
constexpr std::array<GMessageFamily, kFamilyCount> kFamilies = {{
#define TABULIX_MESSAGE_FAMILY(family, shortName, first, last) {#family, first, last},
#define TABULIX_MESSAGE(family, constant, id, captionString)
#define TABULIX_UNNAMED_MESSAGE(family, constant, id, captionString)
#include "GSource/Core/GMessageTable.inc"
#undef TABULIX_MESSAGE_FAMILY
#undef TABULIX_MESSAGE
#undef TABULIX_UNNAMED_MESSAGE
}};

// One row of the data file. name is null for identifiers that have a constant but no entry in
// the name table.
struct GMessageRow {
    GMessageFamilyIndex family;
    GMessageID id;
    const char* name;
};

// A named row's text is joined from two macro arguments, so GDataMsg and kAddNewDataSet give
// "GDataMsg::kAddNewDataSet", the spelling GetMessageID expects.
constexpr GMessageRow kRows[] = {
#define TABULIX_MESSAGE_FAMILY(family, shortName, first, last)
#define TABULIX_MESSAGE(family, constant, id, captionString)                                       \
    {kFamilyOf_##family, id, #family "::" #constant},
#define TABULIX_UNNAMED_MESSAGE(family, constant, id, captionString)                               \
    {kFamilyOf_##family, id, nullptr},
#include "GSource/Core/GMessageTable.inc"
#undef TABULIX_MESSAGE_FAMILY
#undef TABULIX_MESSAGE
#undef TABULIX_UNNAMED_MESSAGE
};

// Each row's caption string, apart from the rows and of their number: a caption naming no
// string is then the only error the compiler reports, the checks below still reading every row.
constexpr int kCaptionStrings[std::size(kRows)] = {
#define TABULIX_MESSAGE_FAMILY(family, shortName, first, last)
#define TABULIX_MESSAGE(family, constant, id, captionString) captionString,
#define TABULIX_UNNAMED_MESSAGE(family, constant, id, captionString) captionString,
#include "GSource/Core/GMessageTable.inc"
#undef TABULIX_MESSAGE_FAMILY
#undef TABULIX_MESSAGE
#undef TABULIX_UNNAMED_MESSAGE
};

// The data file is checked when it is compiled: every row inside its family's range, no
// identifier twice, no two ranges sharing a number.
constexpr bool RowsLieInTheirRanges()
{
    for (const GMessageRow& row : kRows) {
        const GMessageFamily& family = kFamilies[row.family];
        if (row.id < family.first || row.id > family.last)
            return false;
    }
    return true;
}

constexpr bool IdentifiersAreUnique()
{
    for (std::size_t i = 0; i < std::size(kRows); ++i)
        for (std::size_t j = i + 1; j < std::size(kRows); ++j)
            if (kRows[i].id == kRows[j].id)
                return false;
    return true;
}

constexpr bool RangesAreDisjoint()
{
    for (std::size_t i = 0; i < kFamilies.size(); ++i)
        for (std::size_t j = i + 1; j < kFamilies.size(); ++j)
            if (kFamilies[i].first <= kFamilies[j].last && kFamilies[j].first <= kFamilies[i].last)
                return false;
    return true;
}

static_assert(RowsLieInTheirRanges(), "a message lies outside its family's range");
static_assert(IdentifiersAreUnique(), "a message identifier is listed twice");
static_assert(RangesAreDisjoint(), "two message families share identifiers");

// ids is the reverse of names and is derived from it, so names has to be filled first.
struct GMessageFamilyTables {
    std::map<GMessageID, std::string> captions;
    std::map<GMessageID, std::string> names;
    std::map<std::string, GMessageID> ids;
};

// The argument must be a real family: kFamilyCount would index past the array, so the general
// lookups test for it first.
GMessageFamilyTables& TablesOf(GMessageFamilyIndex family)
{
    static std::array<GMessageFamilyTables, kFamilyCount> tables;
    return tables[family];
}

std::vector<std::pair<GMessageID, GMessageID>>& RegisteredRanges()
{
    static std::vector<std::pair<GMessageID, GMessageID>> ranges;
    return ranges;
}

bool IsInFamily(GMessageFamilyIndex family, GMessageID id)
{
    return id >= kFamilies[family].first && id <= kFamilies[family].last;
}

bool BuildFamilyTables(GMessageFamilyIndex family)
{
    // A second build finds its range taken; the tables are refilled all the same.
    RegisterMessageRange(kFamilies[family].first, kFamilies[family].last);
    // Assigning by key makes a repeated build overwrite entries instead of doubling them.
    GMessageFamilyTables& tables = TablesOf(family);
    // The index is needed, not just the row, because the caption string sits at the same position
    // in kCaptionStrings.
    for (std::size_t index = 0; index < std::size(kRows); ++index) {
        const GMessageRow& row = kRows[index];
        if (row.family != family)
            continue;
        // A caption string of 0 means none: no entry is made, and the description is later found
        // empty.
        if (kCaptionStrings[index] != 0)
            tables.captions[row.id] = LoadResourceString(kCaptionStrings[index]);
        if (row.name != nullptr)
            tables.names[row.id] = row.name;
    }
    // Only named identifiers enter the reverse map, so no text (not even the empty one) leads to
    // an identifier that has no name.
    for (GMessageID id = kFamilies[family].first; id <= kFamilies[family].last; ++id) {
        auto named = tables.names.find(id);
        if (named != tables.names.end())
            tables.ids[named->second] = id;
    }
    return true;
}

std::string FindText(const std::map<GMessageID, std::string>& table, GMessageID id)
{
    auto found = table.find(id);
    return found == table.end() ? std::string() : found->second;
}

std::string FamilyDescription(GMessageFamilyIndex family, GMessageID id)
{
    return FindText(TablesOf(family).captions, id);
}

std::string FamilyName(GMessageFamilyIndex family, GMessageID id)
{
    return FindText(TablesOf(family).names, id);
}

GMessageID FamilyID(GMessageFamilyIndex family, const std::string& name)
{
    const std::map<std::string, GMessageID>& ids = TablesOf(family).ids;
    auto found = ids.find(name);
    return found == ids.end() ? 0 : found->second;
}

// The family whose range holds the identifier; kFamilyCount when there is none.
GMessageFamilyIndex FamilyHolding(GMessageID id)
{
    // The ranges are checked to be disjoint at compile time, so at most one family matches and the
    // order of the search does not matter.
    for (int family = 0; family < kFamilyCount; ++family)
        if (IsInFamily(GMessageFamilyIndex(family), id))
            return GMessageFamilyIndex(family);
    return kFamilyCount;
}

// The family a name belongs to, by its first five characters ("GCore", "GDocM", "GQZMs" ...);
// kFamilyCount when none matches.
GMessageFamilyIndex FamilyNamedBy(const std::string& text)
{
    // Shorter text is taken whole, so "GDat" matches no five-character prefix. Two families with
    // the same first five characters would both lead to the earlier one, so the prefixes have to
    // differ.
    std::string_view prefix = std::string_view(text).substr(0, 5);
    for (int family = 0; family < kFamilyCount; ++family)
        if (prefix == kFamilies[family].name.substr(0, 5))
            return GMessageFamilyIndex(family);
    return kFamilyCount;
}

}  // namespace

// Expands once per family into the five functions the header declares; the message macros are
// empty, so rows add nothing.
#define TABULIX_MESSAGE_FAMILY(family, shortName, first, last)                                     \
    bool Is##shortName##Message(GMessageID id) { return id >= (first) && id <= (last); }           \
    bool Build##shortName##MsgTables() { return BuildFamilyTables(kFamilyOf_##family); }           \
    std::string Get##shortName##MsgDescription(GMessageID id)                                      \
    {                                                                                              \
        return FamilyDescription(kFamilyOf_##family, id);                                          \
    }                                                                                              \
    std::string Get##shortName##MsgName(GMessageID id)                                             \
    {                                                                                              \
        return FamilyName(kFamilyOf_##family, id);                                                 \
    }                                                                                              \
    GMessageID Get##shortName##MsgID(const std::string& name)                                      \
    {                                                                                              \
        return FamilyID(kFamilyOf_##family, name);                                                 \
    }
#define TABULIX_MESSAGE(family, constant, id, captionString)
#define TABULIX_UNNAMED_MESSAGE(family, constant, id, captionString)
#include "GSource/Core/GMessageTable.inc"
#undef TABULIX_MESSAGE_FAMILY
#undef TABULIX_MESSAGE
#undef TABULIX_UNNAMED_MESSAGE

bool BuildAllMessageTables()
{
    for (int family = 0; family < kFamilyCount; ++family)
        BuildFamilyTables(GMessageFamilyIndex(family));
    return true;
}

// Maps and registry are emptied together, so a later build can register its ranges again; until a
// range is registered, IsRegisteredMessage is false for every identifier.
void ClearAllMessageTables()
{
    for (int family = 0; family < kFamilyCount; ++family)
        TablesOf(GMessageFamilyIndex(family)) = GMessageFamilyTables();
    RegisteredRanges().clear();
}

std::string GetMessageName(GMessageID id)
{
    GMessageFamilyIndex family = FamilyHolding(id);
    return family == kFamilyCount ? std::string() : FamilyName(family, id);
}

GMessageID GetMessageID(const char* text)
{
    // Tested before the std::string is made, since constructing one from a null pointer is
    // undefined.
    if (text == nullptr)
        return 0;
    return GetMessageID(std::string(text));
}

GMessageID GetMessageID(const std::string& text)
{
    // Works on a copy because blanks are removed before the prefix is cut: "G Data
    // Msg::kAddNewDataSet" becomes "GDataMsg::kAddNewDataSet" with the prefix "GData". Only the
    // space character goes; a tab stays and makes the name unknown.
    std::string name = text;
    std::erase(name, ' ');
    GMessageFamilyIndex family = FamilyNamedBy(name);
    return family == kFamilyCount ? 0 : FamilyID(family, name);
}

std::string GetMessageDescription(GMessageID id)
{
    GMessageFamilyIndex family = FamilyHolding(id);
    return family == kFamilyCount ? std::string("MESSAGE!") : FamilyDescription(family, id);
}

bool RegisterMessageRange(GMessageID first, GMessageID last)
{
    if (first > last)
        return false;
    auto holds = [](const std::pair<GMessageID, GMessageID>& range, GMessageID id) {
        return id >= range.first && id <= range.second;
    };
    std::vector<std::pair<GMessageID, GMessageID>>& ranges = RegisteredRanges();
    for (const auto& range : ranges) {
        // Testing the two new ends is not enough: with 20..30 registered, 10..40 has both ends
        // outside yet covers it.
        bool encloses = first < range.first && last > range.second;
        if (holds(range, first) || holds(range, last) || encloses)
            return false;
    }
    ranges.emplace_back(first, last);
    return true;
}

// Tells only that a range covers the identifier, not that a message with that number exists or has
// a name.
bool IsRegisteredMessage(GMessageID id)
{
    const std::vector<std::pair<GMessageID, GMessageID>>& ranges = RegisteredRanges();
    return std::any_of(ranges.begin(), ranges.end(),
                       [id](const auto& range) { return id >= range.first && id <= range.second; });
}
