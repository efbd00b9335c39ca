/*
 * Keeps the registered seam in a plain pointer and hands out a Qt-backed instance while that
 * pointer is null.
 */
#include "WSource/Shell/CWinControlTimers.h"

#include "WSource/Shell/CWinQtControlTimers.h"

namespace {

CWinControlTimers* g_pTimers = nullptr;

}  // namespace

CWinControlTimers& CWinControlTimers::Get()
{
    static CWinQtControlTimers qtTimers;
    return g_pTimers != nullptr ? *g_pTimers : qtTimers;
}

void CWinControlTimers::Set(CWinControlTimers* timers) { g_pTimers = timers; }
