// The main window: carries the main menu and the document view, and is the one place where
// menu, accelerator and context-menu commands are handled. Every command becomes one message
// to the core (or a direct call on the current page) after a short prelude that brings the core
// up to date; every item is enabled, checked or renamed by asking the core. The frame rebuilds
// the menus that list pages, data sets and columns, keeps the print-preview state and asks the
// core before it closes. It is also the core's handle on the frame (GOSWindow) and shows the
// popup menus of the page and of the shell's controls (CWinPopupMenuShower).
#pragma once

#include <QMainWindow>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "GSource/Core/GOSWindow.h"
#include "WSource/Shell/CWinCommand.h"
#include "WSource/Shell/CWinMainMenu.h"
#include "WSource/Shell/CWinPopupMenuShower.h"

class CWinTavik;
class CWinChildView;
class CWinSmartToolbar;
class QAction;
class QMenu;
class QTimer;

class CWinMainFrame : public QMainWindow, public GOSWindow, public CWinPopupMenuShower {
public:
    // The window title's string (the product name).
    static constexpr int kTitleString = 1003;
    // The toolbar's update rules run this often while the program is idle.
    static constexpr int kUpdateMilliseconds = 250;

    explicit CWinMainFrame(CWinTavik& application);
    ~CWinMainFrame() override;

    CWinChildView* GetView() const { return m_pView; }
    CWinChildView* GetChildView() const { return m_pView; }
    CWinSmartToolbar* GetToolbar() const { return m_pToolbar; }

    // ---- Commands ----
    // Runs the command as its menu item does: nothing when its rule disables it, else its
    // prelude and its action.
    void RunCommand(int32_t id);
    // The prelude: queued messages delivered; with endEdit an open in-place edit is ended;
    // the focus goes back to the data browser when a command was chosen from it.
    void PrepareCommand(bool endEdit);
    // Runs the command's update rule and applies it to its action; a command without a rule
    // stays enabled.
    CWinCommandState UpdateCommand(int32_t id);
    void UpdateAllCommands();
    // The commands of the toolbar's buttons, which follow the core while the program is idle.
    void UpdateToolbarCommands();
    // The action of a command (one per command, shared by menus and accelerators); null for
    // an unknown identifier.
    QAction* GetAction(int32_t id) const;
    const CWinCommand* FindCommand(int32_t id) const;
    // The main menu's popup by its position (0 File .. 7 Help).
    QMenu* GetMainPopup(int index) const;

    // ---- Run-time menus ----
    // Fills a column menu: for each data object of the list that is a column, an item with
    // the identifier firstID + its index, named by its qualified or its plain name; after 20
    // items a "More..." item ends the list. With remember the list becomes the remembered
    // column list that the context menus' column commands read.
    void FillColumnMenu(QMenu* menu, int32_t firstID, const std::vector<int32_t>& objectIDs,
                        bool qualifiedNames, bool remember, int32_t moreID);
    const std::vector<int32_t>& GetRememberedColumnIDs() const { return m_RememberedColumnIDs; }
    // The Go To Page list, and the Data menu's data-set and column lists.
    void RebuildPageList();
    void RebuildDataMenus();

    // ---- Print preview and focus ----
    void EnterPreviewState() { m_bPreview = true; }
    void LeavePreviewState() { m_bPreview = false; }
    bool IsInPreview() const { return m_bPreview; }
    void SetBrowserHadFocus(bool hadFocus) { m_bBrowserHadFocus = hadFocus; }
    bool GetBrowserHadFocus() const { return m_bBrowserHadFocus; }

    // ---- Handlers with more than one message ----
    void Paste();
    // Prints through the document with the view's drawing suspended meanwhile.
    void Print(int32_t message);
    void ToggleGraphTool(int32_t message);
    // Calls the current page's Message directly.
    void SendToPage(int32_t message);
    void PageSetup();
    void GoToPageChooser();

    // ---- GOSWindow ----
    void RequestClose() override;
    Platform::CanvasRect GetViewClientRect() override;
    Platform::CanvasPoint GetViewportOrigin() override;
    Platform::CanvasPoint ScreenToClient(Platform::CanvasPoint point) override;
    void InvalidateView(bool erase) override;
    void InvalidateViewRect(const Platform::CanvasRect& rect, bool erase) override;
    void ValidateViewRect(const Platform::CanvasRect& rect) override;
    void UpdateScrollSizes() override;
    void ScrollViewToOrigin() override;
    void SetBusy(bool busy) override;
    std::unique_ptr<Platform::Canvas> CreateScreenCanvas() override;
    void UpdateToolbar() override;
    void SetCaption(const std::string& caption) override;
    bool IsVisible() override { return isVisible(); }
    bool IsIconic() override { return isMinimized(); }
    bool IsZoomed() override { return isMaximized(); }

    // ---- CWinPopupMenuShower ----
    // Shows the menu at the point (view logical pixels) and runs the chosen command.
    void ShowPopupMenu(const std::vector<GPopupMenuItem>& items, int32_t x, int32_t y) override;
    // The menu the core's items describe, with each item enabled by its command's rule; an
    // item no command handles is disabled. The caller owns it.
    QMenu* BuildPopupMenu(const std::vector<GPopupMenuItem>& items);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateCommands();
    void CreateMainMenu();
    void CreateAccelerators();
    QAction* MakeAction(const CWinCommand& command);
    void ApplyState(QAction* action, const CWinCommandState& state);
    void AddPopupItems(QMenu* menu, const std::vector<GPopupMenuItem>& items);
    void FillNameMenu(QMenu* menu, const std::vector<std::string>& names, int32_t firstID,
                      int32_t moreID);
    bool CanClose();
    // The focus came to the frame: from the data browser's list, or from elsewhere.
    void OnFocusChanged(QWidget* previous, QWidget* now);

    CWinTavik& m_Application;
    CWinChildView* m_pView;                  // owned by the window
    CWinSmartToolbar* m_pToolbar = nullptr;  // owned by the window
    std::map<int32_t, CWinCommand> m_Commands;
    std::map<int32_t, QAction*> m_Actions;  // owned by the window
    std::vector<QMenu*> m_MainPopups;
    QMenu* m_pGoToPageMenu = nullptr;
    // The Data menu's lists (data-set options, sort, delete data set, column options, delete
    // column), each under its kind.
    std::map<CWinMenuEntry::Kind, QMenu*> m_DataMenus;
    QTimer* m_pUpdateTimer = nullptr;
    QMetaObject::Connection m_FocusConnection;
    bool m_bPreview = false;
    bool m_bBrowserHadFocus = false;
    std::vector<int32_t> m_RememberedColumnIDs;
};
