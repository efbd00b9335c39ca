// CWinCommandTable: the commands that may take long.
#include <algorithm>
#include <array>

#include "WSource/Shell/CWinCommandTable.h"

namespace {

bool Within(int32_t id, int32_t first, int32_t last) { return id >= first && id <= last; }

}  // namespace

bool CWinCommandTable::MayTakeLong(int32_t id)
{
    // Open, Save, Save As, the two imports, Export as Text, Print Preview, Print, Print Data
    // Table, Print Graph, the toolbar's Print and Print Direct; Undo, Redo, Cut, Paste,
    // Duplicate; New Calculated Column, Clear All Data, Sort Data Set and Column Options (a
    // calculated column's new definition is computed over all its rows), from the menus and
    // the data browser's.
    static constexpr std::array<int32_t, 21> kLong = {
        1984, 1982, 1981, 1979, 1978, 1977, 2175, 2194, 2119, 2356, 1974,
        57607, 1966, 1986, 1964, 1969, 2038, 1993, 2174, 2183, 2087};
    return std::find(kLong.begin(), kLong.end(), id) != kLong.end() ||
           Within(id, kFirstSortDataSet, kMoreSortDataSet) ||
           Within(id, kFirstColumnOptions, kMoreColumnOptions) ||
           Within(id, kFirstContextColumn, kMoreContextColumns);
}
