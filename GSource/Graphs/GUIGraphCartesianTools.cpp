// GUIGraphCartesian: the messages the page hands to its graphs, the tool commands (examine,
// tangent, interpolate, result boxes) and the queries the result boxes and the drawing ask.
#include <algorithm>
#include <cmath>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GDialogFrontEnds.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GPage.h"
#include "GSource/Graphs/GUIGraphCartesian.h"
#include "GSource/Graphs/GUIHelper.h"
#include "GSource/Graphs/GUIHelperData.h"
#include "GSource/Graphs/GUIHelperDataCurveFit.h"
#include "GSource/Graphs/GUIHelperPointsTangent.h"

namespace {

// Turns incoming messages into actions on the graph and its helper boxes. Message sends tool
// commands on to ToolCommand, which sets the display flags or creates result boxes, and passes
// what it does not know to the base class. Cursor messages reach OnShowPointsOrTangent, which
// tells the helpers the new x and moves the inverted marks. The drawn flags tie these paths
// together: they say whether an old mark has to be erased first, so code that makes the marks
// disappear also clears them. The remaining queries give x ranges and tangent ends from the same
// limits and scale.
constexpr const char* kSourceName = "GSource/GUIGraphCartesian";
// UpdateOSData: the window half follows an options change.
constexpr int32_t kUpdateOptions = 9;

GDataWorld* World()
{
    GApplicationBrain* brain = GetApplicationBrain();
    return brain != nullptr ? brain->GetDataWorld() : nullptr;
}

}  // namespace

// ---- Messages ----

int32_t GUIGraphCartesian::Message(int32_t message, void* data)
{
    switch (message) {
    case GCoreMsg::kDebugTrace: DebugTrace(); return 0;
    case GGraphMsg::kAddFunctionToGraph:  // data: int* the function model's ID
        if (data != nullptr) {
            AddTrace(*static_cast<int32_t*>(data));
            Invalidate();
        }
        return 0;
    case GGraphMsg::kExamineOn:
    case GGraphMsg::kTangentOn:
    case GGraphMsg::kTangentOff:
    case GGraphMsg::kNewIntegral:
    case GGraphMsg::kNewStatistics:
    case GGraphMsg::kNewLinearFit: ToolCommand(message); return 0;
    case GGraphMsg::kExamineOff:
        // Interpolation and the drawn flags are reset before the points are switched off. With the
        // flags cleared, the next cursor position is drawn without first inverting a mark at the
        // old one.
        SetInterpolate(false);
        m_bTangentDrawn = false;
        m_bExamineMarkerDrawn = false;
        ToolCommand(message);
        return 0;
    case GGraphMsg::kNewCurveFit: return StartCurveFit();
    case GGraphMsg::kInterpolateOn:
        SetInterpolate(true);
        // With points or tangent already on, a read-out box should exist and is rebuilt in place.
        // Otherwise the graph goes through the normal examine command, which also creates the box.
        if (GetShowPoints() || m_bShowTangent) {
            SetShowPoints(true);
            auto* box = dynamic_cast<GUIHelper*>(GetDocumentObjectPtr(
                GetListenerIDOfType(GObjectTypeCode::kPageHelperPointsTangent)));
            // The lookup gives null when there is no such box or the object has another type;
            // interpolation then still takes effect in the graph itself.
            if (box != nullptr) {
                box->RebuildContent(true);
                box->Invalidate();
            }
        } else {
            ToolCommand(GGraphMsg::kExamineOn);
        }
        // The repaint requested below removes the marks, so they are recorded as gone. A flag left
        // true would make the next cursor move invert the old mark back onto the picture.
        m_bTangentDrawn = false;
        m_bExamineMarkerDrawn = false;
        Invalidate();
        return 0;
    case GGraphMsg::kInterpolateOff:
        SetInterpolate(false);
        m_bTangentDrawn = false;
        m_bExamineMarkerDrawn = false;
        Invalidate();
        return 0;
    case GGraphMsg::kZoomIn: ZoomIn(); return 0;
    case GGraphMsg::kZoomOut: ZoomOut(); return 0;
    case GGraphMsg::kGraphXMinChange:  // data: the graph whose limit changed
    case GGraphMsg::kGraphXMaxChange:
        // A void pointer carries no type, so it is first taken as the base object and then
        // checked. A sender that is not a Cartesian graph becomes null, which the handler ignores.
        OnLinkedXLimitChange(dynamic_cast<GUIGraphCartesian*>(static_cast<GStdObject*>(data)),
                             message == GGraphMsg::kGraphXMinChange);
        return 0;
    case GGraphMsg::kGraphSelectionChanged:  // data: the graph whose selection changed
        OnLinkedSelectionChange(dynamic_cast<GUIGraphCartesian*>(static_cast<GStdObject*>(data)));
        return 0;
    case GGraphMsg::kShowPoints:  // data: double* the examined x
    case GGraphMsg::kShowTangent:
        if (data != nullptr)
            OnShowPointsOrTangent(*static_cast<double*>(data));
        return 0;
    case GViewMsg::kRemoveDropHilite: HideDropHilite(); return 0;
    case GTempMsg::kChangeOldIDToNewID: {  // data: GIDRemapPair*
        // The base class handles the change first and its answer is kept, because this graph's own
        // column IDs must be replaced as well before returning.
        const int32_t answer = GUIGraph::Message(message, data);
        if (data != nullptr)
            OnChangeOldIDToNewID(*static_cast<GIDRemapPair*>(data));
        return answer;
    }
    default: return GUIGraph::Message(message, data);
    }
}

bool GUIGraphCartesian::IsEnabledForMessage(int32_t message)
{
    // These commands are offered whatever the state of the graph; the base class decides on the
    // others.
    switch (message) {
    case GGraphMsg::kExamineOn:
    case GGraphMsg::kTangentOn:
    case GGraphMsg::kNewIntegral:
    case GGraphMsg::kNewStatistics:
    case GGraphMsg::kLegendOn:
    case GGraphMsg::kNewLinearFit:
    case GGraphMsg::kNewCurveFit:
    case GGraphMsg::kInterpolateOn: return true;
    default: return GUIGraph::IsEnabledForMessage(message);
    }
}

// ---- Tool commands ----

void GUIGraphCartesian::ToolCommand(int32_t message)
{
    // The examine and tangent commands return early, since they repaint while keeping the stored
    // picture. Commands that create boxes break out to the full repaint at the end, and unknown
    // messages do nothing.
    switch (message) {
    case GGraphMsg::kExamineOn:
    case GGraphMsg::kExamineOff:
        SetShowPoints(message == GGraphMsg::kExamineOn);
        UpdatePointsTangentBox();
        InvalidateKeepingPicture();
        return;
    case GGraphMsg::kTangentOn:
    case GGraphMsg::kTangentOff:
        SetShowTangent(message == GGraphMsg::kTangentOn);
        UpdatePointsTangentBox();
        InvalidateKeepingPicture();
        return;
    case GGraphMsg::kNewIntegral:
        CreateResultBoxes(GObjectTypeCode::kPageHelperDataIntegral);
        break;
    case GGraphMsg::kNewStatistics:
        CreateResultBoxes(GObjectTypeCode::kPageHelperDataStatistics);
        break;
    case GGraphMsg::kNewLinearFit:
        // The new boxes are handed over by ID, and each one gets its linear model after it has
        // been placed.
        MakeLinearFits(CreateResultBoxes(GObjectTypeCode::kPageHelperDataCurveFit));
        break;
    default: return;
    }
    Invalidate();
}

void GUIGraphCartesian::MakeLinearFits(const std::vector<int32_t>& boxIDs)
{
    for (int32_t id : boxIDs) {
        // Each ID is looked up again, and one that no longer leads to a curve fit box is skipped.
        auto* fit = dynamic_cast<GUIHelperDataCurveFit*>(GetDocumentObjectPtr(id));
        if (fit == nullptr)
            continue;
        fit->CreateLinearModel();
        // The box has grown to its fit's lines: it is placed again with its final size.
        fit->SettleNearData();
    }
}

void GUIGraphCartesian::SetShowTangent(bool on)
{
    m_bShowTangent = on;
    // A hidden tangent leaves no mark to erase, so the next one must not begin with an erasing
    // draw.
    if (!on)
        m_bTangentDrawn = false;
}

void GUIGraphCartesian::UpdatePointsTangentBox()
{
    const int32_t type = GObjectTypeCode::kPageHelperPointsTangent;
    // Keeps the box in step with the two flags: it is created when either is on and none exists,
    // rebuilt when it exists, and detached when both are off. An ID of 0 means the graph has no
    // such box.
    if (GetShowPoints() || m_bShowTangent) {
        GUIHelper* box = nullptr;
        if (GetListenerIDOfType(type) == 0)
            box = MakePointsTangentBox();
        else if ((box = dynamic_cast<GUIHelper*>(GetDocumentObjectPtr(GetListenerIDOfType(type)))))
            box->RebuildContent(true);
        // Still null when creation failed or the listed ID did not lead to a helper.
        if (box != nullptr)
            box->Invalidate();
    } else if (const int32_t box = GetListenerIDOfType(type); box != 0) {
        DetachSubordinate(box);
    }
    SendMessageToBrain(GQZMsg::kUpdateToolbars, nullptr);
}

GUIHelper* GUIGraphCartesian::MakePointsTangentBox()
{
    GStdObject* made = AllocateObject(GObjectTypeCode::kPageHelperPointsTangent, CurrentPage());
    auto* box = dynamic_cast<GUIHelperPointsTangent*>(made);
    // An object of the wrong type is still owned here, so it is deleted through the pointer it was
    // allocated with; deleting null does nothing.
    if (!AssertCheck(box != nullptr, kSourceName, __LINE__)) {
        delete made;
        return nullptr;
    }
    AttachSubordinate(box);
    box->ResetBounds();
    box->SetSelected(true);
    // Sized once, by its lines (sizing reads every value of its columns), a new read-out keeps
    // clear of the boxes on the graph.
    box->RebuildContent(false);
    box->MoveClearOfOtherBoxes();
    box->UpdateOSData(1);
    return box;
}

std::vector<int32_t> GUIGraphCartesian::CreateResultBoxes(int32_t type)
{
    GDataWorld* world = World();
    std::vector<std::string> names;
    for (int32_t id : GetColumnTraceIDs()) {
        // Names are collected only from a world that exists, so the loop below can use it without
        // a test: with no world the list is empty and the loop does not run.
        if (const GColumn* column = world != nullptr ? world->GetColumn(id) : nullptr)
            names.push_back(column->GetQualifiedName());
    }
    std::vector<int32_t> made;
    // One trace needs no question. With several the user chooses, and a cancelled dialog empties
    // the list, so no box is made and the result is empty.
    if (names.size() > 1 && !ShowSelectNamesDialog(names, "", 0))
        names.clear();
    for (const std::string& name : names) {
        // The chosen names are turned back into data objects, and a name that finds none is
        // skipped without stopping the others.
        const GData* trace = world->FindDataObjectByQualifiedName(name);
        if (trace == nullptr)
            continue;
        GStdObject* object = AllocateObject(type, CurrentPage());
        auto* box = dynamic_cast<GUIHelperData*>(object);
        // A failed allocation or wrong type costs this one trace its box; the loop goes on with
        // the next.
        if (!AssertCheck(box != nullptr, kSourceName, __LINE__)) {
            delete object;
            continue;
        }
        PlaceNewHelper(box, trace->GetID());
        made.push_back(box->GetID());
    }
    Invalidate();
    return made;
}

// ---- The examine cursor ----

int32_t GUIGraphCartesian::OnShowPointsOrTangent(double x)
{
    if (m_nBaseColumnID == 0 || m_Traces.empty())
        return 0;
    // Passes the address of the parameter, which is valid only until this method returns, so
    // receivers must not keep it.
    Broadcast(GTempMsg::kHelperShowPointsOrTangent, &x);
    // The marks are inverted: drawing the old one again erases it.
    if (GetShowPoints()) {
        // Inverting erases only if exactly the same shape is drawn again, so the old marker is
        // repeated with the interpolation state it was drawn with. The current state may have
        // changed since and applies to the new marker.
        if (m_bExamineMarkerDrawn)
            OSDrawExamineMarker(m_ExamineMarkerPos, m_bExamineMarkerInterpolated);
        OSDrawExamineMarker(x, m_bInterpolate);
    }
    if (m_bShowTangent) {
        // The same order holds for the tangent: the old line is removed before the new one is
        // drawn.
        if (m_bTangentDrawn)
            OSDrawTangentLine(m_TangentPos);
        OSDrawTangentLine(x);
    }
    return 0;
}

double GUIGraphCartesian::GetExamineX() const
{
    // When both marks are shown, the examine marker's position wins.
    return GetShowPoints() ? m_ExamineMarkerPos : m_TangentPos;
}

GValueRange GUIGraphCartesian::GetTraceXRange(int32_t traceID)
{
    // A selection replaces the visible range and is sorted, since it may have been dragged
    // backwards: 40 to 20 gives 20 to 40.
    if (HasSelection())
        return std::minmax(m_SelectionRect.left, m_SelectionRect.right);
    double lo = std::min(m_dXMin, m_dXMax);
    double hi = std::max(m_dXMin, m_dXMax);
    GDoublePoint first;
    GDoublePoint last;
    if (GetPointXBounds(GetBaseColumnForTrace(traceID), traceID, &first, &last)) {
        // Narrows the visible range to where the trace has points: a view of 0 to 100 and points
        // from 10 to 60 give 10 to 60. A trace without point bounds keeps the whole view.
        lo = std::max(lo, first.x);
        hi = std::min(hi, last.x);
    }
    return {lo, hi};
}

void GUIGraphCartesian::GetTangentSegment(double slope, double x, double y, GPoint* start,
                                          GPoint* end)
{
    // A slope in values is not the slope on screen, as the axes have different scales. Two points
    // on the tangent are therefore mapped to pixels, and just the direction between them is used.
    // The segment is then laid around the centre with a length of kTangentLength pixels, so it
    // looks equally long at any zoom.
    const double angle = std::atan(slope);
    const double half = PixelsToValueDistance(kTangentLength, false) / 2.0;
    const GPoint a = ValueToPixel(x + std::cos(angle) * half, y + std::sin(angle) * half, false);
    const GPoint b = ValueToPixel(x - std::cos(angle) * half, y - std::sin(angle) * half, false);
    // The pixels are widened to double before subtracting, which avoids int overflow. atan2 also
    // copes with a vertical line, where a plain quotient would divide by zero.
    const double screenAngle =
        std::atan2(static_cast<double>(b.y) - a.y, static_cast<double>(b.x) - a.x);
    const int32_t hx = TruncateToInt32(std::cos(screenAngle) * kTangentLength / 2.0 + 0.5);
    const int32_t hy = TruncateToInt32(std::sin(screenAngle) * kTangentLength / 2.0 + 0.5);
    const GPoint centre = ValueToPixel(x, y, false);
    // Either end may be null when the caller does not need it.
    if (start != nullptr)
        *start = GPoint(centre.x - hx, centre.y - hy);
    if (end != nullptr)
        *end = GPoint(centre.x + hx, centre.y + hy);
}

// ---- After an options change ----

void GUIGraphCartesian::OptionsChanged()
{
    // The boxes are brought in line with the options first. Helpers that have become invalid are
    // then tagged and deleted in two steps, so the tagging has to come before the deletion.
    UpdatePointsTangentBox();
    UpdateLegendHelper();
    TagInvalidHelpers();
    DeleteTaggedHelpers(false);
    UpdateOSData(kUpdateOptions);
    Invalidate();
}

void GUIGraphCartesian::OnChangeOldIDToNewID(const GIDRemapPair& ids)
{
    // An ID of 0 stands for no column. Treating it as an old ID would give every unset reference
    // the new column.
    if (ids.m_nOldID == 0)
        return;
    if (m_nBaseColumnID == ids.m_nOldID)
        m_nBaseColumnID = ids.m_nNewID;
    // Both IDs of a pair are tested separately, because a trace may use the changed column as its
    // base, as its data or as both.
    for (GTracePair& pair : m_Traces) {
        if (pair.m_nBaseColumnID == ids.m_nOldID)
            pair.m_nBaseColumnID = ids.m_nNewID;
        if (pair.m_nTraceObjectID == ids.m_nOldID)
            pair.m_nTraceObjectID = ids.m_nNewID;
    }
}
