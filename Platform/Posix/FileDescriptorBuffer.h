// A stream buffer that hands what is written to an open file descriptor in blocks of 64 KiB,
// so that a large file is written without first being held whole in memory. The first failure
// of the system's write is remembered (errno), and nothing is written after it.
#pragma once

#include <streambuf>
#include <vector>

namespace Platform {

class FileDescriptorBuffer : public std::streambuf {
public:
    explicit FileDescriptorBuffer(int fd);

    // Writes what the buffer holds; false when this or an earlier write failed.
    bool Flush();
    // errno of the first failed write; 0 when none failed.
    int GetError() const { return m_nError; }

protected:
    int_type overflow(int_type c) override;
    // A run of at least a block goes to the file directly, after what the buffer holds, instead
    // of being copied through the buffer.
    std::streamsize xsputn(const char_type* text, std::streamsize count) override;
    int sync() override;

private:
    // Writes the bytes, going on after partial writes and interruptions; false when this or an
    // earlier write failed.
    bool WriteAll(const char* bytes, std::size_t count);

    int m_nFD;
    int m_nError = 0;
    std::vector<char> m_Block;
};

}  // namespace Platform
