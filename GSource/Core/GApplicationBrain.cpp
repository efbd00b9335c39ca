// GApplicationBrain: the one brain of the process, which a brain names while it exists; the
// current target, the undo checkpoints, the low-memory reserve, the log file and message scripts. The
// operating-system half is in GApplicationBrain_OS.cpp, the preferences in
// GApplicationBrainPreferences.cpp.
#include "GSource/Core/GApplicationBrain.h"

#include <cerrno>
#include <system_error>

#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GException.h"
#include "GSource/Core/GFixedObjectID.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Core/GRecordUndoFailedDialog.h"
#include "GSource/Core/GStdUndoObject.h"
#include "GSource/Core/GUndoStack.h"

namespace {
GApplicationBrain* g_pApplicationBrain = nullptr;
const char* const kSourceName = "GSource/GApplicationBrain";
const char* const kLogFileName = "Log.txt";
}  // namespace

GApplicationBrain* GetApplicationBrain() { return g_pApplicationBrain; }

GApplicationBrain* GetApplicationBrainPtr() { return g_pApplicationBrain; }

GApplicationBrain::GApplicationBrain() : GStdObject(GObjectTypeCode::kAppBrain, nullptr)
{
    // Objects built from here on already find the brain.
    g_pApplicationBrain = this;
}

GApplicationBrain::~GApplicationBrain()
{
    if (g_pApplicationBrain == this)
        g_pApplicationBrain = nullptr;
}

// ---- Current target ----

void GApplicationBrain::SetCurrentTarget(GObjectRef target)
{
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

// ---- Undo ----

bool GApplicationBrain::RecordUndoCheckpoint(int32_t message, bool page, bool document,
                                             bool dataWorld, bool sourceServer, bool dataBrowser)
{
    // A change that involves the document never records the current page separately.
    if (document)
        page = false;
    // The participants are found as nodes of the object tree, each only when it is flagged.
    const struct {
        bool flagged;
        int32_t fixedID;  // none for the current page
    } consulted[] = {
        {page, GFixedObjectID::kNone},
        {document, GFixedObjectID::kDocument},
        {dataWorld, GFixedObjectID::kDataWorld},
        {sourceServer, GFixedObjectID::kSourceServer},
        {dataBrowser, GFixedObjectID::kDataBrowser},
    };
    int32_t answer = 1;
    bool entryAdded = false;
    bool withoutUndo = false;
    for (const auto& candidate : consulted) {
        if (!candidate.flagged)
            continue;
        if (answer == GRecordUndoFailedChoice::kCancelAction)
            break;  // the user cancelled the change
        GStdObject* node = candidate.fixedID == GFixedObjectID::kNone
                               ? GetCurrentPageStdObject()
                               : GetObjectPtrFromID(candidate.fixedID);
        auto* object = dynamic_cast<GStdUndoObject*>(node);
        if (!AssertCheck(object != nullptr, kSourceName, __LINE__))
            continue;
        answer = object->RecordUndo(message);
        if (answer == 1) {
            const GObjectRef ref = object->GetTypeAndID();
            AppendToUndoStep(message, ref.m_nType, ref.m_nID, entryAdded, true);
        }
        withoutUndo = withoutUndo || answer == GRecordUndoFailedChoice::kProceedWithoutUndo;
        entryAdded = true;
    }
    // The change goes on without a step, which would otherwise have marked the document.
    if (answer != GRecordUndoFailedChoice::kCancelAction && withoutUndo)
        SendMessageToBrain(GCoreMsg::kSetDocDirty, nullptr);
    return answer != GRecordUndoFailedChoice::kCancelAction;
}

void GApplicationBrain::SetRedoEnabled(bool enabled)
{
    SetGlobalRedoEnabled(enabled);
    if (!enabled)
        ClearRedoStack();
}

bool GApplicationBrain::IsRedoEnabled() const { return IsGlobalRedoEnabled(); }

void GApplicationBrain::UndoAndDisableRedo()
{
    SetRedoEnabled(false);
    PerformUndo();
}

// ---- Log file and scripts ----

void GApplicationBrain::OpenLogFile()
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

void GApplicationBrain::CloseLogFile()
{
    if (m_pLogStream != nullptr)
        m_pLogStream->close();
    m_pLogStream.reset();
}

void GApplicationBrain::RunMessageScript(std::istream&) {}
