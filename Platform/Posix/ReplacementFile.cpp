// Platform::ReplacementFile on POSIX: mkstemp in the target's folder, an flock held through a
// second descriptor until the file has its final name, fsync before the rename.
#include "Platform/ReplacementFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "Platform/Posix/FileDescriptorBuffer.h"

namespace Platform {
namespace {

// The folder part of the path with its final "/", "" for a bare file name.
std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Removes one file found by RemoveUnlockedFiles, when it is a regular file of this user,
// reached without following a link, that no save holds locked.
void RemoveIfUnlocked(const std::string& path)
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

}  // namespace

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

bool IsSpecialFile(const std::string& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode);
}

bool IsReadOnlyFile(const std::string& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
           ::access(path.c_str(), W_OK) != 0;
}

void RemoveUnlockedFiles(const std::string& folder, const std::string& namePrefix,
                         std::size_t suffixLength)
{
    DIR* entries = ::opendir(folder.empty() ? "." : folder.c_str());
    if (entries == nullptr)
        return;
    std::vector<std::string> found;
    while (const dirent* entry = ::readdir(entries)) {
        const std::string name = entry->d_name;
        if (name.size() == namePrefix.size() + suffixLength &&
            name.compare(0, namePrefix.size(), namePrefix) == 0)
            found.push_back(folder + name);
    }
    ::closedir(entries);
    for (const std::string& path : found)
        RemoveIfUnlocked(path);
}

struct ReplacementFile::Open {
    explicit Open(int descriptor) : fd(descriptor), lock(::dup(descriptor)), buffer(descriptor) {}
    int fd;
    // A second descriptor keeps the lock until the file has its final name.
    int lock;
    FileDescriptorBuffer buffer;
};

ReplacementFile::ReplacementFile() = default;

ReplacementFile::~ReplacementFile()
{
    if (m_pOpen == nullptr)
        return;
    if (m_pOpen->fd >= 0)
        ::close(m_pOpen->fd);
    if (!m_bReplaced)
        ::unlink(m_Path.c_str());
    if (m_pOpen->lock >= 0)
        ::close(m_pOpen->lock);
}

bool ReplacementFile::Create(const std::string& namePrefix)
{
    constexpr int kAttempts = 8;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        std::string pattern = namePrefix + std::string(kUniqueSuffixLength, 'X');
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        const int fd = ::mkstemp(name.data());
        if (fd < 0) {
            m_nError = errno;
            return false;
        }
        struct stat status {};
        // Another save may have removed the file between its making and its locking.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &status) == 0 &&
            status.st_nlink > 0) {
            m_Path = name.data();
            m_pOpen = std::make_unique<Open>(fd);
            return true;
        }
        ::close(fd);
    }
    m_nError = EEXIST;
    return false;
}

std::streambuf* ReplacementFile::GetBuffer()
{
    return m_pOpen != nullptr ? &m_pOpen->buffer : nullptr;
}

bool ReplacementFile::Finish()
{
    if (m_pOpen == nullptr || m_pOpen->fd < 0)
        return false;
    bool ok = m_pOpen->buffer.Flush();
    int error = m_pOpen->buffer.GetError();
    if (ok && ::fsync(m_pOpen->fd) != 0) {
        ok = false;
        error = errno;
    }
    if (::close(m_pOpen->fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    m_pOpen->fd = -1;
    if (!ok)
        m_nError = error;
    return ok;
}

bool ReplacementFile::Replace(const std::string& target)
{
    if (m_pOpen == nullptr || m_pOpen->fd >= 0 || m_bReplaced)
        return false;
    // The file keeps the permissions of the one it replaces; a new one gets those a plainly
    // created file would have.
    struct stat existing {};
    if (::stat(target.c_str(), &existing) == 0) {
        ::chmod(m_Path.c_str(), existing.st_mode & 07777);
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::chmod(m_Path.c_str(), 0666 & ~mask);
    }
    if (std::rename(m_Path.c_str(), target.c_str()) != 0) {
        m_nError = errno;
        return false;
    }
    m_bReplaced = true;
    return true;
}

}  // namespace Platform
