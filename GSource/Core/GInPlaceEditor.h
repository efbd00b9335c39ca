// One open in-place editor, as its owner sees it (see Platform/InPlaceEditor.h): the core's name
// for it.
#pragma once

#include "Platform/InPlaceEditor.h"

using GInPlaceEditor = Platform::InPlaceEditor;
