/*
 * Builds, copies, snapshots, configures and shows a page. Initialize gives every constructor the
 * same starting state, and CopyFrom then lays another page's settings over it. Undo works on whole
 * pages: MakeUndoRecord stores a clone, RestoreUndoRecord feeds it back through CopyDataFrom, and
 * AfterUndoRedo marks the objects of the snapshot that has just changed lists. Show and Hide
 * switch the page between the live and unfilled undo states, and the first draw may raise the
 * page-information dialog through ShowPageInfoOnce.
 */
#include "GSource/Document/GPage.h"

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GAsyncQueue.h"
#include "GSource/Core/GFixedObjectID.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Document/GDialogFrontEnds.h"
#include "GSource/Document/GMainWindow.h"
#include "GSource/Drawing/GDrawing.h"
#include "GSource/PageObjects/GUIObject.h"

namespace {

const char* const kSourceName = "GSource/GPage";
constexpr int kNamedPageColor = 29;
constexpr int kNamedGraphPaperLineColor = 30;
constexpr double kDefaultGraphPaperSpacing = 0.25;
constexpr double kNewObjectStep = 0.03;
constexpr double kNewObjectRoom = 4.0;
constexpr double kNewObjectRestart = 1.1;

// One coordinate of the next-object position moved on: restarted when the room an object
// needs would pass the page's edge.
double AdvanceCoordinate(double value, double edge)
{
    // With the edge at 10, 5.9 becomes 5.93 and is kept, since 9.93 still fits; 5.98 becomes 6.01,
    // needs 10.01 and restarts at 1.1. The restart value is not tested itself, so with the edge at
    // 5 every call answers 1.1.
    value += kNewObjectStep;
    return value + kNewObjectRoom > edge ? kNewObjectRestart : value;
}

}  // namespace

// ---- Construction ----

GPage::GPage() { Initialize(); }

GPage::GPage(int32_t type, GStdObject* parent) : GStdUndoObject(type, parent)
{
    AssertCheck(parent != nullptr, kSourceName, __LINE__);
    Initialize();
    OSInitialize();
}

GPage::GPage(GPage* source) : GStdUndoObject(source)
{
    // Must come before CopyFrom, which leaves the bounds, the next-object position and the mouse
    // state alone; they keep the values set here.
    Initialize();
    CopyFrom(source);
    OSInitialize();
}

GPage::~GPage()
{
    // While this body runs, virtual calls still reach the page's overrides, GetUndoDataDeleter
    // among them; in the base destructor they no longer would.
    ClearUndoList();
    ClearRedoList();
    DeleteAllChildren();
}

void GPage::Initialize()
{
    m_pCDC = nullptr;
    m_bActive = false;
    m_bDrawingForScreen = true;
    m_bPageInfoPending = true;
    SetPageOptions(GetDefaultPageOptions());
    m_nMouseMode = 0;
    m_nLastMouseX = 0;
    m_nLastMouseY = 0;
    m_pForwardedEventsObject = nullptr;
    m_bMoved = false;
    m_bClickedSelected = false;
    m_DragList.clear();
    m_bRestoring = false;
    // Stays unfilled until Show or ActivateUndo makes the page live.
    m_nUndoState = GUndoState::kUnfilled;
    // The page starts as its own sub-target. This reads the type and identifier, so the base must
    // already be constructed.
    m_CurrentSubTarget = GetTypeAndID();
    m_Bounds = GDrawing::GetPaperPageBounds();
    m_NewObjectPosition = GDoublePoint(kFirstObjectPosition, kFirstObjectPosition);
    IncrementBroadcastingCounter();
}

// ---- Copying ----

void GPage::CopyFrom(GStdObject* source)
{
    if (!AssertCheck(source != nullptr, kSourceName, __LINE__))
        return;
    GStdUndoObject::CopyFrom(source);
    // A source that is not a page has still had its base part copied by now; only the page
    // settings are skipped.
    const auto* page = dynamic_cast<const GPage*>(source);
    if (page == nullptr)
        return;
    m_bActive = page->m_bActive;
    m_Title = page->m_Title;
    m_PageColor = page->m_PageColor;
    m_bDisplayPageInfo = page->m_bDisplayPageInfo;
    m_PageInfo = page->m_PageInfo;
    // Copied too, so a copy of a page whose information was already shown does not show it again.
    m_bPageInfoPending = page->m_bPageInfoPending;
    m_bGraphPaper = page->m_bGraphPaper;
    m_GraphPaperSpacing = page->m_GraphPaperSpacing;
    m_GraphPaperLineColor = page->m_GraphPaperLineColor;
    m_CurrentSubTarget = page->m_CurrentSubTarget;
}

GStdObject* GPage::Clone() { return CloneAs<GPage>(); }

void GPage::CopyInto(GStdObject* target)
{
    if (!AssertCheck(target != nullptr, kSourceName, __LINE__))
        return;
    GStdUndoObject::CopyInto(target);
    target->CopyFrom(this);
    target->ReplaceChildren(CloneChildren());
}

int32_t GPage::CopyDataFrom(GStdObject* snapshot)
{
    return RestoreWithChildrenFrom(snapshot, [this] {
        SendMessageToID(GFixedObjectID::kMainWindow, GQZMsg::kUpdateToolbars, nullptr);
        Invalidate();
    });
}

// ---- Undo ----

int32_t GPage::GetUndoKind(int32_t) { return GUndoObject::kSnapshot; }

GUndoObject GPage::MakeUndoRecord(int32_t kind)
{
    GUndoObject record(kind);
    record.SetDeleter(GetUndoDataDeleter());
    // A failed clone leaves a record without data, which restores nothing.
    record.SetData(CloneForUndoRecord());
    return record;
}

void GPage::RestoreUndoRecord(GUndoObject record)
{
    // IsRestoring answers true during both the copy and the step after it, and false again even
    // when the record held no data.
    m_bRestoring = true;
    if (record.GetData() != nullptr) {
        CopyDataFrom(static_cast<GStdObject*>(record.GetData()));
        PostRestoredFromUndo();
    }
    m_bRestoring = false;
}

GUndoObject::Deleter GPage::GetUndoDataDeleter() { return &GPage::DeletePageSnapshot; }

// Records of another kind are left alone. The record's pointer is not cleared, so this may run
// only once for each record.
void GPage::DeletePageSnapshot(GUndoObject* record)
{
    if (record != nullptr && record->GetKind() == GUndoObject::kSnapshot)
        delete static_cast<GStdObject*>(record->GetData());
}

void GPage::AfterUndoRedo(bool redo)
{
    // A redo has put its snapshot at the front of the undo list, an undo at the front of the redo
    // list.
    const GUndoList list = redo ? GetUndoList() : GetRedoList();
    if (list.empty() || list.front().GetKind() != GUndoObject::kSnapshot)
        return;
    auto* snapshot = static_cast<GStdObject*>(list.front().GetData());
    if (snapshot == nullptr)
        return;
    // Passed by address and gone when this method returns, so a receiver must copy the value, not
    // keep the pointer.
    int32_t removed = GUndoState::kRemovedSnapshot;
    for (GStdObject* object : snapshot->GetChildren())
        object->Message(GUndoMsg::kSetUndoState, &removed);
}

// Gives the same undo state as Show, but neither makes the page active nor repaints.
void GPage::ActivateUndo() { SetUndoState(GUndoState::kLive); }

// ---- Settings ----

GPageOptions GPage::GetPageOptions() const
{
    GPageOptions options;
    options.m_Title = m_Title;
    options.m_PageColor = m_PageColor;
    options.m_bDisplayPageInfo = m_bDisplayPageInfo;
    options.m_PageInfo = m_PageInfo;
    options.m_bGraphPaper = m_bGraphPaper;
    options.m_GraphPaperSpacing = m_GraphPaperSpacing;
    options.m_GraphPaperLineColor = m_GraphPaperLineColor;
    options.m_nPageNumber = 0;
    return options;
}

// A setting added to GPageOptions must be carried here, in GetPageOptions and in CopyFrom, as each
// copies field by field.
void GPage::SetPageOptions(const GPageOptions& options)
{
    m_Title = options.m_Title;
    m_PageColor = options.m_PageColor;
    m_bDisplayPageInfo = options.m_bDisplayPageInfo;
    m_PageInfo = options.m_PageInfo;
    m_bGraphPaper = options.m_bGraphPaper;
    m_GraphPaperSpacing = options.m_GraphPaperSpacing;
    m_GraphPaperLineColor = options.m_GraphPaperLineColor;
}

GPageOptions GPage::GetDefaultPageOptions()
{
    GPageOptions options;
    options.m_PageColor = GDrawing::GetNamedColor(kNamedPageColor);
    options.m_GraphPaperSpacing = kDefaultGraphPaperSpacing;
    options.m_GraphPaperLineColor = GDrawing::GetNamedColor(kNamedGraphPaperLineColor);
    return options;
}

void GPage::SetPageBounds(const GDoubleRect& bounds)
{
    if (bounds != m_Bounds)
        SetBounds(bounds);
}

void GPage::Invalidate()
{
    GApplicationBrain* brain = GetApplicationBrain();
    if (brain != nullptr && brain->GetMainWindow() != nullptr)
        brain->GetMainWindow()->Refresh();
}

GDoublePoint GPage::AdvanceNewObjectPosition()
{
    // The coordinates restart independently, so on a wide page y jumps back to the top while x
    // keeps moving right.
    m_NewObjectPosition.x = AdvanceCoordinate(m_NewObjectPosition.x, m_Bounds.right);
    m_NewObjectPosition.y = AdvanceCoordinate(m_NewObjectPosition.y, m_Bounds.bottom);
    return m_NewObjectPosition;
}

// ---- Showing and drawing ----

void GPage::Show()
{
    m_bActive = true;
    SetUndoState(GUndoState::kLive);
    Invalidate();
}

void GPage::Hide()
{
    m_bActive = false;
    SetUndoState(GUndoState::kUnfilled);
}

void GPage::DrawObjects(const GUIObjectList* objects)
{
    // Null means every object, but an empty list draws nothing; DrawSelectedObjects relies on this
    // when nothing is selected.
    const GUIObjectList all = objects != nullptr ? *objects : GetObjects();
    for (GUIObject* object : all)
        object->DrawWithHandles();
}

void GPage::DrawSelectedObjects()
{
    const GUIObjectList selected = GetSelectedObjects();
    DrawObjects(&selected);
}

void GPage::ShowPageInfoOnce(bool async)
{
    if (!m_bPageInfoPending)
        return;
    // Cleared before the dialog opens, so a repaint behind it cannot open a second one. It is
    // cleared even when display is off, so turning display on later shows nothing until the flag
    // is set again.
    m_bPageInfoPending = false;
    if (!m_bDisplayPageInfo)
        return;
    if (async)
        PostAsyncMessage(m_nID, GPageMsg::kDisplayPageInfoDialog);
    else
        Message(GPageMsg::kDisplayPageInfoDialog, nullptr);
}

void GPage::ShowPageInfoDialog()
{
    std::string text = m_PageInfo;
    // The leading colons pick the free dialog function; without them the name would find this
    // method, which takes no argument.
    if (::ShowPageInfoDialog(text))
        SetPageInfo(text);
}
