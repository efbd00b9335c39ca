#include "WSource/Shell/CWinQtControlTimers.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPixmap>
#include <QTimer>

CWinQtControlTimers::~CWinQtControlTimers()
{
    for (auto& [key, timer] : m_Timers)
        delete timer;
}

void CWinQtControlTimers::Start(CWinTimerClient* client, int timerID, int milliseconds)
{
    QTimer*& timer = m_Timers[{client, timerID}];
    if (timer == nullptr) {
        timer = new QTimer;
        QObject::connect(timer, &QTimer::timeout,
                         [client, timerID] { client->OnControlTimer(timerID); });
    }
    timer->start(milliseconds);
}

void CWinQtControlTimers::Kill(CWinTimerClient* client, int timerID)
{
    auto found = m_Timers.find({client, timerID});
    if (found == m_Timers.end())
        return;
    // A client may kill its timer from inside its own timeout: delete it later.
    found->second->stop();
    found->second->deleteLater();
    m_Timers.erase(found);
}

void CWinQtControlTimers::KillAll(CWinTimerClient* client)
{
    for (auto it = m_Timers.begin(); it != m_Timers.end();) {
        if (it->first.first == client) {
            it->second->stop();
            it->second->deleteLater();
            it = m_Timers.erase(it);
        } else {
            ++it;
        }
    }
}

std::optional<QPoint> CWinQtControlTimers::CursorPosition()
{
    if (QGuiApplication::instance() == nullptr)
        return std::nullopt;
    return QCursor::pos();
}

int CWinQtControlTimers::CursorHeight()
{
    // Qt does not tell the size of the system's arrow; a custom cursor's pixmap does.
    const QCursor* cursor = QGuiApplication::overrideCursor();
    if (cursor != nullptr && !cursor->pixmap().isNull())
        return cursor->pixmap().height();
    return 0;
}
