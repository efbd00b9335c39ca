// A typed reference to an object: its type code and its identifier. Used for the current
// target, undo entries and message data; resolved at each use (GetObjectPtrFromObjectRef).
#pragma once

#include <cstdint>

struct GObjectRef {
    int32_t m_nType = 0;
    int32_t m_nID = 0;

    friend bool operator==(const GObjectRef& a, const GObjectRef& b)
    {
        return a.m_nType == b.m_nType && a.m_nID == b.m_nID;
    }
    friend bool operator!=(const GObjectRef& a, const GObjectRef& b) { return !(a == b); }
};
