#include "WSource/Shell/CWinQtControlTimers.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPixmap>
#include <QTimer>

namespace {

// A client may kill its timer from inside its own timeout: the timer is deleted later.
void Retire(QTimer* timer)
{
    timer->stop();
    timer->deleteLater();
}

}  // namespace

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
    Retire(found->second);
    m_Timers.erase(found);
}

void CWinQtControlTimers::KillAll(CWinTimerClient* client)
{
    std::erase_if(m_Timers, [client](const auto& entry) {
        if (entry.first.first != client)
            return false;
        Retire(entry.second);
        return true;
    });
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
