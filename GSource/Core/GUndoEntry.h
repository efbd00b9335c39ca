// One change inside an undo step: whether the document was dirty before it, the message of
// the change, and the changed object.
#pragma once

#include <cstdint>

#include "GSource/Core/GObjectRef.h"

struct GUndoEntry {
    // In the newest step moved by undo or redo it holds the dirty state to return to.
    bool m_bDirtyBefore = false;
    // The first entry's message names the step in the Undo and Redo menu items.
    int32_t m_nMessage = 0;
    int32_t m_nObjectType = 0;
    int32_t m_nObjectID = 0;

    GObjectRef GetObjectRef() const { return GObjectRef{m_nObjectType, m_nObjectID}; }
};
