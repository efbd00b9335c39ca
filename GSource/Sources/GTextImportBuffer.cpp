/*
 * Fills one block of pages with a file's bytes and tracks how much is allocated, filled and
 * skipped. Each load empties the buffer, grows it, then records the bytes that arrived. Skipping
 * and releasing move no bytes.
 */
#include "GSource/Sources/GTextImportBuffer.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>

#include "Platform/RegularFile.h"

GTextImportBuffer::~GTextImportBuffer() { Clear(); }

void GTextImportBuffer::Load(std::istream& stream)
{
    Clear();
    stream.clear();
    stream.seekg(0, std::ios::end);
    const std::streamoff size = stream.tellg();
    stream.seekg(0);
    if (size > 0) {
        // Read in one piece where the stream tells its size.
        Grow(static_cast<std::size_t>(size));
        stream.read(m_pData, size);
        m_nSize = static_cast<std::size_t>(std::max<std::streamsize>(stream.gcount(), 0));
    }
    // A stream that cannot tell its size (-1), or holds more than it told, is read to its end
    // here.
    if (size < 0 || stream.peek() != std::char_traits<char>::eof()) {
        stream.clear();
        const std::string rest{std::istreambuf_iterator<char>(stream),
                               std::istreambuf_iterator<char>()};
        if (!rest.empty()) {
            Grow(m_nSize + rest.size());
            std::memcpy(m_pData + m_nSize, rest.data(), rest.size());
            m_nSize += rest.size();
        }
    }
}

bool GTextImportBuffer::Load(Platform::RegularFile& file)
{
    Clear();
    if (file.GetSize() == 0)
        return file.IsOpen();
    Grow(file.GetSize());
    std::size_t count = 0;
    const bool read = file.ReadAt(0, m_pData, file.GetSize(), &count);
    // The count is kept even when the read fails.
    m_nSize = count;
    return read;
}

void GTextImportBuffer::SkipPrefix(std::size_t length)
{
    m_nSkipped = std::min(m_nSize, m_nSkipped + length);
}

void GTextImportBuffer::ReleaseBefore(std::size_t offset)
{
    // The offset counts from the skipped prefix: with 10 bytes, 3 skipped, offset 20 is cut to 7
    // and ends at byte 10.
    if (m_pData != nullptr)
        DiscardPages(m_pData, m_pData + m_nSkipped + std::min(offset, m_nSize - m_nSkipped));
}

void GTextImportBuffer::Clear()
{
    if (m_pData != nullptr)
        FreePages(m_pData, m_nCapacity);
    m_pData = nullptr;
    m_nCapacity = 0;
    m_nSize = 0;
    m_nSkipped = 0;
}

void GTextImportBuffer::Grow(std::size_t length)
{
    if (length <= m_nCapacity)
        return;
    // Allocated before the old pages are freed, so a throw leaves the held bytes intact.
    char* data = AllocatePages(length);
    if (m_nSize > 0)
        std::memcpy(data, m_pData, m_nSize);
    if (m_pData != nullptr)
        FreePages(m_pData, m_nCapacity);
    m_pData = data;
    m_nCapacity = length;
}
