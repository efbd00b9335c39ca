// Data of the object-factory message (GCoreMsg::kAllocateStdObject): what to build, and the
// result that the factory fills in.
#pragma once

#include <cstdint>

class GStdObject;

struct GAllocateStdObjectRequest {
    enum Mode : int32_t {
        kNewOfType = 0,         // a new object of the type (default constructor)
        kCopyOfObject = 1,      // a copy of m_pGiven (copy constructor)
        kFromCreationData = 2,  // an object of the type made from m_pGiven (type and parent)
    };
    int32_t m_nMode = kNewOfType;
    int32_t m_nType = 0;
    void* m_pGiven = nullptr;         // the object to copy, or the creation data
    GStdObject* m_pResult = nullptr;  // null until the factory fills it
};
