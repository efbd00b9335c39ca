// Data of the drop request (GQZMsg::kDropRequest): what was dropped and where.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "GSource/Core/GObjectRef.h"

struct GDropRecord {
    int32_t m_nKind = 0;  // 0 text, 2 data objects (columns and data sets)
    std::vector<GObjectRef> m_Objects;
    int32_t m_nReserved = 0;  // not read by the page
    int32_t m_nX = 0;         // the drop point in screen pixels
    int32_t m_nY = 0;
    std::string m_Text;  // kind 0: the dropped text
};
