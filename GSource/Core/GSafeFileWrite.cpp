#include "GSource/Core/GSafeFileWrite.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <ostream>

#include "Platform/ReplacementFile.h"

namespace {

// The folder part of the path with its final "/", "" for a bare file name.
std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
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
    const std::string path = Platform::ResolveLinks(givenPath);
    if (Platform::IsSpecialFile(path))
        return Fail(GSafeFileWriteResult::kNotRegularFile, EINVAL, reason);
    if (Platform::IsReadOnlyFile(path))
        return Fail(GSafeFileWriteResult::kOpenFailed, EACCES, reason);
    const std::string prefix = SafeWriteTemporaryPrefix(path);
    const std::string folder = FolderOf(path);
    Platform::RemoveUnlockedFiles(folder, prefix.substr(folder.size()),
                                  Platform::ReplacementFile::kUniqueSuffixLength);
    Platform::ReplacementFile file;
    if (!file.Create(prefix))
        return Fail(GSafeFileWriteResult::kOpenFailed, file.GetError(), reason);
    // The text goes to the file as it is made, block by block.
    std::ostream out(file.GetBuffer());
    write(out);
    if (!file.Finish() || !file.Replace(path))
        return Fail(GSafeFileWriteResult::kWriteFailed, file.GetError(), reason);
    return GSafeFileWriteResult::kWritten;
}
