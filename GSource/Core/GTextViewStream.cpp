/*
 * Puts the standard extraction and seek calls to work on a caller's characters: the get area spans
 * the whole text from the start, so running out of it is end of file, and a seek only moves the
 * read pointer.
 */
#include "GSource/Core/GTextViewStream.h"

GTextViewStream::Buffer::Buffer(std::string_view text)
{
    // The get area is the text itself; nothing is ever written through it.
    char* const begin = const_cast<char*>(text.data());
    setg(begin, begin, begin + text.size());
}

GTextViewStream::Buffer::pos_type GTextViewStream::Buffer::seekoff(off_type offset,
                                                                   std::ios::seekdir from,
                                                                   std::ios::openmode which)
{
    const pos_type refused = pos_type(off_type(-1));
    if ((which & std::ios::in) == 0)
        return refused;
    const off_type size = egptr() - eback();
    off_type base = 0;
    if (from == std::ios::cur)
        base = gptr() - eback();
    else if (from == std::ios::end)
        base = size;
    const off_type to = base + offset;
    // The end itself is a valid position: in a 10-byte text, -3 from the end gives 7, 10 is
    // accepted and 11 refused, leaving the read pointer alone.
    if (to < 0 || to > size)
        return refused;
    setg(eback(), eback() + to, egptr());
    return pos_type(to);
}

GTextViewStream::Buffer::pos_type GTextViewStream::Buffer::seekpos(pos_type position,
                                                                   std::ios::openmode which)
{
    return seekoff(off_type(position), std::ios::beg, which);
}

GTextViewStream::GTextViewStream(std::string_view text)
    : std::istream(nullptr), m_Text(text), m_Buffer(text)
{
    // The base is built before m_Buffer exists, so it starts without a buffer and in a bad state;
    // attaching the buffer here also clears that state.
    rdbuf(&m_Buffer);
}
