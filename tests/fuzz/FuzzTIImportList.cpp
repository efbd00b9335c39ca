// Feeds arbitrary calculator names to the calculator import's list: each input line is one
// name, its first byte choosing the group (list, CBL data, saved experiment). Besides crashes it
// checks the layout (one heading per group that has names) and reads the list back: choosing
// every name row gives back exactly the names that went in, folders included. The number sort
// keeps its names and orders their keys.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "GSource/Core/GNumberText.h"
#include "GSource/Sources/GTICatalogNames.h"
#include "GSource/Sources/GTIImport.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

std::vector<std::string> Sorted(std::vector<std::string> names)
{
    std::sort(names.begin(), names.end());
    return names;
}

long KeyOf(const std::string& name) { return name.empty() ? 0 : TextToLong(name.substr(1), 10); }

void CheckNumberSort(const std::vector<std::string>& names)
{
    std::list<std::string> sorted(names.begin(), names.end());
    SortTIListNamesByNumber(sorted);
    Require(Sorted({sorted.begin(), sorted.end()}) == Sorted(names));
    long previous = 0;
    bool first = true;
    for (const std::string& name : sorted) {
        Require(first || KeyOf(name) >= previous);
        previous = KeyOf(name);
        first = false;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<std::string> groups[3];
    const std::string text(reinterpret_cast<const char*>(data), size);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        if (end > start) {
            const auto group = static_cast<unsigned char>(text[start]) % 3;
            groups[group].push_back(text.substr(start + 1, end - start - 1));
        }
        start = end + 1;
    }

    const GTIImportList list = BuildTIImportItemList(groups[0], groups[1], groups[2]);
    Require(list.listCount == static_cast<int32_t>(groups[0].size()));
    Require(list.cblDataCount == static_cast<int32_t>(groups[1].size()));
    Require(list.savedExperimentCount == static_cast<int32_t>(groups[2].size()));
    size_t headings = 0;
    for (const auto& group : groups)
        headings += group.empty() ? 0 : 1;
    Require(list.displayNames.size() ==
            groups[0].size() + groups[1].size() + groups[2].size() + headings);

    // Every row; the headings choose nothing.
    std::vector<int> rows;
    for (size_t row = 0; row < list.displayNames.size(); ++row)
        rows.push_back(static_cast<int>(row));
    GTICatalogNames chosen;
    const bool saved = SelectTIImportRows(list, rows, chosen);
    Require(saved == !groups[2].empty());
    Require(Sorted(chosen.lists) == Sorted(groups[0]));
    Require(Sorted(chosen.cblData) == Sorted(groups[1]));
    Require(Sorted(chosen.savedExperiments) == Sorted(groups[2]));

    CheckNumberSort(groups[0]);
    return 0;
}
