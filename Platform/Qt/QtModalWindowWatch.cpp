#include "Platform/Qt/QtModalWindowWatch.h"

#include <QCoreApplication>
#include <QAbstractEventDispatcher>
#include <QElapsedTimer>
#include <QEvent>
#include <QWidget>
#include <algorithm>
#include <utility>

#include "Platform/Qt/QtWindowSystemFlush.h"

namespace Platform {

QtModalWindowWatch::QtModalWindowWatch(Handler opened, Handler closed)
    : m_Opened(std::move(opened)), m_Closed(std::move(closed))
{
    if (QCoreApplication::instance() != nullptr)
        QCoreApplication::instance()->installEventFilter(this);
}

QtModalWindowWatch::~QtModalWindowWatch()
{
    if (QCoreApplication::instance() != nullptr)
        QCoreApplication::instance()->removeEventFilter(this);
}

bool QtModalWindowWatch::IsModalWindow(const QWidget* widget)
{
    return widget != nullptr && widget->isWindow() && widget->isModal();
}

bool QtModalWindowWatch::IsMenu(const QWidget* widget)
{
    return widget != nullptr && widget->isWindow() && widget->windowType() == Qt::Popup;
}

bool QtModalWindowWatch::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::Show || type == QEvent::Hide) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (IsModalWindow(widget)) {
            if (type == QEvent::Show)
                Opened(widget);
            else
                Closed(widget);
        } else if (type == QEvent::Hide && IsMenu(widget)) {
            // A command chosen from a menu runs as soon as the menu is hidden.
            LetUncoveredWindowsPaint();
        }
    }
    return QObject::eventFilter(watched, event);
}

uint64_t QtModalWindowWatch::NewestOpen()
{
    ForgetDestroyed();
    return m_Open.empty() ? 0 : m_Open.back().m_nNumber;
}

void QtModalWindowWatch::ForgetDestroyed()
{
    std::erase_if(m_Open, [](const OpenWindow& open) { return open.m_pWindow == nullptr; });
}

void QtModalWindowWatch::Opened(QWidget* window)
{
    ForgetDestroyed();
    if (std::any_of(m_Open.begin(), m_Open.end(),
                    [window](const OpenWindow& open) { return open.m_pWindow == window; }))
        return;
    m_Open.push_back({window, ++m_nShown});
    if (m_Opened)
        m_Opened(window);
}

void QtModalWindowWatch::Closed(QWidget* window)
{
    const auto found = std::find_if(m_Open.begin(), m_Open.end(), [window](const OpenWindow& open) {
        return open.m_pWindow == window;
    });
    if (found == m_Open.end())
        return;
    m_Open.erase(found);
    LetUncoveredWindowsPaint();
    if (m_Closed)
        m_Closed(window);
}

void QtModalWindowWatch::LetUncoveredWindowsPaint()
{
    // The window system tells the windows a closed one uncovered to paint themselves; the
    // command after the dialog would keep that from being heard until it is over. Only the
    // window system's own events are taken, no input and no timers, until a few milliseconds
    // pass without one (the window system answers within them), for a moment at most.
    constexpr int kQuietMilliseconds = 5;
    constexpr int kMostMilliseconds = 40;
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (dispatcher == nullptr)
        return;
    FlushWindowSystem();
    QElapsedTimer elapsed;
    elapsed.start();
    QElapsedTimer quiet;
    quiet.start();
    while (!quiet.hasExpired(kQuietMilliseconds) && !elapsed.hasExpired(kMostMilliseconds)) {
        if (dispatcher->processEvents(QEventLoop::ExcludeUserInputEvents |
                                      QEventLoop::X11ExcludeTimers))
            quiet.restart();
    }
    FlushWindowSystem();
}

}  // namespace Platform
