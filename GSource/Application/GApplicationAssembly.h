// GApplicationAssembly: the program's brain as it is put together. It creates and owns the
// managers (math engine, data world, main window, source server, temporary objects,
// document), provides what GApplicationBrain names for the subsystems, and routes every
// message sent with SendMessageToBrain. It stands above the subsystems: only the shell, the
// program and the tests build it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The managers' classes are declared there.
#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Document/GDocumentDrawingHost.h"

class GApplicationAssembly : public GApplicationBrain {
public:
    explicit GApplicationAssembly(void* osApplication);
    ~GApplicationAssembly() override;

    // ---- Base-object operations ----
    int32_t Message(int32_t message, void* data) override;
    int32_t SendToTaggedSubtree(int32_t message, void* data) override;
    int32_t SendToUntaggedSubtree(int32_t message, void* data) override;
    void CollectUntaggedSubtree(std::vector<GStdObject*>* objects) override;
    void DebugTrace() override;
    bool OSInitialize() override;
    // A Document element is read whole by the document; other elements by the base object.
    bool ReadElement(GFileIO& reader, int32_t tag) override;

    // ---- Managers ----
    GPage* GetCurrentPage() const override;
    GDataBrowser* GetDataBrowser() const override;
    int32_t GetPageView() const override;

    // ---- Undo ----
    // Empties both global stacks, then lets every manager empty its objects' own lists.
    void EmptyUndoAndRedo() override;
    // Empties the histories and switches undo off (limit 0); answers 1.
    int32_t PurgeUndo() override;
    // Empties the histories and switches redo off; answers 1.
    int32_t PurgeRedo() override;

    // ---- Routing ----
    // Passes the message to the managers in the order data world, document, math engine,
    // main window, source server, temporary objects; stops at the first non-zero answer.
    int32_t OfferMessageToManagers(int32_t message, void* data) override;

    // ---- Current target ----
    void SetPageAsCurrentTarget() override;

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

    // ---- Quitting ----
    // Ends any in-place edit, then asks the main window's frame to close.
    void Quit() override;
    void OSQuit() override;

    // ---- Preferences ----
    // Takes every field of the record, makes the default folder the current directory, then
    // with save writes the record to the store and with notify tells the main window, the
    // managers and the current page.
    void ApplyPreferences(const GApplicationPreferences& record, bool save, bool notify) override;
    // The User Preferences command: edits the current preferences in the dialog and, when the
    // user confirms, applies, saves and announces them.
    void DoPreferencesDialog() override;

    // The object the router hands the message to: the brain itself for its own messages, a
    // manager, the current page or the current target; null for a pointer query or a message
    // offered to the managers in turn.
    GStdObject* ReceiverOf(int32_t message);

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
    // The managers whose sub-trees the tagged and untagged sends reach, in their order.
    std::array<GStdObject*, 5> RelayedManagers();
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
    // After Undo and Redo: what they restored is computed before the next command, whether or
    // not a graph or table asks for it.
    void BringSourcesUpToDate();
    void ExecuteMessageScript(void* data);

    void CreateManagers();
    void CreateDocument();
    void DeleteManagersAfterFailure(bool documentFailed);
    void InitializeDrawing();

    // The managers this assembly owns; GApplicationBrain::m_Managers names each of them.
    std::unique_ptr<GDocument> m_pDocument;
    std::unique_ptr<GDataWorld> m_pDataWorld;
    std::unique_ptr<GMainWindow> m_pMainWindow;
    std::unique_ptr<GMathEngine> m_pMathEngine;
    std::unique_ptr<GSourceServer> m_pSourceServer;
    std::unique_ptr<GTemporaryObjects> m_pTemporaryObjects;
    // Registered with the drawing layer while this brain lives.
    GDocumentDrawingHost m_DrawingHost;
};
