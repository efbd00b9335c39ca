// GApplicationBrain: construction and destruction, the managers, the current target, the
// low-memory reserve, the object factory relay, new default content, the debug output, the
// log file, quitting and message scripts. The router is in GApplicationBrainRouting.cpp, the
// operating-system half in GApplicationBrain_OS.cpp.
#include "GSource/GApplicationBrain.h"

#include <cerrno>
#include <cstring>
#include <new>
#include <sstream>
#include <stdexcept>
#include <string>

#include "GSource/GAllocateStdObjectRequest.h"
#include "GSource/GAssertCheck.h"
#include "GSource/GDataBrowser.h"
#include "GSource/GDataWorld.h"
#include "GSource/GDocument.h"
#include "GSource/GException.h"
#include "GSource/GFixedObjectID.h"
#include "GSource/GMainWindow.h"
#include "GSource/GMathEngine.h"
#include "GSource/GMessageDispatch.h"
#include "GSource/GMessageID.h"
#include "GSource/GObjectLookup.h"
#include "GSource/GPage.h"
#include "GSource/GResourceStrings.h"
#include "GSource/GSourceServer.h"
#include "GSource/GTemporaryObjects.h"
#include "GSource/GUserMessage.h"

namespace {
const char* const kSourceName = "GSource/GApplicationBrain";
// "Not enough free memory to continue.  Close all other open applications and try again."
constexpr int kNotEnoughMemoryString = 20357;
const char* const kLogFileName = "Log.txt";

GApplicationBrain* g_pApplicationBrain = nullptr;
}  // namespace

GApplicationBrain* GetApplicationBrain() { return g_pApplicationBrain; }

GApplicationBrain* GetApplicationBrainPtr() { return g_pApplicationBrain; }

// ---- Construction and destruction ----

GApplicationBrain::GApplicationBrain(void* osApplication)
    : GStdObject(GObjectTypeCode::kAppBrain, nullptr)
{
    // Objects built from here on already find the brain.
    g_pApplicationBrain = this;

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

    AllocateLowMemoryBuffer();
    m_pOSApplication = osApplication;
    InitializeDrawing();

    bool documentStarted = false;
    try {
        CreateManagers();
        documentStarted = true;
        CreateDocument();
    } catch (const std::bad_alloc& caught) {
        DeleteManagersAfterFailure(documentStarted);
        ReportException(caught);
        FreeLowMemoryBuffer();
        ShowUserMessageOK(LoadResourceString(kNotEnoughMemoryString));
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

    GPage* page = GetCurrentPage();
    if (AssertCheck(page != nullptr, kSourceName, __LINE__)) {
        SetPageAsCurrentTarget();
        page->SetCurrentSubTarget(page->GetTypeAndID());
    }
    IncrementBroadcastingCounter();
}

void GApplicationBrain::CreateManagers()
{
    m_pMathEngine.reset(new GMathEngine());
    m_pDataWorld.reset(new GDataWorld());
    m_pMainWindow.reset(new GMainWindow());
    m_pSourceServer.reset(new GSourceServer(this));
    m_pTemporaryObjects.reset(new GTemporaryObjects());
}

void GApplicationBrain::CreateDocument()
{
    m_pDocument.reset(new GDocument(true));
    m_pDocument->SetDirty(false);
}

void GApplicationBrain::DeleteManagersAfterFailure(bool documentFailed)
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
void GApplicationBrain::InitializeDrawing() {}

GApplicationBrain::~GApplicationBrain()
{
    // From here on SendMessageToBrain answers -1 and lookups find nothing.
    m_bDestroyed = true;
    // Each manager is unreachable through the brain while it is being destroyed.
    m_pMathEngine.reset();
    m_pDataWorld.reset();
    m_pMainWindow.reset();
    m_pDocument.reset();
    m_pSourceServer.reset();
    m_pTemporaryObjects.reset();
    FreeLowMemoryBuffer();
    CloseLogFile();
    if (g_pApplicationBrain == this)
        g_pApplicationBrain = nullptr;
}

// ---- Managers ----

GPage* GApplicationBrain::GetCurrentPage() const
{
    return m_pDocument != nullptr ? m_pDocument->GetCurrentPage() : nullptr;
}

GDataBrowser* GApplicationBrain::GetDataBrowser() const
{
    return m_pMainWindow != nullptr ? m_pMainWindow->GetDataBrowser() : nullptr;
}

int32_t GApplicationBrain::GetPageView() const
{
    if (!AssertCheck(m_pDocument != nullptr, kSourceName, __LINE__))
        return 0;
    return m_pDocument->GetPageView();
}

bool GApplicationBrain::OSInitialize() { return true; }

// ---- Current target ----

void GApplicationBrain::SetCurrentTarget(GObjectRef target)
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

GObjectRef GApplicationBrain::GetDeepCurrentTarget()
{
    GObjectRef deep;
    const int32_t answer = SendMessageToObjectRef(m_CurrentTarget.m_nType, m_CurrentTarget.m_nID,
                                                  GCoreMsg::kGetDeepCurrentTarget, &deep);
    return answer == 1 ? deep : m_CurrentTarget;
}

void GApplicationBrain::SetPageAsCurrentTarget()
{
    GPage* page = GetCurrentPage();
    if (page == nullptr || page->GetID() == m_CurrentTarget.m_nID)
        return;
    SetCurrentTarget(page->GetTypeAndID());
    // A sub-target that no longer exists falls back to the page itself.
    if (GetDocumentObjectPtr(page->GetCurrentSubTarget().m_nID) == nullptr)
        page->SetCurrentSubTarget(page->GetTypeAndID());
}

void GApplicationBrain::SetDataBrowserAsCurrentTarget()
{
    GStdObject* browser = GetObjectPtrFromID(GFixedObjectID::kDataBrowser);
    if (browser != nullptr && browser->GetID() != m_CurrentTarget.m_nID)
        SetCurrentTarget(browser->GetTypeAndID());
}

// ---- Low-memory reserve ----

void GApplicationBrain::AllocateLowMemoryBuffer()
{
    m_pLowMemoryReserve.reset();
    m_pLowMemoryReserve.reset(new char[kLowMemoryReserveSize]);
}

void GApplicationBrain::FreeLowMemoryBuffer() { m_pLowMemoryReserve.reset(); }

// ---- Object factory relay and default content ----

int32_t GApplicationBrain::AllocateStdObject(void* data)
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

int32_t GApplicationBrain::NewDefaultContent(void* data)
{
    if (!AssertCheck(GetDataWorld() != nullptr && GetDocument() != nullptr, kSourceName,
                     __LINE__))
        return -1;
    int32_t dataSetID = GetDataWorld()->Message(GDataMsg::kNewDefaultDataSet, data);
    GetDocument()->Message(GPageMsg::kNewDefaultUIObjects, &dataSetID);
    return 0;
}

// ---- Debug output, log file, quit and scripts ----

void GApplicationBrain::DebugTrace()
{
    WriteDebugTrace(std::string(38, '=') + "\r");
    GStdObject::DebugTrace();
    std::ostringstream buffer;
    WriteDebugTrace(buffer.str());
    buffer.str(std::string());
    OfferMessageToManagers(GCoreMsg::kDebugTrace, nullptr);
    buffer << "\n\n";
    WriteDebugTrace(buffer.str());
}

void GApplicationBrain::OpenLogFile()
{
    CloseLogFile();
    m_pLogStream = std::make_unique<std::ofstream>(kLogFileName, std::ios::out | std::ios::trunc);
    if (!m_pLogStream->is_open()) {
        // The brain keeps the stream that did not open; nothing is written to it.
        ShowUserMessageOK(std::string("Log.txt: ") + std::strerror(errno));
        return;
    }
    *m_pLogStream << "Created Log File: " << kLogFileName << "\n";
    m_pLogStream->flush();
}

void GApplicationBrain::CloseLogFile()
{
    if (m_pLogStream != nullptr)
        m_pLogStream->close();
    m_pLogStream.reset();
}

void GApplicationBrain::Quit()
{
    // Ends any in-place edit before the frame closes.
    SendMessageToBrain(GViewMsg::kDeactivateEdit, nullptr);
    OSQuit();
}

void GApplicationBrain::ExecuteMessageScript(void* data)
{
    if (data != nullptr) {
        std::istringstream script(*static_cast<std::string*>(data));
        RunMessageScript(script);
    }
    // Without a script the user would choose a file, but scripts have no effect either way.
}

// Message scripts have no effect.
void GApplicationBrain::RunMessageScript(std::istream&) {}
