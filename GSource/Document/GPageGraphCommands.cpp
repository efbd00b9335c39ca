// GPage: the graph commands and key events, carried to the graphs they are meant for; the
// on-or-off toggles are first resolved by the state of the first target graph.
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Core/GUndoStack.h"
#include "GSource/Document/GPage.h"
#include "GSource/Graphs/GUIGraph.h"

namespace {

// The toggles with their On and Off messages.
struct Toggle {
    int32_t toggle;
    int32_t on;
    int32_t off;
};

constexpr Toggle kToggles[] = {
    {GGraphMsg::kExamineOnOrOff, GGraphMsg::kExamineOn, GGraphMsg::kExamineOff},
    {GGraphMsg::kTangentOnOrOff, GGraphMsg::kTangentOn, GGraphMsg::kTangentOff},
    {GGraphMsg::kLegendOnOrOff, GGraphMsg::kLegendOn, GGraphMsg::kLegendOff},
    {GGraphMsg::kInterpolateOnOrOff, GGraphMsg::kInterpolateOn, GGraphMsg::kInterpolateOff},
};

// Whether the toggle's feature is on in the graph.
bool IsFeatureOn(int32_t toggle, const GUIGraph* graph)
{
    switch (toggle) {
    case GGraphMsg::kExamineOnOrOff: return graph->GetShowPoints();
    case GGraphMsg::kTangentOnOrOff: return graph->GetShowTangent();
    case GGraphMsg::kLegendOnOrOff: return graph->GetShowLegend();
    default: return graph->GetInterpolate();
    }
}

// The commands that reach every graph inside a selected group.
bool TakesAllGraphsInGroups(int32_t message)
{
    switch (message) {
    case GGraphMsg::kExamineOn:
    case GGraphMsg::kExamineOff:
    case GGraphMsg::kTangentOn:
    case GGraphMsg::kTangentOff:
    case GGraphMsg::kInterpolateOn:
    case GGraphMsg::kInterpolateOff:
    case GGraphMsg::kAutoscale: return true;
    default: return false;
    }
}

}  // namespace

bool GPage::IsGraphCommand(int32_t message)
{
    return message == GGraphMsg::kAddFunctionToGraph ||
           message == GGraphMsg::kClearFunctionsInGraph ||
           (message >= GGraphMsg::kExamineOn && message <= GGraphMsg::kAutoscale);
}

int32_t GPage::ResolveToggleMessage(int32_t message)
{
    for (const Toggle& toggle : kToggles) {
        if (toggle.toggle != message)
            continue;
        GUIObjectList targets = GetSelectedGraphs(false);
        if (targets.empty())
            targets = GetAllGraphs();
        const auto* first = targets.empty() ? nullptr : dynamic_cast<GUIGraph*>(targets.front());
        return first != nullptr && IsFeatureOn(message, first) ? toggle.off : toggle.on;
    }
    return message;
}

// The selected graphs; for the commands that do not reach into groups, else the first graph
// among the top-level objects (a group gives the graph it is built around).
GUIObjectList GPage::GetGraphCommandTargets(int32_t message) const
{
    const bool allInGroup = TakesAllGraphsInGroups(message);
    GUIObjectList targets = GetSelectedGraphs(allInGroup);
    if (!targets.empty() || allInGroup)
        return targets;
    for (GUIObject* object : GetObjects()) {
        if (IsGraphObjectType(object->GetType()))
            return {object};
        if (object->GetType() != GObjectTypeCode::kPageGroup)
            continue;
        GObjectRef named;
        if (object->Message(GCoreMsg::kGetDeepCurrentTarget, &named) != 1)
            continue;
        auto* graph = dynamic_cast<GUIObject*>(object->FindDescendantByID(named.m_nID));
        if (graph != nullptr && IsGraphObjectType(graph->GetType()))
            return {graph};
    }
    return targets;
}

int32_t GPage::HandleGraphCommand(int32_t message, void* data)
{
    message = ResolveToggleMessage(message);
    GUIObjectList targets = GetGraphCommandTargets(message);
    bool allTaken = false;
    if (targets.empty()) {
        targets = GetAllGraphs();
        allTaken = true;
    }
    if (targets.empty())
        return 0;
    bool send = true;
    if (message == GGraphMsg::kNewLinearFit) {
        // Each new fit box makes its model in the data world.
        send = RecordPageAndDataUndo(message, false);
    } else if (message != GViewMsg::kKeyBoardEvent && message != GGraphMsg::kNewCurveFit) {
        const int32_t answer = RecordUndo(message);
        if (answer == 1)
            RecordUndoStep(message, GetType(), GetID());
        send = answer != 2;
    }
    int32_t result = 0;
    if (send) {
        const GStdObjectList objects(targets.begin(), targets.end());
        result = SendMessageToObjects(message, data, objects, message != GGraphMsg::kNewCurveFit);
        if (allTaken) {
            SelectAllObjects(false);
            for (GUIObject* graph : targets)
                graph->Message(GViewMsg::kSelect, nullptr);
        }
        Invalidate();
    }
    DeleteTaggedChildren();
    if (message == GGraphMsg::kExamineOff) {
        for (int32_t table : GetObjectIDsOfType(GObjectTypeCode::kPageTable))
            MessageByID(table, GGraphMsg::kExamineOff, nullptr);
    }
    return result;
}
