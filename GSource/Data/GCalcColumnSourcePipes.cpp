// GCalcColumnSource: the pipes of a calculated column (one per data set that receives it) and
// their output columns, and the single pipe of a histogram or FFT source.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Data/GCalcColumnSource.h"
#include "GSource/Data/GData.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Math/GExpressionChecks.h"

namespace {

// Turns an expression and a list of data sets into pipes, and keeps the pipes' output columns in
// step when either changes. BuildPipes makes candidate pipes with inputs only. ReconcilePipes
// matches them by data set with the pipes already held, updates or removes those, and leaves the
// unmatched candidates, for which FitPipe can create columns. Both paths take their names from
// GetOutputNames, so m_Name, m_ShortName and m_nOutputsPerPipe must be set first.
// SyncSinglePipeInputs works on one pipe instead and takes its inputs from m_InputColumnIDs, not
// from an expression.
constexpr const char* kSourceName = "GSource/GCalcColumnSource";

bool Contains(const std::vector<int>& ids, int id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The return value is the message's own answer: for kNewChildDataColumn the callers take it as the
// new column's identifier, and 0 as failure.
int32_t SendToDataSet(int32_t setID, int32_t message, void* data)
{
    return SendMessageToObjectRef(GObjectTypeCode::kDataSet, setID, message, data);
}

int32_t SendToColumn(int32_t columnID, int32_t message, void* data)
{
    return SendMessageToObjectRef(GObjectTypeCode::kDataColumn, columnID, message, data);
}

}  // namespace

std::vector<std::string> GCalcColumnSource::ColumnNamesIn(const std::string& expression)
{
    std::vector<std::string> names;
    // Each quoted name is expected to hold both its quotes: "Time" has 6 characters, so substr(1,
    // 4) gives Time.
    for (const std::string& quoted : ExtractQuotedNames(expression))
        names.push_back(quoted.substr(1, quoted.size() - 2));
    return names;
}

// Appends to the list without clearing it, and registers this source as a listener of every input
// it finds. With names but no data set to receive the column, an empty list stays empty and the
// answer is false.
bool GCalcColumnSource::BuildPipes(std::vector<GDataPipe>* pipes)
{
    if (pipes == nullptr)
        return false;
    const std::vector<std::string> names = ColumnNamesIn(m_Expression);
    // An expression without a column gives no pipe; the dialog never accepts one.
    if (names.empty())
        return true;
    int32_t self = GetID();
    for (int setID : m_TargetDataSets.m_DataSetIDs) {
        auto* set = dynamic_cast<GDataSet*>(GetDataObjectPtr(setID));
        if (!AssertCheck(set != nullptr, kSourceName, __LINE__))
            continue;  // it cannot hold a pipe's outputs
        GDataPipe pipe;
        pipe.m_nOutputDataSetID = setID;
        for (const std::string& name : names) {
            // A name the data set lacks is left out, yet the pipe is still added. With one of two
            // names found it has one input, and ComputeOutputs passes it over for a function of
            // two parameters.
            if (GData* input = set->FindDataObjectByName(name)) {
                pipe.m_Inputs.push_back(input->GetID());
                input->Message(GCoreMsg::kAddListener, &self);
            }
        }
        pipes->push_back(pipe);
    }
    return !pipes->empty();
}

// Example: with pipes for sets 1 and 2 and candidates for 2 and 3, the pipe of 1 goes with its
// columns, that of 2 keeps its columns and takes the new inputs, and only the candidate for 3
// stays in the list.
bool GCalcColumnSource::ReconcilePipes(std::vector<GDataPipe>* pipes)
{
    std::vector<GDataPipe>& existing = GetPipes();
    if (existing.empty())
        return true;
    if (!AssertCheck(pipes != nullptr, kSourceName, __LINE__))
        return false;
    std::vector<std::string> names;
    std::vector<std::string> shortNames;
    GetOutputNames(&names, &shortNames);
    // Limited to 0 before the cast: a negative count would become a huge unsigned number, and the
    // loop that adds columns would run past the end of names.
    const auto count = static_cast<std::size_t>(std::max(m_nOutputsPerPipe, 0));
    for (auto pipe = existing.begin(); pipe != existing.end();) {
        const auto match =
            std::find_if(pipes->begin(), pipes->end(), [&](const GDataPipe& candidate) {
                return candidate.m_nOutputDataSetID == pipe->m_nOutputDataSetID;
            });
        if (match == pipes->end()) {
            RemovePipeOutputs(&*pipe);
            // erase returns the next pipe, so this branch must not advance the iterator again.
            pipe = existing.erase(pipe);
            continue;
        }
        const int32_t setID = pipe->m_nOutputDataSetID;
        while (pipe->m_Outputs.size() < count) {
            std::string name = names[pipe->m_Outputs.size()];
            const int32_t id = SendToDataSet(setID, GDataMsg::kNewChildDataColumn, &name);
            AssertCheck(id != 0, kSourceName, __LINE__);
            // Stored even when it is 0: the size must grow on each pass for the loop to end.
            pipe->m_Outputs.push_back(id);
        }
        // Surplus columns go from the end, so the first ones keep their identifiers. Each leaves
        // the list before its deletion, as in RemovePipeOutputs.
        while (pipe->m_Outputs.size() > count) {
            int32_t id = pipe->m_Outputs.back();
            pipe->m_Outputs.pop_back();
            SendToDataSet(setID, GCoreMsg::kDeleteChildObject, &id);
        }
        pipe->m_Inputs = match->m_Inputs;
        // Needed for old and new columns alike. Going from one output to two with the name Fit,
        // the loop above adds Fit.2, and this call renames the old Fit to Fit.1 and gives the new
        // column its units and source.
        RelabelPipeOutputs(&*pipe);
        ++pipe;
    }
    // What remains are the pipes of data sets that had none.
    std::erase_if(*pipes, [&existing](const GDataPipe& candidate) {
        return std::any_of(existing.begin(), existing.end(), [&](const GDataPipe& pipe) {
            return pipe.m_nOutputDataSetID == candidate.m_nOutputDataSetID;
        });
    });
    return true;
}

bool GCalcColumnSource::FitPipe(GDataPipe* pipe)
{
    // A single listened pipe is fitted by the base class; the rest of this method serves pipes
    // made per data set.
    if (GetFilterMode() == kSingleListenedPipe)
        return GDataFilterSource::FitPipe(pipe);
    if (pipe == nullptr)
        return false;
    std::vector<std::string> names;
    std::vector<std::string> shortNames;
    GetOutputNames(&names, &shortNames);
    GObjectRef self = GetTypeAndID();
    GDataSourceInfo info = GetDataSourceInfo();
    AssertCheck(m_nOutputsPerPipe > 0, kSourceName, __LINE__);
    int made = 0;
    for (int i = 0; i < m_nOutputsPerPipe; ++i) {
        const int32_t id =
            SendToDataSet(pipe->m_nOutputDataSetID, GDataMsg::kNewChildDataColumn, &names[i]);
        AssertCheck(id != 0, kSourceName, __LINE__);
        SendToColumn(id, GDataMsg::kSetDataShortName, &shortNames[i]);
        SendToColumn(id, GDataMsg::kSetColumnUnits, &m_Units);
        SendToColumn(id, GDataMsg::kSetDataSource, &self);
        SendToColumn(id, GDataMsg::kSetDataSourceInfo, &info);
        SendToColumn(id, GDataMsg::kMakeReadOnly, nullptr);
        SendToColumn(id, GDataMsg::kClearTreatAsText, nullptr);
        SendToColumn(id, GDataMsg::kAddToGraphBase, &m_bAddToGraphAsBase);
        // The order matters: FilterGroup writes matrix column 0 to a group's first output, column
        // 1 to its second, and so on.
        pipe->m_Outputs.push_back(id);
        if (id > 0)
            ++made;
    }
    // Sent once, after the loop, so that receivers find the columns already named and marked with
    // their source.
    SendMessageToBrain(GDataMsg::kNewDataObjectsAdded, &pipe->m_Outputs);
    return made > 0;
}

// Both lists get one entry per output, which lets callers index them up to m_nOutputsPerPipe. One
// output keeps the plain name; three outputs of Fit become Fit.1, Fit.2 and Fit.3. A count of 0
// leaves both lists empty.
void GCalcColumnSource::GetOutputNames(std::vector<std::string>* names,
                                       std::vector<std::string>* shortNames) const
{
    if (!AssertCheck(names != nullptr && shortNames != nullptr, kSourceName, __LINE__))
        return;
    names->clear();
    shortNames->clear();
    for (int i = 0; i < m_nOutputsPerPipe; ++i) {
        if (m_nOutputsPerPipe < 2) {
            names->push_back(m_Name);
            shortNames->push_back(m_ShortName);
        } else {
            const std::string number = "." + std::to_string(i + 1);
            names->push_back(m_Name + number);
            shortNames->push_back(m_ShortName + number);
        }
    }
}

void GCalcColumnSource::RelabelPipeOutputs(GDataPipe* pipe)
{
    if (pipe == nullptr)
        return;
    std::vector<std::string> names;
    std::vector<std::string> shortNames;
    GetOutputNames(&names, &shortNames);
    // The shortest length wins, so a pipe holding fewer or more columns than the current count is
    // relabelled only as far as names and columns both reach.
    const std::size_t n = std::min({static_cast<std::size_t>(std::max(m_nOutputsPerPipe, 0)),
                                    names.size(), shortNames.size(), pipe->m_Outputs.size()});
    GObjectRef self = GetTypeAndID();
    GDataSourceInfo info = GetDataSourceInfo();
    for (std::size_t i = 0; i < n; ++i) {
        const int32_t id = pipe->m_Outputs[i];
        SendMessageToID(id, GDataMsg::kChangeDataObjectName, &names[i]);
        SendMessageToID(id, GDataMsg::kSetDataShortName, &shortNames[i]);
        SendMessageToID(id, GDataMsg::kSetColumnUnits, &m_Units);
        SendMessageToID(id, GDataMsg::kSetDataSource, &self);
        SendMessageToID(id, GDataMsg::kSetDataSourceInfo, &info);
        SendMessageToID(id, GDataMsg::kMakeReadOnly, nullptr);
        SendMessageToID(id, GDataMsg::kClearTreatAsText, nullptr);
    }
}

// Empties the pipe but leaves it in the list; ReconcilePipes erases it afterwards.
void GCalcColumnSource::RemovePipeOutputs(GDataPipe* pipe)
{
    if (!AssertCheck(pipe != nullptr, kSourceName, __LINE__))
        return;
    // Out of the list before they go: the notice of an output going then finds no pipe to drop.
    const std::vector<int> outputs = std::exchange(pipe->m_Outputs, {});
    for (int32_t id : outputs)
        SendToDataSet(pipe->m_nOutputDataSetID, GCoreMsg::kDeleteChildObject, &id);
}

// Changes only what differs, so a column that stays is not registered again as listened to. With
// inputs 4 and 7 and the new list 7 and 9, column 4 loses its listener, 7 is untouched and 9 is
// added.
bool GCalcColumnSource::SyncSinglePipeInputs()
{
    std::vector<GDataPipe>& pipes = GetPipes();
    if (pipes.empty())
        pipes.emplace_back();
    AssertCheck(pipes.size() == 1, kSourceName, __LINE__);
    GDataPipe& pipe = pipes.front();
    // Only an unset data set is filled in; one chosen earlier stays.
    if (pipe.m_nOutputDataSetID == 0)
        pipe.m_nOutputDataSetID = GetOutputDataSetID();
    int32_t self = GetID();
    std::erase_if(pipe.m_Inputs, [&](int id) {
        if (Contains(m_InputColumnIDs, id))
            return false;
        SendMessageToID(id, GCoreMsg::kRemoveListener, &self);
        return true;
    });
    for (int id : m_InputColumnIDs) {
        // The check also sees inputs added by this loop, so an identifier listed twice goes in
        // once.
        if (Contains(pipe.m_Inputs, id))
            continue;
        pipe.m_Inputs.push_back(id);
        SendMessageToID(id, GCoreMsg::kAddListener, &self);
    }
    return true;
}

void GCalcColumnSource::ApplyColumnOptions(GColumnOptions* options)
{
    if (!AssertCheck(options != nullptr, kSourceName, __LINE__))
        return;
    SendToOutputs(GDataMsg::kSetDisplayOptions, options);
}
