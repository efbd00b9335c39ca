// What a start-up benchmark's child process tells its parent: the moments of its stages on the
// system-wide monotonic clock (the clock std::chrono::steady_clock reads on Linux, so the parent
// can subtract the moment it started the child), one "name nanoseconds" line each on standard
// output, and the moment the user sees the main window: a main window shown, exposed by the
// window system and titled with the document, whose central area has finished a paint.
#pragma once

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

// Writes one stage line; a child ends right after its last one, so each is flushed.
inline void WriteStartupStage(const char* name)
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    std::printf("%s %lld\n", name, static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    std::fflush(stdout);
}

// Watches every paint of the application's windows; once a paint of a main window's central
// area is over and that window is shown, exposed and titled with the document, it writes the
// "visible" stage and ends the process at once (what comes after is not measured, and closing
// the program would ask nothing but take time).
class ShownWindowWatch : public QObject {
public:
    explicit ShownWindowWatch(QString documentName) : m_DocumentName(std::move(documentName))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            auto* window = qobject_cast<QMainWindow*>(static_cast<QWidget*>(watched)->window());
            QWidget* central = window != nullptr ? window->centralWidget() : nullptr;
            if (central != nullptr &&
                (watched == central || central->isAncestorOf(static_cast<QWidget*>(watched))))
                // Looked at after the paint is done and flushed to the window.
                QTimer::singleShot(0, this, [this, window] { EndWhenShown(window); });
        }
        return false;
    }

private:
    void EndWhenShown(QMainWindow* window)
    {
        const QWindow* handle = window->windowHandle();
        if (!window->isVisible() || handle == nullptr || !handle->isExposed() ||
            !window->windowTitle().contains(m_DocumentName))
            return;
        WriteStartupStage("visible");
        ::_exit(EXIT_SUCCESS);
    }

    QString m_DocumentName;
};
