/*
 * Turns the chosen names into a queue of items and asks the calculator source for them one after
 * another, gathering columns and failures in memory. Run hands an item to the fetch routine of its
 * kind, which passes a request record to Ask and makes columns from it only when Ask answers true.
 * Ask decides the outcome: it counts what came, notes the reason for what did not, and sets
 * m_bStopped, which Run reads before the next item. Columns and report are complete only once Run
 * has returned.
 */
#include "GSource/Sources/GTIImportTransfer.h"

#include <algorithm>
#include <utility>

#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Sources/GDeviceCancelBox.h"
#include "GSource/Sources/GDeviceIO.h"
#include "GSource/Sources/GDeviceIOSource.h"
#include "GSource/Sources/GDeviceWait.h"
#include "GSource/Sources/GTICBLDataRequest.h"
#include "GSource/Sources/GTICatalogNames.h"
#include "GSource/Sources/GTIImport.h"
#include "GSource/Sources/GTIListData.h"
#include "GSource/Sources/GTISavedExperimentRequest.h"
#include "Resources/StringIDs.h"

namespace {

// The report names at most this many items, so that its box fits on the screen.
constexpr size_t kMostItemsNamed = 10;

int ReasonString(GDeviceFailure failure)
{
    // kNone leaves the switch as well, so an item that failed with no fault noted on the cable is
    // reported as unreadable.
    switch (failure) {
    case GDeviceFailure::kNoAnswer: return GStringID::kNoAnswerReason;
    case GDeviceFailure::kDamagedData: return GStringID::kDamagedDataReason;
    case GDeviceFailure::kWriteFailed: return GStringID::kWriteFailedReason;
    case GDeviceFailure::kNone: break;
    }
    // The link carried whole packets, but not what the source expected in them.
    return GStringID::kUnreadableReason;
}

// Whether a link that failed so is worth asking for the next item: a calculator that did not
// answer, or a device that takes no bytes, would only fail it again after a time-out.
bool LinkIsLost(GDeviceFailure failure)
{
    return failure == GDeviceFailure::kNoAnswer || failure == GDeviceFailure::kWriteFailed;
}

}  // namespace

GTIImportTransfer::GTIImportTransfer(const GTICatalogNames& selection)
    : m_nSourceID(selection.sourceID)
{
    // A copy, because the split strips the names in place. With main\L1 and main\L2 the folder is
    // "main\", the items are asked for as main\L1 and main\L2, and their columns are called L1 and
    // L2. With differing folders nothing is stripped, and both names stay whole.
    std::vector<std::string> lists = selection.lists;
    const std::string folder = SplitCommonTIFolder(lists);
    for (const std::string& name : lists)
        m_Items.push_back({ItemKind::kList, folder + name, name});
    for (const std::string& name : selection.cblData)
        m_Items.push_back({ItemKind::kCBLData, name, name});
    for (const std::string& name : selection.savedExperiments)
        m_Items.push_back({ItemKind::kSavedExperiment, name, name});
}

// Meant to run once per object: the columns, failures and stop flag are not reset, so a second run
// would add to the first.
void GTIImportTransfer::Run()
{
    const GDeviceCancelBox transfer(LoadResourceString(GStringID::kImportFromTI),
                                    LoadResourceString(GStringID::kImportingText));
    // After a lost link the loop still goes through the remaining items, so that the report names
    // them. If the second of four items gets no answer, the third and fourth are listed as not
    // asked. After a cancel they are passed over silently.
    for (const Item& item : m_Items) {
        if (!m_bStopped)
            Fetch(item);
        else if (!transfer.IsCancelled())
            m_Failures.push_back({item.m_AskedName, GStringID::kNotAskedReason});
    }
    // Kept in a member because the box is gone when WasCancelled is called.
    m_bCancelled = transfer.IsCancelled();
}

void GTIImportTransfer::Fetch(const Item& item)
{
    switch (item.m_Kind) {
    case ItemKind::kList: FetchList(item); break;
    case ItemKind::kCBLData: FetchCBLData(item); break;
    case ItemKind::kSavedExperiment: FetchSavedExperiment(item); break;
    }
}

void GTIImportTransfer::FetchList(const Item& item)
{
    GTIListData request;
    request.name = item.m_AskedName;
    if (Ask(item, GSourceMsg::kTICalc_GetLIST, &request))
        m_Columns.push_back({item.m_ColumnName, std::move(request.values), ""});
}

void GTIImportTransfer::FetchCBLData(const Item& item)
{
    GTICBLDataRequest request;
    request.itemName = item.m_AskedName;
    if (!Ask(item, GSourceMsg::kTICalc_GetCBLDATA, &request))
        return;
    // The names decide how many columns there are; surplus value or unit rows are ignored. The
    // item counts once in m_nItemsCame, however many columns it gives.
    for (size_t k = 0; k < request.columnNames.size(); ++k) {
        // A source that returns fewer unit or value rows than names gives those columns empty.
        Column column{request.columnNames[k], {}, ""};
        if (k < request.values.size())
            column.m_Values = std::move(request.values[k]);
        if (k < request.units.size())
            column.m_Units = request.units[k];
        m_Columns.push_back(std::move(column));
    }
}

void GTIImportTransfer::FetchSavedExperiment(const Item& item)
{
    GTISavedExperimentRequest request;
    request.experimentName = item.m_AskedName;
    if (!Ask(item, GSourceMsg::kTICalc_GetSAVEDEXP, &request))
        return;
    for (GTIListData& column : request.columns)
        m_Columns.push_back({column.name, std::move(column.values), ""});
}

bool GTIImportTransfer::Ask(const Item& item, int32_t message, void* request)
{
    // Clears what an earlier item left on the cable, so that the failure read below belongs to
    // this request.
    if (GDeviceIO* cable = Cable())
        cable->ClearFailure();
    const int32_t answer = SendMessageToID(m_nSourceID, message, request);
    // Whatever came while the user cancelled may have been cut short.
    if (GDeviceWait::IsCancelled()) {
        m_bStopped = true;
        return false;
    }
    // Only -1 means failure; 0 and 1 both count as an item that came.
    if (answer != -1) {
        ++m_nItemsCame;
        return true;
    }
    // Looked up afresh rather than kept from before the message, so no pointer is held across the
    // source's work.
    const GDeviceIO* cable = Cable();
    const GDeviceFailure failure = cable != nullptr ? cable->GetFailure() : GDeviceFailure::kNone;
    m_Failures.push_back({item.m_AskedName, ReasonString(failure)});
    // Damaged or unexpected data leaves this false, and the next item is still asked for.
    m_bStopped = LinkIsLost(failure);
    return false;
}

GDeviceIO* GTIImportTransfer::Cable() const
{
    // The cast gives null for a missing source and for one that is not a GDeviceIOSource; callers
    // must allow for a null cable.
    auto* source = dynamic_cast<GDeviceIOSource*>(GetSourceObjectPtr(m_nSourceID));
    return source != nullptr ? source->GetDeviceIO() : nullptr;
}

std::string GTIImportTransfer::FailureReport() const
{
    if (m_Failures.empty())
        return "";
    std::string report = LoadResourceString(GStringID::kNotImportedHeading);
    const size_t named = std::min(m_Failures.size(), kMostItemsNamed);
    for (size_t i = 0; i < named; ++i)
        report +=
            "\n" + m_Failures[i].m_Name + ": " + LoadResourceString(m_Failures[i].m_nReasonString);
    // With 13 failures, ten are named and the last line starts with 3.
    if (named < m_Failures.size())
        report += "\n" + std::to_string(m_Failures.size() - named) +
                  LoadResourceString(GStringID::kMoreNotImported);
    return report;
}
