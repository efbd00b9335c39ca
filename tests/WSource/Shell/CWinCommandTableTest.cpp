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

// The options of the graphs choose their data: OK may bring in traces of millions of points, so
// these commands run under the wait cursor.
TEST(CWinCommandTable, GraphOptionsThatChooseDataMayTakeLong)
{
    std::map<int32_t, CWinDuration> durations;
    for (const CWinCommand& command : CWinCommandTable::Build())
        durations[command.m_nID] = command.m_Duration;
    const struct {
        int32_t id;
        const char* name;
    } commands[] = {{2097, "Graph Options"}, {2099, "Histogram Options"}, {2101, "FFT Graph Options"}};
    for (const auto& command : commands)
        EXPECT_EQ(durations[command.id], CWinDuration::kMayTakeLong) << command.name;
}
