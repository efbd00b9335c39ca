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

// The options of the graphs choose their data: OK may bring in traces of millions of points; the
// file and edit commands read, write, copy or keep for undo every cell of a teacher's document.
// These commands run under the wait cursor.
TEST(CWinCommandTable, CommandsThatMayWorkOnMillionsOfCellsMayTakeLong)
{
    std::map<int32_t, CWinDuration> durations;
    for (const CWinCommand& command : CWinCommandTable::Build())
        durations[command.m_nID] = command.m_Duration;
    const struct {
        int32_t id;
        const char* name;
    } commands[] = {{2097, "Graph Options"}, {2099, "Histogram Options"},
                    {2101, "FFT Graph Options"}, {1984, "Open"},
                    {1982, "Save"}, {1977, "Export as Text"},
                    {1966, "Undo"}, {1986, "Redo"},
                    {1965, "Copy"}, {2038, "Duplicate"},
                    {1969, "Paste"}, {1987, "Clear Cells"},
                    {2137, "Delete"}, {2174, "Clear All Data"}};
    for (const auto& command : commands)
        EXPECT_EQ(durations[command.id], CWinDuration::kMayTakeLong) << command.name;
}
