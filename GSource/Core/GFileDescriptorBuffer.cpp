/*
 * Gathers stream output in one block and writes it out when the block fills or the stream is
 * flushed. Destruction writes nothing, so the owner must flush the last partial block first.
 */
#include "GSource/Core/GFileDescriptorBuffer.h"

#include <unistd.h>

#include <cerrno>

namespace {

constexpr std::size_t kBlockSize = 1 << 16;

}  // namespace

GFileDescriptorBuffer::GFileDescriptorBuffer(int fd) : m_nFD(fd), m_Block(kBlockSize)
{
    setp(m_Block.data(), m_Block.data() + m_Block.size());
}

bool GFileDescriptorBuffer::Flush()
{
    const char* next = pbase();
    std::size_t left = static_cast<std::size_t>(pptr() - pbase());
    // Writes go on after partial writes and interruptions.
    while (left > 0 && m_nError == 0) {
        const ssize_t written = ::write(m_nFD, next, left);
        if (written < 0) {
            // After EINTR the error stays 0, so the loop retries the same bytes.
            if (errno != EINTR)
                m_nError = errno;
            continue;
        }
        next += written;
        left -= static_cast<std::size_t>(written);
    }
    // The block is emptied even after a failure, dropping its unwritten bytes.
    setp(m_Block.data(), m_Block.data() + m_Block.size());
    return m_nError == 0;
}

GFileDescriptorBuffer::int_type GFileDescriptorBuffer::overflow(int_type c)
{
    if (!Flush())
        return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

int GFileDescriptorBuffer::sync() { return Flush() ? 0 : -1; }
