/*
 * Makes a set of page objects act as one object while each member goes on doing its own drawing
 * and hit-testing. Geometry works from two rectangles: m_OldBounds, to which the members were last
 * fitted, and m_Bounds. A move or resize changes m_Bounds, lets LayoutMembers map the members from
 * the old rectangle to the new, and then makes the two equal again. Requests at a point search the
 * members from the end of the list, the front, and fall back to the group. Messages are handled by
 * the group, by its members or by both, and copying and undo bring the members along.
 */
#include "GSource/PageObjects/GUIGroup.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GMouseEvent.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Document/GPage.h"
#include "GSource/Drawing/GDrawing.h"
#include "GSource/PageObjects/GHitCode.h"

namespace {

constexpr const char* kSourceName = "GSource/GUIGroup";
// The answer of a MessageByID that reached nobody. It has to differ from 0, which a message that
// was delivered and handled may well return.
constexpr int32_t kNoTarget = -2;
constexpr int32_t kNoDropCursor = 17;

// These requests skip the switch in Message and go straight to the members, with the last argument
// of SendMessageToChildren true where MessageToMembers passes false.
bool IsSentToAllMembers(int32_t message)
{
    switch (message) {
    case GGraphMsg::kExamineOn:
    case GGraphMsg::kExamineOff:
    case GGraphMsg::kTangentOn:
    case GGraphMsg::kTangentOff:
    case GGraphMsg::kNewIntegral:
    case GGraphMsg::kNewStatistics:
    case GGraphMsg::kLegendOn:
    case GGraphMsg::kLegendOff:
    case GGraphMsg::kNewLinearFit:
    case GGraphMsg::kNewCurveFit:
    case GGraphMsg::kAutoscale: return true;
    default: return false;
    }
}

// An edge on the old bounds lands exactly on the new one; any other is scaled.
double MapEdge(double edge, double oldEdge, double newEdge, double oldOrigin, double newOrigin,
               double scale)
{
    // The comparison is exact on purpose. The scaled formula can miss the new edge by a rounding
    // error, and the outermost members would then no longer end where the group ends.
    return edge == oldEdge ? newEdge : newOrigin + (edge - oldOrigin) * scale;
}

}  // namespace

GUIGroup::GUIGroup()
{
    SetType(GObjectTypeCode::kPageGroup);
    m_nSubTargetID = 0;
}

// While the base constructor runs, its call to CopyFrom resolves to GUIObject::CopyFrom and not to
// the override here, which is why the members are not cloned.
GUIGroup::GUIGroup(GStdObject* source) : GUIObject(source) { m_nSubTargetID = 0; }

GUIGroup::GUIGroup(int32_t type, GStdObject* parent) : GUIObject(type, parent)
{
    Initialize();
    SetUndoState(0);
}

// The group owns its members and deletes them here. Members that are to outlive it have to be
// taken out first, as Ungroup does.
GUIGroup::~GUIGroup()
{
    DeactivateEdit(true);
    DeleteAllChildren();
}

void GUIGroup::Initialize()
{
    GUIObject::Initialize();
    m_nSubTargetID = 0;
}

// ---- Members ----

GUIObjectList GUIGroup::GetMembers() const
{
    // Children that are not page objects are left out, so the result can be shorter than
    // GetNumChildren. The list is built anew at each call, so a caller may alter the children
    // while walking it.
    GUIObjectList members;
    for (GStdObject* child : const_cast<GUIGroup*>(this)->GetChildren()) {
        if (auto* member = dynamic_cast<GUIObject*>(child))
            members.push_back(member);
    }
    return members;
}

int32_t GUIGroup::GetEdgeOverflow() const
{
    int32_t overflow = 0;
    for (const GUIObject* member : GetMembers())
        overflow = std::max(overflow, member->GetEdgeOverflow());
    return overflow;
}

// Walked with a list of its own rather than by recursion, whatever the depth.
int GUIGroup::GetNestingDepth() const
{
    // The group itself counts as depth 1, and each group found is queued one deeper than the group
    // holding it. A group that holds a second group of plain objects gives 2.
    std::vector<std::pair<const GUIGroup*, int>> pending{{this, 1}};
    int deepest = 0;
    while (!pending.empty()) {
        const auto [group, depth] = pending.back();
        pending.pop_back();
        deepest = std::max(deepest, depth);
        for (GUIObject* member : group->GetMembers()) {
            if (const auto* inner = dynamic_cast<const GUIGroup*>(member))
                pending.emplace_back(inner, depth + 1);
        }
    }
    return deepest;
}

GUIObjectList GUIGroup::GetGraphMembers() const
{
    GUIObjectList graphs;
    // The members are walked once for each type, so Cartesian graphs come before histograms
    // whatever their stacking. A histogram lying behind a Cartesian graph is still listed after
    // it.
    for (int32_t type :
         {GObjectTypeCode::kPageGraphCartesian, GObjectTypeCode::kPageGraphHistogram}) {
        for (GUIObject* member : GetMembers()) {
            if (member->GetType() == type)
                graphs.push_back(member);
        }
    }
    return graphs;
}

void GUIGroup::GroupObjects(const GUIObjectList& objects)
{
    ReplaceChildren(GStdObjectList(objects.begin(), objects.end()));
    AdoptMembers();
    // One locked object is enough to lock the whole group. The check runs after adoption and reads
    // the lock of the objects themselves, which adoption leaves alone.
    for (GUIObject* member : objects) {
        if (member != nullptr && member->IsLocked())
            SetLocked(true);
    }
}

void GUIGroup::AdoptMembers()
{
    AssertCheck(GetNumChildren() > 0, kSourceName, __LINE__);
    // The rectangle the group had before is replaced by the union of its members', so the members
    // must already be in place when this is called.
    FitBoundsToMembers();
    for (GStdObject* child : GetChildren()) {
        auto* member = dynamic_cast<GUIObject*>(child);
        if (!AssertCheck(member != nullptr, kSourceName, __LINE__))
            continue;
        member->SetSelected(false);
        member->SetParent(this);
    }
}

void GUIGroup::FitBoundsToMembers()
{
    m_Bounds = GPage::GetObjectsBoundsUnion(GetMembers());
    // With both rectangles equal, MapMemberRect maps a member onto itself until m_Bounds changes.
    m_OldBounds = m_Bounds;
}

GUIObjectList GUIGroup::Ungroup()
{
    GUIObjectList members;
    for (GStdObject* child : GetChildren()) {
        auto* member = dynamic_cast<GUIObject*>(child);
        if (!AssertCheck(member != nullptr, kSourceName, __LINE__))
            continue;
        member->SetSelected(IsSelected());
        member->SetParent(GetParent());
        members.push_back(member);
    }
    // Emptying the list passes the members to the caller. If they stayed in it, the destructor
    // would delete them along with the group.
    SetChildList({});
    return members;
}

// The identifier climbs through the enclosing groups until a parent is not a group. The outermost
// group needs it because it alone draws the sub-target outline; passing 0 clears the sub-target at
// each of these levels.
void GUIGroup::SetSubTargetID(int32_t id)
{
    m_nSubTargetID = id;
    if (auto* enclosing = dynamic_cast<GUIGroup*>(GetParent()))
        enclosing->SetSubTargetID(id);
}

int32_t GUIGroup::GetMemberIDAt(int32_t x, int32_t y)
{
    const GUIObjectList members = GetMembers();
    for (auto it = members.rbegin(); it != members.rend(); ++it) {
        if (!(*it)->ContainsPixelPoint(x, y))
            continue;
        // Once a nested group contains the point, its answer is final. In a gap between its
        // members it answers its own identifier, and objects lying behind the nested group are not
        // tried.
        if (auto* nested = dynamic_cast<GUIGroup*>(*it))
            return nested->GetMemberIDAt(x, y);
        return (*it)->GetID();
    }
    return GetID();
}

GObjectRef GUIGroup::GetMemberRefAt(int32_t x, int32_t y)
{
    const GUIObjectList members = GetMembers();
    for (auto it = members.rbegin(); it != members.rend(); ++it) {
        if ((*it)->ContainsPixelPoint(x, y))
            return GObjectRef{(*it)->GetType(), (*it)->GetID()};
    }
    return GObjectRef{};
}

GUIObject* GUIGroup::MemberAt(int32_t x, int32_t y)
{
    const int32_t id = GetMemberIDAt(x, y);
    // The group's own identifier means that the point hit no member. It becomes null here, so that
    // callers can choose their own fallback and the group never forwards a request to itself.
    return id == GetID() ? nullptr : dynamic_cast<GUIObject*>(FindDescendantByID(id));
}

// ---- Geometry ----

GDoublePoint GUIGroup::GetMinimumSize()
{
    // The group must be as large as its most demanding member on each axis separately. Members
    // needing 0.5 by 1.0 and 2.0 by 0.3 give 2.0 by 1.0.
    GDoublePoint minimum;
    for (GUIObject* member : GetMembers()) {
        const GDoublePoint size = member->GetMinimumSize();
        minimum.x = std::max(minimum.x, size.x);
        minimum.y = std::max(minimum.y, size.y);
    }
    return minimum;
}

void GUIGroup::OffsetBy(double dx, double dy)
{
    // The base call shifts m_Bounds alone. As the old and new rectangles have the same size, the
    // mapping that follows is a plain shift of the members.
    GUIObject::OffsetBy(dx, dy);
    LayoutMembers();
    // The members now fit the moved bounds: the next move or resize starts from them.
    m_OldBounds = m_Bounds;
}

void GUIGroup::SetBoundsChecked(GDoubleRect bounds)
{
    bounds.Normalize();
    const GDoublePoint minimum = GetMinimumSize();
    // A rectangle that is too small grows by the same amount on both sides, which keeps its
    // centre. From 2.0 to 2.4 with a minimum of 1.0, half is 0.3 and the result runs from 1.7 to
    // 2.7.
    if (bounds.Width() < minimum.x) {
        const double half = (minimum.x - bounds.Width()) / 2.0;
        bounds.left -= half;
        bounds.right += half;
    }
    if (bounds.Height() < minimum.y) {
        const double half = (minimum.y - bounds.Height()) / 2.0;
        bounds.top -= half;
        bounds.bottom += half;
    }
    // LayoutMembers reads both rectangles, so m_Bounds must be new and m_OldBounds still old while
    // it runs. Without the assignment after it, the next resize would apply this one a second
    // time.
    m_Bounds = bounds;
    LayoutMembers();
    m_OldBounds = m_Bounds;
    Broadcast(GTempMsg::kObjectChanged, this);
}

GDoubleRect GUIGroup::MapMemberRect(const GDoubleRect& member) const
{
    GDoubleRect to = m_Bounds;
    to.Normalize();
    const GDoubleRect& from = m_OldBounds;
    const double fromWidth = from.right - from.left;
    const double fromHeight = from.bottom - from.top;
    // An old rectangle without extent, such as that of a single vertical line, has no proportion
    // to keep. A scale of 1 avoids the division by zero and keeps the member's distance from the
    // left or top edge.
    const double sx = fromWidth != 0.0 ? (to.right - to.left) / fromWidth : 1.0;
    const double sy = fromHeight != 0.0 ? (to.bottom - to.top) / fromHeight : 1.0;
    GDoubleRect mapped;
    // With old edges 0 and 4 and new edges 1 and 3 the scale is 0.5. A member from 2 to 4 gets the
    // left edge 1 + 2 * 0.5 = 2, and its right edge, equal to the old one, becomes 3.
    mapped.left = MapEdge(member.left, from.left, to.left, from.left, to.left, sx);
    mapped.right = MapEdge(member.right, from.right, to.right, from.left, to.left, sx);
    mapped.top = MapEdge(member.top, from.top, to.top, from.top, to.top, sy);
    mapped.bottom = MapEdge(member.bottom, from.bottom, to.bottom, from.top, to.top, sy);
    return mapped;
}

void GUIGroup::LayoutMembers()
{
    const GUIObjectList members = GetMembers();
    GUIObjectList muted;
    // Moving an owner broadcasts kObjectRepositioned. An attached member must not hear it during
    // the layout, or it could be moved for its owner as well as by the mapping. The list remembers
    // who was muted here, so that a member already deaf to broadcasts stays so afterwards.
    for (GUIObject* member : members) {
        if (member->HasOwner() && member->ReceivesBroadcasts()) {
            member->SetReceivesBroadcasts(false);
            muted.push_back(member);
        }
    }
    for (GUIObject* member : members) {
        // A nested group lays out its own members from its old bounds, so these must hold its
        // present rectangle before SetBoundsChecked gives it a new one.
        member->SetOldBounds(member->GetBounds());
        GDoubleRect r = MapMemberRect(member->GetBounds());
        const GDoublePoint minimum = member->GetMinimumSize();
        // The minimum size is applied here, to the right and downwards, before SetBoundsChecked
        // would do it around the centre. A member that now passes the group's edge is slid back:
        // 4.8 to 4.9 with a minimum of 0.5 becomes 4.8 to 5.3, and in a group ending at 5.0 it
        // ends up at 4.5 to 5.0.
        if (r.Width() < minimum.x)
            r.right = r.left + minimum.x;
        if (r.Height() < minimum.y)
            r.bottom = r.top + minimum.y;
        if (r.right > m_Bounds.right)
            r.Offset(m_Bounds.right - r.right, 0.0);
        if (r.bottom > m_Bounds.bottom)
            r.Offset(0.0, m_Bounds.bottom - r.bottom);
        member->SetBoundsChecked(r);
    }
    SendMessageToChildren(GViewMsg::kSetOldBoundsToCurrentBounds, nullptr, false);
    for (GUIObject* member : muted)
        member->SetReceivesBroadcasts(true);
}

// ---- Messages ----

int32_t GUIGroup::MessageToMembers(int32_t message, void* data)
{
    return SendMessageToChildren(message, data, false);
}

int32_t GUIGroup::Message(int32_t message, void* data)
{
    if (IsSentToAllMembers(message))
        return SendMessageToChildren(message, data, true);
    switch (message) {
    // DebugTrace, and WriteToXMBL further down, send their message to the members themselves.
    // Passing it on from here too would dump or write each member twice.
    case GCoreMsg::kDebugTrace: DebugTrace(); return 0;
    case GUndoMsg::kSetUndoState:
        if (data != nullptr)
            SetUndoState(*static_cast<int32_t*>(data));
        return MessageToMembers(message, data);
    case GUndoMsg::kPurgeUndo: ClearUndoList(); return MessageToMembers(message, data);
    case GUndoMsg::kPurgeRedo: ClearRedoList(); return MessageToMembers(message, data);
    case GUndoMsg::kEmptyUndoAndRedoStacks:
        ClearUndoList();
        ClearRedoList();
        return MessageToMembers(message, data);
    case GViewMsg::kSetOldBoundsToCurrentBounds:
        m_OldBounds = m_Bounds;
        return MessageToMembers(message, data);
    case GViewMsg::kDeselect: SetSelected(false); return MessageToMembers(message, data);
    case GViewMsg::kDeactivateEdit: DeactivateEdit(true); return MessageToMembers(message, data);
    case GViewMsg::kButtonDown:
    case GViewMsg::kMouseMove:
    case GViewMsg::kButtonUp: return OSMouse(message, static_cast<GMouseEvent*>(data));
    case GTempMsg::kWriteToXMBLStream:
        if (data != nullptr)
            WriteToXMBL(*static_cast<std::ostream*>(data));
        return 0;
    default: break;
    }
    // The base class answers 0 to messages it has handled, such as kRefresh, so these go on to the
    // members as well. A nonzero answer ends the matter here.
    const int32_t answer = GUIObject::Message(message, data);
    return answer != 0 ? answer : MessageToMembers(message, data);
}

int32_t GUIGroup::MessageByID(int32_t targetID, int32_t message, void* data)
{
    // An identifier of 0 stands for no object, as in an unset m_nSubTargetID, and must not match
    // anything.
    if (targetID == 0)
        return kNoTarget;
    if (targetID == GetID())
        return Message(message, data);
    for (GUIObject* member : GetMembers()) {
        if (member->GetID() == targetID)
            return member->Message(message, data);
        if (auto* nested = dynamic_cast<GUIGroup*>(member)) {
            // The search goes depth first. Any answer other than kNoTarget, 0 included, means that
            // the message was delivered, so the remaining members are not tried.
            const int32_t answer = nested->MessageByID(targetID, message, data);
            if (answer != kNoTarget)
                return answer;
        }
    }
    return kNoTarget;
}

// ---- Requests at a point ----

bool GUIGroup::CanAcceptDrop(int32_t dropKind, int32_t x, int32_t y)
{
    // The group takes no drops itself. A point in a gap between members is refused, in a nested
    // group too, since that group asks the same question of its own members.
    GUIObject* member = MemberAt(x, y);
    return member != nullptr && member->CanAcceptDrop(dropKind, x, y);
}

bool GUIGroup::Drop(int32_t dropKind, void* items, int32_t x, int32_t y)
{
    GUIObject* member = MemberAt(x, y);
    return member != nullptr && member->Drop(dropKind, items, x, y);
}

int32_t GUIGroup::GetDropCursor(int32_t x, int32_t y, bool canDrop)
{
    GUIObject* member = MemberAt(x, y);
    return member != nullptr ? member->GetDropCursor(x, y, canDrop) : kNoDropCursor;
}

void GUIGroup::EditOptions(int32_t x, int32_t y)
{
    if (GUIObject* member = MemberAt(x, y))
        member->EditOptions(x, y);
}

GUIObject* GUIGroup::GetTargetAt(const GMouseEvent* event)
{
    GUIObject* member = event != nullptr ? MemberAt(event->m_nX, event->m_nY) : nullptr;
    return member != nullptr ? member : this;
}

GUIObject* GUIGroup::FindMemberHitAt(const GMouseEvent* event, int32_t* code)
{
    // The event must not be null; both callers check it. The event's point is in pixels while the
    // bounds are in inches, so it is converted first.
    const GDoublePoint at = GDrawing::ScreenPixelPointToInches(event->m_nX, event->m_nY);
    const GUIObjectList members = GetMembers();
    for (auto it = members.rbegin(); it != members.rend(); ++it) {
        const GDoubleRect bounds = (*it)->GetBounds();
        const bool inBounds = bounds.ContainsPoint(at.x, at.y);
        // A wide edge reaches past the bounds: there, only the member's own test says it is hit.
        GDoubleRect reach = bounds;
        reach.Inset(-GDrawing::ScreenPixelsToInches((*it)->GetEdgeOverflow()));
        if (!reach.ContainsPoint(at.x, at.y))
            continue;
        const int32_t memberCode = (*it)->HitTest(event);
        // A member's own handles do not count inside a group, so such a hit moves the search on to
        // the member behind. Within its bounds a member is taken even when it answers kOutside.
        if (IsHandleHitCode(memberCode) || (!inBounds && memberCode == GHitCode::kOutside))
            continue;
        *code = memberCode;
        return *it;
    }
    return nullptr;
}

int32_t GUIGroup::HitTest(const GMouseEvent* event)
{
    const int32_t own = GUIObject::HitTest(event);
    // The handles of the group win over whatever lies beneath them, since otherwise a member under
    // a handle would block resizing.
    if (event == nullptr || IsHandleHitCode(own))
        return own;
    int32_t code = own;
    // The code is left as it was when no member is hit. In a gap strictly inside the bounds that
    // is the group's own kFrame, by which the group can be moved.
    FindMemberHitAt(event, &code);
    return code;
}

int32_t GUIGroup::GetCursorType(int32_t code, const GMouseEvent* event)
{
    if (event == nullptr || IsHandleHitCode(code))
        return GUIObject::GetCursorType(code, event);
    // The code does not say which member it came from, so the search is repeated to find the
    // member whose cursor applies.
    int32_t memberCode = 0;
    if (GUIObject* member = FindMemberHitAt(event, &memberCode))
        return member->GetCursorType(memberCode, event);
    return GUIObject::GetCursorType(code, event);
}

// ---- Copying and undo ----

void GUIGroup::CopyInto(GStdObject* target)
{
    if (!AssertCheck(target != nullptr, kSourceName, __LINE__))
        return;
    CopyIntoBase(target);
    auto* group = dynamic_cast<GUIGroup*>(target);
    if (group == nullptr) {
        target->CopyFrom(this);
        return;
    }
    // The qualified call copies the base fields only. The override would also pair up or clone
    // members, which the next step does by replacing the whole list.
    group->GUIObject::CopyFrom(this);
    group->ReplaceChildren(CloneChildren());
    for (GStdObject* child : group->GetChildren())
        child->SetParent(group);
    group->m_nSubTargetID = m_nSubTargetID;
}

void GUIGroup::CopyFrom(GStdObject* source)
{
    if (!AssertCheck(source != nullptr, kSourceName, __LINE__))
        return;
    GUIObject::CopyFrom(source);
    auto* group = dynamic_cast<GUIGroup*>(source);
    if (group == nullptr)
        return;
    GChildList& mine = GetChildren();
    const GChildList& theirs = group->GetChildren();
    // Lists of equal length are copied pair by pair in list order, so the existing member objects
    // stay and pointers to them remain valid. An empty list is filled with clones instead.
    // Differing lengths with members already present fail the check, and the members are left
    // alone.
    if (mine.size() == theirs.size()) {
        auto from = theirs.begin();
        for (GStdObject* member : mine) {
            member->CopyFrom(*from++);
            if (auto* undoable = dynamic_cast<GStdUndoObject*>(member))
                undoable->SetUndoState(GetUndoState());
            member->SetParent(this);
        }
    } else if (AssertCheck(mine.empty(), kSourceName, __LINE__)) {
        for (GStdObject* member : theirs) {
            GStdObject* clone = AllocateCloneOf(member);
            if (clone == nullptr)
                continue;
            if (auto* undoable = dynamic_cast<GStdUndoObject*>(clone))
                undoable->SetUndoState(GetUndoState());
            clone->SetParent(this);
            mine.push_back(clone);
        }
        if (!mine.empty())
            AdoptMembers();
    }
    m_nSubTargetID = group->m_nSubTargetID;
}

int32_t GUIGroup::CopyDataFrom(GStdObject* snapshot)
{
    if (!AssertCheck(snapshot != nullptr, kSourceName, __LINE__))
        return 0;
    if (!IsOSInitialized())
        OSInitialize();
    GStdObject* restoring = nullptr;
    // The children are restored before CopyFrom runs, because its pairwise copy needs both lists
    // to have the same length.
    RestoreChildren(&snapshot->GetChildren().AsList(), &restoring);
    for (GUIObject* member : GetMembers())
        member->SetSelected(false);
    CopyFrom(snapshot);
    const int32_t answer = CopyDataFromBase(snapshot);
    // Adoption comes after the copy, since it takes the group's bounds from the restored members.
    // An empty group has no rectangles to unite and keeps the copied bounds.
    if (GetNumChildren() > 0)
        AdoptMembers();
    UpdateOSData(1);
    Invalidate();
    return answer;
}
