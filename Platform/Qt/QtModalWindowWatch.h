// Watches the application's modal windows (dialogs, file choosers, message boxes) and its
// menus. A command that asks in a dialog and then works long is one stretch of the
// user-interface thread: when the dialog closes, the event loop that would repaint the windows
// it covered does not run again until the work is over, and the closed dialog stays on the
// screen meanwhile; so does the menu a command was chosen from. When a modal window or a menu
// closes, the watch lets the windows it uncovered hear the window system and paint themselves
// at once, and it tells its owner when a modal window opens and closes.
#pragma once

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <vector>

class QWidget;

namespace Platform {

class QtModalWindowWatch final : public QObject {
public:
    // Called with the window when a modal window shows, and when one that showed closes.
    using Handler = std::function<void(QWidget*)>;

    // Watches the running application's windows; nothing without one.
    QtModalWindowWatch(Handler opened, Handler closed);
    ~QtModalWindowWatch() override;

    // Modal windows are numbered from 1 in the order they showed. How many have shown so far,
    // and the number of the newest still open (0 while none is).
    uint64_t ShownSoFar() const { return m_nShown; }
    uint64_t NewestOpen();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static bool IsModalWindow(const QWidget* widget);
    static bool IsMenu(const QWidget* widget);
    // Lets the windows a closed modal window uncovered hear the window system and paint.
    static void LetUncoveredWindowsPaint();
    void Opened(QWidget* window);
    void Closed(QWidget* window);

    Handler m_Opened;
    Handler m_Closed;
    struct OpenWindow {
        QPointer<QWidget> m_pWindow;
        uint64_t m_nNumber = 0;
    };
    // Drops the windows destroyed without a closing seen.
    void ForgetDestroyed();

    // The modal windows seen showing and not yet closed, oldest first.
    std::vector<OpenWindow> m_Open;
    uint64_t m_nShown = 0;
};

}  // namespace Platform
