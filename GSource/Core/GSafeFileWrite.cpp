#include "GSource/Core/GSafeFileWrite.h"

#include "GSource/Core/GFileDescriptorBuffer.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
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

// Whether the path names something other than a regular file: a folder, a device, a pipe or a
// socket, which a save must not replace (nor open, which would wait for a pipe's reader).
bool IsSpecialFile(const std::string& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode);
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

// A tag for the target's file name that stays the same from run to run (64-bit FNV-1a), so that
// one target's temporary files are told from another's whatever the length of its name.
std::string NameTag(const std::string& name)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : name) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    static const char digits[] = "0123456789abcdef";
    std::string tag(16, '0');
    for (int i = 15; i >= 0; --i, hash >>= 4)
        tag[static_cast<std::size_t>(i)] = digits[hash & 15];
    return tag;
}

// Removes one temporary file left by a save of this target that was killed part-way: only a
// regular file of this user, reached without following a link, that no save holds locked.
void RemoveLeftover(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return;
    struct stat opened {};
    struct stat named {};
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == ::geteuid() &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::lstat(path.c_str(), &named) == 0 &&
        named.st_dev == opened.st_dev && named.st_ino == opened.st_ino)
        ::unlink(path.c_str());
    ::close(fd);
}

void RemoveLeftovers(const std::string& path)
{
    const std::string prefix = SafeWriteTemporaryPrefix(path);
    const std::string folder = FolderOf(path);
    const std::string namePrefix = prefix.substr(folder.size());
    DIR* entries = ::opendir(folder.empty() ? "." : folder.c_str());
    if (entries == nullptr)
        return;
    std::vector<std::string> leftovers;
    while (const dirent* entry = ::readdir(entries)) {
        const std::string name = entry->d_name;
        if (name.size() == namePrefix.size() + 6 &&
            name.compare(0, namePrefix.size(), namePrefix) == 0)
            leftovers.push_back(folder + name);
    }
    ::closedir(entries);
    for (const std::string& leftover : leftovers)
        RemoveLeftover(leftover);
}

// A new temporary file for the target, locked while it lives so that no other save takes it
// for a leftover; -1 with errno set when none can be made.
int MakeLockedTemporary(const std::string& path, std::string* temporary)
{
    constexpr int kAttempts = 8;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        std::string pattern = SafeWriteTemporaryPrefix(path) + "XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        const int fd = ::mkstemp(name.data());
        if (fd < 0)
            return -1;
        struct stat status {};
        // Another save may have removed the file between its making and its locking.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &status) == 0 &&
            status.st_nlink > 0) {
            *temporary = name.data();
            return fd;
        }
        ::close(fd);
    }
    errno = EEXIST;
    return -1;
}

GSafeFileWriteResult Fail(GSafeFileWriteResult result, int error, std::string* reason)
{
    if (reason != nullptr)
        *reason = std::strerror(error);
    return result;
}

}  // namespace

std::string SafeWriteTemporaryPrefix(const std::string& path)
{
    return FolderOf(path) + ".tabulix-save-" + NameTag(path.substr(FolderOf(path).size())) + "-";
}

void IgnoreFileSizeLimitSignal() { std::signal(SIGXFSZ, SIG_IGN); }

GSafeFileWriteResult WriteFileSafely(const std::string& givenPath,
                                     const std::function<void(std::ostream&)>& write,
                                     std::string* reason)
{
    // A write past the process's file-size limit is to fail with its error, not end the run.
    IgnoreFileSizeLimitSignal();
    const std::string path = ResolveLinks(givenPath);
    if (IsSpecialFile(path))
        return Fail(GSafeFileWriteResult::kNotRegularFile, EINVAL, reason);
    if (IsReadOnlyFile(path))
        return Fail(GSafeFileWriteResult::kOpenFailed, EACCES, reason);
    RemoveLeftovers(path);
    std::string temporary;
    const int fd = MakeLockedTemporary(path, &temporary);
    if (fd < 0)
        return Fail(GSafeFileWriteResult::kOpenFailed, errno, reason);
    // A second descriptor keeps the lock until the file has its final name.
    const int lock = ::dup(fd);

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
    if (!ok)
        ::unlink(temporary.c_str());
    if (lock >= 0)
        ::close(lock);
    if (!ok)
        return Fail(GSafeFileWriteResult::kWriteFailed, error, reason);
    return GSafeFileWriteResult::kWritten;
}
