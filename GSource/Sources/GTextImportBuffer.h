// The bytes of a text file being imported, held in memory of their own: it is not filled before
// the file's bytes are read into it, and the part already read can go back to the system while
// a long file's cells are read, so that the whole text and all the values read from it are not
// held at the same time.
#pragma once

#include <cstddef>
#include <istream>
#include <string_view>

namespace Platform {
class RegularFile;
}

class GTextImportBuffer {
public:
    GTextImportBuffer() = default;
    ~GTextImportBuffer();
    GTextImportBuffer(const GTextImportBuffer&) = delete;
    GTextImportBuffer& operator=(const GTextImportBuffer&) = delete;

    // Reads the stream whole, from its beginning, in place of what was held.
    void Load(std::istream& stream);
    // Reads the file from its beginning up to its size when it was opened, in place of what
    // was held; false when the system's read failed. Throws std::bad_alloc when there is no
    // room for it.
    bool Load(Platform::RegularFile& file);
    // Never a null pointer, even when empty, so that the C string functions may take it.
    std::string_view Text() const
    {
        return m_pData != nullptr ? std::string_view(m_pData + m_nSkipped, m_nSize - m_nSkipped)
                                  : std::string_view("", 0);
    }
    // Leaves the first bytes of the text out of it (a byte-order mark).
    void SkipPrefix(std::size_t length);
    // The text before the offset will not be read again: the memory of its whole pages goes
    // back to the system, and reading them later gives zero bytes.
    void ReleaseBefore(std::size_t offset);
    void Clear();

private:
    // Makes room for at least the length, keeping the bytes held.
    void Grow(std::size_t length);

    // The operating system's half: pages of memory of their own.
    static char* AllocatePages(std::size_t length);
    static void FreePages(char* data, std::size_t length);
    // Gives back the whole pages between the two addresses.
    static void DiscardPages(char* from, char* to);

    char* m_pData = nullptr;
    std::size_t m_nCapacity = 0;
    std::size_t m_nSize = 0;
    std::size_t m_nSkipped = 0;
};
