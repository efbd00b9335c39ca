/*
 * Keeps a pipe's list of output column identifiers in step with the count that the fitter asks
 * for. SetUpPipe starts from an empty list, while FitOutputs lengthens or shortens the present one
 * at its end. Both then call LabelOutputs and announce the new columns only afterwards, so that
 * listeners meet them labelled. Columns are made and deleted through messages to the output data
 * set, so no column pointer is held here, only identifiers.
 */
#include "GSource/Data/GDataPipeFitter.h"

#include <algorithm>

#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Data/GCalcColumnPipeFitter.h"
#include "GSource/Data/GDataFilterSource.h"
#include "GSource/Data/GDataPipe.h"
#include "GSource/Data/GFFTColumnPipeFitter.h"
#include "GSource/Data/GHistogramColumnPipeFitter.h"

namespace {

constexpr const char* kSourceName = "GSource/GDataFilterSource";

}  // namespace

std::unique_ptr<GDataPipeFitter> GDataPipeFitter::MakeOfKind(int32_t kind)
{
    switch (kind) {
    case kBase: return std::make_unique<GDataPipeFitter>();
    case kCalcColumn: return std::make_unique<GCalcColumnPipeFitter>();
    case kFFT: return std::make_unique<GFFTColumnPipeFitter>();
    case kHistogram: return std::make_unique<GHistogramColumnPipeFitter>();
    default: return nullptr;
    }
}

int GDataPipeFitter::MakeOutputColumn(const GDataPipe& pipe, GDataFilterSource* source)
{
    // The null name asks the set for a column with its default name; the answer is the new
    // column's identifier.
    const int id = SendMessageToObjectRef(GObjectTypeCode::kDataSet, pipe.m_nOutputDataSetID,
                                          GDataMsg::kNewChildDataColumn, nullptr);
    // A missing set answers -2; no column is made then.
    const bool made = id > 0;
    AssertCheck(made, kSourceName, __LINE__);
    if (!made)
        return 0;
    // The column names its source from the start, as it does once a saved document is opened
    // again, so that saving it twice gives the same file.
    GObjectRef self = source->GetTypeAndID();
    GDataSourceInfo info = source->GetDataSourceInfo();
    SendMessageToID(id, GDataMsg::kSetDataSource, &self);
    SendMessageToID(id, GDataMsg::kSetDataSourceInfo, &info);
    // Its cells are the source's to fill, whenever it is made: what the user typed or pasted
    // there would be saved and then computed over when the document opens again.
    SendMessageToID(id, GDataMsg::kMakeReadOnly, nullptr);
    SendMessageToID(id, GDataMsg::kClearTreatAsText, nullptr);
    return id;
}

void GDataPipeFitter::AnnounceNewColumns(std::vector<int>& ids)
{
    if (!ids.empty())
        SendMessageToBrain(GDataMsg::kNewDataObjectsAdded, &ids);
}

bool GDataPipeFitter::SetUpPipe(GDataPipe* pipe, GDataFilterSource* source)
{
    if (!AssertCheck(pipe != nullptr && source != nullptr, kSourceName, __LINE__))
        return false;
    // Only the list is emptied: columns it named before are not deleted, which is why the pipe
    // should have no outputs yet.
    pipe->m_Outputs.clear();
    // An override that answers a negative count is taken to want no outputs.
    const int count = std::max(0, GetOutputCount(pipe, source));
    std::vector<int> made;
    for (int i = 0; i < count; ++i) {
        const int id = MakeOutputColumn(*pipe, source);
        if (id == 0)
            continue;
        pipe->m_Outputs.push_back(id);
        made.push_back(id);
    }
    const bool labelled = LabelOutputs(pipe, source);
    AnnounceNewColumns(made);
    return labelled;
}

bool GDataPipeFitter::FitOutputs(GDataPipe* pipe, GDataFilterSource* source)
{
    if (!AssertCheck(pipe != nullptr && source != nullptr, kSourceName, __LINE__))
        return false;
    const std::size_t count = static_cast<std::size_t>(std::max(0, GetOutputCount(pipe, source)));
    std::vector<int> made;
    while (pipe->m_Outputs.size() < count) {
        const int id = MakeOutputColumn(*pipe, source);
        // Stops at the first failure: the list has not grown, so trying on could repeat without
        // end.
        if (id == 0)
            break;
        pipe->m_Outputs.push_back(id);
        made.push_back(id);
    }
    while (pipe->m_Outputs.size() > count) {
        // Surplus columns go from the end, so those that stay keep their positions: with five
        // outputs and three wanted, the fifth goes, then the fourth. The identifier leaves the
        // list before its column is deleted, so whatever the deletion sets off no longer finds it
        // in the pipe.
        int surplus = pipe->m_Outputs.back();
        pipe->m_Outputs.pop_back();
        SendMessageToObjectRef(GObjectTypeCode::kDataSet, pipe->m_nOutputDataSetID,
                               GCoreMsg::kDeleteChildObject, &surplus);
    }
    const bool labelled = LabelOutputs(pipe, source);
    AnnounceNewColumns(made);
    return labelled;
}

int32_t GDataPipeFitter::GetFitterKind() { return kBase; }

int GDataPipeFitter::GetOutputCount(GDataPipe* pipe, GDataFilterSource* source)
{
    if (!AssertCheck(pipe != nullptr && source != nullptr, kSourceName, __LINE__))
        return 0;
    return static_cast<int>(pipe->m_Inputs.size());
}

bool GDataPipeFitter::LabelOutputs(GDataPipe*, GDataFilterSource*) { return true; }

std::optional<GShownPrecision> GDataPipeFitter::ComputedDisplay(const GDataPipe&,
                                                                GDataFilterSource*, std::size_t)
{
    return std::nullopt;
}
