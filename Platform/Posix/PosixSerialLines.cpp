/*
 * Opens serial ports for exclusive use and lists the names to offer. Open turns a name into a
 * device path, opens it without blocking, and has PrepareLine lock it, make it raw and switch it
 * to blocking before a PosixSerialLine takes over the descriptor. PortNames puts fixed COM names
 * before full device paths, and Open accepts both forms.
 */
#include "Platform/Posix/PosixSerialLines.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "Platform/Posix/PosixSerialLine.h"
#include "Platform/Posix/SerialTermios.h"

namespace Platform {
namespace {

// Locks and configures the descriptor; answers 0 or the error number.
int PrepareLine(int fd, const SerialSettings& settings)
{
    if (ioctl(fd, TIOCEXCL) != 0 && errno != ENOTTY)
        return errno;
    // A lock held elsewhere is reported at once as EBUSY; closing the descriptor releases ours.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0)
        return errno == EWOULDBLOCK ? EBUSY : errno;
    termios attributes{};
    // ENOTTY was let through above, but a path that is no terminal is refused here.
    if (tcgetattr(fd, &attributes) != 0)
        return errno;
    // Raw mode comes first because cfmakeraw sets eight data bits and no parity, which would undo
    // the format from ApplyLineSettings.
    MakeRawLine(&attributes);
    ApplyLineSettings(settings, &attributes);
    if (tcsetattr(fd, TCSANOW, &attributes) != 0)
        return errno;
    // Opened without waiting for the carrier; from now on writes wait until they are done.
    int flags = fcntl(fd, F_GETFL);
    if (flags == -1 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
        return errno;
    return 0;
}

// Sorts ttyUSB10 after ttyUSB9.
bool ByNumberInName(const std::string& a, const std::string& b)
{
    // For /dev/ttyUSB10 the digits start at 11, giving (/dev/ttyUSB, 10), which sorts after
    // (/dev/ttyUSB, 9); as plain text 10 would come first. A name without final digits counts as
    // 0.
    auto split = [](const std::string& name) {
        size_t digits = name.find_last_not_of("0123456789") + 1;
        unsigned long number = digits < name.size() ? std::stoul(name.substr(digits)) : 0;
        return std::make_pair(name.substr(0, digits), number);
    };
    return split(a) < split(b);
}

std::vector<std::string> DevicesStartingWith(const std::string& prefix)
{
    std::vector<std::string> found;
    std::error_code error;
    // If /dev cannot be opened, error is set and the loop visits nothing, so the list is empty.
    for (const auto& entry : std::filesystem::directory_iterator("/dev", error)) {
        std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0 && name.size() > prefix.size())
            found.push_back(entry.path().string());
    }
    std::sort(found.begin(), found.end(), ByNumberInName);
    return found;
}

}  // namespace

std::unique_ptr<SerialLine> PosixSerialLines::Open(const std::string& name, int* error)
{
    int failure = 0;
    int fd = open(SerialDevicePath(name).c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        failure = errno;
    SerialSettings settings;
    if (failure == 0)
        failure = PrepareLine(fd, settings);
    if (failure != 0) {
        if (fd >= 0)
            close(fd);
        if (error != nullptr)
            *error = failure;
        return nullptr;
    }
    return std::make_unique<PosixSerialLine>(fd, settings);
}

std::vector<std::string> PosixSerialLines::PortNames()
{
    std::vector<std::string> names = {"COM1", "COM2", "COM3", "COM4"};
    for (const char* prefix : {"ttyUSB", "ttyACM"}) {
        std::vector<std::string> devices = DevicesStartingWith(prefix);
        names.insert(names.end(), devices.begin(), devices.end());
    }
    return names;
}

}  // namespace Platform
