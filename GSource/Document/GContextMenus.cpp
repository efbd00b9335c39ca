/*
 * Keeps one map from menu identifiers to entries, which registration fills and lookups copy from,
 * and appends the shared edit entries to a kind's own.
 */
#include "GSource/Document/GContextMenus.h"

#include <map>
#include <utility>

namespace {

std::map<int32_t, std::vector<GPopupMenuItem>>& Menus()
{
    // Built on the first call, so a kind may register during static initialisation, whatever the
    // order in which source files are initialised.
    static std::map<int32_t, std::vector<GPopupMenuItem>> menus;
    return menus;
}

}  // namespace

void RegisterContextMenu(int32_t menuID, std::vector<GPopupMenuItem> items)
{
    Menus()[menuID] = std::move(items);
}

std::vector<GPopupMenuItem> GetContextMenuItems(int32_t menuID)
{
    // A find, not operator[], so that asking for an unknown identifier adds no entry.
    const auto found = Menus().find(menuID);
    return found != Menus().end() ? found->second : std::vector<GPopupMenuItem>{};
}

std::vector<GPopupMenuItem> WithEditItems(std::vector<GPopupMenuItem> ownItems, int32_t helpCommand)
{
    // The empty entry is the separator; without own items it is left out and the menu begins with
    // Cut.
    if (!ownItems.empty())
        ownItems.push_back({});
    ownItems.insert(ownItems.end(), {{"Cu&t\tCtrl+X", 1964},
                                     {"&Copy\tCtrl+C", 1965},
                                     {"&Duplicate\tCtrl-D", 2038},
                                     {"D&elete\tDel", 2137},
                                     {},
                                     {"Move To &Front", 2189},
                                     {"Move To &Back", 2190},
                                     {},
                                     {"Help...", helpCommand}});
    return ownItems;
}
