/*
 * Lists what a unit can deliver and reads channel data from it in numbered ranges of points.
 * GetStatus checks the reply's length and marker, which lets the later steps index the status
 * without further tests. UpdateCatalog takes the naming choice and the point count from that
 * status, then probes channels and last scans saved experiments. GetList relies on the stored
 * point count, so the count has to be set before a list is read.
 */
#include "GSource/Sources/GTICalculatorSourceCBL2.h"

#include <algorithm>

#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Sources/GDeviceIO.h"
#include "GSource/Sources/GTICBLChannelNames.h"
#include "GSource/Sources/GTICBLExchange.h"
#include "GSource/Sources/GTICalculatorCheck.h"
#include "GSource/Sources/GTIListData.h"
#include "GSource/Sources/GTISavedExperimentRequest.h"

namespace {

constexpr double kStatusCommand = 7;
constexpr double kDataCommand = 5;
constexpr double kResetCommand = 6;
constexpr double kProbeCommand = 9;
// The highest position read is 13, so 14 values cover them all; reading a later position means
// raising this.
constexpr size_t kStatusValues = 14;
constexpr size_t kMarkerPosition = 3;
constexpr int32_t kStatusMarker = 8888;
constexpr size_t kVersionPosition = 0;
constexpr size_t kPointsPosition = 9;
constexpr size_t kTimePosition = 10;
constexpr size_t kStatePosition = 13;
constexpr double kNoChannel = -999.9;
constexpr int64_t kChunkPoints = 2500;

// The order here is the order of the catalog entries. Numbers such as 111 and 211 are left out
// because they are derived from 11 and never probed themselves.
constexpr int kProbedChannels[] = {1, 2, 3, 4, 11, 12};

bool IsDistanceChannel(int channel) { return channel == 11 || channel == 12; }

// Used both to decide what AddChannelEntry probes and what ChunkCommand reads directly, so a
// change to the list affects both.
bool IsProbedChannel(int channel)
{
    return std::find(std::begin(kProbedChannels), std::end(kProbedChannels), channel) !=
           std::end(kProbedChannels);
}

}  // namespace

GTICalculatorSourceCBL2::GTICalculatorSourceCBL2() = default;

GTICalculatorSourceCBL2::GTICalculatorSourceCBL2(GStdObject* source) : GTICalculatorSource(source)
{
    // The cast gives null for a null source or one of another class, and then neither field is
    // copied.
    if (auto* other = dynamic_cast<GTICalculatorSourceCBL2*>(source)) {
        m_bDist1Name = other->m_bDist1Name;
        m_nPointsToRead = other->m_nPointsToRead;
    }
}

GTICalculatorSourceCBL2::GTICalculatorSourceCBL2(int32_t type, GStdObject* parent)
    : GTICalculatorSource(type, parent)
{}

GTICalculatorSourceCBL2::~GTICalculatorSourceCBL2() = default;

std::string GTICalculatorSourceCBL2::GetClassName() { return "GTICalculatorSourceCBL2"; }

GUndoObject::Deleter GTICalculatorSourceCBL2::GetUndoDataDeleter() { return nullptr; }

int32_t GTICalculatorSourceCBL2::Message(int32_t message, void* data)
{
    switch (message) {
    case GSourceMsg::kTICalc_GetLIST:
        // data: GTIListData*
        return GetCatalogList(static_cast<GTIListData*>(data));
    case GSourceMsg::kTICalc_GetSAVEDEXP:
        // data: GTISavedExperimentRequest*
        return GetSavedExperimentMessage(static_cast<GTISavedExperimentRequest*>(data));
    case GSourceMsg::kDDK_DeveloperMessage2:
        // data: std::stringstream* report, or null
        return WriteFirstList(static_cast<std::stringstream*>(data));
    default: return GTICalculatorSource::Message(message, data);
    }
}

int32_t GTICalculatorSourceCBL2::GetSavedExperimentMessage(GTISavedExperimentRequest* request)
{
    if (request == nullptr)
        return 0;
    auto entry = std::find_if(m_Catalog.begin(), m_Catalog.end(), [&](const auto& candidate) {
        return candidate.type == GTICatalogType::kSavedExperiment &&
               candidate.name == request->experimentName;
    });
    if (entry == m_Catalog.end())
        return 0;
    // A copy is passed on, so changes made through the pointer do not reach the catalog.
    GTICatalogEntry chosen = *entry;
    GetSavedExperiment(&chosen, request);
    return 1;
}

std::string GTICalculatorSourceCBL2::GetChannelName(int channel) const
{
    return CBLChannelName(channel, m_bDist1Name != 0, true);
}

int GTICalculatorSourceCBL2::GetChannelNumber(const std::string& name) const
{
    return CBLChannelNumber(name, true);
}

int GTICalculatorSourceCBL2::GetStatus(std::vector<double>* status)
{
    int result = SendCBLCommand(m_pDeviceIO, {kStatusCommand});
    if (result != -1)
        result = ReceiveCBLList(m_pDeviceIO, status);
    int32_t marker = 0;
    // Every position the source reads must be there.
    if (result != -1 &&
        (status->size() < kStatusValues ||
         !CBLIntegerFromValue((*status)[kMarkerPosition], &marker) || marker != kStatusMarker)) {
        WriteDebugTrace("Error receiving status response.\n");
        result = -1;
    }
    return result;
}

// Needs a status that GetStatus has accepted. Outside states 19 and 3 the given result comes back
// unchanged; otherwise the new GetStatus decides, and after -1 the status may be too short to
// index.
int GTICalculatorSourceCBL2::RefreshStatus(std::vector<double>* status, int result)
{
    const double state = (*status)[kStatePosition];
    if (state != 19.0 && state != 3.0)
        return result;
    SendCBLCommand(m_pDeviceIO, {kResetCommand, 0});
    status->clear();
    return GetStatus(status);
}

bool GTICalculatorSourceCBL2::TakePointsToRead(const std::vector<double>& status)
{
    return CBLIntegerFromValue(status[kPointsPosition], &m_nPointsToRead);
}

void GTICalculatorSourceCBL2::ListChannels(const std::vector<double>& status)
{
    // Nonzero means Time is on here, whereas the CBL source lists Time when its own flag is 0.
    if (status[kTimePosition] != 0.0)
        AddChannelEntry(-1);
    // The return values are not looked at, so a probe that fails leaves out its channel and the
    // remaining ones are still tried.
    for (int channel : kProbedChannels)
        AddChannelEntry(channel);
}

int GTICalculatorSourceCBL2::UpdateCatalog(uint8_t scanSavedExperiments)
{
    uint8_t model = m_nModel;
    if (DetectCalculator(nullptr, &model, m_pDeviceIO) == -1)
        return -1;
    m_pDeviceIO->ClearIO();
    m_Catalog.clear();
    std::vector<double> status;
    int result = GetStatus(&status);
    if (result == -1)
        return -1;
    // Has to come before ListChannels, which stores names that depend on this field. A version of
    // exactly 6.0 does not set it.
    if (status[kVersionPosition] > 6.0)
        m_bDist1Name = 1;
    result = RefreshStatus(&status, result);
    // The result is tested first because a failed refresh may leave no position 9. With zero
    // points no channel is listed, but the result stays good and saved experiments can still be
    // scanned.
    if (result != -1 && status[kPointsPosition] > 0) {
        if (TakePointsToRead(status))
            ListChannels(status);
        else
            result = -1;
    }
    if (result != -1 && scanSavedExperiments != 0) {
        int count = 0;
        // A failed count or a count of zero leaves the result of the channel listing as it was.
        if (GetExperimentCount(&count) != -1 && count > 0)
            result = ScanSavedExperiments();
    }
    return result;
}

int GTICalculatorSourceCBL2::AddChannelEntry(int channel)
{
    int result = -1;
    // Time counts as present without a probe; any other number outside the probed list adds
    // nothing.
    bool present = channel == -1;
    if (IsProbedChannel(channel)) {
        std::vector<double> reply;
        result = SendCBLCommand(m_pDeviceIO, {kProbeCommand, static_cast<double>(channel)});
        if (result != -1)
            result = ReceiveCBLList(m_pDeviceIO, &reply);
        // An empty reply tells nothing: the channel is not listed.
        present = result != -1 && !reply.empty() && reply[0] != kNoChannel;
    }
    if (present) {
        m_Catalog.push_back({GTICatalogType::kList, GetChannelName(channel), ""});
        // Channel 11 also brings 111 and 211, which ChunkCommand later maps back to 11 with
        // selector 1 or 2.
        if (IsDistanceChannel(channel)) {
            m_Catalog.push_back({GTICatalogType::kList, GetChannelName(channel + 100), ""});
            m_Catalog.push_back({GTICatalogType::kList, GetChannelName(channel + 200), ""});
        }
    }
    return result;
}

// Points 1 to 2500 of channel 111 give {5, 11, 1, 1, 2500}; points 2501 to 3000 of channel 212
// give {5, 12, 2, 2501, 3000}.
std::vector<double> GTICalculatorSourceCBL2::ChunkCommand(int channel, int64_t first, int64_t last)
{
    const auto from = static_cast<double>(first);
    const auto to = static_cast<double>(last);
    if (channel == -1 || IsProbedChannel(channel))
        return {kDataCommand, static_cast<double>(channel), 0, from, to};
    if (channel == 111 || channel == 112)
        return {kDataCommand, static_cast<double>(channel - 100), 1, from, to};
    if (channel == 211 || channel == 212)
        return {kDataCommand, static_cast<double>(channel - 200), 2, from, to};
    return {};
}

int GTICalculatorSourceCBL2::GetList(GTICatalogEntry entry, std::vector<double>* values)
{
    if (!AssertCheck(m_pDeviceIO != nullptr && values != nullptr, "GSource/GTICalculatorSourceCBL2",
                     __LINE__))
        return -1;
    m_pDeviceIO->ClearIO();
    const int channel = GetChannelNumber(entry.name);
    // A channel the unit does not know is not asked for.
    if (ChunkCommand(channel, 1, 1).empty())
        return -1;
    int result = -1;
    // 64 bits wide, so adding 2500 cannot overflow when the point count is near the 32-bit limit.
    int64_t previous = 0;
    bool lastChunk = false;
    while (!lastChunk) {
        // Ranges are inclusive and start at 1. For 6000 points they are 1 to 2500, 2501 to 5000
        // and 5001 to 6000; exactly 2500 points take one chunk, because the test below includes
        // equality.
        const int64_t first = previous + 1;
        int64_t last = previous + kChunkPoints;
        if (m_nPointsToRead <= last) {
            last = m_nPointsToRead;
            lastChunk = true;
        }
        result = SendCBLCommand(m_pDeviceIO, ChunkCommand(channel, first, last));
        if (result == -1)
            return -1;
        std::vector<double> answer;
        result = ReceiveCBLList(m_pDeviceIO, &answer);
        // Appended before the result is tested, so values keeps the earlier chunks and whatever
        // this answer holds even when -1 is returned.
        values->insert(values->end(), answer.begin(), answer.end());
        // A gap would shift every later point against Time: the reading ends here.
        if (result == -1)
            return -1;
        previous = last;
    }
    return result;
}
