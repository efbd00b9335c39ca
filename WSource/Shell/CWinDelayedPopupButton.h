// An image button that opens a menu when it is held: released within the delay it is an
// ordinary click; held longer it lets go of the press and shows the autoscale menu, with the
// current mode checked, whose command goes to the owner its container names.
#pragma once

#include <functional>
#include <vector>

#include "GSource/Core/GPopupMenuItem.h"
#include "WSource/Shell/CWinControlTimers.h"
#include "WSource/Shell/CWinImageButton.h"

class CWinDelayedPopupButton : public CWinImageButton, public CWinTimerClient {
public:
    static constexpr int kMenuID = 1172;
    static constexpr int kAutoscaleFromZeroCommand = 2143;
    static constexpr int kAutoscaleCommand = 2030;

    // Runs a menu with one command checked at a global point and answers the chosen command
    // (0 for none).
    using MenuRunner =
        std::function<int(const std::vector<GPopupMenuItem>&, int checkedCommand, QPoint)>;
    using CommandSink = std::function<void(int)>;

    explicit CWinDelayedPopupButton(QWidget* parent = nullptr);
    ~CWinDelayedPopupButton() override;

    // The window that gets the focus and the held menu's command.
    void SetOwner(QWidget* owner, CommandSink sink);
    // Replaces the menu's display (tests answer a command by hand).
    void SetMenuRunner(MenuRunner runner) { m_MenuRunner = std::move(runner); }

    int GetTimerID() const { return m_nTimerID; }
    int GetDelay() const { return m_nDelay; }
    // The held menu's items: "Autoscale From 0" and "Autoscale".
    static std::vector<GPopupMenuItem> BuildMenu();
    // Which of the menu's commands is checked for the document's mode.
    static int CheckedCommand(bool autoscaleFromZero);

    void OnControlTimer(int timerID) override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void FocusOwner();
    int RunMenu(const std::vector<GPopupMenuItem>& items, int checkedCommand, QPoint at);

    int m_nTimerID = 2;
    int m_nDelay = 400;
    QWidget* m_pOwner = nullptr;  // not owned
    CommandSink m_CommandSink;
    MenuRunner m_MenuRunner;
};
