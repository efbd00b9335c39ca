// A cable for the fuzz targets that delivers a stream of bytes: each read takes at most
// `piece` bytes (0: as many as asked and waiting) and answers as the serial (kind 0), USB
// (kind 1: a short read fails) or black link (kind 2: 0) cable does. What is written is fed
// back into the stream or dropped.
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>

#include "GSource/Sources/GDeviceIO.h"

class StreamCable final : public GDeviceIO {
public:
    enum class Writes {
        Dropped,
        FedBack
    };

    StreamCable(int piece, int kind, Writes writes)
        : m_nPiece(piece), m_nKind(kind), m_Writes(writes)
    {
        m_bOpen = true;
    }

    int OSRead(void* buffer, int* count) override
    {
        const int asked = *count;
        int taken = std::min(asked, static_cast<int>(m_Stream.size()));
        if (m_nPiece > 0)
            taken = std::min(taken, m_nPiece);
        auto* bytes = static_cast<uint8_t*>(buffer);
        for (int i = 0; i < taken; ++i) {
            bytes[i] = m_Stream.front();
            m_Stream.pop_front();
        }
        *count = taken;
        if (m_nKind == 2)
            return 0;
        return taken < asked && m_nKind == 1 ? -1 : 1;
    }

    int OSWrite(const void* buffer, int* count) override
    {
        if (m_Writes == Writes::FedBack) {
            const auto* bytes = static_cast<const uint8_t*>(buffer);
            m_Stream.insert(m_Stream.end(), bytes, bytes + *count);
        }
        return 0;
    }

    int OSBytesAvailable() override { return static_cast<int>(m_Stream.size()); }
    int OSClearIO() override { return 1; }

    std::deque<uint8_t> m_Stream;

private:
    int m_nPiece;
    int m_nKind;
    Writes m_Writes;
};
