// Data of GPageMsg::kGetNonPageRefs: each page object asked appends the identifiers of the data
// objects, function models and data sources it refers to. With m_bOwnedData set it reports
// what it owns outside the page (its working data); clear, the shared data it shows (columns
// and the sources that calculate them).
#pragma once

#include <cstdint>
#include <vector>

struct GNonPageRefsRequest {
    bool m_bOwnedData = false;
    std::vector<int32_t> m_IDs;
};
