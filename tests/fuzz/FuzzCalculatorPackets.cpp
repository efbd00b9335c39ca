// Feeds arbitrary bytes to what the calculator sources read of a calculator's packets: the
// naming of directory entries and transmitted variables, and the list and data-variable
// decoders of the Z80 and 68k families. The first byte picks the model and the first-packet
// flag; the rest is one packet's data. The buffer behind the data is poisoned, so any read past
// the data stops the run. The same bytes then arrive as a stream of transmitted variables,
// which must be read to their end.
#include <sanitizer/asan_interface.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "GSource/Sources/GDeviceIO.h"
#include "GSource/Sources/GTICBLDataRequest.h"
#include "GSource/Sources/GTICalculatorSource68k.h"
#include "GSource/Sources/GTICalculatorSourceZ80.h"
#include "GSource/Sources/GTIListData.h"
#include "GSource/Sources/GTIPacket.h"
#include "Platform/Clock.h"
#include "tests/fuzz/FuzzStreamCable.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

constexpr uint8_t kModels[] = {0x73, 0x74, 0x82, 0x83, 0x85, 0x86, 0x88, 0x89, 0x98};
constexpr size_t kSlack = 32;  // poisoned bytes after the data

// A packet holding the bytes, with poisoned room behind them.
struct PoisonedPacket {
    explicit PoisonedPacket(const uint8_t* data, size_t size)
    {
        m_Packet.m_nCommandID = 0x15;
        m_Packet.m_nLength = static_cast<uint16_t>(size);
        m_Packet.m_Data.assign(data, data + size);
        m_Packet.m_Data.resize(size + kSlack, 0xD9);
        ASAN_POISON_MEMORY_REGION(m_Packet.m_Data.data() + size, kSlack);
    }
    ~PoisonedPacket()
    {
        ASAN_UNPOISON_MEMORY_REGION(m_Packet.m_Data.data() + m_Packet.m_nLength, kSlack);
    }
    PoisonedPacket(const PoisonedPacket&) = delete;
    PoisonedPacket& operator=(const PoisonedPacket&) = delete;

    GTIPacket m_Packet;
};

void FuzzZ80(uint8_t model, const uint8_t* data, size_t size)
{
    GTICalculatorSourceZ80 source;
    source.SetModel(model);
    GTICatalogEntry entry{0, "", std::string(data, data + std::min<size_t>(size, 11))};
    if (source.MakeCatalogEntry(entry))
        Require(entry.name.size() <= 8 && entry.type >= 2 && entry.type <= 5);
    PoisonedPacket packet(data, size);
    std::vector<double> values;
    source.DecodeList(packet.m_Packet, &values);
    Require(values.size() <= static_cast<size_t>(size < 2 ? 0 : data[0] | data[1] << 8));

    // The same bytes as a transmission: it is read until the stream ends.
    auto* cable = new StreamCable(0, 0, StreamCable::Writes::Dropped);
    cable->m_Stream.assign(data, data + size);
    source.SetDeviceIO(cable);
    std::vector<GTIListData> items;
    const int result = source.ReceiveTransmittedData(&items);
    Require(result == 1 || result == -1);
}

void Fuzz68k(uint8_t model, bool first, const uint8_t* data, size_t size)
{
    GTICalculatorSource68k source;
    source.SetModel(model);
    std::string folder = "main";
    GTICatalogEntry entry{0, "", std::string(data, data + size)};
    if (source.MakeCatalogEntry(entry, &folder))
        Require(entry.name.size() <= 17);
    Require(folder.size() <= 8);
    PoisonedPacket packet(data, size);
    std::vector<double> values;
    source.DecodeListPacket(packet.m_Packet, &values, first);
    GTICBLDataRequest request;
    source.DecodeDataPacket(packet.m_Packet, &request, first);
    Require(request.columnNames.size() == request.units.size());
    Require(request.columnNames.size() == request.values.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 0xFFFF)
        return 0;
    static InstantClock clock;
    Platform::InstallClock(&clock);
    const uint8_t model = kModels[(data[0] & 0x7F) % std::size(kModels)];
    const bool first = (data[0] & 0x80) != 0;
    FuzzZ80(model, data + 1, size - 1);
    Fuzz68k(model, first, data + 1, size - 1);
    Platform::InstallClock(nullptr);
    return 0;
}
