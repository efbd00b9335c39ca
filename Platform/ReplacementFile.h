// What a safe save needs of the file system: the file a path names through its links, what
// kind of file is there, the removal of temporary files that killed saves left behind, and a
// new file in the target's folder that is written, flushed to the disk and renamed over the
// target. The new file is locked while it lives, so that no other save takes it for a leftover.
#pragma once

#include <cstddef>
#include <memory>
#include <streambuf>
#include <string>

namespace Platform {

// The file a path names, following symbolic links, so that saving through a link writes the
// file it points to and keeps the link. A link that cannot be followed is taken as it is.
std::string ResolveLinks(const std::string& path);

// Whether the path names something other than a regular file: a folder, a device, a pipe or a
// socket, which a save must not replace (nor open, which would wait for a pipe's reader).
bool IsSpecialFile(const std::string& path);

// A file that exists and is marked read-only (no write permission for anyone, or none for
// this user).
bool IsReadOnlyFile(const std::string& path);

// Removes the files of the folder ("" for the working folder; otherwise ending in "/") whose
// names are namePrefix followed by suffixLength characters: only regular files of this user,
// reached without following a link, that no ReplacementFile holds locked.
void RemoveUnlockedFiles(const std::string& folder, const std::string& namePrefix,
                         std::size_t suffixLength);

class ReplacementFile {
public:
    // The number of characters Create adds to the prefix.
    static constexpr std::size_t kUniqueSuffixLength = 6;

    ReplacementFile();
    // A file that did not replace its target is removed; the lock goes.
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    // Makes and locks a new file named namePrefix (with its folder) and kUniqueSuffixLength
    // characters. False, with GetError, when none can be made.
    bool Create(const std::string& namePrefix);
    // What is written to the file, in blocks, as it is made; null before Create.
    std::streambuf* GetBuffer();
    // Writes what is buffered, flushes the file to the disk and closes it; false, with
    // GetError, when a write, the flush or the close failed.
    bool Finish();
    // After Finish: gives the file the permissions of the target it replaces (or those of a
    // plainly made file when there is none) and renames it over the target. False, with
    // GetError, when the rename failed; the file is then removed.
    bool Replace(const std::string& target);
    // errno of the first failure; 0 when none failed.
    int GetError() const { return m_nError; }

private:
    struct Open;
    std::unique_ptr<Open> m_pOpen;
    std::string m_Path;
    int m_nError = 0;
    bool m_bReplaced = false;
};

}  // namespace Platform
