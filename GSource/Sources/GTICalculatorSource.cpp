/*
 * Owns the link cable to a TI calculator and gives the calculator families their common link
 * exchanges. Opening the device makes the cable, sets it up and runs the calculator check, whose
 * answer fixes the model and the machine id used from then on. Messages from outside read the
 * catalog, which a family fills by overriding UpdateCatalog; the lists come through its GetList. A
 * fetch runs in a fixed order: request and acknowledgement, then one data packet at a time. A
 * failed step skips the ones after it and answers -1.
 */
#include "GSource/Sources/GTICalculatorSource.h"

#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Sources/GDeviceIO.h"
#include "GSource/Sources/GTICalculatorCheck.h"
#include "GSource/Sources/GTICatalogNames.h"
#include "GSource/Sources/GTILink.h"
#include "GSource/Sources/GTILinkParams.h"
#include "GSource/Sources/GTIListData.h"

namespace {
constexpr const char* kSourceName = "GSource/GTICalculatorSource";
}  // namespace

// Going through SetModel rather than relying on the zero members gives the machine id the value
// that belongs to model 0.
GTICalculatorSource::GTICalculatorSource() { SetModel(0); }

GTICalculatorSource::GTICalculatorSource(GStdObject* source) : GDeviceIOSource(source)
{
    SetModel(0);
}

GTICalculatorSource::GTICalculatorSource(int32_t type, GStdObject* parent)
    : GDeviceIOSource(type, parent)
{
    SetModel(0);
}

GTICalculatorSource::~GTICalculatorSource() { DeleteCable(); }

// The pointer is cleared because the close message tests it and InitDevice calls this again before
// making a new cable; deleting null does nothing.
void GTICalculatorSource::DeleteCable()
{
    delete m_pDeviceIO;
    m_pDeviceIO = nullptr;
}

std::string GTICalculatorSource::GetClassName() { return "GTICalculatorSource"; }

int32_t GTICalculatorSource::Message(int32_t message, void* data)
{
    switch (message) {
    case GSourceMsg::kCloseDevice:
        // Closes the cable but keeps the object, which stays until the next InitDevice or the
        // destructor.
        if (m_pDeviceIO != nullptr && m_pDeviceIO->IsOpen())
            m_pDeviceIO->Close();
        return 0;
    case GSourceMsg::kTICalc_UpdateCatalog: {
        // data: uint8_t* flag, or null for 0
        const uint8_t flag = data != nullptr ? *static_cast<uint8_t*>(data) : 0;
        // Folds the cable's answers 0 and 1 into 1, so the sender only has to tell success from
        // -1.
        return UpdateCatalog(flag) == -1 ? -1 : 1;
    }
    case GSourceMsg::kTICalc_GetCatalog: {
        // data: GTICatalogNames*
        auto* names = static_cast<GTICatalogNames*>(data);
        if (names == nullptr)
            return -1;
        *names = GTICatalogNames{};
        // Names keep their catalog order within each kind; an entry of another kind is passed
        // over.
        for (const GTICatalogEntry& entry : m_Catalog) {
            switch (entry.type) {
            case GTICatalogType::kList: names->lists.push_back(entry.name); break;
            case GTICatalogType::kMatrix: names->matrices.push_back(entry.name); break;
            case GTICatalogType::kCBLData: names->cblData.push_back(entry.name); break;
            case GTICatalogType::kFunction: names->functions.push_back(entry.name); break;
            case GTICatalogType::kSavedExperiment:
                names->savedExperiments.push_back(entry.name);
                break;
            default: break;
            }
        }
        names->sourceID = GetID();
        return 0;
    }
    case GSourceMsg::kDDK_DeveloperMessage:
        // data: std::stringstream* report, or null
        return data != nullptr ? DumpCatalog(static_cast<std::stringstream*>(data)) : 0;
    default: return GDeviceIOSource::Message(message, data);
    }
}

int GTICalculatorSource::InitDevice(void* params)
{
    const auto* linkParams = static_cast<const GTILinkParams*>(params);
    DeleteCable();
    m_pDeviceIO = CreateCable(linkParams, this);
    // Null params end here too, since CreateCable answers null for them; the params can therefore
    // be read below.
    if (!AssertCheck(m_pDeviceIO != nullptr, kSourceName, __LINE__))
        return -1;
    // The check writes its answer into this copy, so a failed check leaves the source's model and
    // machine id as they were.
    uint8_t model = linkParams->model;
    if (m_pDeviceIO->Open(params) == -1)
        return -1;
    OSLinkOpened();
    int result = SetUpLink(m_pDeviceIO);
    // Lending the open cable means no params are needed and the cable stays open for the exchanges
    // that follow.
    if (result != -1)
        result = DetectCalculator(nullptr, &model, m_pDeviceIO);
    if (result != -1)
        SetModel(model);
    return result;
}

bool GTICalculatorSource::GenerateData(void*) { return false; }

void GTICalculatorSource::StopGeneratingData() {}

bool GTICalculatorSource::Configure(void*) { return false; }

bool GTICalculatorSource::UserConfigure(void*) { return false; }

bool GTICalculatorSource::UserGenerateData(void*) { return false; }

bool GTICalculatorSource::ImportFromStream(std::istream&) { return false; }

// Without an override the catalog stays empty, the update message answers -1 and DumpCatalog
// reports an error.
int GTICalculatorSource::UpdateCatalog(uint8_t) { return -1; }

int GTICalculatorSource::ReservedOperation1(void*) { return -1; }
int GTICalculatorSource::ReservedOperation2(void*) { return -1; }
int GTICalculatorSource::ReservedOperation3(void*) { return -1; }
int GTICalculatorSource::ReservedOperation4(void*) { return -1; }
int GTICalculatorSource::ReservedOperation5(void*) { return -1; }
int GTICalculatorSource::ReservedOperation6(void*) { return -1; }
int GTICalculatorSource::ReservedOperation7(void*) { return -1; }
int GTICalculatorSource::ReservedOperation8(void*) { return -1; }

// Both values change together because they serve opposite directions: headers sent carry the
// machine id, headers received are compared with the model.
void GTICalculatorSource::SetModel(uint8_t model)
{
    m_nModel = model;
    m_nMachineID = MachineIDForModel(model);
}

int GTICalculatorSource::SendBareHeader(uint8_t command)
{
    GTIPacket header;
    header.m_nMachineID = m_nMachineID;
    header.m_nCommandID = command;
    return SendHeader(m_pDeviceIO, &header);
}

int GTICalculatorSource::SendACK() { return SendBareHeader(GTICommand::kACK); }
int GTICalculatorSource::SendCTS() { return SendBareHeader(GTICommand::kCTS); }
int GTICalculatorSource::SendEOT() { return SendBareHeader(GTICommand::kEOT); }
int GTICalculatorSource::SendCHK() { return SendBareHeader(GTICommand::kCHK); }

// Takes exactly one header off the line, and a header with the wrong command or sender is used up
// as well, so the caller cannot ask for it again. The sender is compared with the model, not with
// this side's machine id.
int GTICalculatorSource::GetHeader(uint8_t command)
{
    GTIPacket header;
    int result = ReceiveHeader(m_pDeviceIO, &header);
    if (result != -1 && (header.m_nCommandID != command || header.m_nMachineID != m_nModel))
        result = -1;
    // Only a missing ACK is traced; a failed CTS, EOT or CNT is left to the caller to report.
    if (command == GTICommand::kACK && result == -1) {
        if (header.m_nCommandID == GTICommand::kCHK)
            WriteDebugTrace("CHK received!!!\n");
        WriteDebugTrace("Error getting ACK.\n");
    }
    return result;
}

int GTICalculatorSource::GetACK() { return GetHeader(GTICommand::kACK); }
int GTICalculatorSource::GetCTS() { return GetHeader(GTICommand::kCTS); }
int GTICalculatorSource::GetEOT() { return GetHeader(GTICommand::kEOT); }
int GTICalculatorSource::GetCNT() { return GetHeader(GTICommand::kCNT); }

// The report must not be null; Message tests that before calling. Two entries named A and B give
// the line "2 items in catalog:" followed by A and B on lines of their own, with no line break at
// the end.
int GTICalculatorSource::DumpCatalog(std::stringstream* report)
{
    const int result = UpdateCatalog(0);
    if (result == -1) {
        *report << "UpdateCatalog returned an error!";
        return result;
    }
    *report << m_Catalog.size() << " items in catalog:";
    for (const GTICatalogEntry& entry : m_Catalog)
        *report << "\n" << entry.name;
    return result;
}

int GTICalculatorSource::SendRequest(uint8_t command, const std::vector<uint8_t>& data)
{
    GTIPacket packet;
    packet.m_nMachineID = m_nMachineID;
    packet.m_nCommandID = command;
    SetTIPacketData(&packet, data);
    const int result = SendPacket(m_pDeviceIO, &packet);
    if (result == -1)
        WriteDebugTrace("Error writing GET command packet...\n");
    return result;
}

// Opens a fetch. The header packet read here is dropped after its acknowledgement, so a caller
// learns only that the calculator agreed to send. ReceiveDataPacket comes next.
int GTICalculatorSource::RequestAndAcknowledge(const std::vector<uint8_t>& request,
                                               const char* readFailure)
{
    int result = SendRequest(GTICommand::kREQ, request);
    if (result != -1)
        result = GetACK();
    if (result != -1) {
        GTIPacket header;
        result = ReadPacket(m_pDeviceIO, &header, 0);
        if (result == -1 && readFailure != nullptr)
            WriteDebugTrace(readFailure);
    }
    if (result != -1)
        result = SendACK();
    return result;
}

// Leaves the data packet unacknowledged: the caller must send that ACK before it goes on to the
// next packet.
int GTICalculatorSource::ReceiveDataPacket(GTIPacket* packet, const char* readFailure)
{
    int result = SendCTS();
    if (result != -1)
        result = GetACK();
    if (result != -1) {
        result = ReadPacket(m_pDeviceIO, packet, 0);
        if (result == -1)
            WriteDebugTrace(readFailure);
    }
    return result;
}

const GTICatalogEntry* GTICalculatorSource::FindCatalogEntry(int32_t type,
                                                             const std::string& name) const
{
    for (const GTICatalogEntry& entry : m_Catalog) {
        // The kind is compared as well as the name, since variables of different kinds may share a
        // name. The pointer returned leads into the catalog and is good only until the catalog
        // changes.
        if (entry.type == type && entry.name == name)
            return &entry;
    }
    return nullptr;
}

int GTICalculatorSource::GetList(GTICatalogEntry, std::vector<double>*) { return -1; }

int32_t GTICalculatorSource::GetCatalogList(GTIListData* request)
{
    if (request == nullptr)
        return 0;
    const GTICatalogEntry* entry = FindCatalogEntry(GTICatalogType::kList, request->name);
    if (entry == nullptr)
        return 0;
    // A failed transfer must not pass for a whole list.
    return GetList(*entry, &request->values) == -1 ? -1 : 1;
}

int32_t GTICalculatorSource::WriteFirstList(std::stringstream* report)
{
    if (report == nullptr || m_Catalog.empty())
        return 0;
    // Values are gathered first and written after the transfer has succeeded, so a failed one
    // leaves the report untouched.
    std::vector<double> values;
    if (GetList(m_Catalog.front(), &values) == -1)
        return 0;
    for (double value : values)
        *report << value << "\n";
    return 1;
}
