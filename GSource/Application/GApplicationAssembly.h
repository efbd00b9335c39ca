// GApplicationAssembly: the program's brain as it is put together. It creates and owns the
// managers (math engine, data world, main window, source server, temporary objects,
// document), provides what GApplicationBrain names for the subsystems, and routes every
// message sent with SendMessageToBrain. It stands above the subsystems: only the shell, the
// program and the tests build it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The managers' classes are declared there.
#include "GSource/Core/GApplicationBrain.h"

class GApplicationAssembly : public GApplicationBrain {
public:
    explicit GApplicationAssembly(void* osApplication);
    ~GApplicationAssembly() override;

    // ---- Base-object operations ----
    int32_t Message(int32_t message, void* data) override;
    int32_t SendToTaggedSubtree(int32_t message, void* data) override;
    int32_t SendToUntaggedSubtree(int32_t message, void* data) override;
    void DebugTrace() override;
    bool OSInitialize() override;
    // A Document element is read whole by the document; other elements by the base object.
    bool ReadElement(GFileIO& reader, int32_t tag) override;

    // ---- Managers ----
    GDocument* GetDocument() const override { return m_pDocument.get(); }
    GDataWorld* GetDataWorld() const override { return m_pDataWorld.get(); }
    GMainWindow* GetMainWindow() const override { return m_pMainWindow.get(); }
    GMathEngine* GetMathEngine() const override { return m_pMathEngine.get(); }
    GSourceServer* GetSourceServer() const override { return m_pSourceServer.get(); }
    GTemporaryObjects* GetTemporaryObjects() const override { return m_pTemporaryObjects.get(); }
    GPage* GetCurrentPage() const override;
    GStdObject* GetCurrentPageObject() const override;
    GDataBrowser* GetDataBrowser() const override;
    int32_t GetPageView() const override;
    std::string GetDocumentPath() const override;

    // ---- Routing ----
    // Passes the message to the managers in the order data world, document, math engine,
    // main window, source server, temporary objects; stops at the first non-zero answer.
    int32_t OfferMessageToManagers(int32_t message, void* data) override;

    // ---- Current target ----
    void SetCurrentTarget(GObjectRef target) override;
    GObjectRef GetDeepCurrentTarget() override;
    void SetPageAsCurrentTarget() override;
    void SetDataBrowserAsCurrentTarget() override;

    // ---- Undo ----
    // Announces an undoable change of the message: the flagged objects (the current page, the
    // document, the data world, the source server, the data browser, in this order; the page
    // only without the document) record a snapshot, the first starting a new undo step and
    // the others joining it. False when the user chose to cancel the change in the low-memory
    // dialog; the caller then abandons it.
    bool RecordUndoCheckpoint(int32_t message, bool page, bool document, bool dataWorld,
                              bool sourceServer, bool dataBrowser) override;
    // Empties both global stacks, then lets every manager empty its objects' own lists.
    void EmptyUndoAndRedo() override;
    // Empties the histories and switches undo off (limit 0); answers 1.
    int32_t PurgeUndo() override;
    // Empties the histories and switches redo off; answers 1.
    int32_t PurgeRedo() override;
    // Switching redo off also empties the redo stack.
    void SetRedoEnabled(bool enabled) override;
    bool IsRedoEnabled() const override;
    // Rolls back the newest step for good: redo off, then undo.
    void UndoAndDisableRedo() override;

    // ---- Data commands ----
    // The data sets a data command works on: those selected in the data browser (a selected
    // column stands for its data set), else those of the columns selected in the data table
    // being edited, else every data set; each once.
    void GetSelectedDataSets(std::vector<int32_t>* dataSetIDs) override;

    // ---- Commands that touch several managers (GApplicationAssemblyCommands.cpp) ----
    // File New: the save question for a dirty document, then the startup file or default
    // content, as an untitled document with a new file identifier.
    void FileNew() override;
    // The tip dialog on the sixteen tips; a changed start-up choice is stored and written.
    void ShowHelpTips() override;
    // Autoscales the current page's selected graphs (from zero when asked); the document's
    // autoscale-from-zero setting is cleared on the way.
    void HandleAutoscale(bool fromZero) override;
    // Writes the text export to a file the user chooses: the data world's answer, 0 when the
    // user cancelled, -1 (after telling why) when the file cannot be opened.
    int32_t FileExportText() override;

    // ---- Low-memory reserve ----
    void AllocateLowMemoryBuffer() override;
    void FreeLowMemoryBuffer() override;

    // ---- Debug output and commands ----
    void OpenLogFile() override;
    void CloseLogFile() override;
    void Quit() override;
    void RunMessageScript(std::istream& script) override;

    // ---- Operating-system half ----
    void OSQuit() override;
    void OSExit() override;
    void SetCursorType(int32_t code) override;
    // The resource number of the program's cursor for a code; 0 when the code has none.
    static int32_t GetCursorResourceID(int32_t code);
    // The start-up directory with one trailing separator; empty when none was recorded.
    std::string GetApplicationFolder() const override;
    // The application folder followed by the start-up file's name ("StartUp.QZ3").
    void MakeDefaultStartupFileRef(GFileRef* ref) const override;
    // The application folder, marked as a folder.
    void MakeDefaultFolderRef(GFileRef* ref) const override;

    // ---- Preferences (GApplicationAssemblyPreferences.cpp) ----
    // Fills the process-wide default record (GetDefaultPreferences).
    void SetPreferenceDefaults() override;
    // The current preferences as one record; UndoLevels is the undo module's limit.
    GApplicationPreferences GetPreferences() const override;
    // The footer printed below a page (the current page for null): name, comment, title,
    // number and date as the footer preferences ask; empty when the footer is off.
    std::string GetPageFooterText(GPage* page) const override;
    // Takes every field of the record, makes the default folder the current directory, then
    // with save writes the record to the store and with notify tells the main window, the
    // managers and the current page.
    void ApplyPreferences(const GApplicationPreferences& record, bool save, bool notify) override;
    // The starting record with every preference the store holds read over it.
    GApplicationPreferences ReadPreferences(const GApplicationPreferences& start) const override;
    void WritePreferences(const GApplicationPreferences& record) const override;
    // The User Preferences command: edits the current preferences in the dialog and, when the
    // user confirms, applies, saves and announces them.
    void DoPreferencesDialog() override;
    // The undo level limit: the most steps the undo stack keeps.
    int32_t GetUndoLevels() const override;
    // Makes n the undo level limit, dropping the oldest steps beyond it.
    void SetUndoLevels(int32_t n) override;

    // The default point size of graphs and text objects: 20 with LargeText when asked for, else 12.
    int GetDefaultFontSize(bool large) const override;
    // How much tables, result boxes and graph labels scale their text: 100, or 166 with LargeText.
    int GetTextScalePercent() const override;
    // The graph line width in points: 3 with ThickGraphLines, else 1.
    int GetGraphLineWidth() const override;

private:
    // Where the router sends a message (the route table is in GApplicationAssemblyRouting.cpp).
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
    // File New's save question: true when the command may go on (No, or Yes with a save that
    // left the document clean).
    bool SettleUnsavedChanges(GDocument* document);
    // File New's default content: empty histories, one empty page, no data, sources or user
    // functions, then the default data set and its page objects.
    void MakeNewDocumentContent(GDocument* document);
    int32_t ImportText(void* data);
    void ExecuteMessageScript(void* data);

    void CreateManagers();
    void CreateDocument();
    void DeleteManagersAfterFailure(bool documentFailed);
    void InitializeDrawing();

    std::unique_ptr<GDocument> m_pDocument;
    std::unique_ptr<GDataWorld> m_pDataWorld;
    std::unique_ptr<GMainWindow> m_pMainWindow;
    std::unique_ptr<GMathEngine> m_pMathEngine;
    std::unique_ptr<GSourceServer> m_pSourceServer;
    std::unique_ptr<GTemporaryObjects> m_pTemporaryObjects;
};
