// Drives a modal Qt window from inside its event loop: once the window is shown, the action
// runs on it (to press keys, fill fields, click buttons).
#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

template <class Window>
void WhenModalShown(std::function<void(Window*)> action)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, action]() {
        auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
        if (window == nullptr || !window->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        action(window);
    });
    timer->start();
}
