// GDocument: the pages by position, the page commands Next, Previous and Go to Page, the file
// settings, and the document's undo records.
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GFixedObjectID.h"
#include "GSource/Core/GMessageBoxes.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Core/GUndoStack.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GAddNewPageOptions.h"
#include "GSource/Document/GDialogFrontEnds.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GFileSettings.h"
#include "GSource/Document/GMainWindow.h"
#include "GSource/Document/GPage.h"
#include "Resources/StringIDs.h"

namespace {

const char* const kSourceName = "GSource/GDocumentPages";
// A kind of undo record that holds only the current page's index.
constexpr int32_t kPageIndexRecord = 3;

// SetCurrentPage uses this to tell a page change that is itself the user's command, and so needs
// its own undo record, from one made in the course of another command.
bool IsPageNavigation(int32_t message)
{
    return message == GPageMsg::kNextPage || message == GPageMsg::kPreviousPage ||
           message == GPageMsg::kGoToPage;
}

}  // namespace

// ---- Pages by position ----

int32_t GDocument::GetNumPages() const { return GetNumChildren(); }

// An index out of range falls back to the first page, so null means there are no pages or the
// child found is no GPage. Callers that must not land on the first page check the range
// themselves, as SetCurrentPage does.
GPage* GDocument::GetPage(int32_t n) const
{
    if (m_Children.empty())
        return nullptr;
    if (n < 0 || n >= GetNumPages())
        n = 0;
    return dynamic_cast<GPage*>(*std::next(m_Children.begin(), n));
}

int32_t GDocument::GetCurrentPageIndex()
{
    GPage* current = GetCurrentPage();
    return current != nullptr ? IndexOfChild(current->GetID()) : -1;
}

int32_t GDocument::GetCurrentPageID()
{
    GPage* current = GetCurrentPage();
    return current != nullptr ? current->GetID() : 0;
}

// Positions count from 0 and the text from 1: for n = 2 an untitled page gives the page word and
// "3", a titled one "3: " and its title. The number comes from n itself, so it fits the page only
// while n is in range.
std::string GDocument::GetPageTitle(int32_t n) const
{
    GPage* page = GetPage(n);
    if (page == nullptr)
        return std::string();
    if (page->GetTitle().empty())
        return LoadResourceString(GStringID::kPage) + " " + std::to_string(n + 1);
    return std::to_string(n + 1) + ": " + page->GetTitle();
}

void GDocument::SetCurrentPage(int32_t n, bool activate)
{
    if (n < 0 || n >= GetNumPages())
        return;
    GPage* page = GetPage(n);
    if (page == nullptr)
        return;
    // Without activation only the identifier changes: nothing is hidden, shown, recorded or sent.
    // CopyFrom takes this path for a document that is not live.
    if (!activate) {
        m_nCurrentPageID = page->GetID();
        return;
    }
    // Starting at 1 lets a change that is no navigation command go straight on to the switch. An
    // answer of 2 from RecordUndo skips the switch, and only 1 adds an undo step.
    int32_t recorded = 1;
    GApplicationBrain* brain = GetApplicationBrain();
    if (brain != nullptr && IsPageNavigation(brain->GetCurrentMessage())) {
        // Recorded before the switch, while GetCurrentPageIndex still gives the page being left.
        // Next and Previous are recorded as kGoToPage too, because GetUndoKind gives the small
        // page-index record for that message alone; under their own messages they would ask for a
        // snapshot.
        recorded = RecordUndo(GPageMsg::kGoToPage);
        if (recorded == 1)
            RecordUndoStep(GPageMsg::kGoToPage, GetType(), GetID());
    }
    const bool live = m_nUndoState <= GUndoState::kSnapshot;
    if (recorded != 2) {
        if (live)
            SendMessageToBrain(GViewMsg::kDeactivateEdit, nullptr);
        // The old page is hidden before m_nCurrentPageID changes, since afterwards GetCurrentPage
        // would no longer lead to it.
        if (GPage* old = GetCurrentPage())
            old->Hide();
        if (m_nUndoState == GUndoState::kLive)
            page->Show();
        m_nCurrentPageID = page->GetID();
        if (live)
            SendMessageToBrain(GQZMsg::kSetPageAsCurrentTarget, nullptr);
    }
    if (live)
        SendMessageToBrain(GQZMsg::kUpdateToolbars, nullptr);
}

// ---- File settings ----

void GDocument::EditFileSettings()
{
    GFileSettings settings{m_bRadians, m_nNumDerivativePoints, m_nNumSmoothingPoints};
    if (!OSEditFileSettings(settings))
        return;
    // The record is made while the old settings are still in place; any answer but 1 leaves them
    // unchanged. The change message goes out last, so that its receivers find the new values.
    if (RecordUndo(GDocMsg::kFileSettings) != 1)
        return;
    RecordUndoStep(GDocMsg::kFileSettings, GetType(), GetID());
    m_bRadians = settings.Radians;
    m_nNumDerivativePoints = settings.NumDerivativePoints;
    m_nNumSmoothingPoints = settings.NumSmoothingPoints;
    SendMessageToBrain(GDocMsg::kFileSettingsChanged, nullptr);
}

// ---- Copies and undo ----

void GDocument::CopyFrom(GStdObject* source)
{
    GStdUndoObject::CopyFrom(source);
    auto* other = dynamic_cast<GDocument*>(source);
    if (other == nullptr)
        return;
    m_bDirty = other->m_bDirty;
    m_UserFileName = other->m_UserFileName;
    m_CreationDateTime = other->m_CreationDateTime;
    m_bPortrait = other->m_bPortrait;
    m_bAutoscaleFromZero = other->m_bAutoscaleFromZero;
    m_nMathType = other->m_nMathType;
    m_bAllowOptionsDialogs = other->m_bAllowOptionsDialogs;
    m_bAllowAutoCurveFit = other->m_bAllowAutoCurveFit;
    m_nPageView = other->m_nPageView;
    m_CustomCurveFits = other->m_CustomCurveFits;
    m_FileIDString = other->m_FileIDString;
    m_bRadians = other->m_bRadians;
    m_nNumDerivativePoints = other->m_nNumDerivativePoints;
    m_nNumSmoothingPoints = other->m_nNumSmoothingPoints;
    // The page at the other's position: a snapshot's pages are the live pages' twins.
    const int32_t index = other->GetCurrentPageIndex();
    // An index of -1 (the other has no current page) or one past this document's pages leaves the
    // current page as it is.
    if (index >= 0 && index < GetNumPages())
        SetCurrentPage(index, m_nUndoState == GUndoState::kLive);
}

void GDocument::CopyInto(GStdObject* target)
{
    auto* document = dynamic_cast<GDocument*>(target);
    if (!AssertCheck(document != nullptr, kSourceName, __LINE__))
        return;
    GStdUndoObject::CopyInto(target);
    // The clones must be in place before CopyFrom runs, because it picks the current page by its
    // position among the children. The undo state is set before it too, so that the pick only
    // notes the page's identifier and does not touch the screen.
    for (GStdObject* clone : CloneChildren()) {
        clone->SetParent(document);
        document->m_Children.push_back(clone);
    }
    document->m_nUndoState = GUndoState::kUnfilled;
    document->CopyFrom(this);
}

int32_t GDocument::CopyDataFrom(GStdObject* snapshot)
{
    auto* other = dynamic_cast<GDocument*>(snapshot);
    if (!AssertCheck(other != nullptr, kSourceName, __LINE__))
        return 0;
    const GFileSettings before{m_bRadians, m_nNumDerivativePoints, m_nNumSmoothingPoints};
    GStdObject* restoring = nullptr;
    // The pages are restored first, since CopyFrom then looks for the snapshot's current page by
    // position among them.
    RestoreChildren(&other->m_Children.AsList(), &restoring);
    // The flag follows the undo history (whether the document differs from its file now), and
    // the name is the file it is saved as now: neither goes back with the snapshot.
    const bool dirty = m_bDirty;
    const std::string userFileName = m_UserFileName;
    CopyFrom(other);
    m_bDirty = dirty;
    m_UserFileName = userFileName;
    const int32_t answer = GStdUndoObject::CopyDataFrom(snapshot);
    // CopyFrom has just taken the page view from the snapshot, so the restored pages are sized for
    // that view and not for the one before the undo.
    SendMessageToChildren(m_nPageView != 0 ? GPageMsg::kSetPageBoundsForPrinting
                                           : GPageMsg::kSetPageBoundsToMaxClient,
                          nullptr, true);
    if (GPage* page = GetCurrentPage())
        page->Invalidate();
    // Calculated columns computed with the restored settings again.
    const GFileSettings after{m_bRadians, m_nNumDerivativePoints, m_nNumSmoothingPoints};
    if (!(before == after))
        SendMessageToBrain(GDocMsg::kFileSettingsChanged, nullptr);
    return answer;
}

int32_t GDocument::GetUndoKind(int32_t message)
{
    return message == GPageMsg::kGoToPage ? kPageIndexRecord : GUndoObject::kSnapshot;
}

GUndoObject GDocument::MakeUndoRecord(int32_t kind)
{
    if (kind != kPageIndexRecord)
        return GStdUndoObject::MakeUndoRecord(kind);
    GUndoObject record(kind);
    record.SetDeleter(GetUndoDataDeleter());
    // The record owns this number, which DeleteUndoRecordData frees. With no current page it holds
    // -1, which SetCurrentPage ignores when the record is restored.
    record.SetData(new int32_t(GetCurrentPageIndex()));
    return record;
}

void GDocument::RestoreUndoRecord(GUndoObject record)
{
    if (record.GetKind() == kPageIndexRecord && record.GetData() != nullptr) {
        SetCurrentPage(*static_cast<int32_t*>(record.GetData()), true);
        PostRestoredFromUndo();
        return;
    }
    GStdUndoObject::RestoreUndoRecord(record);
}

GUndoObject::Deleter GDocument::GetUndoDataDeleter() { return &GDocument::DeleteUndoRecordData; }

void GDocument::DeleteUndoRecordData(GUndoObject* record)
{
    // The kind tells what the data pointer refers to, so this test has to match what
    // MakeUndoRecord allocates. Other kinds, and a null record, go to the base class.
    if (record != nullptr && record->GetKind() == kPageIndexRecord)
        delete static_cast<int32_t*>(record->GetData());
    else
        GStdUndoObject::DeleteUndoData(record);
}

// ---- New and deleted pages ----

void GDocument::NewPage()
{
    GPage* current = GetCurrentPage();
    if (!AssertCheck(current != nullptr, kSourceName, __LINE__))
        return;
    const int32_t index = GetCurrentPageIndex();
    GAddNewPageOptions options;
    options.m_NewPage = GPage::GetDefaultPageOptions();
    // Page numbers count from 1: with the third page current (index 2), the dialog gets 3 for it
    // and 4 for the new page.
    options.m_NewPage.m_nPageNumber = index + 2;
    options.m_CurrentPage = current->GetPageOptions();
    options.m_CurrentPage.m_nPageNumber = index + 1;
    if (!RunAddNewPageDialog(options))
        return;
    auto* world = dynamic_cast<GDataWorld*>(GetObjectPtrFromID(GFixedObjectID::kDataWorld));
    GApplicationBrain* brain = GetApplicationBrain();
    if (!AssertCheck(world != nullptr && brain != nullptr, kSourceName, __LINE__))
        return;
    const std::vector<int32_t> none;
    world->SetCloneAllDataOnly(&none);
    if (brain->RecordUndoCheckpoint(GPageMsg::kCreateNewPage, false, true, true, true, true))
        InsertNewPage(options, current, index);
    // Runs whether or not the checkpoint was made, so that the cloning limit set above does not
    // outlast this command.
    world->ResetCloneAllData();
}

void GDocument::InsertNewPage(const GAddNewPageOptions& options, GPage* current, int32_t index)
{
    current->Hide();
    CheckMemoryFailure();
    auto* page = new GPage(GObjectTypeCode::kPage, this);
    page->SetPageOptions(options.m_NewPage);
    AddChild(page, current->GetID(), options.m_bInsertAfter);
    // With index 2 current, a page inserted after it stands at 3; one inserted before it takes 2
    // and moves the current page to 3.
    SetCurrentPage(options.m_bInsertAfter ? index + 1 : index, true);
    if (GMainWindow* window = GetApplicationBrain()->GetMainWindow())
        window->SetPageView(m_nPageView);
    if (options.m_nStartingContents == GAddNewPageOptions::kNewDataSetAndGraph) {
        int32_t dataSetID =
            SendMessageToID(GFixedObjectID::kDataWorld, GDataMsg::kNewDefaultDataSet, nullptr);
        page->Message(GPageMsg::kNewDefaultUIObjects, &dataSetID);
    } else if (options.m_nStartingContents == GAddNewPageOptions::kCopyOfCurrentPage) {
        // The copy goes through the same fragment text as a paste: every object is selected,
        // written out and pasted into the new page. An empty page leaves nothing to paste.
        current->SelectAllObjects(true);
        const GUIObjectList selected = current->GetSelectedObjects();
        if (!selected.empty()) {
            std::string fragment;
            GPage::WriteObjectsFragment(selected, &fragment);
            page->PasteData(6, &fragment);
        }
    }
    SendMessageToID(GFixedObjectID::kMainWindow, GQZMsg::kUpdateToolbars, nullptr);
}

void GDocument::DeletePage()
{
    // The last page cannot be deleted, so a page is always left to become current below.
    if (GetNumPages() < 2) {
        AlertBeep();
        return;
    }
    GApplicationBrain* brain = GetApplicationBrain();
    if (brain == nullptr ||
        !brain->RecordUndoCheckpoint(GPageMsg::kDeletePage, false, true, true, true, true))
        return;
    const int32_t index = GetCurrentPageIndex();
    GPage* page = GetPage(index);
    // The page is told while it is still among the children; it then leaves the list before it is
    // freed, so that the list never holds a dead pointer.
    page->Message(GTempMsg::kAboutToBeDeleted, nullptr);
    m_Children.remove(page);
    // Cleared so that SetCurrentPage does not look for the deleted page in order to hide it.
    m_nCurrentPageID = 0;
    delete page;
    // The page before the deleted one becomes current: deleting index 3 shows 2. Deleting index 0
    // shows 0 again, now the former second page.
    SetCurrentPage(index - 1 >= 0 ? index - 1 : 0, true);
    SendMessageToID(GFixedObjectID::kMainWindow, GQZMsg::kUpdateToolbars, nullptr);
}
