/*
 * Keeps a column table and builds two look-ups from it at construction, one by quoted name and one
 * by id key.
 */
#include "GSource/Math/GColumnNameIndex.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "GSource/Core/GAssertCheck.h"

namespace {

std::vector<std::string> IDReferenceKeys(const GColumnNameTable& table)
{
    const std::size_t pairs = std::min(table.names.size(), table.ids.size());
    std::vector<std::string> keys;
    keys.reserve(pairs);
    for (std::size_t i = 0; i < pairs; ++i)
        keys.push_back(";" + std::to_string(table.ids[i]));
    return keys;
}

}  // namespace

// m_Table is declared before both indexes, so they are built from the member and not from the
// emptied parameter.
GColumnNameIndex::GColumnNameIndex(GColumnNameTable table)
    : m_Table(std::move(table)), m_Names(m_Table.names), m_IDReferences(IDReferenceKeys(m_Table))
{
    AssertCheck(m_Table.names.size() == m_Table.ids.size(), __FILE__, __LINE__);
}
