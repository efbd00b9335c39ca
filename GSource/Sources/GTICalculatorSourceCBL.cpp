/*
 * Turns a unit's status replies into catalog entries and later turns an entry's name back into a
 * channel number to read its values. UpdateCatalog must run first, because Message and GetList
 * work from the names it stores. GetChannelName and GetChannelNumber therefore have to stay
 * inverse to each other. Every exchange sends a command through m_pDeviceIO and then takes one
 * list back; -1 as a result means failure, while -1 as a channel means Time.
 */
#include "GSource/Sources/GTICalculatorSourceCBL.h"

#include <algorithm>

#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Sources/GDeviceIO.h"
#include "GSource/Sources/GTICBLChannelNames.h"
#include "GSource/Sources/GTICBLExchange.h"
#include "GSource/Sources/GTICalculatorCheck.h"
#include "GSource/Sources/GTIListData.h"

namespace {

constexpr double kStatusCommand = 7;
constexpr double kDataCommand = 5;
// Channels start at position 6, so 7 values are the least that hold one channel.
constexpr size_t kFewestStatusValues = 7;
constexpr size_t kFirstChannelPosition = 6;

// Wider than the catalog: channel 11 is accepted here although UpdateCatalog lists only Time and 1
// to 3.
bool IsReadableChannel(int channel)
{
    return channel == -1 || channel == 1 || channel == 2 || channel == 3 || channel == 11;
}

}  // namespace

GTICalculatorSourceCBL::GTICalculatorSourceCBL() = default;

GTICalculatorSourceCBL::GTICalculatorSourceCBL(GStdObject* source) : GTICalculatorSource(source) {}

GTICalculatorSourceCBL::GTICalculatorSourceCBL(int32_t type, GStdObject* parent)
    : GTICalculatorSource(type, parent)
{}

GTICalculatorSourceCBL::~GTICalculatorSourceCBL() = default;

std::string GTICalculatorSourceCBL::GetClassName() { return "GTICalculatorSourceCBL"; }

GUndoObject::Deleter GTICalculatorSourceCBL::GetUndoDataDeleter() { return nullptr; }

int32_t GTICalculatorSourceCBL::Message(int32_t message, void* data)
{
    switch (message) {
    case GSourceMsg::kTICalc_GetLIST:
        // data: GTIListData*
        return GetCatalogList(static_cast<GTIListData*>(data));
    case GSourceMsg::kDDK_DeveloperMessage2:
        // data: std::stringstream* report, or null
        return WriteFirstList(static_cast<std::stringstream*>(data));
    default: return GTICalculatorSource::Message(message, data);
    }
}

std::string GTICalculatorSourceCBL::GetChannelName(int channel) const
{
    return CBLChannelName(channel, m_bDist1Name != 0, false);
}

int GTICalculatorSourceCBL::GetChannelNumber(const std::string& name) const
{
    return CBLChannelNumber(name, false);
}

int GTICalculatorSourceCBL::GetStatus(std::vector<double>* status)
{
    int result = SendCBLCommand(m_pDeviceIO, {kStatusCommand});
    if (result != -1)
        result = ReceiveCBLList(m_pDeviceIO, status);
    return result;
}

int GTICalculatorSourceCBL::AddChannelEntry(int channel)
{
    m_Catalog.push_back({GTICatalogType::kList, GetChannelName(channel), ""});
    return 0;
}

int GTICalculatorSourceCBL::UpdateCatalog(uint8_t)
{
    // Detection gets a copy, so whatever it writes there leaves m_nModel alone.
    uint8_t model = m_nModel;
    if (DetectCalculator(nullptr, &model, m_pDeviceIO) == -1)
        return -1;
    m_pDeviceIO->ClearIO();
    // Cleared only after detection succeeds: a failed detection keeps the old entries, a later
    // failure leaves the catalog empty.
    m_Catalog.clear();
    std::vector<double> status;
    if (GetStatus(&status) == -1)
        return -1;
    if (status.size() < kFewestStatusValues) {
        WriteDebugTrace("Error:No active channels available.\n");
        return -1;
    }
    // Asking for one time point tells whether the time channel is on.
    if (SendCBLCommand(m_pDeviceIO, {kDataCommand, -1, 0, 1, 1}) == -1)
        return -1;
    // The answer is taken off the link but not examined; the second status decides about Time.
    std::vector<double> answer;
    ReceiveCBLList(m_pDeviceIO, &answer);
    // Emptied so that the positions below are counted in the new status alone.
    status.clear();
    const int result = GetStatus(&status);
    if (result == -1)
        return -1;
    // A status too short to hold its time flag lists no Time.
    if (status.size() >= 2 && status[1] == 0.0)
        AddChannelEntry(-1);
    // With 1, 3, 0 at positions 6 to 8, channels 1 and 3 are listed and 0 is skipped.
    for (size_t i = kFirstChannelPosition; i < status.size(); ++i) {
        int32_t channel = 0;
        if (CBLIntegerFromValue(status[i], &channel) && channel >= 1 && channel <= 3)
            AddChannelEntry(channel);
    }
    return result;
}

int GTICalculatorSourceCBL::GetList(GTICatalogEntry entry, std::vector<double>* values)
{
    if (!AssertCheck(m_pDeviceIO != nullptr && values != nullptr, "GSource/GTICalculatorSourceCBL",
                     __LINE__))
        return -1;
    m_pDeviceIO->ClearIO();
    const int channel = GetChannelNumber(entry.name);
    if (!IsReadableChannel(channel)) {
        WriteDebugTrace("Error:Invalid Channel.\n");
        return -1;
    }
    // Channel 2 sends {5, 2, 0, 1, 0}.
    int result = SendCBLCommand(m_pDeviceIO, {kDataCommand, static_cast<double>(channel), 0, 1, 0});
    if (result != -1)
        result = ReceiveCBLList(m_pDeviceIO, values);
    return result;
}
