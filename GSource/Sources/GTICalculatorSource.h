// GTICalculatorSource: the data source behind every TI import. It owns the link cable, knows
// the model at the far end and its machine id, keeps the calculator's catalog of variables, and
// gives the calculator families (Z80, 68k, CBL, CBL 2) the link exchanges they build on. A TI
// source takes no part in the generic generate and configure protocol of data sources: its
// data reach the import only through the GSourceMsg::kTICalc_ messages.
//
// Exchanges answer -1 on failure and otherwise the cable's last answer.
#pragma once

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "GSource/Sources/GDeviceIOSource.h"
#include "GSource/Sources/GTICatalogEntry.h"

struct GTIListData;
struct GTIPacket;

class GTICalculatorSource : public GDeviceIOSource {
public:
    // Every constructor starts with model 0, no catalog and no cable; a copy too.
    GTICalculatorSource();
    explicit GTICalculatorSource(GStdObject* source);
    GTICalculatorSource(int32_t type, GStdObject* parent);
    // Deletes the cable.
    ~GTICalculatorSource() override;

    std::string GetClassName() override;
    // GSourceMsg::kCloseDevice (none): closes an open cable; 0.
    // GSourceMsg::kTICalc_UpdateCatalog (uint8_t* flag or null for 0): -1 when the update
    //   failed, else 1.
    // GSourceMsg::kTICalc_GetCatalog (GTICatalogNames*): the names by kind and the source's
    //   identifier; 0, or -1 without data.
    // GSourceMsg::kDDK_DeveloperMessage (std::stringstream* or null): DumpCatalog; 0 without.
    int32_t Message(int32_t message, void* data) override;
    // params: const GTILinkParams*. Makes, opens and sets up the cable and checks the
    // calculator, whose model the source then takes. -1 on failure.
    int InitDevice(void* params) override;

    bool GenerateData(void* data) override;
    void StopGeneratingData() override;
    bool Configure(void* data) override;
    bool UserConfigure(void* data) override;
    bool UserGenerateData(void* data) override;
    bool ImportFromStream(std::istream& stream) override;

    // Reads the calculator's directory into the catalog; the flag asks the CBL 2 family for
    // saved experiments too. The base has no directory: -1.
    virtual int UpdateCatalog(uint8_t flag);
    // Fetches the catalog entry's list and appends its values; -1 on failure. The base has no
    // lists: -1.
    virtual int GetList(GTICatalogEntry entry, std::vector<double>* values);
    // Kept for the families; nothing calls them. -1 here.
    virtual int ReservedOperation1(void* item);
    virtual int ReservedOperation2(void* item);
    virtual int ReservedOperation3(void* item);
    virtual int ReservedOperation4(void* item);
    virtual int ReservedOperation5(void* item);
    virtual int ReservedOperation6(void* item);
    virtual int ReservedOperation7(void* item);
    virtual int ReservedOperation8(void* item);

    void SetModel(uint8_t model);
    uint8_t GetModel() const { return m_nModel; }
    uint8_t GetMachineID() const { return m_nMachineID; }
    std::vector<GTICatalogEntry>& GetCatalog() { return m_Catalog; }

    // Bare headers from this side's machine id.
    int SendACK();
    int SendCTS();
    int SendEOT();
    int SendCHK();
    // One header, which must be this command from the model's machine id.
    int GetACK();
    int GetCTS();
    int GetEOT();
    int GetCNT();

    // Updates the catalog and writes its size and names into the report.
    int DumpCatalog(std::stringstream* report);

    // The platform's hook after the cable opened; nothing to do here: true.
    bool OSLinkOpened();

protected:
    // Sends the data as one request packet with its checksum; traces a failed send.
    int SendRequest(uint8_t command, const std::vector<uint8_t>& data);
    // Sends the data as a REQ packet, takes the calculator's ACK, reads the header packet that
    // answers it (tracing `readFailure`, unless null, when that read fails) and acknowledges it.
    int RequestAndAcknowledge(const std::vector<uint8_t>& request, const char* readFailure);
    // Sends CTS, takes the ACK and reads the data packet that follows (tracing `readFailure`
    // when that read fails).
    int ReceiveDataPacket(GTIPacket* packet, const char* readFailure);
    // The first catalog entry of the kind and name; null when there is none.
    const GTICatalogEntry* FindCatalogEntry(int32_t type, const std::string& name) const;

    // GSourceMsg::kTICalc_GetLIST for the families whose lists are catalog entries: fetches the
    // catalog list of the request's name by GetList; 1 when read whole, -1 when the transfer
    // failed (the values read so far stay), 0 without a request or such a list.
    int32_t GetCatalogList(GTIListData* request);
    // GSourceMsg::kDDK_DeveloperMessage2: the values of the first catalog entry, fetched by
    // GetList, one a line; 1 after a transfer that succeeded, else 0 (and 0 without a report or
    // a catalog).
    int32_t WriteFirstList(std::stringstream* report);

    uint8_t m_nModel = 0;
    uint8_t m_nMachineID = 0;
    uint8_t m_bDist1Name = 0;     // CBL 2 family
    int32_t m_nPointsToRead = 0;  // CBL 2 family
    std::vector<GTICatalogEntry> m_Catalog;

private:
    int SendBareHeader(uint8_t command);
    int GetHeader(uint8_t command);
    void DeleteCable();
};
