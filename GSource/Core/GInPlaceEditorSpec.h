// How an in-place editor looks when it opens (see Platform/InPlaceEditorSpec.h): the core's name
// for it.
#pragma once

#include "Platform/InPlaceEditorSpec.h"

using GInPlaceEditorSpec = Platform::InPlaceEditorSpec;
