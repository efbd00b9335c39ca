// Watches the application's modal windows (dialogs, file choosers, message boxes) and its
// menus. A command that asks in a dialog and then works long is one stretch of the
// user-interface thread: when the dialog closes, the event loop that would repaint the windows
// it covered does not run again until the work is over, and the closed dialog stays on the
// screen meanwhile; so does the menu a command was chosen from. The watch paints what a closed
// modal window or menu covered of the program's other windows again at once, and tells its
// owner when a modal window opens and closes.
#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>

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

    // Paints the program's visible windows again where `globalArea` (screen coordinates)
    // lies over them, except `closed`, and hands the pixels to the window system.
    static void RepaintBeneath(const QWidget* closed, const QRect& globalArea);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static bool IsModalWindow(const QWidget* widget);
    static bool IsMenu(const QWidget* widget);
    void Opened(QWidget* window);
    void Closed(QWidget* window);

    Handler m_Opened;
    Handler m_Closed;
    // The modal windows seen showing and not yet closed.
    std::vector<QPointer<QWidget>> m_Open;
};

}  // namespace Platform
