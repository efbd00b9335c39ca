// GPage: the message table and the enabling answers of the page's commands.
//
// The arrangement commands are carried out in GPageArrangement.cpp. The edit and object
// commands, the mouse road, drawing and printing, and the option routines are handled where
// those commands live.
#include <ostream>

#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Core/GPageObjectKind.h"
#include "GSource/Document/GDropRecord.h"
#include "GSource/Document/GPage.h"
#include "GSource/Document/GPageWindowFunctions.h"
#include "GSource/Drawing/GDrawing.h"
#include "GSource/PageObjects/GUIObject.h"

namespace {

// Takes the messages sent to a page and finds who answers each. GPage::Message first tries whole
// families of commands, then single messages in its switch, then the mouse range, the arrangement
// commands, the base class and at last the children; the first taker ends the search. The current
// sub-target, held in m_CurrentSubTarget, steers both halves of the code: edit commands are
// offered to that object before the page, and a table there gives the first answer on whether a
// command is enabled, which IsEnabledByPage then keeps or replaces.
bool IsEditRouteMessage(int32_t message)
{
    switch (message) {
    case GCoreMsg::kEditCut:
    case GCoreMsg::kEditCopy:
    case GCoreMsg::kEditPaste:
    case GCoreMsg::kEditClear:
    case GCoreMsg::kEditDelete:
    case GCoreMsg::kEditDeleteSingleObject:
    case GCoreMsg::kEditSelectAll:
    case GCoreMsg::kEditDuplicate:
    case GCoreMsg::kRestoreDataCells:
    case GViewMsg::kKeyBoardEvent: return true;
    default: return false;
    }
}

// The object count of the page's result-box counting messages.
int32_t CountedTypeOf(int32_t message)
{
    // Zero means that the message counts nothing; Message relies on this, using the returned type
    // itself as its test.
    switch (message) {
    case GTempMsg::kCountExamine: return GObjectTypeCode::kPageHelperPointsTangent;
    case GTempMsg::kCountLegend: return GObjectTypeCode::kPageHelperLegend;
    case GTempMsg::kCountCurveFit: return GObjectTypeCode::kPageHelperDataCurveFit;
    case GTempMsg::kCountStatistic: return GObjectTypeCode::kPageHelperDataStatistics;
    case GTempMsg::kCountIntegral: return GObjectTypeCode::kPageHelperDataIntegral;
    default: return 0;
    }
}

}  // namespace

// The order of the tests matters: a message claimed by an early family never gets to the switch,
// so a case added below for such a message would not run. The type behind data depends on the
// message, and the casts trust the sender to pass the right one.
int32_t GPage::Message(int32_t message, void* data)
{
    if (IsEditRouteMessage(message))
        return RouteEditCommand(message, data);
    if (IsGraphCommand(message))
        return HandleGraphCommand(message, data);
    if (IsOptionCommand(message))
        return RouteOptionCommand(message, data);
    if (const int32_t type = CountedTypeOf(message)) {  // data: int* out
        // With a null pointer the count is skipped, yet the message still counts as taken and goes
        // no further.
        if (data != nullptr)
            *static_cast<int*>(data) = CountObjectsOfType(type);
        return 0;
    }
    if (IsPageObjectCreationCommand(message))
        return CreateNewObject(message);
    switch (message) {
    case GCoreMsg::kUpdateOSData: return 0;  // the page keeps no window-side data
    case GCoreMsg::kEditDeSelectAll: return DeselectAll();
    case GCoreMsg::kSetCurrentTarget:  // data: GObjectRef*, or null for the page itself
        // Naming the page itself is how the sub-target is cleared: GetSubTargetObject then gives
        // null and edit commands go straight to the page.
        SetCurrentSubTarget(data != nullptr ? *static_cast<GObjectRef*>(data) : GetTypeAndID());
        return 0;
    case GCoreMsg::kGetDeepCurrentTarget:  // data: GObjectRef to fill
        // The answer 1 tells the sender that the reference was filled in, -1 that there was
        // nowhere to write it.
        if (data == nullptr)
            return -1;
        *static_cast<GObjectRef*>(data) = m_CurrentSubTarget;
        return 1;
    case GCoreMsg::kDebugTrace:
        DebugTrace();
        SendMessageToChildren(message, data, true);
        return 0;
    case GTempMsg::kWriteToXMBLStream:  // data: the std::ostream to write the element to
        if (data != nullptr)
            WriteToXMBL(*static_cast<std::ostream*>(data));
        return 0;
    case GGraphMsg::kShowPoints:
    case GGraphMsg::kShowTangent:
    case GPageMsg::kPrepareToPrint: return SendToObjectsUntilAnswered(message, data);
    case GDataMsg::kClearAllData:
        // The page deletes its own choice of objects first, so the message below goes only to
        // those that remain.
        DeleteObjectsForClearAllData();
        // Whatever the objects answer, clearing all data goes on past the page.
        SendToObjectsUntilAnswered(message, data);
        return 0;
    case GCoreMsg::kStrikeThroughDataCells: return StrikeThroughTables(data);
    case GDataMsg::kNewTableForNewDataObjects:
        // Only tables directly on the page count here; one nested inside another object does not
        // stop a new table from being made.
        if (CountDirectChildrenOfType(GObjectTypeCode::kPageTable) == 0)
            CreateNewObject(GPageMsg::kCreateNewTable);
        return 0;
    case GQZMsg::kDropRequest:  // data: GDropRecord*
        if (auto* drop = static_cast<GDropRecord*>(data))
            Drop(drop->m_nKind, &drop->m_Objects, drop->m_nX, drop->m_nY);
        return 0;
    case GPageMsg::kOSFinishLayering: return 0;
    case GPageMsg::kPageOptions: return EditPageOptions();
    case GPageMsg::kActivateTableEditor: ActivateTableEditor(); return 0;
    case GPageMsg::kDeselectAllButThisObject:  // data: int* identifier
        if (data != nullptr)
            DeselectAllBut(*static_cast<int*>(data));
        return 0;
    case GPageMsg::kSetPageBoundsForPrinting:
        SetPageBounds(GDrawing::GetPrinterPageBounds());
        return 0;
    case GPageMsg::kSetPageBoundsToMaxClient:
        SetPageBounds(GDrawing::GetPaperPageBounds());
        return 0;
    case GPageMsg::kUnselectAll: SelectAllObjects(false); return 0;
    case GPageMsg::kNewDefaultUIObjects:  // data: int* the data set's ID, or null for none
        NewDefaultUIObjects(data != nullptr ? *static_cast<int32_t*>(data) : 0);
        return 0;
    case GPageMsg::kUpdateSubTarget: return 0;
    case GPageMsg::kDisplayPageInfoDialog: ShowPageInfoDialog(); return 0;
    case GUndoMsg::kUndo:
        Undo();
        AfterUndoRedo(false);
        Invalidate();
        return 0;
    case GUndoMsg::kRedo:
        Redo();
        AfterUndoRedo(true);
        Invalidate();
        return 0;
    case GUndoMsg::kRemoveOldestUndo: RemoveOldestUndo(); return 0;
    case GUndoMsg::kPurgeUndo:
    case GUndoMsg::kPurgeRedo:
    case GUndoMsg::kEmptyUndoAndRedoStacks:
        // Each test excludes only the opposite purge, so the message for emptying both stacks
        // passes the two of them, while kPurgeUndo clears the undo list alone and kPurgeRedo the
        // redo list alone. The objects get the message in all three cases.
        if (message != GUndoMsg::kPurgeRedo)
            ClearUndoList();
        if (message != GUndoMsg::kPurgeUndo)
            ClearRedoList();
        return SendToObjectsUntilAnswered(message, data);
    case GViewMsg::kRefresh: Invalidate(); return 0;
    case GViewMsg::kDraw: {  // data: the Platform::Canvas to draw into
        // The canvas is the drawing's only, also when the drawing ran out of memory.
        struct CanvasEnd {
            GPage* page;
            ~CanvasEnd() { page->SetCDC(nullptr); }
        } canvasEnd{this};
        SetCDC(static_cast<Platform::Canvas*>(data));
        OSDraw();
        // Detaches the canvas before ShowPageInfoOnce runs. The guard's destructor repeats this on
        // the way out, which changes nothing here but covers a drawing that ends by an exception.
        SetCDC(nullptr);
        ShowPageInfoOnce(true);
        return 0;
    }
    case GViewMsg::kShow: Show(); return 0;
    case GViewMsg::kHide: Hide(); return 0;
    // RecordDragUndo sends this before the first movement of a drag, so that FinishDrag can
    // compare the old bounds with the new. The answer is that of the last object asked, or 0 with
    // nothing selected.
    case GViewMsg::kSetOldBoundsToCurrentBounds: {
        int32_t answer = 0;
        for (GUIObject* object : GetSelectedObjectsWithDescendants())
            answer = object->Message(message, data);
        return answer;
    }
    case GViewMsg::kHiliteForDrop:
    case GViewMsg::kRemoveDropHilite: return 0;
    default: break;
    }
    // Relies on the mouse messages having consecutive numbers: whatever lies between these two is
    // treated as a mouse message and its data read as a GMouseEvent.
    if (message >= GViewMsg::kButtonDown && message <= GViewMsg::kAlternateButtonDoubleClick)
        return OSMouse(message, static_cast<GMouseEvent*>(data));  // data: GMouseEvent*
    if (HandleArrangementCommand(message, data))
        return message == GPageMsg::kSizeObjectsToNewScreen ? 1 : 0;
    // The children are asked only when the base class answers 0; any other answer is final.
    const int32_t answer = GStdUndoObject::Message(message, data);
    if (answer != 0)
        return answer;
    return SendMessageToChildren(message, data, false);
}

// The page answers for its own ID; any other is looked up among its descendants, and an ID found
// nowhere gives kNotFound.
int32_t GPage::MessageByID(int32_t targetID, int32_t message, void* data)
{
    if (targetID == m_nID)
        return Message(message, data);
    GStdObject* target = FindDescendantByID(targetID);
    return target != nullptr ? target->Message(message, data) : GMessageResult::kNotFound;
}

// ---- Handlers ----

bool GPage::HandleArrangementCommand(int32_t message, void* data)
{
    // Also a range test, so the alignment messages must stay together in number. True means that
    // the command was taken, not that anything moved.
    if (message >= GPageMsg::kAlignLeft && message <= GPageMsg::kAlignSpaceEvenlyDown) {
        AlignSelectedObjects(message);
        return true;
    }
    switch (message) {
    case GPageMsg::kMoveToFront:
    case GPageMsg::kMoveForward:
    case GPageMsg::kMoveToBack:
    case GPageMsg::kMoveBackward: ChangeLayering(message); return true;
    case GPageMsg::kLockObjects:
    case GPageMsg::kUnlockObjects:
        LockSelectedObjects(message == GPageMsg::kLockObjects);
        return true;
    case GPageMsg::kGroupObjects: GroupSelection(); return true;
    case GPageMsg::kUngroupObjects: UngroupSelected(); return true;
    case GPageMsg::kAutoArrange: AutoArrange(); return true;
    case GPageMsg::kSelectNext:
    case GPageMsg::kSelectPrevious:
        SelectNextOrPrevious(message == GPageMsg::kSelectNext);
        return true;
    case GPageMsg::kFitObjectsToPage: FitObjectsToPage(); return true;
    case GPageMsg::kSizeObjectsToNewScreen:  // data: the previous page GDoubleRect
        SizeObjectsToNewScreen(static_cast<const GDoubleRect*>(data));
        return true;
    case GViewMsg::kResetIdenticalBounds: ResetIdenticalBounds(); return true;
    default: return false;
    }
}

// Only kHandled from the sub-target ends the routing; with any other answer the page carries out
// the command itself.
int32_t GPage::RouteEditCommand(int32_t message, void* data)
{
    if (GUIObject* target = GetSubTargetObject()) {
        const int32_t answer = target->Message(message, data);
        if (answer == GMessageResult::kHandled)
            return answer;
    }
    return DoEditCommand(message, data);
}

// A single selected object may use the command for a selection of its own. If it says it is
// enabled and then handles the message, it stays selected on the page; with none or several
// selected, the page deselects everything at once.
int32_t GPage::DeselectAll()
{
    const GUIObjectList selected = GetSelectedObjects();
    if (selected.size() == 1) {
        int32_t asked = GCoreMsg::kEditDeSelectAll;
        GUIObject* only = selected.front();
        if (only->Message(GCoreMsg::kIsEnabledForMessage, &asked) == GMessageResult::kYes) {
            const int32_t answer = only->Message(GCoreMsg::kEditDeSelectAll, nullptr);
            if (answer == GMessageResult::kHandled)
                return answer;
            // The object said yes but did not handle the command, so the page deselects it and
            // passes on the object's answer instead of 0.
            SelectAllObjects(false);
            return answer;
        }
    }
    SelectAllObjects(false);
    return 0;
}

// Editing is ended in all direct children before a table is activated, so that two editors are not
// open together. The first selected table found is taken, at whatever depth; with none selected,
// editing just ends.
void GPage::ActivateTableEditor()
{
    for (GStdObject* child : m_Children)
        child->Message(GViewMsg::kDeactivateEdit, nullptr);
    for (GStdObject* table : GetDescendantsOfType(GObjectTypeCode::kPageTable)) {
        const auto* object = dynamic_cast<GUIObject*>(table);
        if (object != nullptr && object->IsSelected()) {
            table->Message(GViewMsg::kActivate, nullptr);
            return;
        }
    }
}

// Does not select the object with this ID: if it was not selected before, nothing is selected
// afterwards, and the mouse code therefore selects it in a separate step.
void GPage::DeselectAllBut(int32_t id)
{
    for (GUIObject* object : GetSelectedObjects()) {
        if (object->GetID() != id)
            object->Message(GViewMsg::kDeselect, nullptr);
    }
}

// Tables are looked up by ID one at a time, and one no longer found is skipped. The last table's
// answer is returned, 0 if there was none.
int32_t GPage::StrikeThroughTables(void* data)
{
    int32_t answer = 0;
    for (int32_t id : GetTablesForStrikeThrough())
        if (GStdObject* table = FindDescendantByID(id))
            answer = table->Message(GCoreMsg::kStrikeThroughDataCells, data);
    return answer;
}

int32_t GPage::CountDirectChildrenOfType(int32_t type) const
{
    int32_t count = 0;
    for (const GStdObject* child : m_Children)
        count += child->GetType() == type ? 1 : 0;
    return count;
}

int32_t GPage::SendToObjectsUntilAnswered(int32_t message, void* data)
{
    return SendMessageToChildren(message, data, false);
}

// Null has two meanings that callers treat alike: the page itself is the target, or the stored ID
// no longer leads to a GUIObject.
GUIObject* GPage::GetSubTargetObject() const
{
    if (m_CurrentSubTarget.m_nID == m_nID)
        return nullptr;
    return dynamic_cast<GUIObject*>(
        const_cast<GPage*>(this)->FindDescendantByID(m_CurrentSubTarget.m_nID));
}

// ---- Enabling ----

bool GPage::IsEnabledForMessage(int32_t message)
{
    // Only a table is asked for its own answer; with another kind of sub-target the page starts
    // from false.
    bool answer = false;
    GUIObject* target = GetSubTargetObject();
    if (target != nullptr && target->GetType() == GObjectTypeCode::kPageTable)
        answer = target->IsEnabledForMessage(message);
    return IsEnabledByPage(message, answer);
}

// soFar is the table's answer. Some cases add to it, so either side can enable the command, while
// others, such as the selection steps, ignore it.
bool GPage::IsEnabledByPage(int32_t message, bool soFar)
{
    switch (message) {
    case GCoreMsg::kEditCut:
    case GCoreMsg::kEditCopy:
    case GCoreMsg::kEditDuplicate: {
        if (soFar)
            return true;
        GUIObjectList selection = GetSelectedObjects();
        // Works on the local list, which may end up empty although objects are selected; the
        // command is then disabled.
        DropOrphanSubordinates(selection);
        return !selection.empty();
    }
    case GCoreMsg::kEditPaste: return soFar || IsPageObjectsFormatAvailable();
    case GCoreMsg::kEditDelete: return soFar || GetNumSelectedUnlockedObjects() > 0;
    case GCoreMsg::kEditSelectAll:
        // With 3 of 5 objects selected the command is enabled; with 5 of 5, or on an empty page,
        // only the table can enable it.
        return soFar || GetNumSelectedObjects() < static_cast<int32_t>(GetObjects().size());
    case GCoreMsg::kStrikeThroughDataCells:
        // Any sub-target object settles this through soFar, so one that is not a table disables
        // the command; the page's own tables count only when the page is the target.
        return GetSubTargetObject() != nullptr ? soFar : !GetTablesForStrikeThrough().empty();
    case GGraphMsg::kAutoscale:
        return CountObjectsOfType(GObjectTypeCode::kPageGraphCartesian) +
                           CountObjectsOfType(GObjectTypeCode::kPageGraphFFT) +
                           CountObjectsOfType(GObjectTypeCode::kPageGraphHistogram) >
                       0
                   ? true
                   : soFar;
    case GPageMsg::kSelectNext: return GetNextObjectToSelect() != nullptr;
    case GPageMsg::kSelectPrevious: return GetPreviousObjectToSelect() != nullptr;
    default:
        // Aligning the page's objects is offered only while the page itself is the target;
        // otherwise the answer so far stands.
        if (message >= GPageMsg::kAlignLeft && message <= GPageMsg::kAlignSpaceEvenlyDown)
            return m_CurrentSubTarget.m_nID == m_nID ? IsAlignmentEnabled() : soFar;
        return soFar;
    }
}
