// GTIPacket: one packet of the calculator link in memory. The header is the machine id, the
// command id and the data length; data packets carry data and a 16-bit checksum after it.
//
// The packet owns its buffer, whose size is the packet's capacity. For sending, the buffer
// holds the length's data bytes and then the checksum, low byte first (SetTIPacketData fills
// both); an empty buffer sends the header alone. After ReadPacket the buffer holds the data,
// and may be larger than the length.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct GTIPacket {
    uint8_t m_nMachineID = 0;
    uint8_t m_nCommandID = 0;
    uint16_t m_nLength = 0;
    std::vector<uint8_t> m_Data;

    size_t GetCapacity() const { return m_Data.size(); }
    // The data byte at the index, or 0 past the length: how a packet shorter than its layout
    // is read, without reading past its data.
    uint8_t DataByte(size_t index) const
    {
        return index < m_nLength && index < m_Data.size() ? m_Data[index] : 0;
    }
};
