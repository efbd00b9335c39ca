// GApplicationAssembly: construction and destruction, the managers, the page as current target,
// the selected data sets, the object factory relay, new default content, applying preferences,
// the debug output, quitting and message scripts. The router is in
// GApplicationAssemblyRouting.cpp.
#include "GSource/Application/GApplicationAssembly.h"

#include <new>
#include <sstream>
#include <stdexcept>
#include <string>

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
#include "GSource/Core/GOSWindow.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GPreferences.h"
#include "GSource/Core/GPreferencesDialog.h"
#include "GSource/Core/GSystemUtilities.h"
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
#include "Resources/StringIDs.h"

namespace {
const char* const kSourceName = "GSource/GApplicationBrain";

// The assembly owns a manager; the brain names it for everyone else.
template <typename Manager>
void AdoptManager(std::unique_ptr<Manager>& owned, Manager*& named, Manager* made)
{
    owned.reset(made);
    named = made;
}

// The name goes first: nothing reaches a manager through the brain while it is destroyed.
template <typename Manager>
void DropManager(std::unique_ptr<Manager>& owned, Manager*& named)
{
    named = nullptr;
    owned.reset();
}
}  // namespace

// ---- Construction and destruction ----

// The brain's core part has already made this the brain: objects built from here on find it.
GApplicationAssembly::GApplicationAssembly(void* osApplication)
{
    SetDrawingHost(&m_DrawingHost);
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
        MessageBoxOK(GStringID::kNotEnoughMemory);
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
    AdoptManager(m_pMathEngine, m_Managers.mathEngine, new GMathEngine());
    AdoptManager(m_pDataWorld, m_Managers.dataWorld, new GDataWorld());
    AdoptManager(m_pMainWindow, m_Managers.mainWindow, new GMainWindow());
    AdoptManager(m_pSourceServer, m_Managers.sourceServer, new GSourceServer(this));
    AdoptManager(m_pTemporaryObjects, m_Managers.temporaryObjects, new GTemporaryObjects());
}

void GApplicationAssembly::CreateDocument()
{
    AdoptManager(m_pDocument, m_Managers.document, new GDocument(true));
    m_pDocument->SetDirty(false);
}

void GApplicationAssembly::DeleteManagersAfterFailure(bool documentFailed)
{
    DropManager(m_pMathEngine, m_Managers.mathEngine);
    DropManager(m_pDataWorld, m_Managers.dataWorld);
    DropManager(m_pMainWindow, m_Managers.mainWindow);
    DropManager(m_pSourceServer, m_Managers.sourceServer);
    if (documentFailed)
        DropManager(m_pDocument, m_Managers.document);
    DropManager(m_pTemporaryObjects, m_Managers.temporaryObjects);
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
    DropManager(m_pMathEngine, m_Managers.mathEngine);
    DropManager(m_pDataWorld, m_Managers.dataWorld);
    DropManager(m_pMainWindow, m_Managers.mainWindow);
    DropManager(m_pDocument, m_Managers.document);
    DropManager(m_pSourceServer, m_Managers.sourceServer);
    DropManager(m_pTemporaryObjects, m_Managers.temporaryObjects);
    FreeLowMemoryBuffer();
    CloseLogFile();
}

// ---- Managers ----

GPage* GApplicationAssembly::GetCurrentPage() const
{
    return m_pDocument != nullptr ? m_pDocument->GetCurrentPage() : nullptr;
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

// ---- Undo ----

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

// ---- Preferences ----

void GApplicationAssembly::DoPreferencesDialog()
{
    GApplicationPreferences record = GetPreferences();
    if (!RunPreferencesDialog(&record))
        return;
    ApplyPreferences(record, true, true);
    WritePreferences(record);
}

void GApplicationAssembly::ApplyPreferences(const GApplicationPreferences& record, bool save,
                                            bool notify)
{
    SetLargeText(record.LargeText);
    SetThickGraphLines(record.ThickGraphLines);
    SetSimplifiedMenus(record.SimplifiedMenus);
    SetAllowAutomaticCurveFit(record.AllowAutomaticCurveFit);
    SetDefaultFitPrecision(record.DefaultFitPrecision);
    SetDefaultFitPrecisionDecimal(record.DefaultFitPrecisionDecimal);
    SetShowTipsAtStartup(record.ShowTipsAtStartup);
    SetTipToShow(record.TipToShow);
    SetUndoLevels(record.UndoLevels);  // trims the undo stack to the new limit
    SetNewDataSetTemplate(record.NewDataSetTemplate);
    SetStartupFile(record.StartupFile);
    SetStartupFileRef(record.StartupFileRef);
    SetStartupFileReadOnly(record.StartupFileReadOnly);
    SetStartupFileForFileNew(record.StartupFileForFileNew);
    SetDefaultFolderRef(record.DefaultFolderRef);

    SetCurrentFolder(m_Preferences.DefaultFolderRef);

    SetMoveTableSelectionDown(record.MoveTableSelectionDown);
    const bool footerTurned = record.FooterOptions.ShowFooter != GetShowFooter();
    m_Preferences.FooterOptions = record.FooterOptions;
    // The footer takes its band from the printable page, which is measured anew: at start-up
    // the printer is set up before the stored preferences turn the footer on.
    if (footerTurned)
        GDrawing::InitializePrinter();
    SetTIModel(record.TIModel);
    SetTIPortName(record.TIPortName);
    SetTILinkType(record.TILinkType);
    SetTIScanForExperiments(record.TIScanForExperiments);

    if (save)
        WritePreferences(record);
    if (notify) {
        SendMessageToBrain(GQZMsg::kUpdateToolbars, nullptr);
        OfferMessageToManagers(GQZMsg::kApplicationPreferencesChanged, nullptr);
        if (GPage* page = GetCurrentPage())
            page->Invalidate();
    }
}

// ---- Debug output, quit and scripts ----

void GApplicationAssembly::Quit()
{
    // Ends any in-place edit before the frame closes.
    SendMessageToBrain(GViewMsg::kDeactivateEdit, nullptr);
    OSQuit();
}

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

void GApplicationAssembly::OSQuit()
{
    GMainWindow* mainWindow = GetMainWindow();
    GOSWindow* frame = mainWindow != nullptr ? mainWindow->GetOSWindow() : nullptr;
    if (frame != nullptr)
        frame->RequestClose();
}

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
