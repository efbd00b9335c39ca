// GTICalculatorSource68k: the calculator source for the TI-89, TI-92 and TI-92 Plus. It reads
// the full directory, folders included, into the catalog (entries named folder\name), and
// fetches lists and data variables (filed under CBL data), whose values are 68k list
// expressions read from their end.
//
// A directory packet holds the name zero-padded in bytes 4 to 11 and the type in byte 12.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "GSource/Sources/GTICalculatorSource.h"

struct GTIPacket;
struct GTICBLDataRequest;

class GTICalculatorSource68k : public GTICalculatorSource {
public:
    GTICalculatorSource68k();
    explicit GTICalculatorSource68k(GStdObject* source);
    GTICalculatorSource68k(int32_t type, GStdObject* parent);
    ~GTICalculatorSource68k() override;

    std::string GetClassName() override;
    // GSourceMsg::kTICalc_GetLIST (GTIListData*) and kTICalc_GetCBLDATA (GTICBLDataRequest*):
    //   the catalog item of that name and kind is fetched into the record: 1 when read whole,
    //   -1 when the transfer failed (what was decoded stays), 0 when there is no such item.
    // GSourceMsg::kDDK_DeveloperMessage2 (std::stringstream* or null): the values of the first
    //   catalog entry, one a line; 1 after a transfer that succeeded, else 0.
    int32_t Message(int32_t message, void* data) override;
    GUndoObject::Deleter GetUndoDataDeleter() override;

    int UpdateCatalog(uint8_t flag) override;
    int ReservedOperation1(void* item) override;
    int ReservedOperation2(void* item) override;
    int ReservedOperation3(void* item) override;
    int ReservedOperation4(void* item) override;
    int ReservedOperation5(void* item) override;
    int ReservedOperation6(void* item) override;
    int ReservedOperation7(void* item) override;
    int ReservedOperation8(void* item) override;

    // Type and name from the entry's raw bytes. A folder's name becomes the current folder and
    // the answer is false, as for any entry the import cannot use.
    bool MakeCatalogEntry(GTICatalogEntry& entry, std::string* folder);
    // One variable transfer each, appending to the output; -1 on failure.
    int GetList(GTICatalogEntry entry, std::vector<double>* values) override;
    int GetCBLData(GTICatalogEntry entry, GTICBLDataRequest* request);
    // Decode one data packet (the first carries a 4-byte prefix); false for content that is
    // not supported or does not fit the packet.
    bool DecodeListPacket(const GTIPacket& packet, std::vector<double>* values, bool first);
    bool DecodeDataPacket(const GTIPacket& packet, GTICBLDataRequest* request, bool first);

    // "c" and the column number.
    static std::string MakeColumnName(int number);

private:
    using PacketDecoder = std::function<bool(const GTIPacket& packet, bool first)>;
    int FetchVariable(const GTICatalogEntry& entry, const PacketDecoder& decode);
    // Acknowledges a packet and reads what follows it: `ended` when the calculator ends.
    int AcknowledgeAndContinue(bool* ended);
};

// Request data of `length` bytes: zeros except the type at byte 4 and, with a name, its length
// (length - 6) at byte 5 and its bytes from byte 6; then, when asked, their checksum.
std::vector<uint8_t> Make68kRequestData(int16_t length, uint8_t type, const char* name,
                                        bool withChecksum);
