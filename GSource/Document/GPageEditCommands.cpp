// GPage: the page's own edit commands (cut, copy, paste, delete, select all, duplicate) for
// when no sub-target object took them, the routing of the New commands, and data objects
// dropped on the page.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GIDLists.h"
#include "GSource/Core/GMessageBoxes.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Core/GUndoStack.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GPage.h"
#include "GSource/Document/GPageWindowFunctions.h"
#include "GSource/Drawing/GDrawing.h"
#include "GSource/PageObjects/GUIObject.h"
#include "GSource/PageObjects/GUITable.h"
#include "Resources/StringIDs.h"

namespace {

constexpr int32_t kDropDataObjects = 2;
constexpr int32_t kUpdateAll = 1;
const char* const kSourceName = "GSource/GPageEditCommands";

// Tells whether the given message is the one the brain is carrying out at present. DeleteSelection
// uses this to decide if it records an undo checkpoint. Without a brain the answer is false.
bool IsRunning(int32_t message)
{
    GApplicationBrain* brain = GetApplicationBrain();
    return brain != nullptr && brain->IsCurrentMessage(message);
}

bool Contains(const GUIObjectList& objects, const GUIObject* object)
{
    return std::find(objects.begin(), objects.end(), object) != objects.end();
}

}  // namespace

// The answers differ by command: copy passes on 1, 0 or -1 from CopyObjects, cut gives 0 or -1,
// and an unknown message gives 0, the same as a command that had nothing to do.
int32_t GPage::DoEditCommand(int32_t message, void* data)
{
    switch (message) {
    case GCoreMsg::kEditCut: return Cut();
    case GCoreMsg::kEditCopy: {
        // The page's selection itself is widened here and stays so after the copy. Orphans are
        // dropped from the local list only, so an object can remain selected without being copied.
        SelectSubordinatesOfSelection();
        GUIObjectList selection = GetSelectedObjects();
        DropOrphanSubordinates(selection);
        return CopyObjects(&selection);
    }
    case GCoreMsg::kEditPaste: return Paste();
    case GCoreMsg::kEditDelete: DeleteSelection(false); return 0;
    case GCoreMsg::kEditDeleteSingleObject:  // data: int* identifier of the child
        // Without an identifier the command does nothing and still answers 0.
        if (data != nullptr)
            DeleteChild(*static_cast<int*>(data));
        return 0;
    case GCoreMsg::kEditSelectAll: return SelectAll();
    case GCoreMsg::kEditDuplicate: DuplicateSelection(); return 0;
    case GViewMsg::kKeyBoardEvent: return HandleGraphCommand(message, data);  // data: GKeyEvent*
    default: return 0;
    }
}

int32_t GPage::SelectAll()
{
    const GUIObjectList selected = GetSelectedObjects();
    // A single selected object gets the first chance: it is asked whether it is enabled for the
    // command and then sent it. Only its kHandled answer leaves the page's selection alone; in
    // every other case all objects on the page become selected.
    if (selected.size() == 1) {
        int32_t asked = GCoreMsg::kEditSelectAll;
        GUIObject* only = selected.front();
        if (only->Message(GCoreMsg::kIsEnabledForMessage, &asked) == GMessageResult::kYes &&
            only->Message(GCoreMsg::kEditSelectAll, nullptr) == GMessageResult::kHandled)
            return GMessageResult::kHandled;
    }
    SelectAllObjects(true);
    return GMessageResult::kHandled;
}

int32_t GPage::Cut()
{
    // Tested before the copy, so a selection of locked objects alone leaves the clipboard as it
    // was.
    if (GetNumSelectedUnlockedObjects() == 0)
        return 0;
    SelectSubordinatesOfSelection();
    GUIObjectList copied = GetSelectedObjects();
    DropOrphanSubordinates(copied);
    const int32_t answer = CopyObjects(&copied);
    // Only what went onto the clipboard is taken off the page: nothing after an empty or
    // failed copy, and never a selected object the copy left out (an orphan result box).
    if (answer != 1)
        return answer == -1 ? -1 : 0;
    GUIObjectList leftOut;
    // DeleteSelection works on the selection, not on a list, so the objects left out of the copy
    // are deselected for its duration and remembered in leftOut.
    for (GUIObject* object : GetSelectedObjects()) {
        if (!Contains(copied, object)) {
            object->SetSelected(false);
            leftOut.push_back(object);
        }
    }
    DeleteSelection(true);
    // Runs even when DeleteSelection returned early, so the left-out objects get their selection
    // back either way.
    for (GUIObject* object : leftOut)
        object->SetSelected(true);
    return 0;
}

int32_t GPage::CopyObjects(GUIObjectList* objects)
{
    if (objects == nullptr || objects->empty())
        return 0;
    return CopyObjectsToClipboard(objects);
}

// Answers 1 when both the objects and their picture were placed, 0 for an empty list, and -1 for a
// null list or a clipboard failure. Cut deletes only on 1.
int32_t GPage::CopyObjectsToClipboard(GUIObjectList* objects)
{
    RequestWaitCursor();
    if (objects == nullptr)
        return -1;
    if (objects->empty())
        return 0;
    std::string fragment;
    WriteObjectsFragment(*objects, &fragment);
    // The picture is tried only after the objects were placed. If the picture alone fails, the
    // user still sees the error and the answer is -1, so a cut then removes nothing.
    if (PutPageObjectsOnClipboard(std::move(fragment), true) &&
        PutSelectionPictureOnClipboard(false))
        return 1;
    MessageBoxOK(LoadResourceString(GStringID::kClipboardError));
    return -1;
}

int32_t GPage::Paste()
{
    if (!IsPageObjectsFormatAvailable())
        return 0;
    // The format test above does not guarantee the data, so a fetch that yields nothing also ends
    // with 0.
    const std::optional<Platform::SharedClipboardData> fragment = GetPageObjectsFromClipboard();
    if (!fragment.has_value())
        return 0;
    // PasteData's kind 6, on the text where the clipboard holds it.
    return PasteFragment(fragment->bytes, false) ? 1 : 0;
}

void GPage::DeleteSelection(bool cut)
{
    if (GetNumSelectedUnlockedObjects() == 0)
        return;
    int32_t undoState = 2;
    // The objects are told the undo state in turn, and the first one with a nonzero answer ends
    // the round.
    for (GUIObject* object : GetSelectedObjects()) {
        if (object->Message(GUndoMsg::kSetUndoState, &undoState) != 0)
            break;
    }
    const int32_t command = cut ? GCoreMsg::kEditCut : GCoreMsg::kEditDelete;
    GApplicationBrain* brain = GetApplicationBrain();
    // The checkpoint is recorded only while the matching cut or delete command is the brain's
    // current message; a call from elsewhere deletes without recording one here.
    if (brain != nullptr && IsRunning(command)) {
        const std::vector<int32_t> refs =
            CollectNonPageRefs(GetSelectedUnlockedObjectsWithDescendants(), true);
        GDataWorld* world = brain->GetDataWorld();
        // The list must be set before the checkpoint is recorded, and refs must outlive that call
        // because its address is passed. The reset comes before the test of granted, so a refusal
        // does not leave the list in force.
        if (world != nullptr)
            world->SetCloneAllDataOnly(&refs);
        const bool granted = brain->RecordUndoCheckpoint(command, false, true, true, true, true);
        if (world != nullptr)
            world->ResetCloneAllData();
        if (!granted)
            return;
    }
    DeleteSelectedObjects();
}

std::vector<int32_t> GPage::GetTablesForStrikeThrough() const
{
    std::vector<GUITable*> tables;
    for (GStdObject* object : GetDescendantsOfType(GObjectTypeCode::kPageTable)) {
        if (auto* table = dynamic_cast<GUITable*>(object))
            tables.push_back(table);
    }
    // One selected table narrows the search to selected tables; with none selected, all tables
    // count. If table A is selected but its HasSelection is false, and unselected table B's is
    // true, the result is empty.
    const bool anySelected =
        std::any_of(tables.begin(), tables.end(), [](GUITable* t) { return t->IsSelected(); });
    std::vector<int32_t> ids;
    for (GUITable* table : tables) {
        if ((!anySelected || table->IsSelected()) && table->HasSelection())
            ids.push_back(table->GetID());
    }
    return ids;
}

void GPage::DeleteObjectsForClearAllData()
{
    for (GUIObject* object : GetObjects()) {
        if (object->IsDeletedOnClearAllData())
            DeleteChild(object->GetID());
    }
}

// Columns and data sets dragged from the data browser become a new table whose top-left corner
// lies at the drop point, kept inside the page; the answer is whether the table took columns.
bool GPage::Drop(int32_t dropKind, void* items, int32_t x, int32_t y)
{
    if (dropKind != kDropDataObjects)
        return false;
    // Recorded as Drag and Drop, as a drop on a table is, so the Undo item names it.
    const int32_t recorded = RecordUndo(GViewMsg::kDragAndDrop);
    // An answer of 2 ends the drop before the page is changed, 1 adds a step naming this page, and
    // any other value goes on without a step.
    if (recorded == 2)
        return false;
    if (recorded == 1)
        RecordUndoStep(GViewMsg::kDragAndDrop, GetType(), GetID());
    SelectAllObjects(false);
    auto* table = dynamic_cast<GUITable*>(AllocateObject(GObjectTypeCode::kPageTable, this));
    if (!AssertCheck(table != nullptr, kSourceName, __LINE__))
        return false;
    table->SetParent(this);
    table->Message(GViewMsg::kSelect, nullptr);
    AddChild(table);
    table->SetColumns({}, false);
    // The untyped pointer is cast unchecked, so for this drop kind items must point to a vector of
    // GObjectRef. When it is null or no columns are taken, the table still stays on the page and
    // the answer is false.
    const auto* refs = static_cast<const std::vector<GObjectRef>*>(items);
    const bool added =
        refs != nullptr && table->AddColumns(CollectColumnIDsFromObjectRefs(*refs), 0);
    const GDoublePoint at = GDrawing::ScreenPixelPointToInches(x, y);
    GDoubleRect bounds = table->GetBounds();
    // Moves the corner and keeps the size: a table 4 wide and 5 high dropped at (3, 2) gets the
    // bounds 3, 2, 7, 7 before it is moved inside the page.
    bounds.Set(at.x, at.y, at.x + bounds.Width(), at.y + bounds.Height());
    table->SetBoundsChecked(bounds.MovedInside(m_Bounds));
    table->UpdateOSData(kUpdateAll);
    Invalidate();
    return added;
}
