// A stream buffer that hands what is written to an open file descriptor in blocks of 64 KiB,
// so that a large file is written without first being held whole in memory. The first failure
// of the system's write is remembered (errno), and nothing is written after it.
#pragma once

#include <streambuf>
#include <vector>

class GFileDescriptorBuffer : public std::streambuf {
public:
    explicit GFileDescriptorBuffer(int fd);

    // Writes what the buffer holds; false when this or an earlier write failed.
    bool Flush();
    // errno of the first failed write; 0 when none failed.
    int GetError() const { return m_nError; }

protected:
    int_type overflow(int_type c) override;
    int sync() override;

private:
    int m_nFD;
    int m_nError = 0;
    std::vector<char> m_Block;
};
