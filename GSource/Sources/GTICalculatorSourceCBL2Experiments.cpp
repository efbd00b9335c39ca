// The experiments saved in a CBL 2: their count and labels in the catalog, their setup, and
// their data, read list by list from storage or restored into the unit first.
#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GTextUtilities.h"
#include "GSource/Sources/GTICBLExchange.h"
#include "GSource/Sources/GTICalculatorSourceCBL2.h"
#include "GSource/Sources/GTIListData.h"
#include "GSource/Sources/GTISavedExperimentRequest.h"

namespace {

// Each list sent from here opens with this number. The value after it picks the request, and some
// requests take further values.
constexpr double kStorageCommand = 201;
constexpr double kCountRequest = 1;
constexpr double kLabelRequest = 3;
constexpr double kLabelItem = 901;
constexpr double kSetupRequest = 935;
constexpr double kRestoreRequest = 23;
constexpr double kStoredListRequest = 35;
constexpr size_t kCountValues = 4;
constexpr size_t kCountPosition = 3;
// An experiment's number is kept in two bytes of its catalog entry.
constexpr int32_t kMostExperiments = 0xFFFF;
// One more than kFirstListPosition, the highest setup position read, so a single size check covers
// the lower positions too.
constexpr size_t kSetupValues = 57;
constexpr size_t kRestoreModePosition = 53;
constexpr size_t kFirstListPosition = 56;
constexpr size_t kPointsPosition = 9;

// The setup position that tells whether each channel was recorded.
struct RecordedChannel {
    size_t m_nPosition;
    int m_nChannel;
};
// The order matters: GetExperimentSetup adds the recorded channels in this order, and
// ReadStoredLists pairs them with consecutive stored lists. Reordering the rows would put data
// under the wrong channel names.
constexpr RecordedChannel kRecordedChannels[] = {{11, 1}, {10, 2}, {9, 3},
                                                 {8, 4},  {7, 11}, {6, 12}};
// These repeat the table's positions for channels 11 and 12. A nonzero value there adds the
// channel itself and, when the experiment is restored, its two computed channels.
constexpr size_t kDistance1Position = 7;
constexpr size_t kDistance2Position = 6;

// A channel code of the request; 0, which names no channel, for one that is no integer.
int ChannelOf(double code)
{
    int32_t channel = 0;
    return CBLIntegerFromValue(code, &channel) ? channel : 0;
}

}  // namespace

// Codes that are no integer or lie outside 1 to 255 are dropped, not replaced, so {72, 0, 105}
// gives "Hi". The joined bytes need not form valid UTF-8, hence the conversion at the end.
std::string LabelFromCodes(const std::vector<double>& codes)
{
    std::string label;
    for (double code : codes) {
        int32_t character = 0;
        if (CBLIntegerFromValue(code, &character) && character >= 1 && character <= 255)
            label += static_cast<char>(character);
    }
    return ToValidUtf8(label);
}

// Writes *count only on success, so the caller must set it beforehand. Only the upper bound is
// checked here; ScanSavedExperiments treats anything below 1 as no experiments.
int GTICalculatorSourceCBL2::GetExperimentCount(int* count)
{
    std::vector<double> answer;
    int result = SendCBLCommand(m_pDeviceIO, {kStorageCommand, kCountRequest});
    if (result != -1)
        result = ReceiveCBLList(m_pDeviceIO, &answer);
    int32_t experiments = 0;
    // The size test must stay first, because the conversion after it reads position 3 of the
    // answer.
    if (result != -1 && (answer.size() < kCountValues ||
                         !CBLIntegerFromValue(answer[kCountPosition], &experiments) ||
                         experiments > kMostExperiments))
        result = -1;
    if (result != -1)
        *count = experiments;
    return result;
}

int GTICalculatorSourceCBL2::ScanSavedExperiments()
{
    int count = 0;
    int result = GetExperimentCount(&count);
    // The count is still 0 when the request failed, so this branch passes on that -1 as well as
    // the result for an empty unit.
    if (count < 1) {
        WriteDebugTrace("No Saved Experiments.\n");
        return result;
    }
    for (int k = 1; k <= count; ++k) {
        result = SendCBLCommand(
            m_pDeviceIO, {kStorageCommand, kLabelRequest, kLabelItem, static_cast<double>(k)});
        // A failed send skips only this experiment, while a failed receive ends the scan. Entries
        // already added stay in the catalog.
        if (result == -1) {
            WriteDebugTrace("Error sending request for label.\n");
            continue;
        }
        std::vector<double> codes;
        result = ReceiveCBLList(m_pDeviceIO, &codes);
        if (result == -1) {
            WriteDebugTrace("Error retreiving experiment label.\n");
            break;
        }
        // Low byte first: experiment 300 is stored as 0x2C, 0x01, and GetExperimentSetup joins
        // them again as 44 + 256. The braces make a string of exactly two characters, so a zero
        // byte is kept.
        const std::string number = {static_cast<char>(k & 0xFF),
                                    static_cast<char>((k >> 8) & 0xFF)};
        m_Catalog.push_back({GTICatalogType::kSavedExperiment, LabelFromCodes(codes), number});
    }
    return result;
}

// The setup must be read first, since it fills in the channel codes, the first list's number and
// the restore flag that picks the path.
int GTICalculatorSourceCBL2::GetSavedExperiment(GTICatalogEntry* entry,
                                                GTISavedExperimentRequest* request)
{
    if (GetExperimentSetup(entry, request) == -1)
        return -1;
    request->experimentName = entry->name;
    return request->restore ? RestoreDataSet(request) : ReadStoredLists(request);
}

int GTICalculatorSourceCBL2::GetExperimentSetup(GTICatalogEntry* entry,
                                                GTISavedExperimentRequest* request)
{
    // Bytes missing from the entry read as 0. The unsigned cast keeps a byte above 127 from
    // turning negative and spoiling the joined number.
    const auto byte = [&](size_t i) {
        return i < entry->rawBytes.size() ? static_cast<uint8_t>(entry->rawBytes[i]) : 0;
    };
    const int number = byte(0) | byte(1) << 8;
    if (SendCBLCommand(m_pDeviceIO,
                       {kStorageCommand, kSetupRequest, static_cast<double>(number)}) == -1) {
        WriteDebugTrace("Error requesting experimental setup .\n");
        return -1;
    }
    std::vector<double> setup;
    int result = ReceiveCBLList(m_pDeviceIO, &setup);
    int32_t firstList = 0;
    // Every position the setup is read at must be there.
    if (result != -1 && (setup.size() < kSetupValues ||
                         !CBLIntegerFromValue(setup[kFirstListPosition], &firstList)))
        result = -1;
    if (result == -1) {
        WriteDebugTrace("Error obtaining experimental setup .\n");
        return -1;
    }
    // Codes are appended without clearing the request's list. With positions 11 and 7 set and no
    // restore they are -1, 1, 11, which ReadStoredLists takes from lists n, n+1 and n+2.
    request->channelCodes.push_back(-1);
    for (const RecordedChannel& recorded : kRecordedChannels) {
        if (setup[recorded.m_nPosition] != 0.0)
            request->channelCodes.push_back(recorded.m_nChannel);
    }
    request->restore = false;
    const double mode = setup[kRestoreModePosition];
    if (mode == 2.0 || mode == 1.0) {
        // Velocity and acceleration exist only once the unit has computed them again.
        request->restore = true;
        if (setup[kDistance1Position] != 0.0)
            request->channelCodes.insert(request->channelCodes.end(), {111, 211});
        if (setup[kDistance2Position] != 0.0)
            request->channelCodes.insert(request->channelCodes.end(), {112, 212});
    }
    request->firstListNumber = firstList;
    return result;
}

int GTICalculatorSourceCBL2::ReadStoredLists(GTISavedExperimentRequest* request)
{
    // Kept in 64 bits so that counting up from a first number near the 32-bit limit cannot
    // overflow.
    int64_t list = request->firstListNumber;
    int result = 0;
    for (double code : request->channelCodes) {
        GTIListData column;
        result = SendCBLCommand(m_pDeviceIO,
                                {kStorageCommand, kStoredListRequest, static_cast<double>(list)});
        if (result != -1)
            result = ReceiveCBLList(m_pDeviceIO, &column.values);
        // The first failure ends the reading; columns already added stay in the request.
        if (result == -1)
            break;
        const int channel = ChannelOf(code);
        column.name = GetChannelName(channel == -1 ? -2 : channel);
        request->columns.push_back(column);
        ++list;
    }
    return result;
}

int GTICalculatorSourceCBL2::RestoreDataSet(GTISavedExperimentRequest* request)
{
    if (SendCBLCommand(m_pDeviceIO, {kStorageCommand, kRestoreRequest,
                                     static_cast<double>(request->firstListNumber)}) == -1) {
        WriteDebugTrace("Error restoring data set.\n");
        return -1;
    }
    std::vector<double> status;
    int result = GetStatus(&status);
    if (result == -1)
        return -1;
    // Written as a negation so that a NaN also counts as no data. The request then gets no
    // columns, but the answer is not an error.
    if (!(status[kPointsPosition] > 0)) {
        WriteDebugTrace("No data available.\n");
        return result;
    }
    if (!CBLIntegerFromValue(status[kPointsPosition], &m_nPointsToRead))
        return -1;
    for (double code : request->channelCodes) {
        GTIListData column;
        column.name = GetChannelName(ChannelOf(code));
        result = GetList({GTICatalogType::kList, column.name, ""}, &column.values);
        // A list that fails is left out and the next is still tried, unlike in ReadStoredLists.
        // The method returns the answer for the last list.
        if (result != -1)
            request->columns.push_back(column);
    }
    return result;
}
