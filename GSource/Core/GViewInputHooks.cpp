/*
 * Hands out the registered hooks, or a silent object while the pointer is null.
 */
#include "GSource/Core/GViewInputHooks.h"

#include "GSource/Core/GSilentViewInputHooks.h"

namespace {
GSilentViewInputHooks g_SilentHooks;
GViewInputHooks* g_pRegistered = nullptr;
}  // namespace

GViewInputHooks& GetViewInputHooks()
{
    // Chosen at each call: a kept reference misses later registrations.
    return g_pRegistered != nullptr ? *g_pRegistered : g_SilentHooks;
}

GViewInputHooks* SetViewInputHooks(GViewInputHooks* hooks)
{
    GViewInputHooks* previous = g_pRegistered;
    g_pRegistered = hooks;
    return previous;
}
