// One renumbering: an object read from a stream was written with the old identifier, which a
// live object already held, and now carries the new one. Data of the renumbering messages.
#pragma once

#include <cstdint>

struct GIDRemapPair {
    int32_t m_nOldID = 0;
    int32_t m_nNewID = 0;
};
