// Feeds arbitrary bytes to what reads a CBL or CBL 2 unit's answers: the list parser and the
// number decoder on one packet's data (the buffer behind the data is poisoned, so any read past
// it stops the run), then the same bytes as everything the unit says while a CBL or CBL 2
// source updates its catalog, reads a channel, scans or reads a saved experiment. The first
// byte picks the source's operation.
#include <sanitizer/asan_interface.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "GSource/Sources/GDeviceIO.h"
#include "GSource/Sources/GTICBLExchange.h"
#include "GSource/Sources/GTICalculatorSourceCBL.h"
#include "GSource/Sources/GTICalculatorSourceCBL2.h"
#include "GSource/Sources/GTISavedExperimentRequest.h"
#include "Platform/Clock.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

constexpr size_t kSlack = 32;  // poisoned bytes after the data

// Delivers the stream; what is written goes nowhere.
class StreamCable final : public GDeviceIO {
public:
    StreamCable(const uint8_t* data, size_t size) : m_Stream(data, data + size) { m_bOpen = true; }

    int OSRead(void* buffer, int* count) override
    {
        const int taken = std::min(*count, static_cast<int>(m_Stream.size()));
        auto* bytes = static_cast<uint8_t*>(buffer);
        for (int i = 0; i < taken; ++i) {
            bytes[i] = m_Stream.front();
            m_Stream.pop_front();
        }
        *count = taken;
        return 1;
    }
    int OSWrite(const void*, int*) override { return 0; }
    int OSBytesAvailable() override { return static_cast<int>(m_Stream.size()); }
    int OSClearIO() override { return 1; }

    std::deque<uint8_t> m_Stream;
};

void FuzzList(const uint8_t* data, size_t size)
{
    GTIPacket packet;
    packet.m_nCommandID = 0x15;
    packet.m_nLength = static_cast<uint16_t>(size);
    packet.m_Data.assign(data, data + size);
    packet.m_Data.resize(size + kSlack, ' ');
    ASAN_POISON_MEMORY_REGION(packet.m_Data.data() + size, kSlack);
    std::vector<double> values;
    ParseCBLList(packet, &values);
    const size_t count = size < 2 ? 0 : data[0] | data[1] << 8;
    Require(values.size() <= count);
    Require(std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); }));
    ASAN_UNPOISON_MEMORY_REGION(packet.m_Data.data() + size, kSlack);
}

void FuzzCBL(const uint8_t* data, size_t size)
{
    GTICalculatorSourceCBL source;
    source.SetModel(0x10);
    source.SetDeviceIO(new StreamCable(data, size));
    source.UpdateCatalog(0);
    for (const GTICatalogEntry& entry : source.GetCatalog())
        Require(source.GetChannelNumber(entry.name) != 0);
    if (!source.GetCatalog().empty()) {
        std::vector<double> values;
        source.GetList(source.GetCatalog().front(), &values);
    }
}

void FuzzCBL2(uint8_t operation, const uint8_t* data, size_t size)
{
    GTICalculatorSourceCBL2 source;
    source.SetModel(0x42);
    source.SetDeviceIO(new StreamCable(data, size));
    switch (operation % 4) {
    case 0: source.UpdateCatalog(1); break;
    case 1: {
        source.SetPointsToRead(7500);
        std::vector<double> values;
        source.GetList({2, "Vel2", ""}, &values);
        break;
    }
    case 2: source.ScanSavedExperiments(); break;
    default: {
        GTICatalogEntry entry{6, "RUN1", std::string("\x01\x00", 2)};
        GTISavedExperimentRequest request;
        source.GetSavedExperiment(&entry, &request);
        for (const GTIListData& column : request.columns)
            Require(!column.name.empty());
        break;
    }
    }
    for (const GTICatalogEntry& entry : source.GetCatalog())
        Require(entry.type == 2 || (entry.type == 6 && entry.rawBytes.size() == 2));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 0xFFFF)
        return 0;
    static InstantClock clock;
    Platform::InstallClock(&clock);
    FuzzList(data + 1, size - 1);
    if (size >= 1 + kCBLNumberLength) {
        double value = 0.0;
        DecodeCBLNumber(data + 1, &value);
        Require(std::isfinite(value));
    }
    if (data[0] & 0x80)
        FuzzCBL(data + 1, size - 1);
    else
        FuzzCBL2(data[0], data + 1, size - 1);
    Platform::InstallClock(nullptr);
    return 0;
}
