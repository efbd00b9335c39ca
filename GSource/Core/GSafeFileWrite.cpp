#include "GSource/Core/GSafeFileWrite.h"

#include "GSource/Core/GFileDescriptorBuffer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <vector>

namespace {

// The folder part of the path with its final "/", "" for a bare file name.
std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

GSafeFileWriteResult Fail(GSafeFileWriteResult result, int error, std::string* reason)
{
    if (reason != nullptr)
        *reason = std::strerror(error);
    return result;
}

}  // namespace

GSafeFileWriteResult WriteFileSafely(const std::string& path,
                                     const std::function<void(std::ostream&)>& write,
                                     std::string* reason)
{
    std::string pattern = FolderOf(path) + ".tabulix-save-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0)
        return Fail(GSafeFileWriteResult::kOpenFailed, errno, reason);
    const std::string temporary(name.data());

    // The text goes to the file as it is made, block by block.
    GFileDescriptorBuffer buffer(fd);
    std::ostream out(&buffer);
    write(out);
    bool ok = buffer.Flush();
    int error = buffer.GetError();
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        error = errno;
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    // The file keeps the permissions of the one it replaces; a new one gets those a plainly
    // created file would have.
    if (ok) {
        struct stat existing {};
        if (::stat(path.c_str(), &existing) == 0) {
            ::chmod(temporary.c_str(), existing.st_mode & 07777);
        } else {
            const mode_t mask = ::umask(0);
            ::umask(mask);
            ::chmod(temporary.c_str(), 0666 & ~mask);
        }
    }
    if (ok && std::rename(temporary.c_str(), path.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        return Fail(GSafeFileWriteResult::kWriteFailed, error, reason);
    }
    return GSafeFileWriteResult::kWritten;
}
