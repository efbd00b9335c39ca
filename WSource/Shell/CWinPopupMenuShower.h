// How the shell's windows show a popup menu: the main frame implements it, maps the point from
// view to screen coordinates, tracks the menu and routes the chosen command through the command
// table after the menu has closed. Without a registered shower nothing is shown.
#pragma once

#include <cstdint>
#include <vector>

#include "GSource/Core/GPopupMenuItem.h"

class CWinPopupMenuShower {
public:
    virtual ~CWinPopupMenuShower() = default;
    // The menu at the point in the view's logical pixels.
    virtual void ShowPopupMenu(const std::vector<GPopupMenuItem>& items, int32_t x, int32_t y) = 0;

    // The registered shower (null for none); the caller keeps it alive while registered.
    static CWinPopupMenuShower* Get();
    static void Set(CWinPopupMenuShower* shower);

    // Shows the menu through the registered shower; nothing for an empty menu or no shower.
    static void ShowIfAny(const std::vector<GPopupMenuItem>& items, int32_t x, int32_t y);
};
