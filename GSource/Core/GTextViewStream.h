// An input stream over text held elsewhere, read where it lies rather than copied into a stream
// of its own (as a string stream would): a fragment taken from the clipboard is looked through
// and read this way. The text must outlive the stream. Positions count bytes from the text's
// start, and the stream seeks anywhere within the text.
#pragma once

#include <istream>
#include <streambuf>
#include <string_view>

class GTextViewStream : public std::istream {
public:
    explicit GTextViewStream(std::string_view text);
    GTextViewStream(const GTextViewStream&) = delete;
    GTextViewStream& operator=(const GTextViewStream&) = delete;

    // All of the text, wherever the stream stands.
    std::string_view view() const { return m_Text; }

private:
    class Buffer : public std::streambuf {
    public:
        explicit Buffer(std::string_view text);

    protected:
        pos_type seekoff(off_type offset, std::ios::seekdir from,
                         std::ios::openmode which) override;
        pos_type seekpos(pos_type position, std::ios::openmode which) override;
    };

    std::string_view m_Text;
    Buffer m_Buffer;
};
