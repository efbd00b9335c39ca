// GTICalculatorSourceZ80: the calculator source for the TI-73, 82, 83, 83 Plus, 85 and 86. It
// reads the directory into the catalog and fetches real lists. The TI-82 and TI-85 cannot be
// asked for a variable: their user sends lists from the calculator, which the source receives
// when polled and keeps for the life of the source.
//
// A variable header (the directory's VAR packet) starts with 11 bytes h[0..10]: the size, the
// type byte h[2], then the name, from h[3] (from h[4] on the TI-86).
#pragma once

#include <cstdint>
#include <vector>

#include "GSource/Sources/GTICalculatorSource.h"
#include "GSource/Sources/GTIListData.h"

struct GTIPacket;

class GTICalculatorSourceZ80 : public GTICalculatorSource {
public:
    GTICalculatorSourceZ80();
    // A copy takes none of the received items.
    explicit GTICalculatorSourceZ80(GStdObject* source);
    GTICalculatorSourceZ80(int32_t type, GStdObject* parent);
    ~GTICalculatorSourceZ80() override;

    std::string GetClassName() override;
    // GSourceMsg::kTICalc_GetLIST (GTIListData*): a transmit-only model gives the values of the
    //   last received item of that name and answers 0; others fetch the catalog list of that
    //   name: 1 when read whole, -1 when the transfer failed (the values read so far stay), 0
    //   when the catalog holds no such list.
    // GSourceMsg::kTICalc_TryForXMITData (GTITransmittedNames*): 0 when nothing waits, else
    //   ReceiveTransmittedData's answer, with the names of all items received.
    // GSourceMsg::kTICalc_CheckForXMITData: 0.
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

    // Type and name from the entry's raw header bytes; false for a variable the import cannot
    // use.
    bool MakeCatalogEntry(GTICatalogEntry& entry);
    // Fetches the list and appends its values; -1 on failure.
    int GetList(GTICatalogEntry entry, std::vector<double>* values) override;
    // Receives variables until the calculator ends its transmission; 1, or -1.
    int ReceiveTransmittedData(std::vector<GTIListData>* items);
    // Appends the list's real elements; false when the data hold fewer than the count says (the
    // whole elements present are appended).
    bool DecodeList(const GTIPacket& packet, std::vector<double>* values);

    // Request data: the size (low byte first), the type, and eight name bytes from the header's
    // h[3] on (zeros without a header), then, when asked, their checksum.
    static std::vector<uint8_t> MakeRequestData(uint16_t size, uint8_t type, const uint8_t* header,
                                                bool withChecksum);
    // The TI-86's short form: the same with two name bytes (h[3] and h[4]), 5 bytes in all.
    static std::vector<uint8_t> MakeShortRequestData(uint16_t size, uint8_t type,
                                                     const uint8_t* header, bool withChecksum);

    const std::vector<GTIListData>& GetTransmittedItems() const { return m_TransmittedItems; }

private:
    int32_t GetListMessage(GTIListData* request);
    int32_t TryForTransmittedData(struct GTITransmittedNames* names);
    // The name of a transmitted variable from its header; false when it is not accepted.
    bool NameTransmittedVariable(const GTIPacket& packet, std::string* name) const;
    int ReceiveOneTransmitted(const GTIPacket& header, std::vector<GTIListData>* items);

    std::vector<GTIListData> m_TransmittedItems;
};

// The TI-82 and TI-85, which only send.
bool IsTransmitOnlyModel(uint8_t model);
