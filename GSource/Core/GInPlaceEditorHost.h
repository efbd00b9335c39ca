// The seam through which page objects edit text in place (see Platform/InPlaceEditorHost.h),
// and the host registered now. The shell registers the Qt host while its view exists; tests
// register a recording fake. Without a registered host no editor can open; owners then keep
// their opening pending.
#pragma once

#include "GSource/Core/GInPlaceEditor.h"
#include "GSource/Core/GInPlaceEditorClient.h"
#include "GSource/Core/GInPlaceEditorSpec.h"
#include "Platform/InPlaceEditorHost.h"

using GInPlaceEditorHost = Platform::InPlaceEditorHost;

// The registered host; null when none is.
GInPlaceEditorHost* GetInPlaceEditorHost();
// Registers a host (not owned; null for none) and returns the previous one.
GInPlaceEditorHost* SetInPlaceEditorHost(GInPlaceEditorHost* host);
