// Platform::RegularFile on POSIX: open without blocking (a FIFO without a writer would wait
// for one), then fstat on the opened descriptor, so that what is checked is what is read.
#include "Platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace Platform {
namespace {

FileKind KindOf(mode_t mode)
{
    if (S_ISREG(mode))
        return FileKind::kRegular;
    if (S_ISDIR(mode))
        return FileKind::kFolder;
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return FileKind::kDevice;
    if (S_ISFIFO(mode))
        return FileKind::kPipe;
    if (S_ISSOCK(mode))
        return FileKind::kSocket;
    return FileKind::kOther;
}

}  // namespace

RegularFile::~RegularFile() { Close(); }

RegularFile::RegularFile(RegularFile&& other) noexcept
    : m_nDescriptor(std::exchange(other.m_nDescriptor, -1)), m_Path(std::move(other.m_Path)),
      m_nSize(other.m_nSize), m_Kind(other.m_Kind), m_nError(other.m_nError)
{}

RegularFile& RegularFile::operator=(RegularFile&& other) noexcept
{
    if (this != &other) {
        Close();
        m_nDescriptor = std::exchange(other.m_nDescriptor, -1);
        m_Path = std::move(other.m_Path);
        m_nSize = other.m_nSize;
        m_Kind = other.m_Kind;
        m_nError = other.m_nError;
    }
    return *this;
}

FileOpenResult RegularFile::Open(const std::string& path)
{
    Close();
    m_Path = path;
    m_nSize = 0;
    m_Kind = FileKind::kOther;
    m_nError = 0;
    // A special file is refused before it is opened, since opening some devices does
    // something (a serial port raises its lines); the check on the opened file below is the
    // one that counts.
    struct stat named {};
    if (::stat(path.c_str(), &named) == 0 && KindOf(named.st_mode) != FileKind::kRegular) {
        m_Kind = KindOf(named.st_mode);
        return FileOpenResult::kNotRegularFile;
    }
    // O_NONBLOCK: a FIFO opens at once instead of waiting for a writer; O_NOCTTY: a terminal
    // named by mistake does not become the program's.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        m_nError = errno;
        return FileOpenResult::kOpenFailed;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        m_nError = errno;
        ::close(fd);
        return FileOpenResult::kOpenFailed;
    }
    m_Kind = KindOf(status.st_mode);
    if (m_Kind != FileKind::kRegular) {
        ::close(fd);
        return FileOpenResult::kNotRegularFile;
    }
    m_nDescriptor = fd;
    m_nSize = status.st_size > 0 ? static_cast<std::size_t>(status.st_size) : 0;
    return FileOpenResult::kOpened;
}

void RegularFile::Close()
{
    if (m_nDescriptor >= 0)
        ::close(m_nDescriptor);
    m_nDescriptor = -1;
}

bool RegularFile::ReadAt(std::size_t offset, char* into, std::size_t length, std::size_t* count)
{
    *count = 0;
    if (m_nDescriptor < 0) {
        m_nError = EBADF;
        return false;
    }
    if (offset >= m_nSize)
        return true;
    length = std::min(length, m_nSize - offset);
    while (*count < length) {
        const ssize_t got = ::pread(m_nDescriptor, into + *count, length - *count,
                                    static_cast<off_t>(offset + *count));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            m_nError = errno;
            return false;
        }
        if (got == 0)
            break;  // the file shrank since it was opened
        *count += static_cast<std::size_t>(got);
    }
    return true;
}

bool RegularFile::ReadAll(std::string* text)
{
    text->clear();
    text->resize(m_nSize);
    std::size_t count = 0;
    const bool read = ReadAt(0, text->data(), text->size(), &count);
    text->resize(count);
    return read;
}

}  // namespace Platform
