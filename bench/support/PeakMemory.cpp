#include "bench/support/PeakMemory.h"

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Starts the peak resident size (VmHWM) afresh at the present size; without this a child
// process would report the peak it inherited at the fork.
void ResetPeakResidentSize()
{
    FILE* file = std::fopen("/proc/self/clear_refs", "w");
    if (file == nullptr)
        return;
    std::fputs("5", file);
    std::fclose(file);
}

// A field of /proc/self/status in KiB (VmRSS, VmHWM), 0 when it cannot be read.
long StatusKiB(const char* field)
{
    FILE* file = std::fopen("/proc/self/status", "r");
    if (file == nullptr)
        return 0;
    char line[256];
    long value = 0;
    const std::size_t length = std::strlen(field);
    while (std::fgets(line, sizeof line, file) != nullptr)
        if (std::strncmp(line, field, length) == 0 && line[length] == ':')
            value = std::atol(line + length + 1);
    std::fclose(file);
    return value;
}

}  // namespace

long NumberFromChild(const std::function<long()>& work)
{
    int channel[2];
    if (pipe(channel) != 0)
        return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        const long answer = work();
        const ssize_t written = write(channel[1], &answer, sizeof answer);
        _exit(written == sizeof answer ? 0 : 1);
    }
    close(channel[1]);
    long answer = -1;
    if (child < 0 || read(channel[0], &answer, sizeof answer) != sizeof answer)
        answer = -1;
    close(channel[0]);
    if (child > 0)
        waitpid(child, nullptr, 0);
    return answer;
}

long PeakResidentRiseInChild(const std::function<void()>& prepare,
                             const std::function<void()>& work)
{
    return NumberFromChild([&] {
        if (prepare)
            prepare();
        // Free heap memory the parent left resident would hide the child's own use.
        return PeakResidentRise(work);
    });
}

long PeakResidentRise(const std::function<void()>& work)
{
    malloc_trim(0);
    ResetPeakResidentSize();
    const long before = StatusKiB("VmRSS");
    work();
    const long peak = StatusKiB("VmHWM");
    return before > 0 && peak > 0 ? (peak - before) * 1024 : -1;
}

long PeakResidentRiseInChild(const std::function<void()>& work)
{
    return PeakResidentRiseInChild({}, work);
}

long ResidentBytes()
{
    const long kib = StatusKiB("VmRSS");
    return kib > 0 ? kib * 1024 : -1;
}

long PeakResidentBytes()
{
    const long kib = StatusKiB("VmHWM");
    return kib > 0 ? kib * 1024 : -1;
}
