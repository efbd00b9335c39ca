// GApplicationBrain: the root of the object tree and the one object every subsystem can
// reach (GetApplicationBrain), as the subsystems see it. It keeps the application-wide state
// that belongs to no document (current target, undo histories, low-memory reserve, preferences,
// cursor, debug log) and does all that needs no manager itself. The program's assembly
// (GSource/Application/GApplicationAssembly) creates and owns the managers, names them here,
// provides the few functions below that need a manager's behaviour (the pure virtual ones) and
// routes every message sent with SendMessageToBrain; the managers' classes are only declared
// here, so that no file of the core depends on a higher folder.
#pragma once

#include <cstdint>
#include <fstream>
#include <locale>
#include <memory>
#include <string>
#include <vector>

#include "GSource/Core/GApplicationPreferences.h"
#include "GSource/Core/GObjectRef.h"
#include "GSource/Core/GStdObject.h"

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

    // Makes this the one brain of the process: objects built from here on find it.
    GApplicationBrain();
    ~GApplicationBrain() override;

    // ---- Managers (null before the assembly makes them and while they are destroyed) ----
    GDocument* GetDocument() const { return m_Managers.document; }
    GDataWorld* GetDataWorld() const { return m_Managers.dataWorld; }
    GMainWindow* GetMainWindow() const { return m_Managers.mainWindow; }
    GMathEngine* GetMathEngine() const { return m_Managers.mathEngine; }
    GSourceServer* GetSourceServer() const { return m_Managers.sourceServer; }
    GTemporaryObjects* GetTemporaryObjects() const { return m_Managers.temporaryObjects; }
    virtual GPage* GetCurrentPage() const = 0;
    virtual GDataBrowser* GetDataBrowser() const = 0;
    virtual int32_t GetPageView() const = 0;
    bool IsDestroyed() const { return m_bDestroyed; }
    std::locale GetUserLocale() const { return m_UserLocale; }

    // ---- Routing ----
    // Passes the message to the managers in the order data world, document, math engine,
    // main window, source server, temporary objects; stops at the first non-zero answer.
    virtual int32_t OfferMessageToManagers(int32_t message, void* data) = 0;
    // The outermost message being handled; 0 when idle.
    int32_t GetCurrentMessage() const { return m_nOutermostMessage; }
    bool IsCurrentMessage(int32_t message) const { return m_nOutermostMessage == message; }

    // ---- Current target ----
    GObjectRef GetCurrentTarget() const { return m_CurrentTarget; }
    // Only the identifier counts: the same object under another type is no change. The old
    // and the new target are refreshed.
    void SetCurrentTarget(GObjectRef target);
    // The current target's own current target where it names one, else the current target.
    GObjectRef GetDeepCurrentTarget();
    virtual void SetPageAsCurrentTarget() = 0;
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
    virtual void EmptyUndoAndRedo() = 0;
    // Empties the histories and switches undo off (limit 0); answers 1.
    virtual int32_t PurgeUndo() = 0;
    // Empties the histories and switches redo off; answers 1.
    virtual int32_t PurgeRedo() = 0;
    // Switching redo off also empties the redo stack.
    void SetRedoEnabled(bool enabled);
    bool IsRedoEnabled() const;
    // Rolls back the newest step for good: redo off, then undo.
    void UndoAndDisableRedo();

    // ---- Data commands ----
    // The data sets a data command works on: those selected in the data browser (a selected
    // column stands for its data set), else those of the columns selected in the data table
    // being edited, else every data set; each once.
    virtual void GetSelectedDataSets(std::vector<int32_t>* dataSetIDs) = 0;

    // ---- Commands that touch several managers ----
    // File New: the save question for a dirty document, then the startup file or default
    // content, as an untitled document with a new file identifier.
    virtual void FileNew() = 0;
    // The tip dialog on the sixteen tips; a changed start-up choice is stored and written.
    virtual void ShowHelpTips() = 0;
    // Autoscales the current page's selected graphs (from zero when asked); the document's
    // autoscale-from-zero setting is cleared on the way.
    virtual void HandleAutoscale(bool fromZero) = 0;
    // Writes the text export to a file the user chooses: the data world's answer, 0 when the
    // user cancelled, -1 (after telling why) when the file cannot be opened.
    virtual int32_t FileExportText() = 0;

    // ---- Low-memory reserve ----
    void AllocateLowMemoryBuffer();
    void FreeLowMemoryBuffer();
    bool HasLowMemoryBuffer() const { return m_pLowMemoryReserve != nullptr; }

    // ---- Debug output and commands ----
    void OpenLogFile();
    void CloseLogFile();
    bool IsLogFileOpen() const { return m_pLogStream != nullptr; }
    // Ends any in-place edit, then asks the main window's frame to close.
    virtual void Quit() = 0;
    // Message scripts have no effect.
    void RunMessageScript(std::istream& script);

    // ---- Operating-system half ----
    void* GetOSApplication() const { return m_pOSApplication; }
    virtual void OSQuit() = 0;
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

    // ---- Preferences ----
    // Fills the process-wide default record (GetDefaultPreferences).
    void SetPreferenceDefaults();
    // The current preferences as one record; UndoLevels is the undo module's limit.
    GApplicationPreferences GetPreferences() const;
    // Takes every field of the record, makes the default folder the current directory, then
    // with save writes the record to the store and with notify tells the main window, the
    // managers and the current page.
    virtual void ApplyPreferences(const GApplicationPreferences& record, bool save,
                                  bool notify) = 0;
    // The starting record with every preference the store holds read over it.
    GApplicationPreferences ReadPreferences(const GApplicationPreferences& start) const;
    void WritePreferences(const GApplicationPreferences& record) const;
    // The User Preferences command: edits the current preferences in the dialog and, when the
    // user confirms, applies, saves and announces them.
    virtual void DoPreferencesDialog() = 0;
    // The undo level limit: the most steps the undo stack keeps.
    int32_t GetUndoLevels() const;
    // Makes n the undo level limit, dropping the oldest steps beyond it.
    void SetUndoLevels(int32_t n);

    bool GetLargeText() const { return m_Preferences.LargeText; }
    void SetLargeText(bool on) { m_Preferences.LargeText = on; }
    bool GetThickGraphLines() const { return m_Preferences.ThickGraphLines; }
    void SetThickGraphLines(bool on) { m_Preferences.ThickGraphLines = on; }
    bool GetSimplifiedMenus() const { return m_Preferences.SimplifiedMenus; }
    void SetSimplifiedMenus(bool on) { m_Preferences.SimplifiedMenus = on; }
    bool GetAllowAutomaticCurveFit() const { return m_Preferences.AllowAutomaticCurveFit; }
    void SetAllowAutomaticCurveFit(bool on) { m_Preferences.AllowAutomaticCurveFit = on; }
    int32_t GetDefaultFitPrecision() const { return m_Preferences.DefaultFitPrecision; }
    void SetDefaultFitPrecision(int32_t precision)
    {
        m_Preferences.DefaultFitPrecision = precision;
    }
    bool GetDefaultFitPrecisionDecimal() const { return m_Preferences.DefaultFitPrecisionDecimal; }
    void SetDefaultFitPrecisionDecimal(bool on) { m_Preferences.DefaultFitPrecisionDecimal = on; }
    bool GetShowTipsAtStartup() const { return m_Preferences.ShowTipsAtStartup; }
    void SetShowTipsAtStartup(bool on) { m_Preferences.ShowTipsAtStartup = on; }
    int32_t GetTipToShow() const { return m_Preferences.TipToShow; }
    void SetTipToShow(int32_t tip) { m_Preferences.TipToShow = tip; }
    bool GetNewDataSetTemplate() const { return m_Preferences.NewDataSetTemplate; }
    void SetNewDataSetTemplate(bool on) { m_Preferences.NewDataSetTemplate = on; }
    bool GetStartupFile() const { return m_Preferences.StartupFile; }
    void SetStartupFile(bool on) { m_Preferences.StartupFile = on; }
    // The stored reference itself (the start-up code sets its read-only wish).
    GFileRef& GetStartupFileRef() { return m_Preferences.StartupFileRef; }
    void SetStartupFileRef(const GFileRef& ref) { m_Preferences.StartupFileRef.CopyFrom(ref); }
    bool GetStartupFileReadOnly() const { return m_Preferences.StartupFileReadOnly; }
    void SetStartupFileReadOnly(bool on) { m_Preferences.StartupFileReadOnly = on; }
    bool GetStartupFileForFileNew() const { return m_Preferences.StartupFileForFileNew; }
    void SetStartupFileForFileNew(bool on) { m_Preferences.StartupFileForFileNew = on; }
    GFileRef GetDefaultFolderRef() const { return m_Preferences.DefaultFolderRef; }
    void SetDefaultFolderRef(const GFileRef& ref) { m_Preferences.DefaultFolderRef.CopyFrom(ref); }
    bool GetShowFooter() const { return m_Preferences.FooterOptions.ShowFooter; }
    void SetShowFooter(bool on) { m_Preferences.FooterOptions.ShowFooter = on; }
    std::string GetFooterName() const { return m_Preferences.FooterOptions.FooterName; }
    void SetFooterName(const std::string& name) { m_Preferences.FooterOptions.FooterName = name; }
    std::string GetFooterComment() const { return m_Preferences.FooterOptions.FooterComment; }
    void SetFooterComment(const std::string& comment)
    {
        m_Preferences.FooterOptions.FooterComment = comment;
    }
    bool GetShowFooterDate() const { return m_Preferences.FooterOptions.ShowFooterDate; }
    void SetShowFooterDate(bool on) { m_Preferences.FooterOptions.ShowFooterDate = on; }
    bool GetShowFooterPageTitle() const { return m_Preferences.FooterOptions.ShowFooterPageTitle; }
    void SetShowFooterPageTitle(bool on) { m_Preferences.FooterOptions.ShowFooterPageTitle = on; }
    bool GetShowFooterPageNumber() const
    {
        return m_Preferences.FooterOptions.ShowFooterPageNumber;
    }
    void SetShowFooterPageNumber(bool on) { m_Preferences.FooterOptions.ShowFooterPageNumber = on; }
    uint8_t GetTIModel() const { return m_Preferences.TIModel; }
    void SetTIModel(uint8_t model) { m_Preferences.TIModel = model; }
    std::string GetTIPortName() const { return m_Preferences.TIPortName; }
    void SetTIPortName(const std::string& port) { m_Preferences.TIPortName = port; }
    int32_t GetTILinkType() const { return m_Preferences.TILinkType; }
    void SetTILinkType(int32_t linkType) { m_Preferences.TILinkType = linkType; }
    bool GetTIScanForExperiments() const { return m_Preferences.TIScanForExperiments; }
    void SetTIScanForExperiments(bool on) { m_Preferences.TIScanForExperiments = on; }
    bool GetMoveTableSelectionDown() const { return m_Preferences.MoveTableSelectionDown; }
    void SetMoveTableSelectionDown(bool on) { m_Preferences.MoveTableSelectionDown = on; }

    // The default point size of graphs and text objects: 20 with LargeText when asked for, else 12.
    int GetDefaultFontSize(bool large) const;
    // How much tables, result boxes and graph labels scale their text: 100, or 166 with LargeText.
    int GetTextScalePercent() const;
    // The graph line width in points: 3 with ThickGraphLines, else 1.
    int GetGraphLineWidth() const;

protected:
    // The managers as the assembly made them; it clears a pointer before destroying its
    // manager, so that nothing reaches a manager while it is being destroyed.
    struct Managers {
        GDocument* document = nullptr;
        GDataWorld* dataWorld = nullptr;
        GMainWindow* mainWindow = nullptr;
        GMathEngine* mathEngine = nullptr;
        GSourceServer* sourceServer = nullptr;
        GTemporaryObjects* temporaryObjects = nullptr;
    };
    Managers m_Managers;

    int32_t m_nOutermostMessage = 0;
    GObjectRef m_CurrentTarget;
    bool m_bDestroyed = false;
    void* m_pOSApplication = nullptr;
    std::unique_ptr<char[]> m_pLowMemoryReserve;
    std::unique_ptr<std::ofstream> m_pLogStream;
    std::locale m_UserLocale;
    // The current preferences, except UndoLevels, which lives with the undo stacks.
    GApplicationPreferences m_Preferences;
};

// The one brain of the process; null before it is built.
GApplicationBrain* GetApplicationBrain();
// The same pointer; the dispatch and lookup functions use this one.
GApplicationBrain* GetApplicationBrainPtr();

// Asks the brain for the cursor of a code (GCursorType) by message, as the page and its objects
// do while the mouse moves over them.
void RequestCursorType(int32_t code);
// Asks the running brain, if there is one, for the wait cursor until the next cursor is chosen:
// work on the page that may take a while (a write, a computation, a copy).
void RequestWaitCursor();
