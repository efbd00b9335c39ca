// One entry of a popup menu, as data: the page and its objects answer the menu that a right
// click shows, and the shell shows it and runs the command chosen. An in-place editor asks its
// owner for one on a right click, so the entry lives with the editors' interfaces.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Platform {

// A separator has command 0 and no text. An entry with sub-items is a submenu; a column menu is
// a submenu that the shell fills with the qualified names of the columns among the data
// objects, whose commands then edit the column chosen.
struct PopupMenuItem {
    std::string m_Text;
    int32_t m_nCommandID = 0;
    std::vector<PopupMenuItem> m_SubItems = {};
    bool m_bColumnMenu = false;
    std::vector<int32_t> m_ColumnIDs = {};
    bool IsSeparator() const { return m_nCommandID == 0 && m_SubItems.empty() && !m_bColumnMenu; }
};

}  // namespace Platform
