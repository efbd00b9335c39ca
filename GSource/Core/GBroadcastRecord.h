// One delivery of a broadcast in progress: who sends which message with which data. The
// process-wide stack of these records cuts circular broadcasts.
#pragma once

#include <cstdint>

struct GBroadcastRecord {
    int32_t m_nSenderID = 0;
    int32_t m_nMessage = 0;
    void* m_pData = nullptr;

    friend bool operator==(const GBroadcastRecord& a, const GBroadcastRecord& b)
    {
        return a.m_nSenderID == b.m_nSenderID && a.m_nMessage == b.m_nMessage &&
               a.m_pData == b.m_pData;
    }
};
