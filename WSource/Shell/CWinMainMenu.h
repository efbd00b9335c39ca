// The main menu as data: its eight popups, in order, each a list of command items, separators
// and submenus. Some submenus are lists that the frame fills at run time (the pages, the data
// sets, the columns); they are marked by their kind.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct CWinMenuEntry {
    enum class Kind {
        kCommand,
        kSeparator,
        kSubmenu,         // fixed items
        kPageList,        // Go To Page
        kDataSetOptions,  // the Data menu's lists, each found by its kind
        kSortDataSet,
        kDeleteDataSet,
        kColumnOptions,
        kDeleteColumn
    };
    Kind m_Kind = Kind::kCommand;
    int32_t m_nCommandID = 0;
    std::string m_Text;  // submenus only; commands take their text from the command table
    std::vector<CWinMenuEntry> m_Items;
};

class CWinMainMenu {
public:
    // File, Edit, Data, Analyze, Insert, Options, Page, Help.
    static const std::vector<CWinMenuEntry>& GetPopups();
};
