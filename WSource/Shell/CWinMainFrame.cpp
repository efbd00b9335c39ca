#include "WSource/Shell/CWinMainFrame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QString>
#include <QTimer>
#include <optional>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GClipboardText.h"
#include "GSource/Core/GKeyEvent.h"
#include "GSource/Core/GMessageBoxes.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Core/GOutOfMemory.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Core/GUndoStack.h"
#include "GSource/Core/GWaitCursor.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GDialogFrontEnds.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GMainWindow.h"
#include "GSource/Document/GPage.h"
#include "GSource/Drawing/GDrawing.h"
#include "GSource/Sources/GDeviceWait.h"
#include "Platform/Qt/QtCanvas.h"
#include "Resources/StringIDs.h"
#include "WSource/Dialogs/CWinDataBrowserDlg.h"
#include "WSource/Shell/CWinAccelerators.h"
#include "WSource/Shell/CWinChildView.h"
#include "WSource/Shell/CWinCommandTable.h"
#include "WSource/Shell/CWinDBListBox.h"
#include "WSource/Shell/CWinMainMenu.h"
#include "WSource/Shell/CWinSmartToolbar.h"
#include "WSource/Shell/CWinTavik.h"
#include "WSource/Shell/ColumnChoices.h"
#include "WSource/Shell/PlainText.h"

namespace {

constexpr int32_t kVirtualKeyEscape = 27;
constexpr int kRestoredMargin = 72;

QRect ToQRect(const Platform::CanvasRect& rect)
{
    return QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1));
}

// A name shown as a menu item, literally.
QString MenuText(const std::string& name)
{
    return PlainText::MenuText(QString::fromStdString(name));
}

GApplicationBrain* Brain() { return GetApplicationBrain(); }

GDocument* Document()
{
    GApplicationBrain* brain = Brain();
    return brain != nullptr ? brain->GetDocument() : nullptr;
}

GPage* CurrentPage()
{
    GApplicationBrain* brain = Brain();
    return brain != nullptr ? brain->GetCurrentPage() : nullptr;
}

}  // namespace

CWinMainFrame::CWinMainFrame(CWinTavik& application)
    : m_Application(application), m_pView(new CWinChildView(application, this))
{
    setWindowTitle(QString::fromStdString(LoadResourceString(kTitleString)));
    setCentralWidget(m_pView);
    // Restored from maximised, the window leaves 72 pixels of the desktop free on every side.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry().adjusted(kRestoredMargin, kRestoredMargin,
                                                         -kRestoredMargin, -kRestoredMargin));
    else
        resize(1024, 768);
    CreateCommands();
    CreateMainMenu();
    CreateAccelerators();
    m_pToolbar = new CWinSmartToolbar(this);
    addToolBar(Qt::TopToolBarArea, m_pToolbar);
    m_pToolbar->InitButtons(*this);
    m_pUpdateTimer = new QTimer(this);
    connect(m_pUpdateTimer, &QTimer::timeout, this, [this] {
        // An open menu is not rebuilt under the pointer, and the core is not asked while one
        // of its own dialogs runs in the middle of a command, or a device is being waited on.
        if (QApplication::activePopupWidget() == nullptr &&
            QApplication::activeModalWidget() == nullptr && !GDeviceWait::IsGivingTurn())
            UpdateToolbarCommands();
    });
    m_pUpdateTimer->start(kUpdateMilliseconds);
    qApp->installEventFilter(this);
    m_FocusConnection =
        connect(qApp, &QApplication::focusChanged, this,
                [this](QWidget* previous, QWidget* now) { OnFocusChanged(previous, now); });
}

CWinMainFrame::~CWinMainFrame()
{
    // The widgets' own destruction moves the focus: this part of the window is gone by then.
    disconnect(m_FocusConnection);
    qApp->removeEventFilter(this);
    if (CWinPopupMenuShower::Get() == this)
        CWinPopupMenuShower::Set(nullptr);
}

// ---- Commands ----

void CWinMainFrame::CreateCommands()
{
    for (CWinCommand& command : CWinCommandTable::Build()) {
        const int32_t id = command.m_nID;
        m_Commands[id] = std::move(command);
        m_Actions[id] = MakeAction(m_Commands[id]);
    }
}

QAction* CWinMainFrame::MakeAction(const CWinCommand& command)
{
    auto* action = new QAction(QString::fromStdString(command.m_Text), this);
    action->setData(command.m_nID);
    const int32_t id = command.m_nID;
    connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
    return action;
}

const CWinCommand* CWinMainFrame::FindCommand(int32_t id) const
{
    auto found = m_Commands.find(id);
    return found != m_Commands.end() ? &found->second : nullptr;
}

QAction* CWinMainFrame::GetAction(int32_t id) const
{
    auto found = m_Actions.find(id);
    return found != m_Actions.end() ? found->second : nullptr;
}

QMenu* CWinMainFrame::GetMainPopup(int index) const
{
    return index >= 0 && index < static_cast<int>(m_MainPopups.size()) ? m_MainPopups[index]
                                                                       : nullptr;
}

void CWinMainFrame::RunCommand(int32_t id)
{
    const CWinCommand* command = FindCommand(id);
    if (command == nullptr)
        return;
    // As for an accelerator, a command its rule disables does not run.
    if (command->m_Update && !UpdateCommand(id).m_bEnabled)
        return;
    // The wait cursor shows from the moment the user asks, over every window, until what the
    // command left is drawn; the page then shows the ordinary pointer, whatever the core asked
    // for meanwhile.
    std::optional<GWaitCursor> longCommand;
    if (command->m_Duration == CWinDuration::kMayTakeLong)
        longCommand.emplace();
    if (command->m_Prelude != CWinPrelude::kNone)
        PrepareCommand(command->m_Prelude == CWinPrelude::kEndEdit);
    // Memory that runs out ends the command with a message, the document as it was: in the
    // command or in what it posted for later, which is delivered with it.
    if (command->m_Action)
        RunEndingOnNoMemory([this, command] {
            command->m_Action(*this);
            CWinTavik::DeliverPostedMessages();
        });
}

void CWinMainFrame::PrepareCommand(bool endEdit)
{
    CWinTavik::DeliverAsyncMessages();
    if (Brain() != nullptr && endEdit)
        SendMessageToBrain(GViewMsg::kDeactivateEdit, nullptr);
    // A command chosen while the data browser's list had the focus leaves the focus there.
    CWinDataBrowserDlg* browser = m_pView->GetDataBrowserWindow();
    if (m_bBrowserHadFocus && browser != nullptr && browser->GetList() != nullptr) {
        browser->activateWindow();
        browser->GetList()->setFocus();
    }
}

void CWinMainFrame::OnFocusChanged(QWidget* previous, QWidget* now)
{
    if (now == nullptr || now->window() != this)
        return;
    CWinDataBrowserDlg* browser = m_pView->GetDataBrowserWindow();
    m_bBrowserHadFocus =
        browser != nullptr && previous != nullptr && previous == browser->GetList();
}

CWinCommandState CWinMainFrame::UpdateCommand(int32_t id)
{
    const CWinCommand* command = FindCommand(id);
    CWinCommandState state;
    if (command == nullptr)
        return state;
    if (!command->m_Update)
        state.m_bEnabled = true;
    else if (Brain() != nullptr && !m_bPreview)
        state = command->m_Update(*this);
    ApplyState(GetAction(id), state);
    return state;
}

void CWinMainFrame::UpdateToolbarCommands()
{
    // The commands of the toolbar's buttons; menus update when they open, accelerators when
    // their key is pressed.
    for (const CWinSmartToolbar::Control& control : CWinSmartToolbar::Controls())
        if (control.m_Kind != CWinSmartToolbar::Kind::kPageCombo)
            UpdateCommand(control.m_nID);
}

void CWinMainFrame::UpdateAllCommands()
{
    for (const auto& [id, command] : m_Commands)
        UpdateCommand(id);
}

void CWinMainFrame::ApplyState(QAction* action, const CWinCommandState& state)
{
    if (action == nullptr)
        return;
    action->setEnabled(state.m_bEnabled);
    if (state.m_nCheck.has_value()) {
        action->setCheckable(true);
        action->setChecked(*state.m_nCheck != 0);
        action->setProperty("checkState", *state.m_nCheck);
    }
    if (state.m_Text.has_value())
        action->setText(QString::fromStdString(*state.m_Text));
}

// ---- The main menu and the keys ----

namespace {

void AddEntries(CWinMainFrame& frame, QMenu* menu, const std::vector<CWinMenuEntry>& entries,
                QMenu*& pageList, std::map<CWinMenuEntry::Kind, QMenu*>& dataLists)
{
    using Kind = CWinMenuEntry::Kind;
    for (const CWinMenuEntry& entry : entries) {
        switch (entry.m_Kind) {
        case Kind::kCommand:
            if (QAction* action = frame.GetAction(entry.m_nCommandID))
                menu->addAction(action);
            break;
        case Kind::kSeparator: menu->addSeparator(); break;
        case Kind::kSubmenu:
            AddEntries(frame, menu->addMenu(QString::fromStdString(entry.m_Text)), entry.m_Items,
                       pageList, dataLists);
            break;
        case Kind::kPageList: pageList = menu->addMenu(QString::fromStdString(entry.m_Text)); break;
        default: dataLists[entry.m_Kind] = menu->addMenu(QString::fromStdString(entry.m_Text)); break;
        }
    }
}

}  // namespace

void CWinMainFrame::CreateMainMenu()
{
    for (const CWinMenuEntry& popup : CWinMainMenu::GetPopups()) {
        QMenu* menu = menuBar()->addMenu(QString::fromStdString(popup.m_Text));
        AddEntries(*this, menu, popup.m_Items, m_pGoToPageMenu, m_DataMenus);
        m_MainPopups.push_back(menu);
    }
    // A menu or submenu shows the state its rules give at the moment it opens.
    for (QMenu* menu : menuBar()->findChildren<QMenu*>()) {
        connect(menu, &QMenu::aboutToShow, this, [this, menu] {
            for (QAction* action : menu->actions())
                if (action->data().isValid())
                    UpdateCommand(action->data().toInt());
        });
    }
}

void CWinMainFrame::CreateAccelerators()
{
    for (const CWinAccelerator& accelerator : CWinAccelerators::GetAll()) {
        QAction* action = GetAction(accelerator.m_nCommandID);
        if (action == nullptr)
            continue;
        action->setShortcuts(accelerator.m_Keys);
        action->setShortcutContext(Qt::WindowShortcut);
        // Shortcuts work only for actions the window holds (the menu items' too).
        addAction(action);
    }
}

bool CWinMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    // The key may trigger an accelerator: its command's state must be current first.
    if (event->type() == QEvent::ShortcutOverride && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this) {
        for (QAction* action : actions())
            UpdateCommand(action->data().toInt());
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---- Run-time menus ----

void CWinMainFrame::RebuildPageList()
{
    GDocument* document = Document();
    if (m_pGoToPageMenu == nullptr || document == nullptr)
        return;
    m_pGoToPageMenu->clear();
    for (int32_t n = 0; n < document->GetNumPages(); ++n) {
        if (n == CWinCommandTable::kListedItems) {
            m_pGoToPageMenu->addAction(GetAction(CWinCommandTable::kMorePages));
            break;
        }
        QAction* action = GetAction(CWinCommandTable::kFirstPage + n);
        action->setText(MenuText(document->GetPageTitle(n)));
        m_pGoToPageMenu->addAction(action);
    }
}

void CWinMainFrame::FillNameMenu(QMenu* menu, const std::vector<std::string>& names,
                                 int32_t firstID, int32_t moreID)
{
    menu->clear();
    int32_t listed = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i].empty())
            continue;  // a name that finds nothing keeps its number but is not listed
        if (listed == CWinCommandTable::kListedItems ||
            i >= static_cast<std::size_t>(CWinCommandTable::kListedItems)) {
            menu->addAction(GetAction(moreID));
            return;
        }
        QAction* action = GetAction(firstID + static_cast<int32_t>(i));
        action->setText(MenuText(names[i]));
        menu->addAction(action);
        ++listed;
    }
}

void CWinMainFrame::RebuildDataMenus()
{
    using Kind = CWinMenuEntry::Kind;
    GApplicationBrain* brain = Brain();
    GDataWorld* world = brain != nullptr ? brain->GetDataWorld() : nullptr;
    if (world == nullptr)
        return;
    // Each list is found by its kind, wherever the main menu puts it.
    auto fill = [this](Kind kind, const std::vector<std::string>& names, int32_t firstID,
                       int32_t moreID) {
        const auto list = m_DataMenus.find(kind);
        if (list != m_DataMenus.end())
            FillNameMenu(list->second, names, firstID, moreID);
    };
    std::vector<std::string> shown = world->GetDataSetNames();
    for (std::string& name : shown)
        if (world->FindDataSetByName(name) == nullptr)
            name.clear();
    fill(Kind::kDataSetOptions, shown, CWinCommandTable::kFirstDataSetOptions,
         CWinCommandTable::kMoreDataSetOptions);
    fill(Kind::kSortDataSet, world->GetNormalDataSetNamesWithColumns(),
         CWinCommandTable::kFirstSortDataSet, CWinCommandTable::kMoreSortDataSet);
    // Deleting is offered only while another normal data set would stay.
    const std::vector<std::string> normal = world->GetNormalDataSetNames();
    fill(Kind::kDeleteDataSet, normal.size() >= 2 ? normal : std::vector<std::string>(),
         CWinCommandTable::kFirstDeleteDataSet, CWinCommandTable::kMoreDeleteDataSet);
    // Both column lists are numbered by the entries their commands read.
    const std::vector<std::string> columns = TextsOf(GetColumnChoices(*world, false));
    fill(Kind::kColumnOptions, columns, CWinCommandTable::kFirstColumnOptions,
         CWinCommandTable::kMoreColumnOptions);
    fill(Kind::kDeleteColumn, columns, CWinCommandTable::kFirstDeleteColumn,
         CWinCommandTable::kMoreDeleteColumn);
}

void CWinMainFrame::FillColumnMenu(QMenu* menu, int32_t firstID,
                                   const std::vector<int32_t>& objectIDs, bool qualifiedNames,
                                   bool remember, int32_t moreID)
{
    menu->clear();
    if (remember)
        m_RememberedColumnIDs = objectIDs;
    int32_t listed = 0;
    for (std::size_t i = 0; i < objectIDs.size(); ++i) {
        const auto* column = dynamic_cast<GColumn*>(GetDataObjectPtr(objectIDs[i]));
        if (column == nullptr)
            continue;
        // Past the numbered items "More..." takes over, also when data objects that are not
        // columns were skipped before.
        QAction* action = GetAction(firstID + static_cast<int32_t>(i));
        if (listed == CWinCommandTable::kListedItems ||
            i >= static_cast<std::size_t>(CWinCommandTable::kListedItems) || action == nullptr) {
            if (QAction* more = GetAction(moreID))
                menu->addAction(more);
            else
                menu->addAction(QString::fromStdString(LoadResourceString(GStringID::kMore)))
                    ->setData(moreID);
            return;
        }
        action->setText(MenuText(qualifiedNames ? column->GetQualifiedName() : column->GetName()));
        action->setEnabled(true);
        menu->addAction(action);
        ++listed;
    }
}

// ---- Handlers ----

void CWinMainFrame::SendToPage(int32_t message)
{
    GPage* page = CurrentPage();
    if (Brain() == nullptr || page == nullptr)
        return;
    std::unique_ptr<Platform::QtCanvas> canvas = m_pView->CreateViewCanvas();
    page->SetCDC(canvas.get());
    page->Message(message, nullptr);
    if (CurrentPage() == page)
        page->SetCDC(nullptr);
    m_pView->viewport()->update();
}

void CWinMainFrame::ToggleGraphTool(int32_t message)
{
    SendToPage(message);
    UpdateToolbar();
}

void CWinMainFrame::Paste()
{
    GPage* page = CurrentPage();
    if (Brain() == nullptr)
        return;
    // A cell being edited in a table is cancelled first when the paste goes to the table. Page
    // objects, which the table cannot take, go to the page: the typing is stored, as before any
    // other command.
    if (page != nullptr && page->GetCurrentSubTarget().m_nType == GObjectTypeCode::kPageTable) {
        if (IsClipboardTextAvailable()) {
            GKeyEvent escape = GKeyEvent::Key(kVirtualKeyEscape);
            SendMessageToBrain(GViewMsg::kKeyBoardEvent, &escape);
        } else {
            SendMessageToBrain(GViewMsg::kDeactivateEdit, nullptr);
        }
    }
    SendMessageToBrain(GCoreMsg::kEditPaste, nullptr);
}

void CWinMainFrame::Print(int32_t message)
{
    // The screen keeps its picture until the job ends.
    m_pView->SetDrawingSuspended(true);
    SendMessageToBrain(message, nullptr);
    m_pView->SetDrawingSuspended(false);
    m_pView->InvalidateAll();
}

void CWinMainFrame::GoToPageChooser()
{
    GDocument* document = Document();
    if (document == nullptr || m_bPreview)
        return;
    std::vector<std::string> titles;
    for (int32_t n = 0; n < document->GetNumPages(); ++n)
        titles.push_back(document->GetPageTitle(n));
    std::vector<std::string> chosen = titles;
    if (!ShowSelectOneNameDialog(chosen, LoadResourceString(GStringID::kGoToPage),
                                 CWinCommandTable::kListedItems) ||
        chosen.empty())
        return;
    const auto found = std::find(titles.begin(), titles.end(), chosen.front());
    if (found == titles.end())
        return;
    int32_t index = static_cast<int32_t>(found - titles.begin());
    SendMessageToBrain(GPageMsg::kGoToPage, &index);
}

void CWinMainFrame::PageSetup()
{
    GApplicationBrain* brain = Brain();
    GDocument* document = Document();
    if (brain == nullptr || document == nullptr)
        return;
    m_Application.SetPrinterOrientation(document->IsPortrait());
    if (!m_Application.RunPrintSetupDialog())
        return;
    const bool oldPortrait = document->IsPortrait();
    document->SetPortrait(m_Application.IsPrinterPortrait());
    GDrawing::InitializePrinter();
    GMainWindow* mainWindow = brain->GetMainWindow();
    const bool fits = mainWindow == nullptr || mainWindow->AllObjectsFitCurrentView();
    const bool resize = !fits && document->IsPortrait() != oldPortrait &&
                        MessageBoxYesNo(GStringID::kResizeToFitQuestion);
    document->SendMessageToChildren(document->GetPageView() != 0
                                        ? GPageMsg::kSetPageBoundsForPrinting
                                        : GPageMsg::kSetPageBoundsToMaxClient,
                                    nullptr, false);
    if (resize) {
        // The undo record keeps the orientation the objects were laid out for.
        const bool newPortrait = document->IsPortrait();
        document->SetPortrait(oldPortrait);
        const int32_t recorded = document->RecordUndo(GPageMsg::kFitObjectsToPage);
        if (recorded == 1)
            RecordUndoStep(GPageMsg::kFitObjectsToPage, document->GetType(), document->GetID());
        document->SetPortrait(newPortrait);
        if (recorded != 2)
            document->Message(GPageMsg::kFitObjectsToPage, nullptr);
    }
    m_pView->UpdateScrollSizes();
    if (GPage* page = CurrentPage())
        page->Invalidate();
    m_pView->InvalidateAll();
}

// ---- Closing ----

bool CWinMainFrame::CanClose()
{
    PrepareCommand(true);
    GDocument* document = Document();
    return document == nullptr || document->AskToSaveChanges();
}

void CWinMainFrame::closeEvent(QCloseEvent* event)
{
    // In the middle of a device wait the program is at work: it cannot close now.
    if (GDeviceWait::IsGivingTurn()) {
        event->ignore();
        return;
    }
    if (CanClose())
        event->accept();
    else
        event->ignore();
}

// ---- Popup menus ----

void CWinMainFrame::AddPopupItems(QMenu* menu, const std::vector<GPopupMenuItem>& items)
{
    for (const GPopupMenuItem& item : items) {
        if (item.m_bColumnMenu) {
            FillColumnMenu(menu->addMenu(QString::fromStdString(item.m_Text)),
                           CWinCommandTable::kFirstContextColumn, item.m_ColumnIDs, true, true,
                           CWinCommandTable::kMoreContextColumns);
        } else if (!item.m_SubItems.empty()) {
            AddPopupItems(menu->addMenu(QString::fromStdString(item.m_Text)), item.m_SubItems);
        } else if (item.IsSeparator()) {
            menu->addSeparator();
        } else {
            QAction* action = menu->addAction(QString::fromStdString(item.m_Text));
            action->setData(item.m_nCommandID);
            // An item no command handles is shown disabled.
            bool enabled = false;
            if (const CWinCommand* command = FindCommand(item.m_nCommandID))
                enabled = !command->m_Update || UpdateCommand(item.m_nCommandID).m_bEnabled;
            action->setEnabled(enabled);
        }
    }
}

QMenu* CWinMainFrame::BuildPopupMenu(const std::vector<GPopupMenuItem>& items)
{
    auto* menu = new QMenu(this);
    AddPopupItems(menu, items);
    return menu;
}

void CWinMainFrame::ShowPopupMenu(const std::vector<GPopupMenuItem>& items, int32_t x, int32_t y)
{
    std::unique_ptr<QMenu> menu(BuildPopupMenu(items));
    const QPoint client = QPoint(x, y) - m_pView->GetScrollOffset();
    QAction* chosen = menu->exec(m_pView->viewport()->mapToGlobal(client));
    const int32_t id = chosen != nullptr ? chosen->data().toInt() : 0;
    menu.reset();
    // The command runs after the menu has closed, through the same road as the menus.
    if (id != 0)
        RunCommand(id);
}

// ---- GOSWindow ----

void CWinMainFrame::RequestClose() { close(); }

Platform::CanvasRect CWinMainFrame::GetViewClientRect()
{
    const QSize size = m_pView->viewport()->size();
    return {0, 0, size.width(), size.height()};
}

Platform::CanvasPoint CWinMainFrame::GetViewportOrigin() { return m_pView->GetViewportOrigin(); }

Platform::CanvasPoint CWinMainFrame::ScreenToClient(Platform::CanvasPoint point)
{
    const QPoint client = m_pView->viewport()->mapFromGlobal(QPoint(point.x, point.y));
    return {client.x(), client.y()};
}

void CWinMainFrame::InvalidateView(bool /*erase*/) { m_pView->InvalidateAll(); }

void CWinMainFrame::InvalidateViewRect(const Platform::CanvasRect& rect, bool /*erase*/)
{
    m_pView->InvalidateRect(ToQRect(rect));
}

void CWinMainFrame::ValidateViewRect(const Platform::CanvasRect& rect)
{
    m_pView->ValidateRect(ToQRect(rect));
}

void CWinMainFrame::UpdateScrollSizes() { m_pView->UpdateScrollSizes(); }

void CWinMainFrame::ScrollViewToOrigin() { m_pView->ScrollToOrigin(); }

void CWinMainFrame::SetBusy(bool busy)
{
    m_pView->SetMouseSuspended(busy);
    // A document read in full replaces the pages and makes the first current without telling
    // the toolbar, whose page list last saw the pages while none was current yet.
    if (!busy)
        UpdateToolbar();
}

std::unique_ptr<Platform::Canvas> CWinMainFrame::CreateScreenCanvas()
{
    return m_pView->CreateViewCanvas();
}

void CWinMainFrame::UpdateToolbar()
{
    // The graph-tool checks and the toolbar's page list and state buttons follow the pages.
    if (Brain() == nullptr)
        return;
    for (int32_t id : {2088, 2125, 2141, 2135})
        UpdateCommand(id);
    m_pToolbar->UpdatePageCombo();
    m_pToolbar->RepaintStateButtons();
    m_pToolbar->RepaintPageControls();
}

void CWinMainFrame::SetCaption(const std::string& caption)
{
    PlainText::SetWindowTitle(this, QString::fromStdString(caption));
}
