#include "GSource/Document/GContextMenus.h"

#include <map>
#include <utility>

namespace {

std::map<int32_t, std::vector<GPopupMenuItem>>& Menus()
{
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
    const auto found = Menus().find(menuID);
    return found != Menus().end() ? found->second : std::vector<GPopupMenuItem>{};
}
