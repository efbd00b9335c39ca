#include "tests/support/EventLoopWait.h"

#include <QEventLoop>
#include <QTimer>

bool RunEventLoopUntil(const std::function<bool()>& done, int timeoutMilliseconds)
{
    if (done())
        return true;
    QEventLoop loop;
    bool timedOut = false;
    // A short poll: between its ticks the loop blocks, which is when idle work runs.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    poll.start(1);
    QTimer::singleShot(timeoutMilliseconds, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    loop.exec();
    return !timedOut || done();
}
