/*
 * Collects stream output in a block and passes it to write() when the block fills, on sync or on
 * Flush. Every path ends in WriteAll, whose stored error stops later writes. The descriptor is not
 * closed here and destruction does not flush, so the owner must call Flush before letting go.
 */
#include "Platform/Posix/FileDescriptorBuffer.h"

#include <unistd.h>

#include <cerrno>

namespace Platform {
namespace {

constexpr std::size_t kBlockSize = 1 << 16;

}  // namespace

FileDescriptorBuffer::FileDescriptorBuffer(int fd) : m_nFD(fd), m_Block(kBlockSize)
{
    setp(m_Block.data(), m_Block.data() + m_Block.size());
}

bool FileDescriptorBuffer::WriteAll(const char* bytes, std::size_t count)
{
    while (count > 0 && m_nError == 0) {
        const ssize_t written = ::write(m_nFD, bytes, count);
        if (written < 0) {
            // EINTR leaves the error at zero, so the loop retries the same bytes.
            if (errno != EINTR)
                m_nError = errno;
            continue;
        }
        bytes += written;
        count -= static_cast<std::size_t>(written);
    }
    return m_nError == 0;
}

bool FileDescriptorBuffer::Flush()
{
    WriteAll(pbase(), static_cast<std::size_t>(pptr() - pbase()));
    // Resets even after a failure, which discards the held bytes.
    setp(m_Block.data(), m_Block.data() + m_Block.size());
    return m_nError == 0;
}

FileDescriptorBuffer::int_type FileDescriptorBuffer::overflow(int_type c)
{
    if (!Flush())
        return traits_type::eof();
    // With eof there is no character to store, and the call only flushes.
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

std::streamsize FileDescriptorBuffer::xsputn(const char_type* text, std::streamsize count)
{
    if (count < static_cast<std::streamsize>(m_Block.size()))
        return std::streambuf::xsputn(text, count);
    if (!Flush() || !WriteAll(text, static_cast<std::size_t>(count)))
        return 0;
    return count;
}

int FileDescriptorBuffer::sync() { return Flush() ? 0 : -1; }

}  // namespace Platform
