/*
 * Supplies the behaviour page objects share: bounds, hit-testing, selection, focus, in-place
 * editing, undo copying and boxes subordinate to an owner. Calls such as Draw, UpdateOSData and
 * ActivateEdit lead to OS methods for the window side, whose data hangs on m_pOSData. An owner and
 * its box are linked twice, by the owner's identifier in the box and by the box's identifier among
 * the owner's listeners; the box also stores its offset from the owner. CopyInto fills a snapshot,
 * and CopyDataFrom restores from one and then refreshes the window side and the display.
 */
#include "GSource/PageObjects/GUIObject.h"

#include <ostream>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GFreePlaceFinder.h"
#include "GSource/Core/GIDRemapPair.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GMouseEvent.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Document/GPage.h"
#include "GSource/PageObjects/GHitCode.h"

namespace {

const char* const kSourceName = "GSource/GUIObject";
constexpr uint16_t kFullChannel = 0xFFFF;

// The resize anchor of each handle code 2 to 9.
GResizeAnchor AnchorOfHandle(int32_t code)
{
    // The table follows the order of the hit codes, so the two must change together: code 2 gives
    // 8 and code 9 gives 5. There is no range check here; ResizeByHandle lets only kTopLeft to
    // kLeft through.
    static constexpr GResizeAnchor kAnchors[] = {8, 4, 7, 3, 0, 2, 6, 5};
    return kAnchors[code - GHitCode::kTopLeft];
}

// Whether v lies from the smaller to the larger of a and b, both included.
bool IsBetween(int32_t v, int32_t a, int32_t b)
{
    // The limits may arrive in either order. In HitTest, L + h exceeds R - h for an object
    // narrower than two handles.
    return a <= b ? (a <= v && v <= b) : (b <= v && v <= a);
}

}  // namespace

// ---- Construction ----

GUIObject::GUIObject() { Initialize(); }

GUIObject::GUIObject(int32_t type, GStdObject* parent) : GStdUndoObject(type, parent)
{
    Initialize();
}

GUIObject::GUIObject(GStdObject* source) : GStdUndoObject(source)
{
    // The fields need their starting values first, because CopyFrom reads some before writing
    // them: SetSelected compares the new state with m_bSelected.
    Initialize();
    CopyFrom(source);
}

// The derived part is already gone at this point, so this calls GUIObject's own OSDestroy and not
// an override. A derived class has to release its window-side data in its own destructor.
GUIObject::~GUIObject() { OSDestroy(); }

void GUIObject::Initialize()
{
    m_pOSData = nullptr;
    m_bSelected = false;
    m_bFocused = false;
    m_bEditActive = false;
    m_bBackgroundTransparent = false;
    m_nSubordinateToID = 0;
    m_SubordinateOffset = GDoublePoint();
    m_BackgroundColor = GRGBColor{kFullChannel, kFullChannel, kFullChannel};
    m_bAddNewData = false;
    m_bLocked = false;
    // The qualified name keeps to this class's version even when the object is of a kind that has
    // its own.
    GUIObject::SetDefaultBounds();
}

void GUIObject::SetDefaultBounds()
{
    GPage* page = CurrentPage();
    if (page == nullptr)
        return;
    // The page's position for new objects is read and then advanced, so each call also affects
    // where the next object goes. Without a current page the bounds stay as they are.
    const GDoublePoint at = page->GetNewObjectPosition();
    m_Bounds = GDoubleRect(at.x, at.y, at.x + kDefaultWidth, at.y + kDefaultHeight);
    m_OldBounds = m_Bounds;
    page->AdvanceNewObjectPosition();
}

GPage* GUIObject::CurrentPage() { return dynamic_cast<GPage*>(GetCurrentPageStdObject()); }

// ---- Copying and undo ----

void GUIObject::CopyFrom(GStdObject* source)
{
    if (!AssertCheck(source != nullptr, kSourceName, __LINE__))
        return;
    GStdUndoObject::CopyFrom(source);
    auto* object = dynamic_cast<GUIObject*>(source);
    if (object == nullptr)
        return;
    m_Bounds = object->m_Bounds;
    // The old bounds come from the source's current bounds, not from its old ones, so the copy
    // starts with no move or resize left to lay out.
    m_OldBounds = object->m_Bounds;
    // These two go through the setters for their side effects: the selection repaints and reaches
    // the subordinate boxes, and taking the focus removes it from other objects. The window-side
    // data and an open edit are not copied.
    SetSelected(object->m_bSelected);
    SetFocused(object->m_bFocused);
    m_nSubordinateToID = object->m_nSubordinateToID;
    m_SubordinateOffset = object->m_SubordinateOffset;
    m_BackgroundColor = object->m_BackgroundColor;
    // The stored flag, not the kind's answer (a shape answers its content's transparency, a
    // group always true): a copy, an undo snapshot among them, writes what the original wrote.
    m_bBackgroundTransparent = object->m_bBackgroundTransparent;
    m_bAddNewData = object->m_bAddNewData;
    m_bLocked = object->m_bLocked;
}

GStdObject* GUIObject::Clone()
{
    // The pointer owns the new object until the copy is complete, so the early return frees it.
    // After release the caller owns the clone.
    std::unique_ptr<GStdObject> made(AllocateObjectOfType(m_nType));
    auto* clone = dynamic_cast<GUIObject*>(made.get());
    // A missing or foreign object is never used as a copy; a stray one is freed here.
    if (!AssertCheck(clone != nullptr, kSourceName, __LINE__))
        return nullptr;
    CopyInto(clone);
    return made.release();
}

// Kept apart from CopyInto so that a derived class can run this part and then copy its own
// contents in its own way, as the group does with its members.
void GUIObject::CopyIntoBase(GStdObject* target)
{
    if (!AssertCheck(target != nullptr, kSourceName, __LINE__))
        return;
    GStdUndoObject::CopyInto(target);
    // A snapshot never shares the window-side data.
    if (auto* object = dynamic_cast<GUIObject*>(target))
        object->SetOSData(nullptr);
}

void GUIObject::CopyInto(GStdObject* target)
{
    CopyIntoBase(target);
    if (target != nullptr)
        target->CopyFrom(this);
}

int32_t GUIObject::CopyDataFrom(GStdObject* snapshot) { return RestoreFrom(snapshot, {}); }

int32_t GUIObject::RestoreFrom(GStdObject* snapshot, const std::function<void()>& afterBase)
{
    if (!AssertCheck(snapshot != nullptr, kSourceName, __LINE__))
        return 0;
    CopyFrom(snapshot);
    const int32_t answer = CopyDataFromBase(snapshot);
    // The hook runs when the fields and the window side are restored but before the repaint, so
    // whatever it changes is painted too. CopyDataFrom passes an empty one, which is skipped.
    if (afterBase)
        afterBase();
    Invalidate();
    return answer;
}

int32_t GUIObject::CopyDataFromBase(GStdObject* snapshot)
{
    if (!AssertCheck(snapshot != nullptr, kSourceName, __LINE__))
        return 0;
    const int32_t answer = GStdUndoObject::CopyDataFrom(snapshot);
    // UpdateOSData needs the window-side data in place, so it is created first when absent. A
    // group keeps none, and is left out because its null pointer is its normal state.
    if (m_nType != GObjectTypeCode::kPageGroup && m_pOSData == nullptr)
        OSInitialize();
    UpdateOSData(1);
    if (m_bEditActive)
        DeactivateEdit(true);
    return answer;
}

// ---- Messages ----

int32_t GUIObject::Message(int32_t message, void* data)
{
    switch (message) {
    case GCoreMsg::kUpdateOSData:  // data: int* what, or null for a full update
        UpdateOSData(data != nullptr ? *static_cast<int*>(data) : 1);
        return 0;
    case GCoreMsg::kUpdateFromOSData:  // data: int* what, or null
        UpdateFromOSData(data != nullptr ? *static_cast<int*>(data) : 1);
        return 0;
    case GCoreMsg::kGetOSDataPtr:  // data: void** to fill
        if (data != nullptr)
            *static_cast<void**>(data) = m_pOSData;
        return 0;
    case GCoreMsg::kValidateDocument: ValidateReferences(); return 0;
    case GCoreMsg::kDebugTrace: DebugTrace(); return 0;
    case GTempMsg::kWriteToXMBLStream:  // data: the std::ostream to write the element to
        if (data != nullptr)
            WriteToXMBL(*static_cast<std::ostream*>(data));
        return 0;
    case GPageMsg::kSetFocusedFalse:  // data: the object taking the focus
        // The object taking the focus is passed as data and keeps it. SetFocused(false) sends no
        // message of its own, so the exchange ends here.
        if (data != this)
            SetFocused(false);
        return 0;
    case GViewMsg::kRefresh: Invalidate(); return 0;
    case GViewMsg::kSetOldBoundsToCurrentBounds: m_OldBounds = m_Bounds; return 0;
    case GViewMsg::kSelect: SetSelected(true); return 0;
    case GViewMsg::kDeselect:
        DeactivateEdit(true);
        SetSelected(false);
        return 0;
    case GViewMsg::kActivate: ActivateEdit(std::string()); return 0;
    case GViewMsg::kDeactivateEdit: DeactivateEdit(true); return 0;
    case GViewMsg::kHiliteForDrop:  // data: two int32, x then y
        if (data != nullptr) {
            const auto* point = static_cast<const int32_t*>(data);
            OSHiliteForDrop(point[0], point[1]);
        }
        return 0;
    case GViewMsg::kRemoveDropHilite: OSRemoveDropHilite(); return 0;
    case GTempMsg::kChangeOldIDToNewID: {  // data: GIDRemapPair
        GStdUndoObject::Message(message, data);
        const auto* pair = static_cast<const GIDRemapPair*>(data);
        // An identifier of 0 means no owner. Without that test, a pair with old identifier 0 would
        // attach every free object to the new one.
        if (pair != nullptr && pair->m_nOldID != 0 && m_nSubordinateToID == pair->m_nOldID)
            m_nSubordinateToID = pair->m_nNewID;
        return 0;
    }
    case GTempMsg::kSelectSubordinateObjects:  // data: bool*
        if (data != nullptr)
            SelectSubordinates(*static_cast<bool*>(data));
        return 0;
    case GTempMsg::kRepositionSubordinates: RepositionToOwner(); return 0;
    default: return GStdUndoObject::Message(message, data);
    }
}

// ---- Geometry ----

void GUIObject::OffsetBy(double dx, double dy) { m_Bounds.Offset(dx, dy); }

void GUIObject::SetBoundsChecked(GDoubleRect bounds)
{
    // The window side gets the rectangle as it was passed in, before it is normalised or enlarged;
    // m_Bounds gets the final one. The broadcast comes last, so that listeners who read the bounds
    // see the new place.
    OSSetBounds(bounds);
    bounds.Normalize();
    const GDoublePoint minimum = GetMinimumSize();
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
    m_Bounds = bounds;
    Broadcast(GTempMsg::kObjectRepositioned, this);
}

void GUIObject::SetBoundsBelowMinimum(GDoubleRect bounds)
{
    OSSetBounds(bounds);
    bounds.Normalize();
    m_Bounds = bounds;
    Broadcast(GTempMsg::kObjectRepositioned, this);
}

GDoubleRect GUIObject::KeepMovedOnPage(GDoubleRect bounds)
{
    GPage* page = CurrentPage();
    // Without a page there is nothing to keep the object on.
    if (page == nullptr)
        return bounds;
    const GDoubleRect area = page->GetBounds();
    // The rectangle is shifted, never resized, and the right and bottom tests come after their
    // opposites and win. On a page from 0 to 8, an object from 1 to 10 ends at -1 to 8 and sticks
    // out on the left.
    if (bounds.left < area.left)
        bounds.Offset(area.left - bounds.left, 0.0);
    if (bounds.right > area.right)
        bounds.Offset(area.right - bounds.right, 0.0);
    if (bounds.top < area.top)
        bounds.Offset(0.0, area.top - bounds.top);
    if (bounds.bottom > area.bottom)
        bounds.Offset(0.0, area.bottom - bounds.bottom);
    return bounds;
}

void GUIObject::ResizeByHandle(int32_t code, GDoublePoint delta)
{
    const GDoublePoint minimum = GetMinimumSize();
    GDoubleRect bounds = m_Bounds;
    // An object of fixed size can still be moved by its frame. For a handle its present bounds are
    // set again, unchanged.
    if (!CanResize() && code != GHitCode::kFrame) {
        SetBounds(bounds);
        return;
    }
    if (code == GHitCode::kFrame) {
        bounds.Offset(delta.x, delta.y);
        bounds = KeepMovedOnPage(bounds);
    } else if (code >= GHitCode::kTopLeft && code <= GHitCode::kLeft) {
        bounds.ResizeByHandleWithMinimum(delta.x, delta.y, AnchorOfHandle(code), minimum.x,
                                         minimum.y);
        // Each edge is clipped to the page by itself, so unlike a move this changes the size. With
        // the page ending at 8.0, a right edge dragged to 8.6 stops at 8.0 while the left edge
        // stays where it is.
        if (GPage* page = CurrentPage()) {
            const GDoubleRect area = page->GetBounds();
            bounds.left = std::max(bounds.left, area.left);
            bounds.right = std::min(bounds.right, area.right);
            bounds.top = std::max(bounds.top, area.top);
            bounds.bottom = std::min(bounds.bottom, area.bottom);
        }
    }
    SetBounds(bounds);
}

void GUIObject::UpdateOSData(int32_t what) { OSUpdateOSData(what); }

void GUIObject::UpdateFromOSData(int32_t what) { OSUpdateFromOSData(what); }

GDoublePoint GUIObject::GetMinimumSize() { return GDoublePoint(kMinimumSize, kMinimumSize); }

GDoublePoint GUIObject::GetPreferredSize() { return m_PreferredSize; }

bool GUIObject::IsDeletedOnClearAllData() { return false; }

// ---- Drawing ----

void GUIObject::DrawWithHandles()
{
    Draw();
    if (m_bSelected)
        DrawSelectionHandles();
}

void GUIObject::DrawSelectionHandles() { OSDrawSelectionHandles(); }

void GUIObject::Draw() { OSDraw(); }

void GUIObject::Invalidate() { OSInvalidate(); }

void GUIObject::InvalidateSelection() { Invalidate(); }

bool GUIObject::IsBackgroundTransparent() const { return m_bBackgroundTransparent; }

bool GUIObject::FillsBounds() const { return true; }

int32_t GUIObject::GetEdgeOverflow() const { return 0; }

// ---- Mouse ----

int32_t GUIObject::HitTest(const GMouseEvent* event)
{
    if (event == nullptr)
        return GHitCode::kOutside;
    const int32_t x = event->m_nX;
    const int32_t y = event->m_nY;
    const int32_t h = GetHandleSize();
    // Half the reach of a handle, whose centre lies this far inside the bounds. For h = 6, t is 4
    // and a hit lies within 3 pixels of the centre. An object from 100 to 200 then has its handle
    // centres at 104, 150 and 196.
    const int32_t t = (h + 2) / 2;
    const GRect pixels = GetScreenPixelBounds();
    const int32_t L = pixels.left, T = pixels.top, R = pixels.right, B = pixels.bottom;
    const int32_t IL = L + t, IT = T + t, IR = R - t, IB = B - t;
    const int32_t IX = (IL + IR) / 2, IY = (IT + IB) / 2;
    const auto near = [t](int32_t v, int32_t centre) { return std::abs(v - centre) < t; };

    int32_t code = GHitCode::kOutside;
    // Handles exist only on a selected, unlocked object. Corners are tested before edge middles,
    // so where the handles of a small object overlap, the corner wins.
    if (m_bSelected && !m_bLocked) {
        // The top-left handle is tested one pixel up and left, a little wider.
        if (std::abs(x - (IL - 1)) < (h + 4) / 2 && near(y, IT - 1))
            code = GHitCode::kTopLeft;
        else if (near(x, IR) && near(y, IT))
            code = GHitCode::kTopRight;
        else if (near(x, IL) && near(y, IB))
            code = GHitCode::kBottomLeft;
        else if (near(x, IR) && near(y, IB))
            code = GHitCode::kBottomRight;
        else if (near(x, IX) && near(y, IT))
            code = GHitCode::kTop;
        else if (near(x, IR) && near(y, IY))
            code = GHitCode::kRight;
        else if (near(x, IX) && near(y, IB))
            code = GHitCode::kBottom;
        else if (near(x, IL) && near(y, IY))
            code = GHitCode::kLeft;

        if (code == GHitCode::kOutside) {
            // Between the handles the border is a band h pixels deep that moves the object. With h
            // = 6 and bounds from 100 to 200, the top band covers y from 99 to 104 and the bottom
            // one 196 to 201. Along the top, x runs from 106 to 194 without 146 to 154, the
            // stretch around the middle handle.
            const int32_t CX = (L + R) / 2, CY = (T + B) / 2;
            const bool alongX = IsBetween(x, L + h, R - h) && !IsBetween(x, CX - t, CX + t);
            const bool alongY = IsBetween(y, T + h, B - h) && !IsBetween(y, CY - t, CY + t);
            const bool topBand = T + t - h < y && y <= T + t && alongX;
            const bool bottomBand = B - t <= y && y < B - t + h && alongX;
            const bool leftBand = L + t - h < x && x <= L + t && alongY;
            const bool rightBand = R - t <= x && x < R - t + h && alongY;
            if (topBand || bottomBand || leftBand || rightBand)
                code = GHitCode::kFrame;
        }
    }
    // Inside the bounds, HitTestInterior decides whether the object wants the click itself. It
    // answers false unless a kind overrides it, so such an object can be dragged from anywhere
    // inside.
    if (code == GHitCode::kOutside && L < x && x < R && T < y && y < B)
        code = HitTestInterior(event) ? GHitCode::kInterior : GHitCode::kFrame;
    // A control-drag always moves.
    if (code != GHitCode::kOutside && event->m_bControl)
        code = GHitCode::kFrame;
    return code;
}

int32_t GUIObject::GetCursorType(int32_t code, const GMouseEvent* event)
{
    // Opposite handles share a cursor, since they resize along the same line.
    switch (code) {
    case GHitCode::kFrame: return event != nullptr && event->m_bLeftButton ? 6 : 5;
    case GHitCode::kTopLeft:
    case GHitCode::kBottomRight: return 1;
    case GHitCode::kTop:
    case GHitCode::kBottom: return 4;
    case GHitCode::kTopRight:
    case GHitCode::kBottomLeft: return 2;
    case GHitCode::kRight:
    case GHitCode::kLeft: return 3;
    case 10:
    case 11: return 29;
    case GHitCode::kCloseBox: return 35;
    case GHitCode::kInterior: return 7;
    default: return 0;
    }
}

bool GUIObject::HitTestInterior(const GMouseEvent*) { return false; }

bool GUIObject::WantsMouseMoves() { return false; }

// The page's option routine of the object's kind, on this object alone; kinds without one (and
// the kinds that override this) get nothing here.
void GUIObject::EditOptions(int32_t, int32_t)
{
    if (GPage* page = CurrentPage())
        page->EditObjectOptions(this);
}

GUIObject* GUIObject::GetTargetAt(const GMouseEvent*) { return this; }

// The range takes in 10 and 11, which have cursors of their own but lie beyond the eight codes
// that ResizeByHandle resizes by.
bool GUIObject::IsHandleHitCode(int32_t code) { return code >= 2 && code <= 11; }

// ---- Selection, focus and editing ----

void GUIObject::SetSelected(bool selected)
{
    // A repeated call does nothing, which saves the repaint and ends the passing on to subordinate
    // boxes once they have the state.
    if (selected == m_bSelected)
        return;
    m_bSelected = selected;
    InvalidateSelection();
    Message(GTempMsg::kSelectSubordinateObjects, &selected);
}

void GUIObject::SetFocused(bool focused)
{
    // The page is told first and clears the flag of the others; m_bFocused is set afterwards, so
    // it holds the new state whatever the message did.
    if (focused) {
        if (GPage* page = CurrentPage())
            page->Message(GPageMsg::kSetFocusedFalse, this);
    }
    m_bFocused = focused;
}

void GUIObject::ActivateEdit(const std::string& initialText)
{
    GPage* page = CurrentPage();
    if (page == nullptr)
        return;
    // Any open edit on the page is ended before the new one begins. In the reverse order, this
    // message would close the editor just opened.
    page->Message(GViewMsg::kDeactivateEdit, nullptr);
    OSBeginEdit(initialText);
    m_bEditActive = true;
    SetFocused(true);
}

void GUIObject::DeactivateEdit(bool keep)
{
    // OSEndEdit runs only for an open edit and while the flag is still on, so this can be called
    // at any time and any number of times.
    if (m_bEditActive)
        OSEndEdit(keep);
    m_bEditActive = false;
}

void GUIObject::OSBeginEdit(const std::string&) {}

void GUIObject::OSEndEdit(bool) {}

bool GUIObject::CanResize() { return true; }

bool GUIObject::HasOwner() { return m_nSubordinateToID != 0; }

void GUIObject::OptionsChanged() { UpdateOSData(1); }

void GUIObject::ValidateReferences()
{
    // An owner that no longer exists is forgotten. Otherwise HasOwner would keep answering true
    // while FindOwner finds nothing.
    if (m_nSubordinateToID != 0 && GetObjectPtrFromID(m_nSubordinateToID) == nullptr)
        m_nSubordinateToID = 0;
}

// ---- Subordinate objects ----

GUIObject* GUIObject::FindOwner() const
{
    if (m_nSubordinateToID == 0)
        return nullptr;
    return dynamic_cast<GUIObject*>(GetDocumentObjectPtr(m_nSubordinateToID));
}

GUIObjectList GUIObject::GetSubordinateObjects()
{
    GUIObjectList boxes;
    for (int32_t id : Listeners()) {
        auto* box = dynamic_cast<GUIObject*>(GetDocumentObjectPtr(id));
        // A listener need not be a subordinate box, so it counts only when it names this object as
        // its owner. The boxes come in listener order, on which AttachSubordinate and
        // CarrySubordinates rely.
        if (box != nullptr && box != this && box->m_nSubordinateToID == m_nID)
            boxes.push_back(box);
    }
    return boxes;
}

void GUIObject::AttachSubordinate(GUIObject* box)
{
    if (box == nullptr)
        return;
    // Taken before the box is linked, as the box would otherwise be in the list and could be
    // chosen as its own predecessor.
    const GUIObjectList earlier = GetSubordinateObjects();
    box->m_nSubordinateToID = m_nID;
    AddListener(box->GetID());
    GStdObject* parent = m_pParent;
    if (!AssertCheck(parent != nullptr, kSourceName, __LINE__))
        return;
    // The new box goes behind the last earlier one in the child list, or behind the owner if it is
    // the first. For owner 10 with boxes 11 and 12, it is inserted after 12.
    const int32_t after = earlier.empty() ? m_nID : earlier.back()->GetID();
    AssertCheck(parent->FindDescendantByID(after) != nullptr, kSourceName, __LINE__);
    parent->AddChild(box, after, true);
    box->SetParent(parent);
    if (!box->IsOSInitialized())
        box->OSInitialize();
    // A group has nothing of its own to update; it answers 0 and so passes the message on to its
    // members, with null data asking for a full update.
    if (parent->GetType() == GObjectTypeCode::kPageGroup)
        parent->Message(GCoreMsg::kUpdateOSData, nullptr);
    box->UpdateOSData(1);
    box->Invalidate();
}

void GUIObject::DetachSubordinate(int32_t boxID)
{
    // The listener goes first, so the link is cut even when the box can no longer be found. The
    // box is not deleted here, only tagged. It still names its owner, but GetSubordinateObjects no
    // longer finds it.
    RemoveListener(boxID);
    GStdObject* box = GetDocumentObjectPtr(boxID);
    if (!AssertCheck(box != nullptr, kSourceName, __LINE__))
        return;
    if (auto* object = dynamic_cast<GUIObject*>(box))
        object->Invalidate();
    box->SetTagged(true);
}

void GUIObject::TagSubordinatesForDeletion()
{
    for (GUIObject* box : GetSubordinateObjects())
        box->SetTagged(true);
}

void GUIObject::SelectSubordinates(bool selected)
{
    for (GUIObject* box : GetSubordinateObjects())
        box->SetSelected(selected);
}

void GUIObject::RecomputeSubordinateOffset()
{
    const GUIObject* owner = FindOwner();
    if (owner == nullptr)
        return;
    // The offset runs from the owner's top-left corner to the box's. With the owner at (2.0, 1.0)
    // and the box at (2.5, 3.0) it is (0.5, 2.0).
    m_SubordinateOffset =
        GDoublePoint(m_Bounds.left - owner->m_Bounds.left, m_Bounds.top - owner->m_Bounds.top);
}

void GUIObject::RepositionToOwner()
{
    if (!HasOwner())
        return;
    const GUIObject* owner = FindOwner();
    if (owner == nullptr)
        return;
    GDoubleRect bounds = m_Bounds;
    // The distance is measured from where the box is now, so repeating the call does not move it
    // further. If the owner's left edge is at 3.0 and the offset is 0.5, a box at 2.5 is shifted
    // by 1.0 to 3.5.
    bounds.Offset(owner->m_Bounds.left + m_SubordinateOffset.x - bounds.left,
                  owner->m_Bounds.top + m_SubordinateOffset.y - bounds.top);
    // Keeping the box on the page may alter its distance from the owner. The stored offset is not
    // recomputed here, so the intended distance can return when the owner moves back.
    SetBounds(KeepMovedOnPage(bounds));
    UpdateOSData(2);
    Broadcast(GTempMsg::kObjectRepositioned, this);
}

namespace {

// Where a point at the fraction of `from` falls in `to`, along one axis; the middle when
// `from` has no extent.
double CarriedCoordinate(double value, double fromLow, double fromExtent, double toLow,
                         double toExtent)
{
    // A value of 3 in a range that starts at 2 and is 4 long has the fraction 0.25; in a range
    // that starts at 10 and is 2 long it lands at 10.5.
    const double fraction = fromExtent > 0.0 ? (value - fromLow) / fromExtent : 0.5;
    return toLow + fraction * toExtent;
}

}  // namespace

// The caller passes the owner's earlier bounds, and m_Bounds must already hold the new ones. Boxes
// keep their size and only their centres follow the owner's change of shape.
void GUIObject::CarrySubordinates(const GDoubleRect& previous)
{
    GDoubleRect before = previous;
    before.Normalize();
    GDoubleRect now = m_Bounds;
    now.Normalize();
    std::vector<GDoubleRect> placed;
    for (GUIObject* box : GetSubordinateObjects()) {
        GDoubleRect r = box->GetBounds();
        r.Normalize();
        const double cx = CarriedCoordinate((r.left + r.right) / 2.0, before.left, before.Width(),
                                            now.left, now.Width());
        const double cy = CarriedCoordinate((r.top + r.bottom) / 2.0, before.top, before.Height(),
                                            now.top, now.Height());
        r.Offset(cx - (r.left + r.right) / 2.0, cy - (r.top + r.bottom) / 2.0);
        // The box is first brought inside the owner and then moved clear of the boxes already
        // placed, so earlier boxes in the list have first choice.
        r = r.MovedInside(now);
        // Where the object has no room left, the box covers as little of the others as it can.
        r = GFreePlaceFinder(now, placed).BestPlace(r);
        box->SetBounds(r);
        box->UpdateOSData(2);
        // The box may now lie elsewhere relative to the owner. Without a new offset, the next
        // RepositionToOwner would pull it back to its former distance.
        box->RecomputeSubordinateOffset();
        placed.push_back(r);
    }
}

// ---- Relations ----

GPage* GUIObject::GetPage() const
{
    // The climb through the parents passes any number of enclosing groups, so a member deep inside
    // them still finds its page. An object that is on no page gets null.
    for (GStdObject* up = m_pParent; up != nullptr; up = up->GetParent()) {
        if (up->GetType() == GObjectTypeCode::kPage)
            return dynamic_cast<GPage*>(up);
    }
    return nullptr;
}

bool GUIObject::IsInGroup() const
{
    return m_pParent != nullptr && m_pParent->GetType() == GObjectTypeCode::kPageGroup;
}
