/*
 * Builds the result boxes that graphs request through the brain and passes other messages on to
 * the base brain. Group notices are recorded on their way there. The fixture installs this brain
 * first, since pages and graphs are then reached through it.
 */
#include "tests/support/CartesianGraphFixture.h"

#include "GSource/Core/GAllocateStdObjectRequest.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Data/GDataBrowser.h"
#include "GSource/Document/GPage.h"
#include "GSource/Drawing/GDrawing.h"
#include "GSource/Graphs/GUIHelperDataCurveFit.h"

namespace {

bool IsGroupNotice(int32_t message)
{
    return message == GGraphMsg::kGraphXMinChange || message == GGraphMsg::kGraphXMaxChange ||
           message == GGraphMsg::kGraphSelectionChanged;
}

}  // namespace

int32_t CartesianGraphBrain::Message(int32_t message, void* data)
{
    auto* request = static_cast<GAllocateStdObjectRequest*>(data);
    // The type of data depends on the message, so request is read only after the message test.
    // Requests in other modes fall through to the base brain.
    if (message == GCoreMsg::kAllocateStdObject && request != nullptr &&
        request->m_nMode == GAllocateStdObjectRequest::kFromCreationData) {
        auto* parent = static_cast<GStdObject*>(request->m_pGiven);
        if (request->m_nType == GObjectTypeCode::kPageHelperDataCurveFit) {
            request->m_pResult = new GUIHelperDataCurveFit(request->m_nType, parent);
            return 1;
        }
        if (request->m_nType == GObjectTypeCode::kPageHelperDataIntegral ||
            request->m_nType == GObjectTypeCode::kPageHelperDataStatistics) {
            request->m_pResult = new StandInRangeBox(request->m_nType, parent);
            return 1;
        }
    }
    // Noted before the base brain handles it, so a notice sent during that handling lands later in
    // the list.
    if (IsGroupNotice(message) && data != nullptr)
        m_GroupNotices.emplace_back(message, static_cast<GStdObject*>(data)->GetID());
    const int32_t answer = DataWorldRecordingBrain::Message(message, data);
    return answer;
}

void CartesianGraphFixture::SetUp()
{
    m_pBrain = std::make_unique<CartesianGraphBrain>();
    Brain()->GetDataBrowser()->SetWindow(&m_BrowserWindow);
    GDrawing::SetScreenScale(50.0);
    GDrawing::SetScreenOrigin(0, 0);
}

GPage* CartesianGraphFixture::Page() const { return Brain()->GetCurrentPage(); }

GUIGraphCartesian* CartesianGraphFixture::AddGraph(GStdObject* parent) const
{
    GStdObject* into = parent != nullptr ? parent : Page();
    auto* graph = dynamic_cast<GUIGraphCartesian*>(
        GStdObject::AllocateObject(GObjectTypeCode::kPageGraphCartesian, into));
    into->AddChild(graph);
    graph->SetPlotRect(GRect(50, 20, 250, 220));
    graph->SetLimits(GDoubleRect(0.0, 0.0, 100.0, 100.0));
    // Comes after the plot rectangle and limits it depends on: 200 pixels across 100 units make 2
    // pixels per unit on each axis.
    graph->UpdateScale();
    return graph;
}
