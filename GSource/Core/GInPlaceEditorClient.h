// What an open in-place editor reports to the object that owns it (see
// Platform/InPlaceEditorClient.h): the core's name for it.
#pragma once

#include "GSource/Core/GPopupMenuItem.h"
#include "Platform/InPlaceEditorClient.h"

using GInPlaceEditorClient = Platform::InPlaceEditorClient;
