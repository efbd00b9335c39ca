// Data of GCoreMsg::kGetPtrFromID: the object whose identifier is m_nID stores itself in
// m_pResult.
#pragma once

#include <cstdint>

class GStdObject;

struct GPtrFromIDQuery {
    int32_t m_nID = 0;
    GStdObject* m_pResult = nullptr;
};
