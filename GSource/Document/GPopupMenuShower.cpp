/*
 * Holds the registered shower in one process-wide pointer, replaced without deleting the old one.
 */
#include "GSource/Document/GPopupMenuShower.h"

namespace {

GPopupMenuShower* g_pShower = nullptr;

}  // namespace

GPopupMenuShower* GPopupMenuShower::Get() { return g_pShower; }

void GPopupMenuShower::Set(GPopupMenuShower* shower) { g_pShower = shower; }
