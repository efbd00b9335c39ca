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
    // The modal windows seen showing and not yet closed.
    std::vector<QPointer<QWidget>> m_Open;
};

}  // namespace Platform
