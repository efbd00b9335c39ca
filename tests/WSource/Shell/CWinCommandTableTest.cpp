// The main window's command table on its own.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>

#include "WSource/Shell/CWinCommandTable.h"

// Each identifier is one command's, the numbered lists' items included: the frame keeps one
// command per identifier, so a second entry would silently take the place of the first, its
// menu item and its update rule with it.
TEST(CWinCommandTable, EachIdentifierIsOneCommands)
{
    std::map<int32_t, int> entries;
    for (const CWinCommand& command : CWinCommandTable::Build())
        ++entries[command.m_nID];
    for (const auto& [id, count] : entries)
        EXPECT_EQ(count, 1) << "command " << id;
    EXPECT_GT(entries.size(), 100u);
}
