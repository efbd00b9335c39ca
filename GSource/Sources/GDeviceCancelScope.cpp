#include "GSource/Sources/GDeviceCancelScope.h"

#include <utility>

namespace {
// Scopes live on the user-interface thread, where all device work runs.
GDeviceCancelScope* g_pCurrentScope = nullptr;
}  // namespace

GDeviceCancelScope::GDeviceCancelScope(std::function<void()> beforeFirstTurn)
    : m_BeforeFirstTurn(std::move(beforeFirstTurn)), m_pOuter(g_pCurrentScope),
      // Work started inside cancelled work is cancelled too.
      m_bCancelled(m_pOuter != nullptr && m_pOuter->IsCancelled())
{
    g_pCurrentScope = this;
}

GDeviceCancelScope::~GDeviceCancelScope() { g_pCurrentScope = m_pOuter; }

GDeviceCancelScope* GDeviceCancelScope::Current() { return g_pCurrentScope; }

void GDeviceCancelScope::BeforeTurn()
{
    if (m_bGaveTurn)
        return;
    m_bGaveTurn = true;
    if (m_BeforeFirstTurn)
        m_BeforeFirstTurn();
}
