// One entry of the asynchronous queue: delivered later, when the shell drains the queue.
#pragma once

#include <cstdint>

struct GAsyncMessage {
    int32_t m_nTargetID = 0;  // 0 and 1 both mean the brain
    int32_t m_nMessage = 0;
    void* m_pData = nullptr;
    bool m_bOwnsData = false;  // the queue frees the data after delivery (FreeAsyncMessageData)
};
