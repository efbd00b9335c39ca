#include "GSource/Core/GViewInputHooks.h"

namespace {
class SilentViewInputHooks final : public GViewInputHooks {
public:
    void ClearFocusReturnFlag() override {}
    void ReleaseMouseCapture() override {}
    void TakeMouseCapture() override {}
};

SilentViewInputHooks g_SilentHooks;
GViewInputHooks* g_pRegistered = nullptr;
}  // namespace

GViewInputHooks& GetViewInputHooks()
{
    return g_pRegistered != nullptr ? *g_pRegistered : g_SilentHooks;
}

GViewInputHooks* SetViewInputHooks(GViewInputHooks* hooks)
{
    GViewInputHooks* previous = g_pRegistered;
    g_pRegistered = hooks;
    return previous;
}
