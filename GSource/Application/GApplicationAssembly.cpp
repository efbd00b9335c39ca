// GApplicationAssembly: construction and destruction, the managers, the current target, the
// low-memory reserve, the object factory relay, new default content, the debug output, the
// log file, quitting and message scripts. The router is in GApplicationAssemblyRouting.cpp, the
// operating-system half in GApplicationAssembly_OS.cpp.
#include "GSource/Application/GApplicationAssembly.h"

#include <cerrno>
#include <new>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>

#include "GSource/Core/GAllocateStdObjectRequest.h"
#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GException.h"
#include "GSource/Core/GFileIO.h"
#include "GSource/Core/GFileRef.h"
#include "GSource/Core/GFixedObjectID.h"
#include "GSource/Core/GIDLists.h"
#include "GSource/Core/GMessageBoxes.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GPreferences.h"
#include "GSource/Core/GRecordUndoFailedDialog.h"
#include "GSource/Core/GTemporaryObjects.h"
#include "GSource/Core/GUndoStack.h"
#include "GSource/Core/GXMBLTag.h"
#include "GSource/Data/GDataBrowser.h"
#include "GSource/Data/GDataBrowserState.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GMainWindow.h"
#include "GSource/Document/GPage.h"
#include "GSource/Drawing/GDrawing.h"
#include "GSource/Math/GMathEngine.h"
#include "GSource/PageObjects/GUITable.h"
#include "GSource/Sources/GSourceServer.h"

namespace {
const char* const kSourceName = "GSource/GApplicationBrain";
// "Not enough free memory to continue.  Close all other open applications and try again."
constexpr int kNotEnoughMemoryString = 20357;
const char* const kLogFileName = "Log.txt";
}  // namespace

// ---- Construction and destruction ----

// The brain's core part has already made this the brain: objects built from here on find it.
GApplicationAssembly::GApplicationAssembly(void* osApplication)
{
    AssertCheck(BuildCoreMsgTables(), kSourceName, __LINE__);
    AssertCheck(BuildDataMsgTables(), kSourceName, __LINE__);
    AssertCheck(BuildDocMsgTables(), kSourceName, __LINE__);
    AssertCheck(BuildQZMsgTables(), kSourceName, __LINE__);
    AssertCheck(BuildGraphMsgTables(), kSourceName, __LINE__);
    AssertCheck(BuildSourceMsgTables(), kSourceName, __LINE__);
    AssertCheck(BuildPageMsgTables(), kSourceName, __LINE__);
    AssertCheck(BuildTempMsgTables(), kSourceName, __LINE__);
    AssertCheck(BuildUndoMsgTables(), kSourceName, __LINE__);
    AssertCheck(BuildViewMsgTables(), kSourceName, __LINE__);

    // Every preference starts at its default; the default folder becomes the current one.
    SetPreferenceDefaults();
    ApplyPreferences(GetDefaultPreferences(), false, false);

    AllocateLowMemoryBuffer();
    m_pOSApplication = osApplication;
    GDrawing::InitColorTable();

    bool documentStarted = false;
    try {
        CreateManagers();
        documentStarted = true;
        CreateDocument();
    } catch (const std::bad_alloc& caught) {
        DeleteManagersAfterFailure(documentStarted);
        ReportException(caught);
        FreeLowMemoryBuffer();
        MessageBoxOK(kNotEnoughMemoryString);
        OSExit();
        return;  // reached only when the exit is a test's stand-in
    }
    InitializeDrawing();

    OSInitialize();
    // Numbers formatted from here on follow the user's regional settings.
    try {
        m_UserLocale = std::locale("");
    } catch (const std::runtime_error&) {
        // An environment naming a locale that is not installed keeps the classic one.
    }

    // The user's stored preferences replace the defaults; the tips show unless turned off.
    GApplicationPreferences start = GetDefaultPreferences();
    start.ShowTipsAtStartup = true;
    ApplyPreferences(ReadPreferences(start), false, true);

    GPage* page = GetCurrentPage();
    if (AssertCheck(page != nullptr, kSourceName, __LINE__)) {
        SetPageAsCurrentTarget();
        page->SetCurrentSubTarget(page->GetTypeAndID());
    }
    IncrementBroadcastingCounter();
}

void GApplicationAssembly::CreateManagers()
{
    m_pMathEngine.reset(new GMathEngine());
    m_pDataWorld.reset(new GDataWorld());
    m_pMainWindow.reset(new GMainWindow());
    m_pSourceServer.reset(new GSourceServer(this));
    m_pTemporaryObjects.reset(new GTemporaryObjects());
}

void GApplicationAssembly::CreateDocument()
{
    m_pDocument.reset(new GDocument(true));
    m_pDocument->SetDirty(false);
}

void GApplicationAssembly::DeleteManagersAfterFailure(bool documentFailed)
{
    m_pMathEngine.reset();
    m_pDataWorld.reset();
    m_pMainWindow.reset();
    m_pSourceServer.reset();
    if (documentFailed)
        m_pDocument.reset();
    m_pTemporaryObjects.reset();
}

// The drawing layer's named colours and screen and printer set-up belong here; the drawing
// layer has nothing to set up yet.
void GApplicationAssembly::InitializeDrawing()
{
    GDrawing::InitColorTable();
    // The shell registers its frame after the brain is built and then sets the screen up
    // itself; without a frame there is no view to measure yet.
    if (m_pMainWindow != nullptr && m_pMainWindow->GetOSWindow() != nullptr)
        GDrawing::InitializeScreen();
    GDrawing::InitializePrinter();
}

GApplicationAssembly::~GApplicationAssembly()
{
    // From here on SendMessageToBrain answers -1 and lookups find nothing.
    m_bDestroyed = true;
    EmptyUndoAndRedo();
    // Each manager is unreachable through the brain while it is being destroyed.
    m_pMathEngine.reset();
    m_pDataWorld.reset();
    m_pMainWindow.reset();
    m_pDocument.reset();
    m_pSourceServer.reset();
    m_pTemporaryObjects.reset();
    FreeLowMemoryBuffer();
    CloseLogFile();
}

// ---- Managers ----

GPage* GApplicationAssembly::GetCurrentPage() const
{
    return m_pDocument != nullptr ? m_pDocument->GetCurrentPage() : nullptr;
}

GStdObject* GApplicationAssembly::GetCurrentPageObject() const { return GetCurrentPage(); }

std::string GApplicationAssembly::GetDocumentPath() const
{
    return m_pDocument != nullptr ? m_pDocument->GetFileRef().GetPath() : std::string();
}

GDataBrowser* GApplicationAssembly::GetDataBrowser() const
{
    return m_pMainWindow != nullptr ? m_pMainWindow->GetDataBrowser() : nullptr;
}

int32_t GApplicationAssembly::GetPageView() const
{
    if (!AssertCheck(m_pDocument != nullptr, kSourceName, __LINE__))
        return 0;
    return m_pDocument->GetPageView();
}

bool GApplicationAssembly::OSInitialize() { return true; }

// ---- Current target ----

void GApplicationAssembly::SetCurrentTarget(GObjectRef target)
{
    // Only the identifier counts: the same object under another type is no change.
    if (target.m_nID == m_CurrentTarget.m_nID)
        return;
    const GObjectRef old = m_CurrentTarget;
    m_CurrentTarget = target;
    if (old.m_nID != 0)
        SendMessageToObjectRef(old.m_nType, old.m_nID, GViewMsg::kRefresh, nullptr);
    SendMessageToObjectRef(target.m_nType, target.m_nID, GViewMsg::kRefresh, nullptr);
}

GObjectRef GApplicationAssembly::GetDeepCurrentTarget()
{
    GObjectRef deep;
    const int32_t answer = SendMessageToObjectRef(m_CurrentTarget.m_nType, m_CurrentTarget.m_nID,
                                                  GCoreMsg::kGetDeepCurrentTarget, &deep);
    return answer == 1 ? deep : m_CurrentTarget;
}

void GApplicationAssembly::SetPageAsCurrentTarget()
{
    GPage* page = GetCurrentPage();
    if (page == nullptr || page->GetID() == m_CurrentTarget.m_nID)
        return;
    SetCurrentTarget(page->GetTypeAndID());
    // A sub-target that no longer exists falls back to the page itself.
    if (GetDocumentObjectPtr(page->GetCurrentSubTarget().m_nID) == nullptr)
        page->SetCurrentSubTarget(page->GetTypeAndID());
}

void GApplicationAssembly::SetDataBrowserAsCurrentTarget()
{
    GStdObject* browser = GetObjectPtrFromID(GFixedObjectID::kDataBrowser);
    if (browser != nullptr && browser->GetID() != m_CurrentTarget.m_nID)
        SetCurrentTarget(browser->GetTypeAndID());
}

// ---- Low-memory reserve ----

void GApplicationAssembly::AllocateLowMemoryBuffer()
{
    m_pLowMemoryReserve.reset();
    m_pLowMemoryReserve.reset(new char[kLowMemoryReserveSize]);
}

void GApplicationAssembly::FreeLowMemoryBuffer() { m_pLowMemoryReserve.reset(); }

// ---- Undo ----

bool GApplicationAssembly::RecordUndoCheckpoint(int32_t message, bool page, bool document,
                                                bool dataWorld, bool sourceServer, bool dataBrowser)
{
    // A change that involves the document never records the current page separately.
    if (document)
        page = false;
    const struct {
        bool flagged;
        GStdUndoObject* object;
    } consulted[] = {
        {page, GetCurrentPage()},        {document, GetDocument()},
        {dataWorld, GetDataWorld()},     {sourceServer, GetSourceServer()},
        {dataBrowser, GetDataBrowser()},
    };
    int32_t answer = 1;
    bool entryAdded = false;
    bool withoutUndo = false;
    for (const auto& candidate : consulted) {
        if (!candidate.flagged)
            continue;
        if (answer == 2)
            break;  // the user cancelled the change
        if (!AssertCheck(candidate.object != nullptr, kSourceName, __LINE__))
            continue;
        answer = candidate.object->RecordUndo(message);
        if (answer == 1) {
            const GObjectRef ref = candidate.object->GetTypeAndID();
            AppendToUndoStep(message, ref.m_nType, ref.m_nID, entryAdded, true);
        }
        withoutUndo = withoutUndo || answer == GRecordUndoFailedChoice::kProceedWithoutUndo;
        entryAdded = true;
    }
    // The change goes on without a step, which would otherwise have marked the document.
    if (answer != 2 && withoutUndo)
        SendMessageToBrain(GCoreMsg::kSetDocDirty, nullptr);
    return answer != 2;
}

void GApplicationAssembly::EmptyUndoAndRedo()
{
    ClearUndoStack();
    ClearRedoStack();
    OfferMessageToManagers(GUndoMsg::kEmptyUndoAndRedoStacks, nullptr);
}

int32_t GApplicationAssembly::PurgeUndo()
{
    EmptyUndoAndRedo();
    SetUndoLevel(0);
    return 1;
}

int32_t GApplicationAssembly::PurgeRedo()
{
    EmptyUndoAndRedo();
    SetRedoEnabled(false);
    return 1;
}

void GApplicationAssembly::SetRedoEnabled(bool enabled)
{
    SetGlobalRedoEnabled(enabled);
    if (!enabled)
        ClearRedoStack();
}

bool GApplicationAssembly::IsRedoEnabled() const { return IsGlobalRedoEnabled(); }

void GApplicationAssembly::UndoAndDisableRedo()
{
    SetRedoEnabled(false);
    PerformUndo();
}

// ---- Data commands ----

void GApplicationAssembly::GetSelectedDataSets(std::vector<int32_t>* dataSetIDs)
{
    if (!AssertCheck(dataSetIDs != nullptr && GetMainWindow() != nullptr, kSourceName, __LINE__))
        return;
    GDataBrowserState state;
    GetMainWindow()->Message(GDataMsg::kDataBrowserGetState, &state);
    std::vector<int32_t> ids;
    for (int32_t selected : state.m_SelectedIDs) {
        // A selected column stands for its data set.
        if (GStdObject* object = GetDataObjectPtr(selected))
            ids.push_back(object->GetType() == GObjectTypeCode::kDataSet ? object->GetID()
                                                                         : object->GetParentID());
    }
    if (state.m_SelectedIDs.empty()) {
        auto* table = dynamic_cast<GUITable*>(GetDocumentObjectPtr(GetDeepCurrentTarget().m_nID));
        if (table != nullptr && table->HasSelection()) {
            for (int32_t columnID : table->GetSelectedColumnIDs()) {
                GStdObject* column = GetDataObjectPtr(columnID);
                if (column != nullptr && column->GetType() == GObjectTypeCode::kDataColumn)
                    ids.push_back(column->GetParentID());
            }
        }
    }
    ids = RemoveDuplicateInts(ids);
    dataSetIDs->clear();
    for (int32_t id : ids) {
        if (GetDataObjectType(id) != GObjectTypeCode::kDataSet)
            continue;
        // Sets kept out of the data browser (curve-fit models, FFT and histogram outputs)
        // are never the target of a data command by selection.
        const auto* set = dynamic_cast<const GDataSet*>(GetDataObjectPtr(id));
        if (set == nullptr || set->GetShowInDataBrowser())
            dataSetIDs->push_back(id);
    }
    if (dataSetIDs->empty() && GetDataWorld() != nullptr)
        *dataSetIDs = GetDataWorld()->GetChildIDsOfType(GObjectTypeCode::kDataSet);
}

// ---- Object factory relay and default content ----

int32_t GApplicationAssembly::AllocateStdObject(void* data)
{
    if (data == nullptr)
        return 0;
    const int32_t type = static_cast<GAllocateStdObjectRequest*>(data)->m_nType;
    GStdObject* maker = nullptr;
    if (IsDataWorldType(type))
        maker = GetDataWorld();
    else if (IsDocumentType(type))
        maker = GetDocument();
    else if (IsSourceServerType(type))
        maker = GetSourceServer();
    if (maker != nullptr)
        maker->Message(GCoreMsg::kAllocateStdObject, data);
    return 0;
}

int32_t GApplicationAssembly::NewDefaultContent(void* data)
{
    if (!AssertCheck(GetDataWorld() != nullptr && GetDocument() != nullptr, kSourceName, __LINE__))
        return -1;
    int32_t dataSetID = GetDataWorld()->Message(GDataMsg::kNewDefaultDataSet, data);
    GetDocument()->Message(GPageMsg::kNewDefaultUIObjects, &dataSetID);
    return 0;
}

// ---- Debug output, log file, quit and scripts ----

void GApplicationAssembly::DebugTrace()
{
    WriteDebugTrace(std::string(38, '=') + "\r");
    GStdObject::DebugTrace();
    std::ostringstream buffer;
    if (GetUndoStackSize() > 0)
        DumpUndoStack(buffer);
    if (GetRedoStackSize() > 0)
        DumpRedoStack(buffer);
    WriteDebugTrace(buffer.str());
    buffer.str(std::string());
    OfferMessageToManagers(GCoreMsg::kDebugTrace, nullptr);
    buffer << "\n\n";
    WriteDebugTrace(buffer.str());
}

void GApplicationAssembly::OpenLogFile()
{
    CloseLogFile();
    m_pLogStream = std::make_unique<std::ofstream>(kLogFileName, std::ios::out | std::ios::trunc);
    if (!m_pLogStream->is_open()) {
        // The brain keeps the stream that did not open; nothing is written to it.
        ReportException(std::system_error(errno, std::generic_category(), kLogFileName));
        return;
    }
    *m_pLogStream << "Created Log File: " << kLogFileName << "\n";
    m_pLogStream->flush();
}

void GApplicationAssembly::CloseLogFile()
{
    if (m_pLogStream != nullptr)
        m_pLogStream->close();
    m_pLogStream.reset();
}

void GApplicationAssembly::Quit()
{
    // Ends any in-place edit before the frame closes.
    SendMessageToBrain(GViewMsg::kDeactivateEdit, nullptr);
    OSQuit();
}

void GApplicationAssembly::ExecuteMessageScript(void* data)
{
    if (data != nullptr) {
        std::istringstream script(*static_cast<std::string*>(data));
        RunMessageScript(script);
        return;
    }
    GFileRef file;
    if (!GFileRef::ChooseFileToOpen(file, "Selected QA message .txt file") ||
        !file.Open(std::ios::in))
        return;
    if (AssertCheck(file.GetFileStream() != nullptr, kSourceName, __LINE__))
        RunMessageScript(*file.GetFileStream());
    file.Close();
}

// Message scripts have no effect.
void GApplicationAssembly::RunMessageScript(std::istream&) {}

// ---- Reading ----

bool GApplicationAssembly::ReadElement(GFileIO& reader, int32_t tag)
{
    DecrementBroadcastingCounter();
    bool handled = false;
    if (tag == GXMBLTag::kDocument) {
        if (AssertCheck(m_pDocument != nullptr, kSourceName, __LINE__))
            m_pDocument->ReadFromXMBL(reader);
        handled = true;
    } else {
        handled = GStdObject::ReadElement(reader, tag);
    }
    IncrementBroadcastingCounter();
    return handled;
}
