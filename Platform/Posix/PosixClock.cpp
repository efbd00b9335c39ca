#include "Platform/Posix/PosixClock.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

namespace Platform {
namespace {

// On Linux the nice value belongs to the thread: PRIO_PROCESS with a thread id.
id_t CallingThread() { return static_cast<id_t>(syscall(SYS_gettid)); }

}  // namespace

uint32_t PosixClock::TickCount()
{
    auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
    auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart);
    return static_cast<uint32_t>(milliseconds.count());
}

void PosixClock::Sleep(uint32_t milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void PosixClock::RaisePriority()
{
    if (m_bRaised)
        return;
    errno = 0;
    int nice = getpriority(PRIO_PROCESS, CallingThread());
    if (nice == -1 && errno != 0)
        return;
    m_nPreviousNice = nice;
    m_bRaised = true;
    // The highest priority the process may take; without privileges only the current one.
    for (int wanted = -20; wanted < nice; ++wanted) {
        if (setpriority(PRIO_PROCESS, CallingThread(), wanted) == 0)
            return;
    }
}

void PosixClock::RestorePriority()
{
    if (!m_bRaised)
        return;
    m_bRaised = false;
    setpriority(PRIO_PROCESS, CallingThread(), m_nPreviousNice);
}

}  // namespace Platform
