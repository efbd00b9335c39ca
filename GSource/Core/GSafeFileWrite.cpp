#include "GSource/Core/GSafeFileWrite.h"

#include "GSource/Core/GFileDescriptorBuffer.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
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

// The file a path names, following symbolic links, so that saving through a link writes the
// file it points to and keeps the link. A link that cannot be followed is taken as it is.
std::string ResolveLinks(const std::string& path)
{
    constexpr int kMaxLinks = 40;  // as the system's own limit on a chain of links
    std::string target = path;
    for (int link = 0; link < kMaxLinks; ++link) {
        struct stat status {};
        if (::lstat(target.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            return target;
        std::vector<char> buffer(static_cast<std::size_t>(status.st_size) + 1 + PATH_MAX);
        const ssize_t length = ::readlink(target.c_str(), buffer.data(), buffer.size());
        if (length <= 0 || static_cast<std::size_t>(length) >= buffer.size())
            return target;
        const std::string destination(buffer.data(), static_cast<std::size_t>(length));
        target = destination[0] == '/' ? destination : FolderOf(target) + destination;
    }
    return target;
}

// A file that exists and is marked read-only (no write permission for anyone, or none for
// this user) is not to be replaced.
bool IsReadOnlyFile(const std::string& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
           ::access(path.c_str(), W_OK) != 0;
}

GSafeFileWriteResult Fail(GSafeFileWriteResult result, int error, std::string* reason)
{
    if (reason != nullptr)
        *reason = std::strerror(error);
    return result;
}

}  // namespace

void IgnoreFileSizeLimitSignal() { std::signal(SIGXFSZ, SIG_IGN); }

GSafeFileWriteResult WriteFileSafely(const std::string& givenPath,
                                     const std::function<void(std::ostream&)>& write,
                                     std::string* reason)
{
    // A write past the process's file-size limit is to fail with its error, not end the run.
    IgnoreFileSizeLimitSignal();
    const std::string path = ResolveLinks(givenPath);
    if (IsReadOnlyFile(path))
        return Fail(GSafeFileWriteResult::kOpenFailed, EACCES, reason);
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
