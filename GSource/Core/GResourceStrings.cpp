#include "GSource/Core/GResourceStrings.h"

#include <unordered_map>

namespace {

const std::unordered_map<int, std::string>& StringTable()
{
    // Resources/StringTable.inc holds one TABULIX_STRING(name, id, "text") line per entry.
    static const std::unordered_map<int, std::string> table = {
#define TABULIX_STRING(name, id, text) {id, text},
#include "Resources/StringTable.inc"
#undef TABULIX_STRING
    };
    return table;
}

// Two entries with one number fail the build here, as a switch refuses a repeated case label
// (two entries with one name fail it in Resources/StringIDs.h).
[[maybe_unused]] constexpr bool IsEntryNumber(int number)
{
    switch (number) {
#define TABULIX_STRING(name, id, text) case id:
#include "Resources/StringTable.inc"
#undef TABULIX_STRING
        return true;
    default: return false;
    }
}

}  // namespace

std::string LoadResourceString(int id) { return ResourceStringRef(id); }

const std::string& ResourceStringRef(int id)
{
    static const std::string none;
    const auto& table = StringTable();
    const auto found = table.find(id);
    return found == table.end() ? none : found->second;
}

bool LoadResourceCString(int id, std::string* out)
{
    if (out == nullptr)
        return false;
    *out = LoadResourceString(id);
    return true;
}
