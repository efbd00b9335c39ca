// GApplicationBrain: the root of the object tree and the one object every subsystem can
// reach (GetApplicationBrain). It creates and owns the managers (math engine, data world,
// main window, source server, temporary objects, document), keeps the application-wide state
// that belongs to no document (current target, low-memory reserve, preferences, debug log),
// and routes every message sent with SendMessageToBrain.
#pragma once

#include <cstdint>
#include <fstream>
#include <locale>
#include <memory>
#include <string>
#include <vector>

#include "GSource/GObjectRef.h"
#include "GSource/GStdObject.h"

class GDataBrowser;
class GFileRef;
class GDataWorld;
class GDocument;
class GMainWindow;
class GMathEngine;
class GPage;
class GSourceServer;
class GTemporaryObjects;

// The mouse cursors of the program, chosen by code (GApplicationBrain::SetCursorType).
namespace GCursorType {
inline constexpr int32_t kFirst = 0;
inline constexpr int32_t kWait = 36;  // the system's wait cursor
inline constexpr int32_t kLast = 36;
}  // namespace GCursorType

class GApplicationBrain : public GStdObject {
public:
    // Size of the low-memory reserve, freed when an allocation fails so that the program
    // has room to report the failure and recover.
    static constexpr std::size_t kLowMemoryReserveSize = 10240;

    explicit GApplicationBrain(void* osApplication);
    ~GApplicationBrain() override;

    // ---- Base-object operations ----
    int32_t Message(int32_t message, void* data) override;
    int32_t SendToTaggedSubtree(int32_t message, void* data) override;
    int32_t SendToUntaggedSubtree(int32_t message, void* data) override;
    void DebugTrace() override;
    bool OSInitialize() override;
    // A Document element is read whole by the document; other elements by the base object.
    bool ReadElement(GFileIO& reader, int32_t tag) override;

    // ---- Managers ----
    GDocument* GetDocument() const { return m_pDocument.get(); }
    GDataWorld* GetDataWorld() const { return m_pDataWorld.get(); }
    GMainWindow* GetMainWindow() const { return m_pMainWindow.get(); }
    GMathEngine* GetMathEngine() const { return m_pMathEngine.get(); }
    GSourceServer* GetSourceServer() const { return m_pSourceServer.get(); }
    GTemporaryObjects* GetTemporaryObjects() const { return m_pTemporaryObjects.get(); }
    GPage* GetCurrentPage() const;
    GDataBrowser* GetDataBrowser() const;
    int32_t GetPageView() const;
    bool IsDestroyed() const { return m_bDestroyed; }
    std::locale GetUserLocale() const { return m_UserLocale; }

    // ---- Routing ----
    // Passes the message to the managers in the order data world, document, math engine,
    // main window, source server, temporary objects; stops at the first non-zero answer.
    int32_t OfferMessageToManagers(int32_t message, void* data);
    // The outermost message being handled; 0 when idle.
    int32_t GetCurrentMessage() const { return m_nOutermostMessage; }
    bool IsCurrentMessage(int32_t message) const { return m_nOutermostMessage == message; }

    // ---- Current target ----
    GObjectRef GetCurrentTarget() const { return m_CurrentTarget; }
    void SetCurrentTarget(GObjectRef target);
    GObjectRef GetDeepCurrentTarget();
    void SetPageAsCurrentTarget();
    void SetDataBrowserAsCurrentTarget();

    // ---- Undo ----
    // Announces an undoable change of the message: the flagged objects (the current page, the
    // document, the data world, the source server, the data browser, in this order; the page
    // only without the document) record a snapshot, the first starting a new undo step and
    // the others joining it. False when the user chose to cancel the change in the low-memory
    // dialog; the caller then abandons it.
    bool RecordUndoCheckpoint(int32_t message, bool page, bool document, bool dataWorld,
                              bool sourceServer, bool dataBrowser);
    // Empties both global stacks, then lets every manager empty its objects' own lists.
    void EmptyUndoAndRedo();
    // Empties the histories and switches undo off (limit 0); answers 1.
    int32_t PurgeUndo();
    // Empties the histories and switches redo off; answers 1.
    int32_t PurgeRedo();
    // Switching redo off also empties the redo stack.
    void SetRedoEnabled(bool enabled);
    bool IsRedoEnabled() const;
    // Rolls back the newest step for good: redo off, then undo.
    void UndoAndDisableRedo();

    // ---- Data commands ----
    // The data sets a data command works on: those selected in the data browser (a selected
    // column stands for its data set), else those of the columns selected in the data table
    // being edited, else every data set; each once.
    void GetSelectedDataSets(std::vector<int32_t>* dataSetIDs);

    // ---- Low-memory reserve ----
    void AllocateLowMemoryBuffer();
    void FreeLowMemoryBuffer();
    bool HasLowMemoryBuffer() const { return m_pLowMemoryReserve != nullptr; }

    // ---- Debug output and commands ----
    void OpenLogFile();
    void CloseLogFile();
    bool IsLogFileOpen() const { return m_pLogStream != nullptr; }
    void Quit();
    void RunMessageScript(std::istream& script);

    // ---- Operating-system half ----
    void* GetOSApplication() const { return m_pOSApplication; }
    void OSQuit();
    void OSExit();
    void SetCursorType(int32_t code);
    // The resource number of the program's cursor for a code; 0 when the code has none.
    static int32_t GetCursorResourceID(int32_t code);
    // The start-up directory with one trailing separator; empty when none was recorded.
    std::string GetApplicationFolder() const;
    // The application folder followed by the start-up file's name ("StartUp.QZ3").
    void MakeDefaultStartupFileRef(GFileRef* ref) const;
    // The application folder, marked as a folder.
    void MakeDefaultFolderRef(GFileRef* ref) const;

private:
    // Where the router sends a message (the route table is in GApplicationBrainRouting.cpp).
    enum class Route {
        kDefault,
        kBrain,
        kDocument,
        kDataWorld,
        kMainWindow,
        kMathEngine,
        kSourceServer,
        kCurrentPage,
        kCurrentTarget,
        kPointerQuery,
    };
    static Route RouteOf(int32_t message);
    int32_t RouteMessage(int32_t message, void* data);
    int32_t SendToManager(GStdObject* manager, int32_t message, void* data);
    int32_t AnswerPointerQuery(int32_t message, void* data);
    int32_t HandleBrainMessage(int32_t message, void* data);
    int32_t RelayToManagers(int32_t message, void* data, bool tagged);
    int32_t AllocateStdObject(void* data);
    int32_t NewDefaultContent(void* data);
    int32_t ImportText(void* data);
    void ExecuteMessageScript(void* data);

    void CreateManagers();
    void CreateDocument();
    void DeleteManagersAfterFailure(bool documentFailed);
    void InitializeDrawing();

    int32_t m_nOutermostMessage = 0;
    GObjectRef m_CurrentTarget;
    bool m_bDestroyed = false;
    std::unique_ptr<GDocument> m_pDocument;
    std::unique_ptr<GDataWorld> m_pDataWorld;
    std::unique_ptr<GMainWindow> m_pMainWindow;
    std::unique_ptr<GMathEngine> m_pMathEngine;
    std::unique_ptr<GSourceServer> m_pSourceServer;
    std::unique_ptr<GTemporaryObjects> m_pTemporaryObjects;
    void* m_pOSApplication = nullptr;
    std::unique_ptr<char[]> m_pLowMemoryReserve;
    std::unique_ptr<std::ofstream> m_pLogStream;
    std::locale m_UserLocale;
};

// The one brain of the process; null before it is built.
GApplicationBrain* GetApplicationBrain();
// The same pointer; the dispatch and lookup functions use this one.
GApplicationBrain* GetApplicationBrainPtr();
