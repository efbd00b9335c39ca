// GPage: the mouse road. Finding the object under the mouse, the cursor, selection by click
// and shift-click, moving and resizing the selection by dragging, the close box of result
// boxes, events handed to the object under a drag that started inside it, double click and
// the context click.
#include <algorithm>
#include <vector>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GMouseEvent.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Core/GPopupMenuItem.h"
#include "GSource/Core/GUndoStack.h"
#include "GSource/Core/GViewInputHooks.h"
#include "GSource/Document/GContextMenus.h"
#include "GSource/Document/GPage.h"
#include "GSource/Drawing/GDrawing.h"
#include "GSource/PageObjects/GHitCode.h"
#include "GSource/PageObjects/GUIGroup.h"
#include "GSource/PageObjects/GUIObject.h"

namespace {

constexpr int32_t kNoDrag = 0;
constexpr int32_t kMoving = 1;
constexpr int32_t kCloseBox = 12;
constexpr int32_t kInside = 13;
constexpr int32_t kNoObjectDragCursor = 5;

// Every object in the tree below the object, itself included.
void CollectTree(GStdObject* object, std::vector<const GStdObject*>* out)
{
    out->push_back(object);
    for (GStdObject* child : object->GetChildren())
        CollectTree(child, out);
}

// A graph clicked inside a group becomes the group's sub-target, which graph commands act on.
void ChooseGroupGraph(GUIObject* object, const GUIObject* inner)
{
    auto* group = dynamic_cast<GUIGroup*>(object);
    if (group == nullptr || inner == nullptr || inner == object)
        return;
    const int32_t type = inner->GetType();
    if (type == GObjectTypeCode::kPageGraphCartesian ||
        type == GObjectTypeCode::kPageGraphHistogram)
        group->SetSubTargetID(inner->GetID());
}

// A text box is moved by a drag that starts inside it, as a shape is; a click there edits its
// text at the button up.
bool MovesByItsInside(const GUIObject* object)
{
    const int32_t type = object->GetType();
    return type == GObjectTypeCode::kPageText || type == GObjectTypeCode::kPageStaticText;
}

void SelectWithHandles(GUIObject* object)
{
    if (object->IsSelected())
        return;
    object->Message(GViewMsg::kSelect, nullptr);
    object->DrawSelectionHandles();
}

}  // namespace

int32_t GPage::OSMouse(int32_t message, GMouseEvent* event)
{
    if (event == nullptr)
        return 0;
    GetViewInputHooks().ClearFocusReturnFlag();
    ForgetDeletedDragObjects();
    switch (message) {
    case GViewMsg::kButtonDown: MouseButtonDown(event); break;
    case GViewMsg::kMouseMove: MouseMove(event); break;
    case GViewMsg::kButtonUp: MouseButtonUp(event); break;
    case GViewMsg::kButtonDoubleClick: MouseDoubleClick(event); break;
    case GViewMsg::kAlternateButtonDown: ChooseContextMenu(event); break;
    default: break;
    }
    return 0;
}

GUIObject* GPage::FindObjectAt(const GMouseEvent* event, int32_t* hit)
{
    const std::vector<GUIObject*> objects = GetObjectsVector();
    // A press on a handle of a selected object is meant for that object, also where an object
    // in front of it covers the spot.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        if (!(*it)->IsSelected())
            continue;
        const int32_t code = (*it)->HitTest(event);
        if (GUIObject::IsHandleHitCode(code)) {
            if (hit != nullptr)
                *hit = code;
            return *it;
        }
    }
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        if (const int32_t code = (*it)->HitTest(event)) {
            if (hit != nullptr)
                *hit = code;
            return *it;
        }
    }
    if (hit != nullptr)
        *hit = 0;
    return nullptr;
}

void GPage::MouseButtonDown(GMouseEvent* event)
{
    m_nLastMouseX = event->m_nX;
    m_nLastMouseY = event->m_nY;
    m_nMouseMode = kNoDrag;
    m_bMoved = false;
    m_bClickedSelected = false;
    m_nPressedInsideID = 0;
    ForgetDrag();
    SendMessageToBrain(GViewMsg::kDeactivateEdit, nullptr);
    SendMessageToBrain(GQZMsg::kSetPageAsCurrentTarget, nullptr);
    SetCurrentSubTarget(GetTypeAndID());

    GUIObject* object = FindObjectAt(event, &m_nMouseMode);
    if (object == nullptr)
        return;
    GUIObject* inner = object->GetTargetAt(event);
    ChooseGroupGraph(object, inner);
    if (m_nMouseMode == kCloseBox) {
        CloseResultBox(inner != nullptr ? inner : object);
        return;
    }
    GUIObject* target = inner != nullptr ? inner : object;
    if (m_nMouseMode == kInside && !event->m_bShift && MovesByItsInside(target)) {
        // Held as a move: only a click without movement goes inside, at the button up.
        m_nMouseMode = kMoving;
        m_nPressedInsideID = target->GetID();
    }
    if ((!object->IsSelected() || m_nMouseMode == kInside) && !event->m_bShift) {
        int32_t id = object->GetID();
        SendMessageToBrain(GPageMsg::kDeselectAllButThisObject, &id);
    }
    if (object->IsSelected())
        m_bClickedSelected = true;
    else
        SelectWithHandles(object);
    if (inner != nullptr)
        object = inner;
    m_DragList = object->HasOwner() ? GUIObjectList{object} : GetSelectedObjects();
    m_DragDeletions.emplace();
    if (m_nMouseMode == kInside) {
        m_pForwardedEventsObject = object;
        object->Message(GViewMsg::kButtonDown, event);
    }
}

void GPage::CloseResultBox(GUIObject* box)
{
    ForgetDrag();
    m_nMouseMode = kNoDrag;
    GApplicationBrain* brain = GetApplicationBrain();
    if (brain == nullptr || !brain->RecordUndoCheckpoint(GGraphMsg::kHelperObjectClosed, false,
                                                         true, false, false, false))
        return;
    int32_t id = box->GetID();
    SendMessageToBrain(GGraphMsg::kHelperObjectClosed, &id);
    SendMessageToBrain(GCoreMsg::kEditDeleteSingleObject, &id);
}

void GPage::MouseMove(GMouseEvent* event)
{
    if (m_nMouseMode == kNoDrag) {
        int32_t hit = 0;
        GUIObject* object = FindObjectAt(event, &hit);
        const int32_t cursor = object != nullptr ? object->GetCursorType(hit, event) : 0;
        // An object that asks for hover moves (a group) has them go to its object there.
        if (object != nullptr && hit == kInside && object->WantsMouseMoves()) {
            if (GUIObject* inner = object->GetTargetAt(event))
                inner->Message(GViewMsg::kMouseMove, event);
        }
        RequestCursorType(cursor);
        return;
    }
    if (event->m_nX == m_nLastMouseX && event->m_nY == m_nLastMouseY)
        return;
    const bool firstMove = !m_bMoved;
    if (firstMove && m_nMouseMode != kInside && !RecordDragUndo())
        return;
    if (firstMove && m_nMouseMode == kMoving) {
        int32_t hit = 0;
        GUIObject* object = FindObjectAt(event, &hit);
        if (m_nPressedInsideID != 0)
            hit = kMoving;
        RequestCursorType(object != nullptr ? object->GetCursorType(hit, event)
                                            : kNoObjectDragCursor);
    }
    if (m_nMouseMode == kInside) {
        m_nLastMouseX = event->m_nX;
        m_nLastMouseY = event->m_nY;
        if (m_pForwardedEventsObject != nullptr)
            m_pForwardedEventsObject->Message(GViewMsg::kMouseMove, event);
    } else {
        MoveOrResizeDragged(event->m_nX, event->m_nY, m_DragList);
    }
    m_bMoved = true;
}

bool GPage::RecordDragUndo()
{
    // Without the capture the low-memory dialog that recording may show can be answered.
    GViewInputHooks& hooks = GetViewInputHooks();
    hooks.ReleaseMouseCapture();
    const int32_t recorded = RecordUndo(GViewMsg::kReposition);
    hooks.TakeMouseCapture();
    if (recorded == 2) {
        m_nMouseMode = kNoDrag;
        return false;
    }
    if (recorded == 1)
        RecordUndoStep(GViewMsg::kReposition, GetType(), GetID());
    Message(GViewMsg::kSetOldBoundsToCurrentBounds, nullptr);
    return true;
}

void GPage::MouseButtonUp(GMouseEvent* event)
{
    if (m_nMouseMode == kInside) {
        if (m_pForwardedEventsObject != nullptr)
            m_pForwardedEventsObject->Message(GViewMsg::kButtonUp, event);
    } else if (m_nMouseMode != kNoDrag) {
        MoveOrResizeDragged(event->m_nX, event->m_nY, m_DragList);
        if (m_bMoved)
            FinishDrag();
        else if (m_nPressedInsideID != 0)
            FinishClickInside(event);
        else
            FinishClick(event);
    }
    m_nMouseMode = kNoDrag;
    m_nPressedInsideID = 0;
    ForgetDrag();
    SendMessageToBrain(GQZMsg::kUpdateToolbars, nullptr);
}

void GPage::FinishDrag()
{
    for (GUIObject* object : m_DragList)
        object->SetBoundsChecked(object->GetBounds());
    // A resized graph takes its result boxes along, each keeping its place relative to it.
    if (GUIObject::IsHandleHitCode(m_nMouseMode)) {
        for (GUIObject* object : m_DragList) {
            if (!object->HasOwner() && object->GetBounds() != object->GetOldBounds())
                object->CarrySubordinates(object->GetOldBounds());
        }
    }
    RepositionSubordinatesAfterDrag(m_DragList);
}

void GPage::FinishClick(const GMouseEvent* event)
{
    GUIObject* object = FindObjectAt(event, nullptr);
    if (object == nullptr)
        return;
    if (event->m_bShift) {
        if (m_bClickedSelected && object->IsSelected()) {
            object->DrawSelectionHandles();
            object->Message(GViewMsg::kDeselect, nullptr);
        }
        return;
    }
    int32_t id = object->GetID();
    SendMessageToBrain(GPageMsg::kDeselectAllButThisObject, &id);
    SelectWithHandles(object);
}

void GPage::FinishClickInside(GMouseEvent* event)
{
    auto* target = dynamic_cast<GUIObject*>(FindDescendantByID(m_nPressedInsideID));
    if (target == nullptr)
        return;
    GUIObject* topLevel = GetTopLevelObject(target);
    int32_t id = (topLevel != nullptr ? topLevel : target)->GetID();
    SendMessageToBrain(GPageMsg::kDeselectAllButThisObject, &id);
    target->Message(GViewMsg::kButtonDown, event);
    target->Message(GViewMsg::kButtonUp, event);
}

void GPage::MoveOrResizeDragged(int32_t x, int32_t y, const GUIObjectList& objects)
{
    const GDoublePoint last = GDrawing::ScreenPixelPointToInches(m_nLastMouseX, m_nLastMouseY);
    const GDoublePoint now = GDrawing::ScreenPixelPointToInches(x, y);
    m_nLastMouseX = x;
    m_nLastMouseY = y;
    const GDoublePoint delta(now.x - last.x, now.y - last.y);
    if (delta.x == 0.0 && delta.y == 0.0)
        return;
    for (GUIObject* object : objects) {
        // A locked result box still follows its graph's move; nothing else locked changes.
        const bool takesPart =
            !object->IsLocked() || (object->HasOwner() && m_nMouseMode == kMoving);
        if (!takesPart)
            continue;
        object->DrawSelectionHandles();
        object->ResizeByHandle(m_nMouseMode, delta);
        object->DrawSelectionHandles();
    }
}

void GPage::RepositionSubordinatesAfterDrag(const GUIObjectList& objects)
{
    for (GUIObject* object : objects) {
        if (!object->HasOwner())
            continue;
        const int32_t owner = object->GetSubordinateToID();
        const bool ownerDragged = std::any_of(
            objects.begin(), objects.end(), [owner](GUIObject* o) { return o->GetID() == owner; });
        if (!ownerDragged)
            object->RecomputeSubordinateOffset();
    }
    SendMessageToChildren(GTempMsg::kRepositionSubordinates, nullptr, true);
    Invalidate();
}

void GPage::MouseDoubleClick(GMouseEvent* event)
{
    int32_t hit = 0;
    GUIObject* object = FindObjectAt(event, &hit);
    if (object == nullptr) {
        SendMessageToBrain(GPageMsg::kPageOptions, nullptr);
        return;
    }
    // A double click on a text box edits its text, as a click does; its options are on its
    // context menu and on its frame.
    GUIObject* inner = object->GetTargetAt(event);
    GUIObject* target = inner != nullptr ? inner : object;
    if (hit == kInside && !event->m_bShift && MovesByItsInside(target)) {
        m_nPressedInsideID = target->GetID();
        FinishClickInside(event);
        m_nPressedInsideID = 0;
        return;
    }
    if (!event->m_bShift)
        SendMessageToBrain(GViewMsg::kDeselect, nullptr);
    SelectWithHandles(object);
    object->EditOptions(event->m_nX, event->m_nY);
}

void GPage::ChooseContextMenu(GMouseEvent* event)
{
    GUIObject* object = FindObjectAt(event, nullptr);
    if (object == nullptr) {
        event->m_ContextMenu = GetPageContextMenu();
        return;
    }
    if (!event->m_bShift) {
        int32_t id = object->GetID();
        SendMessageToBrain(GPageMsg::kDeselectAllButThisObject, &id);
    }
    SelectWithHandles(object);
    SetCurrentSubTarget(object->GetTypeAndID());
    // A kind without a menu answers none, and the click only selects.
    event->m_ContextMenu = object->OSGetContextMenuItems(event);
}

std::vector<GPopupMenuItem> GPage::GetPageContextMenu()
{
    return {{"Pre&vious Page", 2065},
            {"&Next Page", 2066},
            {"&Go To Page...", 2067},
            {},
            {"&Add Page...", 2064},
            {"&Delete Page", 2076},
            {},
            {"Cu&t\tCtrl+X", 1964},
            {"&Copy\tCtrl+C", 1965},
            {"D&uplicate\tCtrl+D", 2038},
            {"&Paste\tCtrl+V", 1969},
            {"C&lear Contents", 1987},
            {"D&elete\tDel", 2137},
            {},
            {"Page &Options...", 2068},
            {},
            {"Help...", 2213}};
}

void GPage::ForgetDeletedDragObjects()
{
    // Objects may be deleted between the events of a drag (a close box, an undo), and a new
    // object may then take a deleted one's address; the drag keeps only those never deleted
    // and still on the page.
    std::vector<const GStdObject*> live;
    CollectTree(this, &live);
    const auto isLive = [this, &live](const GStdObject* object) {
        if (m_DragDeletions && m_DragDeletions->WasDeleted(object))
            return false;
        return std::find(live.begin(), live.end(), object) != live.end();
    };
    m_DragList.remove_if([&isLive](GUIObject* object) { return !isLive(object); });
    if (m_pForwardedEventsObject != nullptr && !isLive(m_pForwardedEventsObject))
        m_pForwardedEventsObject = nullptr;
}

void GPage::ForgetDrag()
{
    m_DragList.clear();
    m_pForwardedEventsObject = nullptr;
    m_DragDeletions.reset();
}
