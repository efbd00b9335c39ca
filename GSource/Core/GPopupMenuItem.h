// One entry of a popup menu, as data (see Platform/PopupMenuItem.h): the core's name for it.
#pragma once

#include "Platform/PopupMenuItem.h"

using GPopupMenuItem = Platform::PopupMenuItem;
