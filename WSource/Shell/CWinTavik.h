// CWinTavik: the one application object. It owns the core (the application brain), runs
// start-up (single-copy test, splash, command line, main window, first document), filters the
// keys that in-place editors and the core need before the windows see them, drives the core's
// idle-time work and keeps the application's printer orientation. Windows are destroyed before
// the brain, so the core outlives every window.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "WSource/Shell/CWinCommandLine.h"

class CWinDialogRunner;
class CWinMainFrame;
class CWinChildView;
class CWinSingleInstance;
class GApplicationBrain;
class GFileRef;
class QKeyEvent;
class QString;

namespace Platform {
class QtCursorDisplay;
class QtDesktopServices;
class QtEventPump;
class QtPrintDialog;
class QtPrinter;
}  // namespace Platform

class CWinTavik : public QObject {
public:
    using BrainFactory = std::function<std::unique_ptr<GApplicationBrain>(CWinTavik&)>;

    // The splash shows for at least this long at start-up.
    static constexpr int kSplashMilliseconds = 500;

    CWinTavik();
    ~CWinTavik() override;
    CWinTavik(const CWinTavik&) = delete;
    CWinTavik& operator=(const CWinTavik&) = delete;

    // The application object of the process; null when none exists.
    static CWinTavik* GetApp();

    // ---- Set-up before start-up (tests replace the real services) ----
    void SetBrainFactory(BrainFactory factory) { m_BrainFactory = std::move(factory); }
    void SetSplashMilliseconds(int milliseconds) { m_SplashMilliseconds = milliseconds; }
    void SetInstanceName(const QString& name);
    // Installs the desktop services, cursor display and dialog runner at start-up.
    void SetInstallServices(bool install) { m_bInstallServices = install; }

    // Runs start-up with the arguments after the program's name; false when the program is
    // to end (a second copy the user declined).
    bool InitInstance(const std::vector<std::string>& arguments);
    // Creates the core and opens the first document; once, from the view's first paint.
    void CreateBrain();

    GApplicationBrain* GetBrain() const { return m_pBrain.get(); }
    CWinMainFrame* GetMainFrame() const { return m_pMainFrame.get(); }
    CWinChildView* GetView() const;

    // ---- In-place editors ----
    // Hands a key (virtual-key code: 13 Enter, 27 Escape) to the open editor's owner.
    using KeyForwarder = std::function<void(int virtualKey)>;
    void SetActiveEdit(QWidget* edit, KeyForwarder forwarder, bool takesEnter);
    void ClearActiveEdit();
    void FocusActiveEdit();
    bool HasActiveEdit() const { return m_pActiveEdit != nullptr; }
    void InvalidateActiveEdit();
    void SetActiveRichEdit(QWidget* edit, KeyForwarder forwarder, bool takesEnter);
    void ClearActiveRichEdit();
    bool HasActiveRichEdit() const { return m_pActiveRichEdit != nullptr; }
    void InvalidateActiveRichEdit();

    // Every smart dialog counts itself in while it exists; keys are routed only when none
    // does (a count, so closing a nested dialog does not route keys behind the outer one).
    void SetDialogActive(bool active);
    int GetOpenDialogCount() const { return m_nOpenDialogs; }

    bool IsStarted() const { return m_bStarted; }
    std::string GetStartupFolder() const { return m_StartupFolder; }
    const CWinCommandLine& GetCommandLine() const { return m_CommandLine; }

    // Drains the core's asynchronous queue, then the deferred messages.
    static void DeliverAsyncMessages();
    // The same without the end on memory running out: the caller's command includes them.
    static void DeliverPostedMessages();
    // Draws what waits to be drawn in the running application's view at once: the end of
    // long work, before the wait cursor goes.
    static void PaintPendingView();

    // ---- Printer settings ----
    bool IsPrinterPortrait() const { return m_bHasPrinterSettings && m_bPrinterPortrait; }
    void SetPrinterOrientation(bool portrait);
    bool RunPrintSetupDialog();

    // Help menu: About Tabulix and About the maker, run modally.
    void ShowAboutBox();
    void ShowAboutMakerBox();

    // Restores, raises and activates the main window (a second copy asked for it).
    void ActivateMainWindow();
    // A second copy's request: the main window comes forward and, when a document is named,
    // it is opened as File > Open opens it, and printed without a dialog when print is true,
    // once the program is free to (no dialog, menu, drag or command under way). Requests are
    // served in the order they came.
    void OnRequestFromAnotherCopy(const std::string& document, bool print = false);

    // The key filter: runs before any window sees the event.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool FilterKeyPress(QKeyEvent* key);
    bool ForwardToEdit(QWidget* edit, QKeyEvent* key);
    void SendArrowToCore(int virtualKey);
    bool IsFirstCopyOrChosen();
    std::string DocumentForRunningCopy() const;
    void PostTurnForRequests();
    void OfferTurnIfFree();
    void OpenRequestedDocuments();
    bool IsFreeToOpenRequestedDocument() const;
    bool OpenNamedDocument(GFileRef& document, int32_t message);
    void PrintOpenedDocument();
    void InstallDesktopServices();
    void WaitUntilMainWindowIsShown();
    void InstallServices();
    std::unique_ptr<GApplicationBrain> MakeBrain();
    void TakeStoredOrientation();

    BrainFactory m_BrainFactory;
    int m_SplashMilliseconds = kSplashMilliseconds;
    bool m_bInstallServices = true;
    std::unique_ptr<CWinSingleInstance> m_pSingleInstance;

    // The brain is declared first so that it is destroyed after the windows.
    std::unique_ptr<GApplicationBrain> m_pBrain;
    std::unique_ptr<Platform::QtDesktopServices> m_pDesktopServices;
    std::unique_ptr<Platform::QtPrinter> m_pPrinter;
    std::unique_ptr<Platform::QtPrintDialog> m_pPrintDialog;
    std::unique_ptr<Platform::QtCursorDisplay> m_pCursorDisplay;
    std::unique_ptr<Platform::QtEventPump> m_pEventPump;
    std::unique_ptr<CWinDialogRunner> m_pDialogRunner;
    std::unique_ptr<CWinMainFrame> m_pMainFrame;

    QPointer<QWidget> m_pActiveEdit;
    KeyForwarder m_EditForwarder;
    QPointer<QWidget> m_pActiveRichEdit;
    KeyForwarder m_RichEditForwarder;
    bool m_bTakesEnter = false;
    bool m_bForwarding = false;
    int m_nOpenDialogs = 0;
    bool m_bStarted = false;
    CWinCommandLine m_CommandLine{{}};
    std::string m_StartupFolder;
    bool m_bHasPrinterSettings = false;
    bool m_bPrinterPortrait = true;
    // A document a second copy asked this copy to open, and whether to print it.
    struct RequestedDocument {
        std::string m_Path;
        bool m_bPrint = false;
    };
    // The documents asked for and not yet opened, oldest first.
    std::vector<RequestedDocument> m_RequestedDocuments;
    // Whether a turn for them is already posted to the event loop.
    bool m_bRequestTurnPosted = false;
};
