/*
 * Turns the data browser's edit commands, messages and undo records into calls on an attached
 * window and requests to the data world. Each edit command reads the selection from the window at
 * the moment it runs, since this object keeps no copy of it. Delete and a drop refresh the rows
 * themselves, while other changes are announced by messages that lead to Refresh. Where rows are
 * rebuilt and a state is put back, the rebuild comes first. The window pointer may be null, so
 * calls on it are guarded and then do nothing.
 */
#include "GSource/Data/GDataBrowser.h"

#include <algorithm>
#include <memory>
#include <string>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GFixedObjectID.h"
#include "GSource/Core/GMessageBoxes.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Core/GUndoStack.h"
#include "GSource/Data/GData.h"
#include "GSource/Data/GDataBrowserWindow.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"

namespace {

constexpr const char* kSourceName = "GSource/GDataBrowser";

// An object of another class under the fixed identifier comes out as null, so callers test the
// result before they use it.
GDataWorld* FindDataWorld()
{
    return dynamic_cast<GDataWorld*>(GetObjectPtrFromID(GFixedObjectID::kDataWorld));
}

// A null object is allowed and answers false. CanDeleteSelection relies on this when it passes
// lookup results and parents on untested.
bool IsNormalDataSetObject(GStdObject* object)
{
    const auto* set = dynamic_cast<const GDataSet*>(object);
    return set != nullptr && set->IsNormalDataSet();
}

}  // namespace

GDataBrowser::GDataBrowser() = default;

GDataBrowser::GDataBrowser(GStdObject* parent)
    : GStdUndoObject(GObjectTypeCode::kDataBrowser, parent)
{
    OSInitialize();
    IncrementBroadcastingCounter();
}

GDataBrowser::~GDataBrowser() = default;

GStdObject* GDataBrowser::Clone() { return CloneAs<GDataBrowser>(); }

// The shell attaches the window with SetWindow once it has built it.
bool GDataBrowser::OSInitialize() { return true; }

// ---- The window ----

bool GDataBrowser::IsVisible() const { return m_pWindow != nullptr && m_pWindow->IsVisible(); }

GDataBrowserState GDataBrowser::GetState() const
{
    // An attached but hidden window is not asked for its state, so edit commands that arrive
    // meanwhile get an empty selection.
    return IsVisible() ? m_pWindow->GetState() : GDataBrowserState{};
}

void GDataBrowser::SetState(const GDataBrowserState& state)
{
    if (m_pWindow != nullptr)
        m_pWindow->SetState(state);
}

void GDataBrowser::Refresh()
{
    if (m_pWindow != nullptr)
        m_pWindow->RefreshWithState(nullptr);
}

void GDataBrowser::OSShow()
{
    if (m_pWindow != nullptr)
        m_pWindow->Show();
}

void GDataBrowser::OSHide()
{
    if (m_pWindow != nullptr)
        m_pWindow->Hide();
}

void GDataBrowser::ShowWithState(const GDataBrowserState* state)
{
    // The state names objects by identifier, so the rows must be rebuilt before it can select or
    // expand them. Showing comes last, so that the window appears with its selection in place.
    Refresh();
    if (state != nullptr)
        SetState(*state);
    OSShow();
}

void GDataBrowser::EndNameEdit(bool commit)
{
    if (m_pWindow != nullptr)
        m_pWindow->EndNameEdit(commit);
}

std::vector<int> GDataBrowser::GetSelectedIDs() const { return GetState().m_SelectedIDs; }

std::vector<GObjectRef> GDataBrowser::GetSelectedTypesAndIDs() const
{
    std::vector<GObjectRef> refs;
    for (int id : GetSelectedIDs())
        refs.push_back({GetDataObjectType(id), id});
    return refs;
}

// ---- Edit commands ----

int GDataBrowser::Copy()
{
    GDataWorld* world = FindDataWorld();
    if (world == nullptr)
        return -1;
    std::vector<GObjectRef> selection = GetSelectedTypesAndIDs();
    // Any answer but 0 becomes -1, the failure value that the cut command tests.
    return world->CopyToClipboard(&selection) == 0 ? 0 : -1;
}

int GDataBrowser::Paste()
{
    return SendMessageToID(GFixedObjectID::kDataWorld, GDataMsg::kDataBrowserPaste, nullptr);
}

int GDataBrowser::Delete()
{
    // The list is a local passed by address, so it is valid only during the call. Refresh follows
    // whatever the answer, so the rows are rebuilt even when the request failed.
    std::vector<int> selected = GetSelectedIDs();
    const int answer =
        SendMessageToID(GFixedObjectID::kDataWorld, GDataMsg::kDataBrowserDelete, &selected);
    Refresh();
    return answer;
}

int GDataBrowser::Duplicate()
{
    GDataWorld* world = FindDataWorld();
    if (!AssertCheck(world != nullptr, kSourceName, __LINE__))
        return -1;
    // The selection is written to a local string and read back from it, instead of going through
    // Copy and Paste. The message code passed along tells the data world which command the paste
    // serves.
    std::string fragment;
    if (world->WriteSelectionToXMBL(GetSelectedTypesAndIDs(), &fragment) == -1)
        return -1;
    return world->PasteFromXMBL(fragment, GCoreMsg::kEditDuplicate);
}

bool GDataBrowser::DropOnDataSet(const std::vector<GObjectRef>& dragged, const GObjectRef& target)
{
    if (target.m_nType != GObjectTypeCode::kDataSet) {
        AlertBeep();
        return false;
    }
    // Only columns are taken from a mixed drag: column 12, data set 5 and column 14 send {12, 14}.
    // A drag without columns fails without the beep that a wrong target gets.
    std::vector<int> columns;
    for (const GObjectRef& ref : dragged) {
        if (ref.m_nType == GObjectTypeCode::kDataColumn)
            columns.push_back(ref.m_nID);
    }
    if (columns.empty())
        return false;
    if (SendMessageToID(target.m_nID, GDataMsg::kAddNewSimilarColumns, &columns) == -1)
        return false;
    Refresh();
    return true;
}

// ---- Messages ----

bool GDataBrowser::CanDeleteSelection() const
{
    // One deletable object is enough to enable the command, even if the rest of the selection does
    // not qualify. A data object counts only when its direct parent is a normal data set.
    for (int id : GetSelectedIDs()) {
        GStdObject* object = GetDataObjectPtr(id);
        if (IsNormalDataSetObject(object))
            return true;
        if (dynamic_cast<GData*>(object) != nullptr && IsNormalDataSetObject(object->GetParent()))
            return true;
    }
    return false;
}

bool GDataBrowser::IsEnabledForMessage(int32_t message)
{
    switch (message) {
    case GCoreMsg::kEditCut:
    case GCoreMsg::kEditCopy:
    case GCoreMsg::kEditDuplicate: return !GetSelectedIDs().empty();
    case GCoreMsg::kEditPaste: return GDataWorld::OSClipboardHasData();
    case GCoreMsg::kEditDelete: return CanDeleteSelection();
    case GCoreMsg::kEditSelectAll: return true;
    default: return false;
    }
}

void GDataBrowser::AppendToCurrentUndo()
{
    GApplicationBrain* brain = GetApplicationBrain();
    if (brain == nullptr)
        return;
    // The step in progress belongs to the command the brain is handling, so that command's message
    // is the kind under which the browser's state is recorded. The step is extended only when
    // RecordUndo answers 1.
    const int32_t message = brain->GetCurrentMessage();
    if (RecordUndo(message) == 1)
        AppendToUndoStep(message, GetType(), GetID(), true, false);
}

int32_t GDataBrowser::Message(int32_t message, void* data)
{
    switch (message) {
    case GCoreMsg::kEditCut: {
        const int copied = Copy();
        // Nothing is deleted unless the copy succeeded, or a failed cut would lose the selection.
        return copied == -1 ? -1 : Delete();
    }
    case GCoreMsg::kEditCopy: return Copy();
    case GCoreMsg::kEditPaste: return Paste();
    case GCoreMsg::kEditDelete: return Delete();
    case GCoreMsg::kEditSelectAll: OSSelectAll(); return 0;
    case GCoreMsg::kEditDuplicate: return Duplicate();
    case GDataMsg::kNewDataObjectsAdded:
    case GQZMsg::kUpdateDataBrowser: Refresh(); return 0;
    case GDataMsg::kDataBrowserGetState:
        // data: GDataBrowserState to fill
        if (data == nullptr)
            return 0;
        *static_cast<GDataBrowserState*>(data) = GetState();
        // 1 tells the sender that its structure was filled, while a null pointer gives 0.
        return 1;
    case GDataMsg::kDataBrowserSetState:
        // data: GDataBrowserState
        if (data != nullptr)
            SetState(*static_cast<GDataBrowserState*>(data));
        return 0;
    case GDataMsg::kDataBrowserSelectDataSet:
        // data: int*, a data set's identifier, or null
        if (!IsVisible())
            OSShow();
        if (data != nullptr) {
            // A hidden window would give an empty state, which is why it is shown before this
            // point. The expanded data sets are read and handed back, and only the selection is
            // replaced.
            GDataBrowserState state = GetState();
            state.m_SelectedIDs = {*static_cast<int*>(data)};
            SetState(state);
        }
        return 0;
    case GDataMsg::kDataBrowserPreserveStateUpdate: {
        // Refresh passes the window no state, so the selection and expansion are read before it
        // and put back after it.
        const GDataBrowserState state = GetState();
        Refresh();
        SetState(state);
        return 0;
    }
    case GQZMsg::kToggleDataBrowser:
        if (IsVisible())
            OSHide();
        else
            ShowWithState(nullptr);
        return 0;
    case GQZMsg::kShowDataBrowser:
    case GViewMsg::kShow:
        // data: GDataBrowserState to apply, or null
        ShowWithState(static_cast<const GDataBrowserState*>(data));
        return 0;
    case GQZMsg::kHideDataBrowser:
    case GViewMsg::kHide: OSHide(); return 0;
    case GUndoMsg::kAppendToCurrentUndo: AppendToCurrentUndo(); return 0;
    case GViewMsg::kRefresh: OSRefresh(); return 0;
    case GViewMsg::kDeactivateEdit: EndNameEdit(true); return 0;
    default: return GStdUndoObject::Message(message, data);
    }
}

// ---- Undo ----

GUndoObject GDataBrowser::MakeUndoRecord(int32_t kind)
{
    CheckMemoryFailure();
    GUndoObject record(kind);
    // The record carries this allocation as an untyped pointer. DeleteUndoData, handed out by
    // GetUndoDataDeleter, must free it as the same type.
    record.SetData(new GDataBrowserState(GetState()));
    return record;
}

void GDataBrowser::RestoreUndoRecord(GUndoObject record)
{
    // Undo may have changed which objects exist, so the rows are rebuilt before the recorded
    // selection is applied.
    Refresh();
    if (const auto* state = static_cast<const GDataBrowserState*>(record.GetData()))
        SetState(*state);
    PostRestoredFromUndo();
}

GUndoObject::Deleter GDataBrowser::GetUndoDataDeleter() { return &GDataBrowser::DeleteUndoData; }

void GDataBrowser::DeleteUndoData(GUndoObject* record)
{
    if (record != nullptr)
        delete static_cast<GDataBrowserState*>(record->GetData());
}
