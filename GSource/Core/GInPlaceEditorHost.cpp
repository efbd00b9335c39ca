/*
 * Keeps the one registered host pointer; setting it returns the previous one, so a caller can put
 * it back.
 */
#include "GSource/Core/GInPlaceEditorHost.h"

namespace {
GInPlaceEditorHost* g_pRegistered = nullptr;
}  // namespace

GInPlaceEditorHost* GetInPlaceEditorHost() { return g_pRegistered; }

GInPlaceEditorHost* SetInPlaceEditorHost(GInPlaceEditorHost* host)
{
    GInPlaceEditorHost* previous = g_pRegistered;
    g_pRegistered = host;
    return previous;
}
