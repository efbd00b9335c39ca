// GDocument: its files: saving, opening (a file that is no document is offered to the text
// import) and importing text files.
#include <algorithm>
#include <cerrno>
#include <exception>
#include <fstream>
#include <istream>
#include <iterator>
#include <new>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GException.h"
#include "GSource/Core/GFileIO.h"
#include "GSource/Core/GFileKindMessage.h"
#include "GSource/Core/GFileRef.h"
#include "GSource/Core/GFixedObjectID.h"
#include "GSource/Core/GHugePages.h"
#include "GSource/Core/GMessageBoxes.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GOutOfMemory.h"
#include "GSource/Core/GPagePrefault.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Core/GSafeFileWrite.h"
#include "GSource/Core/GTextUtilities.h"
#include "GSource/Core/GUndo.h"
#include "GSource/Core/GUndoStack.h"
#include "GSource/Core/GWaitCursor.h"
#include "GSource/Data/GCalcColumnCycles.h"
#include "GSource/Data/GCalcColumnSource.h"
#include "GSource/Data/GCalcExpressionLine.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GDialogFrontEnds.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GDocumentFileCheck.h"
#include "GSource/Document/GDocumentSaveGuard.h"
#include "GSource/Document/GMainWindow.h"
#include "GSource/Document/GOpenRollback.h"
#include "GSource/Document/GPage.h"
#include "GSource/Drawing/GDrawing.h"
#include "GSource/Math/GMathEngine.h"
#include "GSource/PageObjects/GUITable.h"
#include "GSource/Sources/GSourceServer.h"
#include "GSource/Sources/GTextFileInput.h"
#include "Resources/StringIDs.h"

namespace {

const char* const kSourceName = "GSource/GDocumentFiles";

}  // namespace

std::string GDocument::GetDisplayFileName() const
{
    const std::string name = m_FileRef.GetOpenReadOnly() ? std::string() : m_FileRef.GetFileName();
    if (!name.empty())
        return name;
    return LoadResourceString(GStringID::kUntitled) + "." +
           LoadResourceString(GStringID::kDocumentExtension);
}

bool GDocument::Save()
{
    const GWaitCursor waitCursor;
    AssertCheck(m_nUndoState <= GUndoState::kSnapshot, kSourceName, __LINE__);
    const std::string path = m_FileRef.GetPath();
    if (path.empty())
        return SaveAs();
    switch (WriteDocumentFile(path, m_UserFileName)) {
    case WriteOutcome::kWritten: return true;
    // The reference stays, so that a Save As cancelled now leaves the document's name.
    case WriteOutcome::kNotWritable: return SaveAs();
    case WriteOutcome::kFailed:
    default: return false;
    }
}

bool GDocument::SaveAs()
{
    GFileRef chosen(m_FileRef);
    while (GFileRef::ChooseFileToSave(chosen, false)) {
        // The document takes the chosen file and name only once it is in that file: a save
        // that fails leaves it named, titled and linked as it was.
        switch (WriteDocumentFile(chosen.GetPath(), chosen.GetFileName())) {
        case WriteOutcome::kWritten:
            m_FileRef = chosen;
            SetUserFileName(chosen.GetFileName());
            return true;
        case WriteOutcome::kNotWritable: break;  // the chooser again, for another name
        case WriteOutcome::kFailed:
        default: return false;
        }
    }
    return false;
}

GDocument::WriteOutcome GDocument::WriteDocumentFile(const std::string& path,
                                                     std::string userFileName)
{
    // The file carries the name it is saved under; the document shows it only once saved.
    const std::string shownName = std::exchange(m_UserFileName, std::move(userFileName));
    // What would not open again is mended or refused before the file is touched.
    std::optional<std::string> text;
    try {
        text = GDocumentSaveGuard::TextThatOpens(GetFileNameFromPath(path));
    } catch (const std::bad_alloc&) {
        m_UserFileName = shownName;
        ReportNotEnoughMemory(GStringID::kNoMemoryToSave);
        return WriteOutcome::kFailed;
    }
    m_UserFileName = shownName;
    if (!text)
        return WriteOutcome::kFailed;
    std::string reason;
    const GSafeFileWriteResult result = WriteFileSafely(
        path, [&text](std::ostream& out) { out << *text; }, &reason);
    switch (result) {
    case GSafeFileWriteResult::kWritten:
        SetDirty(false);
        MarkUndoSavePoint();
        return WriteOutcome::kWritten;
    case GSafeFileWriteResult::kOpenFailed:
    case GSafeFileWriteResult::kNotRegularFile:
        MessageBoxOK(GetFileNameFromPath(path) + LoadResourceString(GStringID::kNotWritable));
        return WriteOutcome::kNotWritable;
    case GSafeFileWriteResult::kWriteFailed:
    default:
        // The old file is untouched and the document stays dirty.
        MessageBoxOK(GetFileNameFromPath(path) + ": " + reason);
        return WriteOutcome::kFailed;
    }
}

// ---- Asking to save ----

bool GDocument::SaveBeforeGoingOn()
{
    if (m_UserFileName.empty())
        SaveAs();
    else
        Save();
    // Going on after a cancelled or failed save would lose the changes.
    return !m_bDirty;
}

bool GDocument::AskToSaveChanges()
{
    if (!m_bDirty)
        return true;
    switch (ShowSaveChangesPrompt(GetDisplayFileName())) {
    case 0: return SaveBeforeGoingOn();
    case 1: return true;
    default: return false;
    }
}

// ---- Open ----

namespace {

void ReportDamagedFile(const std::string& path, int line)
{
    // The line goes in first, so that a file name holding the placeholders stays as it is.
    const std::string message =
        ReplaceAll(LoadResourceString(GStringID::kDamagedFile), "%d", std::to_string(line));
    MessageBoxOK(ReplaceAll(message, "%s", GetFileNameFromPath(path)));
}

// The first calculated-column source of the document that does not compute what its
// expression says; 0 when every one does.
int32_t FindSourceNotAgreeingWithItsExpression()
{
    GStdObject* server = GetObjectPtrFromID(GFixedObjectID::kSourceServer);
    return server != nullptr ? GCalcColumnSource::FindFirstNotAgreeing(server->GetChildIDs()) : 0;
}

// The line of the source's expression in the file read from the stream (at least 1).
int CalcExpressionLineOf(std::istream& in, int32_t sourceID,
                         const std::vector<GIDRemapPair>& renumbered)
{
    in.clear();
    in.seekg(0);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return GCalcExpressionLine::Of(text, sourceID, renumbered);
}

}  // namespace

bool GDocument::Open(GFileRef* given, bool atStartup)
{
    GFileRef fresh;
    GFileRef* ref = given != nullptr ? given : &fresh;
    if (ref->GetPath().empty() && !GFileRef::ChooseFileToOpen(*ref))
        return false;
    Platform::RegularFile file;
    if (!OpenFileToRead(ref->GetPath(), &file))
        return false;
    // The user settles the changes before waiting for a file to be read; the answer holds for
    // whatever the file turns out to be.
    if (!AskToSaveChanges())
        return false;
    std::string text;
    if (!ReadOpenedFile(ref->GetPath(), &file, &text))
        return false;
    // The file is looked through before anything changes, so that a file that cannot be read
    // leaves the present document as it is.
    // One stream holds the file's text, without a copy, for the look through and the reading.
    std::istringstream in(std::move(text));
    GDocumentFileCheck check;
    try {
        check = GDocumentFileCheck::Of(in);
    } catch (const std::bad_alloc&) {
        ReportNotEnoughMemory(GStringID::kNoMemoryToOpen);
        return false;
    }
    if (check.kind == GDocumentFileCheck::Kind::kDamaged) {
        ReportDamagedFile(ref->GetPath(), check.damageLine);
        return false;
    }
    if (check.kind != GDocumentFileCheck::Kind::kWhole) {
        if (!MessageBoxYesNo(LoadResourceString(GStringID::kIncompatibleFile)))
            return false;
        in = std::istringstream();  // the import reads the file itself
        return ImportAsText(std::move(file), ref->GetPath(), atStartup);
    }
    file.Close();
    in.clear();
    in.seekg(0);
    bool imported = false;
    const bool read = ReadDocumentFile(in, *ref, atStartup, &check.cellNumbers, &imported);
    // An unreadable file lends the document no name: it stays untitled.
    if (read) {
        SetUserFileName(ref->GetOpenReadOnly() ? std::string() : ref->GetPath());
        GApplicationBrain* brain = GetApplicationBrain();
        if (GMainWindow* window = brain != nullptr ? brain->GetMainWindow() : nullptr)
            window->ShowNewDocumentFromStart();
    }
    return read || imported;
}

bool GDocument::OpenFileToRead(const std::string& path, Platform::RegularFile* file)
{
    if (path.empty())
        return false;
    switch (file->Open(path)) {
    case Platform::FileOpenResult::kOpened: return true;
    case Platform::FileOpenResult::kNotRegularFile:
        MessageBoxOK(NotARegularFileMessage(path, file->GetKind()));
        return false;
    case Platform::FileOpenResult::kOpenFailed:
    default:
        // A file that is not there is no news here: the default startup file is optional, and
        // the callers that need one tell of its absence themselves.
        if (file->GetError() != ENOENT)
            MessageBoxOK(UnreadableFileMessage(path, file->GetError()));
        return false;
    }
}

bool GDocument::ReadOpenedFile(const std::string& path, Platform::RegularFile* file,
                               std::string* text)
{
    try {
        // Room for the file's size at once; a file that grows meanwhile is read to that size.
        text->reserve(file->GetSize());
        AdviseHugePages(text->data(), file->GetSize());
        PrefaultPages(text->data(), file->GetSize());  // written whole next
        if (file->ReadAll(text))
            return true;
        MessageBoxOK(UnreadableFileMessage(path, file->GetError()));
        return false;
    } catch (const std::bad_alloc&) {
        text->clear();
        text->shrink_to_fit();
        ReportNotEnoughMemory(GStringID::kNoMemoryToOpen);
        return false;
    }
}

bool GDocument::ReadDocumentFile(std::istream& in, GFileRef& ref, bool atStartup,
                                 GFileIO::ReadAheadNumbers* cellNumbers, bool* imported)
{
    const GWaitCursor waitCursor;
    GApplicationBrain* brain = GetApplicationBrain();
    if (!AssertCheck(brain != nullptr && brain->GetDataWorld() != nullptr &&
                         brain->GetSourceServer() != nullptr && brain->GetMathEngine() != nullptr,
                     kSourceName, __LINE__))
        return false;
    // What is on screen stays aside until the file has been read: running out of memory on
    // the way brings it back.
    GOpenRollback kept;
    if (!kept.Take(this)) {
        ReportNotEnoughMemory(GStringID::kNoMemoryToOpen);
        return false;
    }
    brain->SetCursorType(GCursorType::kWait);
    GMainWindow* window = brain->GetMainWindow();
    if (window != nullptr)
        window->BeginLoad();
    const auto endLoad = [window] {
        if (window != nullptr)
            window->EndLoad();
    };
    bool read = false;
    try {
        ReplaceWithDocumentFile(in, cellNumbers);
        read = GetNumChildren() > 0;
        if (read) {
            const std::vector<GIDRemapPair> renumbered = GetIDRemapPairs();
            ApplyIDRemapping();
            // Known only once read: a calculated column would compute another thing than its
            // expression says (or nothing). The file is damaged there.
            if (const int32_t source = FindSourceNotAgreeingWithItsExpression(); source != 0) {
                kept.Restore(this);
                ReportDamagedFile(ref.GetPath(), CalcExpressionLineOf(in, source, renumbered));
                endLoad();
                return false;
            }
            FinishOpen(ref);
            ReportDroppedCustomCurveFits();
        }
    } catch (const std::bad_alloc&) {
        // Half a document cannot be trusted: the one that was on screen comes back.
        brain->FreeLowMemoryBuffer();
        kept.Restore(this);
        ReportNotEnoughMemory(GStringID::kNoMemoryToOpen);
        endLoad();
        return false;
    } catch (const std::exception& error) {
        // Nor after any other failure: saving half a document would replace the whole file.
        kept.Restore(this);
        MessageBoxOK(std::string(error.what()));
        endLoad();
        return false;
    }
    kept.Drop();
    if (!read)
        *imported = OfferTextImport(ref, atStartup);
    endLoad();
    return read;
}

void GDocument::ReplaceWithDocumentFile(std::istream& in, GFileIO::ReadAheadNumbers* cellNumbers)
{
    GApplicationBrain* brain = GetApplicationBrain();
    SendMessageToBrain(GUndoMsg::kEmptyUndoAndRedoStacks, nullptr);
    SetDirty(false);
    m_nPageViewAsRead = 0;
    if (GPage* page = GetCurrentPage(); AssertCheck(page != nullptr, kSourceName, __LINE__))
        m_PageBoundsAsRead = page->GetBounds();
    m_CustomCurveFits.clear();
    m_DroppedCustomCurveFits.clear();
    DeleteAllChildren();
    m_nCurrentPageID = 0;
    brain->GetDataWorld()->DeleteAllData();
    brain->GetSourceServer()->DeleteAllSources();
    brain->GetMathEngine()->DeleteAllFunctions();
    m_PendingTableEdit = PendingTableEdit();
    ClearIDRemapping();
    GFileIO reader(&in);
    reader.SetReadAheadNumbers(cellNumbers);
    brain->ReadFromXMBL(reader);
    // The file was found whole before it was read.
    AssertCheck(!reader.IsDamaged(), kSourceName, __LINE__);
}

void GDocument::FinishOpen(GFileRef& ref)
{
    if (ref.GetOpenReadOnly()) {
        ref.SetPath(std::string());
        m_UserFileName.clear();
    }
    m_FileRef.CopyFrom(ref);
    SetDirty(false);
    m_bViewResizeAccepted = false;
    GApplicationBrain* brain = GetApplicationBrain();
    // The printer's page is measured in this document's orientation before its pages are sized
    // to it: the one measured last may be that of the document this one replaces.
    GDrawing::InitializePrinter();
    if (GMainWindow* window = brain->GetMainWindow())
        window->SetPageView(m_nPageViewAsRead);
    m_nPageView = m_nPageViewAsRead;
    SendMessageToChildren(m_nPageView != 0 ? GPageMsg::kSetPageBoundsForPrinting
                                           : GPageMsg::kSetPageBoundsToMaxClient,
                          nullptr, true);
    // A page is its paper in every view, and the file holds the page its objects were laid
    // out on: they open where they were. Only a file laid out for another screen or paper
    // whose objects would lie off this page is laid out again, in the same proportions.
    SendMessageToChildren(GPageMsg::kSizeObjectsToNewScreen, &m_PageBoundsAsRead, true);
    for (GStdObject* child : m_Children) {
        if (auto* page = dynamic_cast<GPage*>(child))
            page->Hide();
    }
    auto* first = dynamic_cast<GPage*>(m_Children.front());
    if (first != nullptr) {
        m_nCurrentPageID = first->GetID();
        first->Show();
        SendMessageToBrain(GQZMsg::kSetPageAsCurrentTarget, nullptr);
        first->Invalidate();
    }
    ResumePendingTableEdit();
    m_DataBrowserState.m_nFirst = 0;
    m_DataBrowserState.m_nSecond = 0;
    if (m_bDataBrowserVisibleAsRead)
        SendMessageToID(GFixedObjectID::kDataBrowser, GViewMsg::kShow, &m_DataBrowserState);
    else
        SendMessageToID(GFixedObjectID::kDataBrowser, GViewMsg::kHide, nullptr);
    // Columns that read each other stay empty: the user hears which, instead of finding out.
    ReportCalculatedColumnCycles();
}

void GDocument::ResumePendingTableEdit()
{
    GPage* page = GetCurrentPage();
    if (m_PendingTableEdit.tableID == 0 || page == nullptr)
        return;
    auto* table = dynamic_cast<GUITable*>(GetDocumentObjectPtr(m_PendingTableEdit.tableID));
    if (table == nullptr)
        return;
    page->SetCurrentSubTarget(GObjectRef{table->GetType(), table->GetID()});
    table->StartCellEdit(m_PendingTableEdit.row, m_PendingTableEdit.columnID);
}

bool GDocument::OfferTextImport(GFileRef& ref, bool atStartup)
{
    ClearIDRemapping();
    CreateFirstPage();
    const bool import = MessageBoxYesNo(LoadResourceString(GStringID::kIncompatibleFile));
    // Declined at start-up, the document is left to the start-up's own default content.
    if (import || !atStartup)
        SendMessageToBrain(atStartup ? GDocMsg::kNewDefaultContent : GDocMsg::kFileNew, nullptr);
    if (!import)
        return false;
    GTextFileInput input;
    input.m_Path = ref.GetPath();
    return ImportTextFile(input);
}

bool GDocument::ImportAsText(Platform::RegularFile file, const std::string& path, bool atStartup)
{
    GTextFileInput input;
    input.m_File = std::move(file);
    input.m_Path = path;
    input.m_ReadyToAdd = [this, atStartup] {
        // The user has answered the save question already: a new document is not to ask it
        // again.
        SetDirty(false);
        SendMessageToBrain(atStartup ? GDocMsg::kNewDefaultContent : GDocMsg::kFileNew, nullptr);
        return true;
    };
    return ImportTextFile(input);
}

bool GDocument::ImportTextFile(GTextFileInput& input)
{
    return SendMessageToBrain(GSourceMsg::kImportText, &input) == 0;
}
