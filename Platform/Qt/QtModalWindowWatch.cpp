#include "Platform/Qt/QtModalWindowWatch.h"

#include <QApplication>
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
            RepaintBeneath(widget, widget->frameGeometry());
        }
    }
    return QObject::eventFilter(watched, event);
}

void QtModalWindowWatch::Opened(QWidget* window)
{
    m_Open.erase(std::remove(m_Open.begin(), m_Open.end(), nullptr), m_Open.end());
    if (std::find(m_Open.begin(), m_Open.end(), window) != m_Open.end())
        return;
    m_Open.emplace_back(window);
    if (m_Opened)
        m_Opened(window);
}

void QtModalWindowWatch::Closed(QWidget* window)
{
    const auto found = std::find(m_Open.begin(), m_Open.end(), window);
    if (found == m_Open.end())
        return;
    m_Open.erase(found);
    // The window is hidden by now: the window system was asked to take it away before the
    // repaint below is sent, and handles the two in that order.
    RepaintBeneath(window, window->frameGeometry());
    if (m_Closed)
        m_Closed(window);
}

void QtModalWindowWatch::RepaintBeneath(const QWidget* closed, const QRect& globalArea)
{
    if (globalArea.isEmpty())
        return;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window == closed || !window->isVisible())
            continue;
        const QRect local =
            QRect(window->mapFromGlobal(globalArea.topLeft()), globalArea.size()) & window->rect();
        if (!local.isEmpty())
            window->repaint(local);
    }
    FlushWindowSystem();
}

}  // namespace Platform
