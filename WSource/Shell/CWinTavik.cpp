#include "WSource/Shell/CWinTavik.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QThread>
#include <QWindow>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

#include "GSource/Application/GApplicationAssembly.h"
#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GAsyncQueue.h"
#include "GSource/Core/GDialogRunner.h"
#include "GSource/Core/GFileKindMessage.h"
#include "GSource/Core/GFileRef.h"
#include "GSource/Core/GKeyEvent.h"
#include "GSource/Core/GMessageBoxes.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GNoticeOncePerTurn.h"
#include "GSource/Core/GOutOfMemory.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Core/GWaitCursor.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GMainWindow.h"
#include "GSource/Document/GPage.h"
#include "GSource/Drawing/GDrawing.h"
#include "GSource/Sources/GDeviceWait.h"
#include "Platform/ApplicationFolder.h"
#include "Platform/CursorDisplay.h"
#include "Platform/EventPump.h"
#include "Platform/Printer.h"
#include "Platform/Qt/QtCursorDisplay.h"
#include "Platform/Qt/QtDesktopServices.h"
#include "Platform/Qt/QtEventPump.h"
#include "Platform/Qt/QtPrintDialog.h"
#include "Platform/Qt/QtPrinter.h"
#include "Platform/Qt/QtWindowSystemFlush.h"
#include "Resources/StringIDs.h"
#include "WSource/Shell/CAboutDlg.h"
#include "WSource/Shell/CAboutQuorvaneDlg.h"
#include "WSource/Shell/CWinChildView.h"
#include "WSource/Shell/CWinDialogRunner.h"
#include "WSource/Shell/CWinMainFrame.h"
#include "WSource/Shell/CWinPageSetupSettings.h"
#include "WSource/Shell/CWinPopupMenuShower.h"
#include "WSource/Shell/CWinSingleInstance.h"
#include "WSource/Shell/CWinSplash.h"

namespace {

// Whether the window is the one the view lies in (the main window).
bool IsWindowOf(const QWidget* view, const QObject* window)
{
    return view != nullptr && view->window()->windowHandle() == window;
}
CWinTavik* g_pApplication = nullptr;
// How long start-up waits at most for the window system to show the main window.
constexpr int kWindowShownMilliseconds = 3000;

// The virtual-key codes the filter knows.
constexpr int kVirtualKeyReturn = 13;
constexpr int kVirtualKeyEscape = 27;
constexpr int kVirtualKeyDelete = 46;
constexpr int kVirtualKeyLeft = 37;
constexpr int kVirtualKeyUp = 38;
constexpr int kVirtualKeyRight = 39;
constexpr int kVirtualKeyDown = 40;

int VirtualKeyOf(const QKeyEvent* key)
{
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return kVirtualKeyReturn;
    case Qt::Key_Escape: return kVirtualKeyEscape;
    case Qt::Key_Delete: return kVirtualKeyDelete;
    case Qt::Key_Left: return kVirtualKeyLeft;
    case Qt::Key_Up: return kVirtualKeyUp;
    case Qt::Key_Right: return kVirtualKeyRight;
    case Qt::Key_Down: return kVirtualKeyDown;
    default: return 0;
    }
}

bool IsArrow(int virtualKey)
{
    return virtualKey >= kVirtualKeyLeft && virtualKey <= kVirtualKeyDown;
}
}  // namespace

CWinTavik::CWinTavik()
{
    g_pApplication = this;
    if (QCoreApplication::instance() != nullptr)
        QCoreApplication::instance()->installEventFilter(this);
}

CWinTavik::~CWinTavik()
{
    if (m_pBrain != nullptr && m_pBrain->GetMainWindow() != nullptr)
        m_pBrain->GetMainWindow()->SetOSWindow(nullptr);
    m_pMainFrame.reset();
    if (m_pDialogRunner != nullptr)
        SetDialogRunner(nullptr);
    if (m_pCursorDisplay != nullptr)
        Platform::InstallCursorDisplay(nullptr);
    if (m_pEventPump != nullptr)
        Platform::InstallEventPump(nullptr);
    if (m_pPrinter != nullptr)
        Platform::InstallPrinter(nullptr);
    if (m_pPrintDialog != nullptr)
        Platform::InstallPrintDialog(nullptr);
    m_pPrintDialog.reset();
    m_pDialogRunner.reset();
    m_pCursorDisplay.reset();
    m_pEventPump.reset();
    m_pBrain.reset();
    m_pPrinter.reset();
    m_pDesktopServices.reset();
    if (g_pApplication == this)
        g_pApplication = nullptr;
}

CWinTavik* CWinTavik::GetApp() { return g_pApplication; }

void CWinTavik::SetInstanceName(const QString& name)
{
    m_pSingleInstance = std::make_unique<CWinSingleInstance>(name);
}

CWinChildView* CWinTavik::GetView() const
{
    return m_pMainFrame != nullptr ? m_pMainFrame->GetView() : nullptr;
}

bool CWinTavik::InitInstance(const std::vector<std::string>& arguments)
{
    m_CommandLine = CWinCommandLine(arguments);
    // The question about a second copy is a message box: the boxes come first.
    if (m_bInstallServices)
        InstallDesktopServices();
    if (!IsFirstCopyOrChosen())
        return false;
    // The splash stays until start-up returns, on every path.
    CWinSplash splash;
    // The splash keeps its minimum time while start-up prepares what is not seen yet: that
    // work is taken from the pause, not added to it.
    const QDeadlineTimer splashMinimum(m_SplashMilliseconds);
    if (m_bInstallServices)
        InstallServices();
    QThread::msleep(static_cast<unsigned long>(std::max<qint64>(0, splashMinimum.remainingTime())));

    m_pMainFrame = std::make_unique<CWinMainFrame>(*this);
    // The core's popup menus open from the frame, which routes their commands.
    if (m_bInstallServices)
        CWinPopupMenuShower::Set(m_pMainFrame.get());
    m_pMainFrame->showMaximized();
    WaitUntilMainWindowIsShown();

    Platform::RecordStartupFolder();
    m_StartupFolder = Platform::GetApplicationFolder().GetRecordedFolder();

    // The view's first-paint step runs here, before anything is drawn, so that the boxes the
    // first document may show are never opened inside a paint.
    GetView()->RunFirstPaint();

    m_bHasPrinterSettings = true;
    m_bPrinterPortrait = true;
    SendMessageToBrain(GQZMsg::kUpdateToolbars, nullptr);

    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] {
            // Modal loops wait too; the core is entered from the main loop only, never in the
            // middle of a device wait.
            if (QApplication::activeModalWidget() == nullptr && !GDeviceWait::IsGivingTurn())
                DeliverAsyncMessages();
            // The program waits for the user: what it was busy with is over.
            OfferTurnIfFree();
        });
    m_bStarted = true;
    return true;
}

// The first page is laid out for the view's size when the core is made: the window system
// maximises and exposes the window only after show returns, so its events are taken first.
void CWinTavik::WaitUntilMainWindowIsShown()
{
    QWindow* window = m_pMainFrame->windowHandle();
    const QDeadlineTimer deadline(kWindowShownMilliseconds);
    while (window != nullptr && !window->isExposed() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents,
                                        static_cast<int>(deadline.remainingTime()));
    // The size that came with the exposure reaches the widgets.
    QCoreApplication::processEvents();
}

bool CWinTavik::IsFirstCopyOrChosen()
{
    if (m_pSingleInstance == nullptr)
        m_pSingleInstance = std::make_unique<CWinSingleInstance>();
    if (m_pSingleInstance->IsAnotherRunning()) {
        if (MessageBoxYesNo(GStringID::kAlreadyRunning))
            return true;
        // The running copy opens the document this copy was started with, so that a document
        // opened from the file manager is never dropped.
        m_pSingleInstance->ActivateOther(DocumentForRunningCopy(), m_CommandLine.IsPrintOnStart());
        return false;
    }
    m_pSingleInstance->Listen([this](const std::string& document, bool print) {
        OnRequestFromAnotherCopy(document, print);
    });
    return true;
}

// The command line's document as the running copy finds it from its own working folder.
std::string CWinTavik::DocumentForRunningCopy() const
{
    if (!m_CommandLine.IsOpenOnStart() && !m_CommandLine.IsPrintOnStart())
        return {};
    const std::filesystem::path named(m_CommandLine.GetFileName());
    if (named.empty())
        return {};
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(named, error);
    if (error)
        return {};
    // Left as named: shortening "folder/.." by its letters would skip where a linked folder
    // leads, and name another file.
    return absolute.string();
}

void CWinTavik::OnRequestFromAnotherCopy(const std::string& document, bool print)
{
    ActivateMainWindow();
    if (document.empty())
        return;
    m_RequestedDocuments.push_back({document, print});
    PostTurnForRequests();
}

// The requests get a turn of their own from the event loop, never inside whatever told that
// the program may be free (a dialog closing, the loop about to wait).
void CWinTavik::PostTurnForRequests()
{
    if (m_bRequestTurnPosted || m_RequestedDocuments.empty())
        return;
    m_bRequestTurnPosted = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_bRequestTurnPosted = false;
            OpenRequestedDocuments();
        },
        Qt::QueuedConnection);
}

// Called whenever the event loop is about to wait: a request that waited on a dialog, a menu,
// a drag or a command runs once they are over. Only a program that is free posts a turn, so
// a busy one is not woken again and again.
void CWinTavik::OfferTurnIfFree()
{
    if (!m_RequestedDocuments.empty() && !m_bRequestTurnPosted && IsFreeToOpenRequestedDocument())
        PostTurnForRequests();
}

// Opens, and prints when asked, the oldest requested document as File > Open and Print do;
// while the program is busy, the requests wait for the next offer of a turn.
void CWinTavik::OpenRequestedDocuments()
{
    if (m_RequestedDocuments.empty() || !IsFreeToOpenRequestedDocument())
        return;
    const RequestedDocument request = m_RequestedDocuments.front();
    m_RequestedDocuments.erase(m_RequestedDocuments.begin());
    {
        const GWaitCursor longCommand;
        m_pMainFrame->PrepareCommand(true);
        GFileRef document;
        document.SetPath(request.m_Path);
        if (OpenNamedDocument(document, GDocMsg::kFileOpen) && request.m_bPrint)
            PrintOpenedDocument();
    }
    PostTurnForRequests();
}

// A document replaces what the user is working on only between commands: never under an open
// dialog, box or menu, in print preview, while the left button drags, during a device wait or
// a core command.
bool CWinTavik::IsFreeToOpenRequestedDocument() const
{
    return m_bStarted && m_pBrain != nullptr && m_pMainFrame != nullptr &&
           !m_pMainFrame->IsInPreview() && m_nOpenDialogs == 0 &&
           QApplication::activeModalWidget() == nullptr &&
           QApplication::activePopupWidget() == nullptr &&
           !(QApplication::mouseButtons() & Qt::LeftButton) && !GDeviceWait::IsGivingTurn() &&
           m_pBrain->GetCurrentMessage() == 0;
}

// Opens the document with the message; a named file that is not there is said to be missing
// (opening passes over it silently, since the startup file is optional). True when it opened.
bool CWinTavik::OpenNamedDocument(GFileRef& document, int32_t message)
{
    if (SendMessageToBrain(message, &document) == 0)
        return true;
    // Only a name under which the system finds nothing is missing; the open named every other
    // failure (a name too long, a file in place of a folder) with the system's reason.
    std::error_code error;
    static_cast<void>(std::filesystem::status(std::filesystem::u8path(document.GetPath()), error));
    if (error == std::errc::no_such_file_or_directory)
        MessageBoxOK(UnreadableFileMessage(document.GetPath(), ENOENT));
    return false;
}

// Prints a document just opened to be printed, from the command line or at another copy's
// request: what opening left to compute (the calculated columns) first, then without a dialog
// through the main frame, as File > Print does.
void CWinTavik::PrintOpenedDocument()
{
    DeliverAsyncMessages();
    if (AssertCheck(m_pMainFrame != nullptr, "WSource/Shell/CWinTavik", __LINE__))
        m_pMainFrame->Print(GDocMsg::kFilePrintNoDialog);
}

void CWinTavik::InstallDesktopServices()
{
    const std::string product = LoadResourceString(GStringID::kProductName);
    m_pDesktopServices =
        std::make_unique<Platform::QtDesktopServices>(product, "Quorvane", product);
}

void CWinTavik::InstallServices()
{
    m_pPrinter = std::make_unique<Platform::QtPrinter>();
    CWinPageSetupSettings::Load(*m_pPrinter);
    Platform::InstallPrinter(m_pPrinter.get());
    m_pPrintDialog = std::make_unique<Platform::QtPrintDialog>();
    Platform::InstallPrintDialog(m_pPrintDialog.get());
    // The core's cursor shows over the document view of the running application.
    m_pCursorDisplay = std::make_unique<Platform::QtCursorDisplay>([]() -> QWidget* {
        CWinTavik* application = CWinTavik::GetApp();
        CWinChildView* view = application != nullptr ? application->GetView() : nullptr;
        return view != nullptr ? view->viewport() : nullptr;
    });
    // Long work ends when the program answers again: what it left to be drawn is drawn first.
    m_pCursorDisplay->SetDrawingFinisher(&CWinTavik::PaintPendingView);
    Platform::InstallCursorDisplay(m_pCursorDisplay.get());
    // Opening the first document shows it.
    Platform::QtCursorDisplay::LoadWaitCursor();
    // Device waits give the windows their turns.
    m_pEventPump = std::make_unique<Platform::QtEventPump>();
    Platform::InstallEventPump(m_pEventPump.get());
    m_pDialogRunner = std::make_unique<CWinDialogRunner>();
    SetDialogRunner(m_pDialogRunner.get());
}

std::unique_ptr<GApplicationBrain> CWinTavik::MakeBrain()
{
    if (m_BrainFactory)
        return m_BrainFactory(*this);
    return std::make_unique<GApplicationAssembly>(this);
}

void CWinTavik::CreateBrain()
{
    if (m_pBrain != nullptr)
        return;
    m_pBrain = MakeBrain();
    if (m_pMainFrame != nullptr && m_pBrain->GetMainWindow() != nullptr) {
        m_pBrain->GetMainWindow()->SetOSWindow(m_pMainFrame.get());
        // The screen is measured from the view before the first document is made, so that its
        // page has the view's size when the default objects are laid out on it.
        GDrawing::InitializeScreen();
    }

    TakeStoredOrientation();

    GFileRef document;
    const bool startupFile = m_pBrain->GetStartupFile();
    const bool named = m_CommandLine.IsOpenOnStart() || m_CommandLine.IsPrintOnStart();
    if (named) {
        document.SetPath(m_CommandLine.GetFileName());
    } else if (startupFile) {
        document.CopyFrom(m_pBrain->GetStartupFileRef());
        document.SetOpenReadOnly(m_pBrain->GetPreferences().StartupFileReadOnly);
    }

    bool opened = false;
    if (!document.GetPath().empty()) {
        const int32_t message = startupFile ? GDocMsg::kFileOpenOnStartup : GDocMsg::kFileOpen;
        // The startup file is optional: one that is not there is passed over.
        opened = named ? OpenNamedDocument(document, message)
                       : SendMessageToBrain(message, &document) == 0;
        if (opened && m_CommandLine.IsPrintOnStart())
            PrintOpenedDocument();
    }
    if (!opened)
        SendMessageToBrain(GDocMsg::kNewDefaultContent, nullptr);
}

// The document made at start-up is laid out on the paper of the last page setup; a document
// opened now brings its own orientation.
void CWinTavik::TakeStoredOrientation()
{
    const std::optional<bool> portrait = CWinPageSetupSettings::LoadPortrait();
    GDocument* document = m_pBrain->GetDocument();
    if (!portrait || document == nullptr)
        return;
    document->SetPortrait(*portrait);
    GDrawing::InitializePrinter();
}

// ---- In-place editors ----

void CWinTavik::SetActiveEdit(QWidget* edit, KeyForwarder forwarder, bool takesEnter)
{
    m_pActiveEdit = edit;
    m_EditForwarder = std::move(forwarder);
    m_bTakesEnter = takesEnter;
}

void CWinTavik::ClearActiveEdit()
{
    m_pActiveEdit = nullptr;
    m_EditForwarder = nullptr;
}

void CWinTavik::FocusActiveEdit()
{
    if (m_pActiveEdit != nullptr)
        m_pActiveEdit->setFocus();
}

void CWinTavik::InvalidateActiveEdit()
{
    if (m_pActiveEdit != nullptr)
        m_pActiveEdit->update();
}

void CWinTavik::SetActiveRichEdit(QWidget* edit, KeyForwarder forwarder, bool takesEnter)
{
    m_pActiveRichEdit = edit;
    m_RichEditForwarder = std::move(forwarder);
    m_bTakesEnter = takesEnter;
}

void CWinTavik::ClearActiveRichEdit()
{
    m_pActiveRichEdit = nullptr;
    m_RichEditForwarder = nullptr;
}

void CWinTavik::InvalidateActiveRichEdit()
{
    if (m_pActiveRichEdit != nullptr)
        m_pActiveRichEdit->update();
}

void CWinTavik::SetDialogActive(bool active)
{
    m_nOpenDialogs += active ? 1 : -1;
    AssertCheck(m_nOpenDialogs >= 0, "WSource/Shell/CWinTavik", __LINE__);
    if (m_nOpenDialogs < 0)
        m_nOpenDialogs = 0;
    // The last dialog closed: a request that waited on it may run.
    if (m_nOpenDialogs == 0 && !active)
        PostTurnForRequests();
}

// ---- Idle time ----

void CWinTavik::PaintPendingView()
{
    CWinTavik* application = CWinTavik::GetApp();
    if (CWinChildView* view = application != nullptr ? application->GetView() : nullptr) {
        view->PaintPendingNow();
        Platform::FlushWindowSystem();
    }
}

void CWinTavik::DeliverAsyncMessages()
{
    // What a command posted is the rest of that command: memory that runs out there ends it
    // with a message too.
    RunEndingOnNoMemory([] { DeliverPostedMessages(); });
}

void CWinTavik::DeliverPostedMessages()
{
    static bool delivering = false;
    if (delivering)
        return;
    delivering = true;
    // Cleared also when a message runs out of memory.
    struct DeliveryEnd {
        ~DeliveryEnd() { delivering = false; }
    } deliveryEnd;
    while (HasAsyncMessages()) {
        if (DeliverNextAsyncMessage() == -1)
            WriteDebugTrace("Error delivering async message!");
    }
    if (HasDeferredMessages())
        DeliverDeferredMessages();
}

// ---- Printer settings ----

void CWinTavik::SetPrinterOrientation(bool portrait)
{
    if (m_bHasPrinterSettings)
        m_bPrinterPortrait = portrait;
}

bool CWinTavik::RunPrintSetupDialog()
{
    Platform::PrintChoice choice;
    choice.portrait = IsPrinterPortrait();
    Platform::Printer& printer = Platform::GetPrinter();
    printer.SetPortrait(choice.portrait);
    if (!Platform::GetPrintDialog().RunSetup(printer, choice))
        return false;
    CWinPageSetupSettings::Save(printer, choice.portrait);
    m_bHasPrinterSettings = true;
    m_bPrinterPortrait = choice.portrait;
    return true;
}

void CWinTavik::ShowAboutBox()
{
    CAboutDlg dialog(m_pMainFrame.get());
    dialog.exec();
}

void CWinTavik::ShowAboutMakerBox()
{
    CAboutQuorvaneDlg dialog(m_pMainFrame.get());
    dialog.exec();
}

void CWinTavik::ActivateMainWindow()
{
    if (m_pMainFrame == nullptr)
        return;
    m_pMainFrame->setWindowState((m_pMainFrame->windowState() & ~Qt::WindowMinimized) |
                                 Qt::WindowActive);
    m_pMainFrame->show();
    m_pMainFrame->raise();
    m_pMainFrame->activateWindow();
}

// ---- Key filter ----

bool CWinTavik::eventFilter(QObject* watched, QEvent* event)
{
    if (m_bForwarding)
        return false;
    // The user acts: what the program has to tell about it may be told again. A key or click
    // in a modal window (the OK of a notice) is no new action.
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress) &&
        QApplication::activeModalWidget() == nullptr)
        BeginNoticeTurn();
    const bool routes = m_nOpenDialogs == 0 && QApplication::activeModalWidget() == nullptr;
    if (!routes)
        return false;
    if (event->type() == QEvent::ShortcutOverride) {
        // Keys an editor takes must not trigger a menu shortcut.
        auto* key = static_cast<QKeyEvent*>(event);
        const int virtualKey = VirtualKeyOf(key);
        const bool editorKey =
            (m_pActiveEdit != nullptr || m_pActiveRichEdit != nullptr) && virtualKey != 0;
        if (!editorKey)
            return false;
        event->accept();  // delivered as a key press, not as a shortcut
        return true;
    }
    // A key press reaches the window first and then its focus widget: filter it once. Keys
    // typed in another window (the data browser's) are that window's own.
    if (event->type() == QEvent::KeyPress && watched->isWindowType() &&
        IsWindowOf(GetView(), watched))
        return FilterKeyPress(static_cast<QKeyEvent*>(event));
    return false;
}

bool CWinTavik::FilterKeyPress(QKeyEvent* key)
{
    const int virtualKey = VirtualKeyOf(key);
    if (virtualKey == 0)
        return false;
    const bool enterToEditor = virtualKey == kVirtualKeyReturn && !m_bTakesEnter;
    if (m_pActiveEdit != nullptr) {
        if (!enterToEditor && virtualKey != kVirtualKeyEscape && virtualKey != kVirtualKeyDelete)
            return false;
        QPointer<QWidget> edit = m_pActiveEdit;
        const KeyForwarder forwarder = m_EditForwarder;
        ForwardToEdit(edit, key);
        if (virtualKey != kVirtualKeyDelete && forwarder)
            forwarder(virtualKey);
        return true;
    }
    if (m_pActiveRichEdit != nullptr) {
        if (enterToEditor || IsArrow(virtualKey)) {
            ForwardToEdit(m_pActiveRichEdit, key);
            return true;
        }
        if (virtualKey == kVirtualKeyEscape) {
            if (const KeyForwarder forwarder = m_RichEditForwarder)
                forwarder(virtualKey);
            return true;
        }
        return false;
    }
    if (m_pBrain != nullptr && IsArrow(virtualKey))
        SendArrowToCore(virtualKey);
    return false;  // the view still sees the key (and does not scroll with it)
}

bool CWinTavik::ForwardToEdit(QWidget* edit, QKeyEvent* key)
{
    if (edit == nullptr)
        return false;
    QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->nativeScanCode(),
                   key->nativeVirtualKey(), key->nativeModifiers(), key->text(),
                   key->isAutoRepeat(), static_cast<quint16>(key->count()));
    // Straight to the editor: a key it ignores must not travel on to the view behind it.
    m_bForwarding = true;
    static_cast<QObject*>(edit)->event(&copy);
    m_bForwarding = false;
    return true;
}

void CWinTavik::SendArrowToCore(int virtualKey)
{
    CWinChildView* view = GetView();
    if (view == nullptr)
        return;
    GKeyEvent keyEvent = GKeyEvent::Key(static_cast<uint32_t>(virtualKey));
    view->SendWithPageCanvas(GViewMsg::kKeyBoardEvent, &keyEvent);
}
