// The seam through which the core shows a popup menu: the shell implements it, maps the point
// from view to screen coordinates, tracks the menu and routes the chosen command through the
// main frame. Without a registered shower nothing is shown.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One entry of a popup menu; a separator has command 0 and no text. An entry with sub-items
// is a submenu; a column menu is a submenu that the shell fills with the qualified names of the
// columns among the data objects, whose commands then edit the column chosen.
struct GPopupMenuItem {
    std::string m_Text;
    int32_t m_nCommandID = 0;
    std::vector<GPopupMenuItem> m_SubItems = {};
    bool m_bColumnMenu = false;
    std::vector<int32_t> m_ColumnIDs = {};
    bool IsSeparator() const { return m_nCommandID == 0 && m_SubItems.empty() && !m_bColumnMenu; }
};

class GPopupMenuShower {
public:
    virtual ~GPopupMenuShower() = default;
    // The menu at the point in the view's logical pixels.
    virtual void ShowPopupMenu(const std::vector<GPopupMenuItem>& items, int32_t x, int32_t y) = 0;

    // The registered shower (null for none); the caller keeps it alive while registered.
    static GPopupMenuShower* Get();
    static void Set(GPopupMenuShower* shower);
};
