/*
 * Keeps the registered shower in one plain pointer for the whole process, so whoever registers it
 * must replace it before destroying it.
 */
#include "WSource/Shell/CWinPopupMenuShower.h"

namespace {

CWinPopupMenuShower* g_pShower = nullptr;

}  // namespace

CWinPopupMenuShower* CWinPopupMenuShower::Get() { return g_pShower; }

void CWinPopupMenuShower::Set(CWinPopupMenuShower* shower) { g_pShower = shower; }

void CWinPopupMenuShower::ShowIfAny(const std::vector<GPopupMenuItem>& items, int32_t x, int32_t y)
{
    if (!items.empty() && g_pShower != nullptr)
        g_pShower->ShowPopupMenu(items, x, y);
}
