// The context menus of the page-object kinds, by menu identifier, as data. A kind registers its
// menu when the program starts; a right click on an object answers, unless its kind answers its
// own, the menu registered under the identifier that the object gives (GUIObject::
// OSGetContextMenu), and the shell shows it.
#pragma once

#include <cstdint>
#include <vector>

#include "GSource/Core/GPopupMenuItem.h"

// Registers the menu's entries (a later call for the identifier replaces them).
void RegisterContextMenu(int32_t menuID, std::vector<GPopupMenuItem> items);
// The menu's entries; empty for an identifier without a registered menu (and for 0).
std::vector<GPopupMenuItem> GetContextMenuItems(int32_t menuID);
// A page object's menu: the kind's own items (none for a group), then, after a separator, the
// edit commands every kind shares (Cut, Copy, Duplicate, Delete; Move To Front and To Back) and
// the kind's help.
std::vector<GPopupMenuItem> WithEditItems(std::vector<GPopupMenuItem> ownItems,
                                          int32_t helpCommand);
