#include "GSource/Core/GResourceStrings.h"

#include <unordered_map>

namespace {

const std::unordered_map<int, std::string>& StringTable()
{
    // Resources/StringTable.inc holds one TABULIX_STRING(id, "text") line per entry.
    static const std::unordered_map<int, std::string> table = {
#define TABULIX_STRING(id, text) {id, text},
#include "Resources/StringTable.inc"
#undef TABULIX_STRING
    };
    return table;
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
