/*
 * Keeps the pointer to the one registered host without owning it; registering another simply
 * replaces it.
 */
#include "GSource/Drawing/GDrawingHost.h"

namespace {
GDrawingHost* g_pDrawingHost = nullptr;
}  // namespace

GDrawingHost* GetDrawingHost() { return g_pDrawingHost; }

void SetDrawingHost(GDrawingHost* host) { g_pDrawingHost = host; }

GDrawingHost::~GDrawingHost()
{
    // Destroying a host that has since been replaced must leave its successor registered.
    if (g_pDrawingHost == this)
        g_pDrawingHost = nullptr;
}
