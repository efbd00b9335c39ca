// One user action on the undo or redo stack: its changes, in the order they were recorded.
#pragma once

#include <vector>

#include "GSource/Core/GUndoEntry.h"

using GUndoStep = std::vector<GUndoEntry>;
