/*
 * Keeps a document's pages among its child objects and answers the messages sent to it. Message
 * first hands graph messages and a range of page commands to the current page, then handles the
 * document's own settings, page, file and print commands, and leaves the rest to ContainerMessage.
 * The current page is held as an ID, not a pointer, and is looked up among the children each time,
 * so callers must expect null. AllocateStdObject serves requests for new objects through makers
 * chosen by type code.
 */
#include "GSource/Document/GDocument.h"

#include <memory>
#include <new>
#include <ostream>

#include "GSource/Core/GAllocateStdObjectRequest.h"
#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GOSWindow.h"
#include "GSource/Core/GSystemUtilities.h"
#include "GSource/Document/GDocumentFragmentCheck.h"
#include "GSource/Document/GMainWindow.h"
#include "GSource/Document/GPage.h"
#include "GSource/Document/GPageObjectFactory.h"
#include "GSource/Drawing/GDrawing.h"

// Runs none of the set-up of the constructor below: no creation time, file ID or first page is
// made here.
GDocument::GDocument() = default;

GDocument::GDocument(bool makeFirstPage)
    : GStdUndoObject(GObjectTypeCode::kDocument, GetApplicationBrain())
{
    // Building a manager can run out of memory; the brain's construction handles it.
    CheckMemoryFailure();
    m_CreationDateTime = GetDateTimeString();
    m_FileIDString = MakeFileIDString();
    // Without a first page, messages meant for the current page answer -2 until one is added and
    // made current.
    if (makeFirstPage)
        CreateFirstPage();
}

GDocument::~GDocument() = default;

GStdObject* GDocument::Clone() { return CloneAs<GDocument>(); }

void GDocument::DebugTrace()
{
    GStdUndoObject::DebugTrace();
    WriteDebugTrace(std::string("    Portrait: ") + (m_bPortrait ? "1" : "0") + "\n");
}

// True means the text is turned away. This document's own file ID goes into the check along with
// the text.
bool GDocument::RefusesDataFragment(const std::string& text) const
{
    return GDocumentFragmentCheck::Refuses(text, GDocumentFragmentCheck::Kind::kDataWorld,
                                           m_FileIDString);
}

// Answers null when no child has the current ID, and also when the child that has it is not a
// GPage, since the cast then fails.
GPage* GDocument::GetCurrentPage()
{
    for (GStdObject* child : m_Children) {
        if (child != nullptr && child->GetID() == m_nCurrentPageID)
            return dynamic_cast<GPage*>(child);
    }
    return nullptr;
}

// Null at any step, be it no brain, no document or no current page, gives null, so callers need
// only the one test.
GPage* GetCurrentDocumentPage()
{
    const GApplicationBrain* brain = GetApplicationBrain();
    GDocument* document = brain != nullptr ? brain->GetDocument() : nullptr;
    return document != nullptr ? document->GetCurrentPage() : nullptr;
}

void GDocument::CreateFirstPage()
{
    auto* page = new GPage(GObjectTypeCode::kPage, this);
    AddChild(page);
    // Set once the page is among the children and before it is shown, so that GetCurrentPage
    // already finds it while SetBounds and Show run.
    m_nCurrentPageID = page->GetID();
    page->SetBounds(m_nPageView != 0 ? GDrawing::GetPrinterPageBounds()
                                     : GDrawing::GetPaperPageBounds());
    page->Show();
    // The view scrolls over this page now, not over the one it replaces: a range left from a
    // larger layout shows a band below the page.
    GApplicationBrain* brain = GetApplicationBrain();
    // The brain, the main window or its system window may be absent; there is then nothing to
    // scroll and the update is passed over.
    GMainWindow* window = brain != nullptr ? brain->GetMainWindow() : nullptr;
    if (GOSWindow* frame = window != nullptr ? window->GetOSWindow() : nullptr)
        frame->UpdateScrollSizes();
}

// Counts from 1 over the children that are pages, so other objects between them do not shift the
// number. An ID that matches no page gives one more than the number of pages: with three pages,
// the second answers 2 and an unknown ID answers 4.
int GDocument::GetPageNumber(int32_t pageID) const
{
    int number = 1;
    for (const GStdObject* child : m_Children) {
        if (child == nullptr || child->GetType() != GObjectTypeCode::kPage)
            continue;
        if (child->GetID() == pageID)
            return number;
        ++number;
    }
    return number;
}

// Answers 1 with the new object in m_pResult, or -1 with m_pResult left as it was, so the caller
// must test the answer before using the result.
int32_t GDocument::AllocateStdObject(void* data)
{
    auto* request = static_cast<GAllocateStdObjectRequest*>(data);
    if (request == nullptr)
        return -1;
    // The makers follow the requested type, not that of the given object; for a copy the two have
    // to agree.
    const GPageObjectMakers makers = GetPageObjectMakers(request->m_nType);
    auto* given = static_cast<GStdObject*>(request->m_pGiven);
    try {
        // Owns the object until it is handed over, so that an exception in between does not leak
        // it.
        std::unique_ptr<GStdObject> made;
        switch (request->m_nMode) {
        case GAllocateStdObjectRequest::kNewOfType:
            if (makers.m_pMakeDefault == nullptr)
                return -1;
            CheckMemoryFailure();
            made.reset(makers.m_pMakeDefault());
            // A default-built object is an unfilled copy; it still carries the asked type.
            made->SetType(request->m_nType);
            break;
        case GAllocateStdObjectRequest::kCopyOfObject:
            if (makers.m_pMakeCopy == nullptr || given == nullptr)
                return -1;
            CheckMemoryFailure();
            made.reset(makers.m_pMakeCopy(given));
            break;
        // Here the given object is the parent for the new one. Unlike the source of a copy it may
        // be null, and is passed to the maker as it is.
        case GAllocateStdObjectRequest::kFromCreationData:
            if (makers.m_pMakeWithParent == nullptr)
                return -1;
            CheckMemoryFailure();
            made.reset(makers.m_pMakeWithParent(request->m_nType, given));
            break;
        default: return -1;
        }
        if (made == nullptr)
            return -1;
        // Ownership passes to whoever sent the request.
        request->m_pResult = made.release();
        return 1;
    } catch (const std::bad_alloc&) {
        return -1;
    }
}

namespace {
// The page commands are tested as one inclusive range of numbers. A command numbered inside it
// goes to the page, and a case for it in GDocument::Message would not be reached.
bool IsCurrentPageMessage(int32_t message)
{
    // Every graph message, and the page's commands from the options of an object to the
    // page's own options.
    return IsGraphMessage(message) ||
           (message >= GPageMsg::kOvalOptions && message <= GPageMsg::kPageOptions);
}
}  // namespace

// The answer -2 tells that there was no current page; any other answer is the page's own.
int32_t GDocument::ForwardToCurrentPage(int32_t message, void* data)
{
    GPage* page = GetCurrentPage();
    return page != nullptr ? page->Message(message, data) : -2;
}

int32_t GDocument::Message(int32_t message, void* data)
{
    // Comes before the switch, so the page takes these messages even if the document could handle
    // them.
    if (IsCurrentPageMessage(message))
        return ForwardToCurrentPage(message, data);
    switch (message) {
    case GCoreMsg::kAllocateStdObject: return AllocateStdObject(data);
    // Here -1 means that there are unsaved changes, not that the message failed.
    case GCoreMsg::kIsDocumentDirty: return m_bDirty ? -1 : 0;
    // In this and the next two queries null data is passed over and still answers 0, whereas the
    // file path queries below answer -1 for it.
    case GDocMsg::kGetNumSmoothingPoints:  // data: int* out
        if (data != nullptr)
            *static_cast<int*>(data) = m_nNumSmoothingPoints;
        return 0;
    case GDocMsg::kGetNumDerivativePoints:  // data: int* out
        if (data != nullptr)
            *static_cast<int*>(data) = m_nNumDerivativePoints;
        return 0;
    case GDocMsg::kGetRadians:  // data: bool* out
        if (data != nullptr)
            *static_cast<bool*>(data) = m_bRadians;
        return 0;
    case GDocMsg::kFileSettings: EditFileSettings(); return 0;
    case GPageMsg::kCreateNewPage: NewPage(); return 0;
    case GPageMsg::kDeletePage: DeletePage(); return 0;
    case GPageMsg::kNextPage: SetCurrentPage(GetCurrentPageIndex() + 1, true); return 0;
    case GPageMsg::kPreviousPage: SetCurrentPage(GetCurrentPageIndex() - 1, true); return 0;
    case GPageMsg::kGoToPage:  // data: int* page index
        if (data != nullptr)
            SetCurrentPage(*static_cast<int*>(data), true);
        return 0;
    case GDocMsg::kFileSave:
        if (m_UserFileName.empty())
            SaveAs();
        else
            Save();
        return 0;
    case GDocMsg::kFileSaveAs: SaveAs(); return 0;
    case GDocMsg::kFilePrint: Print(true); return 0;
    case GDocMsg::kFilePrintNoDialog: Print(false); return 0;
    case GQZMsg::kPrintOptions: EditPrintOptions(); return 0;
    case GQZMsg::kFilePrintData: PrintDataTables(); return 0;
    case GQZMsg::kFilePrintGraph: PrintGraphs(); return 0;
    case GDocMsg::kSetFilePath:  // data: std::string* name, or null or empty for none
        if (data != nullptr && !static_cast<std::string*>(data)->empty()) {
            SetUserFileName(*static_cast<std::string*>(data));
        } else {
            // Clearing the name clears the file reference too, so kGetFullFilePath does not go on
            // answering the path of the earlier file.
            SetUserFileName(std::string());
            m_FileRef.Clear();
        }
        return 0;
    case GDocMsg::kGetFullFilePath:  // data: std::string* out
        if (data == nullptr)
            return -1;
        *static_cast<std::string*>(data) = m_FileRef.GetPath();
        return 0;
    case GDocMsg::kGetFilePath:  // data: std::string* out
        if (data == nullptr)
            return -1;
        *static_cast<std::string*>(data) = GetDisplayFileName();
        return 0;
    // Hands out the address of the document's own reference, not a copy: changes made through it
    // change the document, and it must not be used after the document is gone.
    case GDocMsg::kGetUserFileName:  // data: GFileRef** out
        if (data == nullptr)
            return -1;
        *static_cast<GFileRef**>(data) = &m_FileRef;
        return 0;
    case GDocMsg::kFileOpen:  // data: GFileRef*, or null to choose the file
    case GDocMsg::kFileOpenOnStartup:
        // A failed opening answers -1 only when the caller named the file. When the user was to
        // choose it, the answer is 0 even if nothing was opened.
        if (!Open(static_cast<GFileRef*>(data), message == GDocMsg::kFileOpenOnStartup) &&
            data != nullptr)
            return -1;
        return 0;
    // Without a stream the message is treated as one for the container rather than as a failure.
    case GTempMsg::kWriteToXMBLStream:  // data: the std::ostream to write the element to
        if (data == nullptr)
            return ContainerMessage(message, data);
        WriteToXMBL(*static_cast<std::ostream*>(data));
        return 0;
    case GCoreMsg::kSetDocDirty: SetDirty(true); return 0;
    case GCoreMsg::kClearDocDirty: SetDirty(false); return 0;
    // The data is the address of a GStdObject pointer, which is set to null when there is no
    // current page; the answer is 0 even then.
    case GPageMsg::kGetCurrentPageStdObjectPtr:  // data: GStdObject* to fill
        if (data == nullptr)
            return -1;
        *static_cast<GStdObject**>(data) = GetCurrentPage();
        return 0;
    case GPageMsg::kGetCurrentPageID:  // data: int32_t* to fill with the current page's ID
        if (data == nullptr)
            return -1;
        *static_cast<int32_t*>(data) = GetCurrentPageID();
        return 0;
    // The document writes its own trace before its children get the message, so their lines follow
    // its own.
    case GCoreMsg::kDebugTrace:
        DebugTrace();
        SendMessageToChildren(message, data, true);
        return 0;
    default: return ContainerMessage(message, data);
    }
}
