// The commands of the main window as one table: every identifier the frame handles, its menu
// text, its prelude, its action and its update rule. Menus, accelerators and context menus all
// look their commands up here.
#pragma once

#include <cstdint>
#include <vector>

#include "WSource/Shell/CWinCommand.h"

class CWinCommandTable {
public:
    // Every command, the numbered list items (pages, data sets, columns) included.
    static std::vector<CWinCommand> Build();

    // The first identifiers of the numbered lists, and their "More..." items.
    static constexpr int32_t kFirstPage = 2218, kMorePages = 2238;
    static constexpr int32_t kFirstDataSetOptions = 2270, kMoreDataSetOptions = 2290;
    static constexpr int32_t kFirstSortDataSet = 2239, kMoreSortDataSet = 2259;
    static constexpr int32_t kFirstDeleteDataSet = 2291, kMoreDeleteDataSet = 2311;
    static constexpr int32_t kFirstColumnOptions = 2145, kMoreColumnOptions = 2165;
    static constexpr int32_t kFirstDeleteColumn = 2312, kMoreDeleteColumn = 2332;
    static constexpr int32_t kFirstContextColumn = 2333, kMoreContextColumns = 2353;
    // A list shows this many items before its "More..." item; the choosers start there.
    static constexpr int32_t kListedItems = 20;

private:
    static void AddFileCommands(std::vector<CWinCommand>& table);
    static void AddEditCommands(std::vector<CWinCommand>& table);
    static void AddDataCommands(std::vector<CWinCommand>& table);
    static void AddAnalyzeCommands(std::vector<CWinCommand>& table);
    static void AddInsertAndOptionsCommands(std::vector<CWinCommand>& table);
    static void AddPageCommands(std::vector<CWinCommand>& table);
    static void AddHelpAndHiddenCommands(std::vector<CWinCommand>& table);
};
