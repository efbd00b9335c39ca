// A file opened for reading, kept only when the path names a regular file: a folder, a device,
// a pipe (FIFO) or a socket is refused at once, without waiting for a writer or reading
// anything. The size is taken when the file opens, and reading stops there, so a file that
// grows meanwhile (or a special file that never ends) costs no more time or memory than the
// size it had. One open serves every read of one command.
#pragma once

#include <cstddef>
#include <string>

namespace Platform {

// What a path names.
enum class FileKind {
    kRegular,
    kFolder,
    kDevice,
    kPipe,
    kSocket,
    kOther
};

enum class FileOpenResult {
    kOpened,
    kOpenFailed,      // no such file, no permission ...: GetError tells why
    kNotRegularFile,  // GetKind tells what it is
};

class RegularFile {
public:
    RegularFile() = default;
    ~RegularFile();
    RegularFile(RegularFile&& other) noexcept;
    RegularFile& operator=(RegularFile&& other) noexcept;
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    // Opens the path for reading in place of what was open. The check and every later read
    // use the one opened file, so the path cannot be swapped for another in between.
    FileOpenResult Open(const std::string& path);
    bool IsOpen() const { return m_nDescriptor >= 0; }
    void Close();

    // The path given to Open.
    const std::string& GetPath() const { return m_Path; }
    // The file's size when it was opened: no read goes beyond it.
    std::size_t GetSize() const { return m_nSize; }
    // What the path named: after kNotRegularFile, the kind that was refused.
    FileKind GetKind() const { return m_Kind; }
    // errno of the last failed open or read; 0 when none failed.
    int GetError() const { return m_nError; }

    // Reads up to `length` bytes from `offset` into `into`, never past the size at open, going
    // on after short reads; `*count` receives how many were read (fewer only when the file
    // shrank). False when the system's read failed.
    bool ReadAt(std::size_t offset, char* into, std::size_t length, std::size_t* count);
    // The whole file up to its size at open, in place of the text. May throw std::bad_alloc.
    bool ReadAll(std::string* text);

private:
    int m_nDescriptor = -1;
    std::string m_Path;
    std::size_t m_nSize = 0;
    FileKind m_Kind = FileKind::kOther;
    int m_nError = 0;
};

}  // namespace Platform
