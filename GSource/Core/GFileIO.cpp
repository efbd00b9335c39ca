#include "GSource/Core/GFileIO.h"

#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GTextUtilities.h"
#include "GSource/Core/GXMBLTag.h"

#include <istream>
#include <string>
#include <ostream>
#include <streambuf>
#include <utility>

namespace {

constexpr const char* kSourceName = "GSource/GFileIO";

int& IndentDepth()
{
    static int depth = 0;
    return depth;
}

void WriteIndent(std::ostream& stream)
{
    for (int level = 0; level < IndentDepth(); ++level)
        stream << "  ";
}

bool IsValidTag(int tag) { return tag >= 0 && tag < GXMBLTag::kTagCount; }

// CR LF read as LF from `from` on, as GetChar reads it.
void DropCarriageReturnsBeforeLineFeeds(std::string& text, std::size_t from)
{
    std::size_t at = text.find('\r', from);
    if (at == std::string::npos)
        return;
    std::size_t kept = at;
    for (; at < text.size(); ++at) {
        if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n')
            continue;
        text[kept++] = text[at];
    }
    text.resize(kept);
}

}  // namespace

GFileIO::GFileIO() { IndentDepth() = 0; }

GFileIO::GFileIO(std::istream* stream) : m_pStream(stream) { IndentDepth() = 0; }

void GFileIO::WriteBeginTag(std::ostream& stream, int tag, bool block)
{
    // A tag outside the table has no name; writing nothing keeps the depth balanced, as the
    // matching end tag is refused too.
    if (!AssertCheck(IsValidTag(tag), kSourceName, __LINE__))
        return;
    WriteIndent(stream);
    stream << '<' << GetXMBLTagName(tag) << '>';
    if (block) {
        stream << std::endl;
        ++IndentDepth();
    }
}

void GFileIO::WriteEndTag(std::ostream& stream, int tag, bool block)
{
    if (!AssertCheck(IsValidTag(tag), kSourceName, __LINE__))
        return;
    if (block) {
        --IndentDepth();
        WriteIndent(stream);
    }
    stream << "</" << GetXMBLTagName(tag) << '>' << std::endl;
}

void GFileIO::WriteLeaf(std::ostream& stream, int tag, const std::string& value)
{
    WriteBeginTag(stream, tag, false);
    stream << value;
    WriteEndTag(stream, tag, false);
}

void GFileIO::WriteTextLeaf(std::ostream& stream, int tag, const std::string& text)
{
    WriteLeaf(stream, tag, EncodeSpecialCharacters(EscapeStreamText(text)));
}

int GFileIO::GetIndentDepth() { return IndentDepth(); }

int GFileIO::GetChar()
{
    std::streambuf* buffer = m_pStream->rdbuf();
    if (buffer == nullptr)
        return std::char_traits<char>::eof();
    const int c = buffer->sbumpc();
    if (c == std::char_traits<char>::eof()) {
        m_pStream->setstate(std::ios::eofbit);
        return c;
    }
    if (c == '\r' && buffer->sgetc() == '\n')
        return buffer->sbumpc();
    return c;
}

int GFileIO::ReadTag()
{
    if (!AssertCheck(m_pStream != nullptr, kSourceName, __LINE__))
        return -3;
    constexpr int kEnd = std::char_traits<char>::eof();
    int c = GetChar();
    while (c != kEnd && c != '<')
        c = GetChar();
    if (c == kEnd)
        return -3;

    m_LastTag.clear();
    for (c = GetChar(); c != '>'; c = GetChar()) {
        if (c == kEnd)
            return -2;
        // A "<" cannot be part of a name: what came before it was no tag, and it begins one.
        if (c == '<')
            m_LastTag.clear();
        else
            m_LastTag += static_cast<char>(c);
    }
    if (!m_LastTag.empty() && m_LastTag[0] == '/')
        return -1;
    return FindXMBLTag(m_LastTag);
}

std::string GFileIO::ReadContents()
{
    std::string contents;
    if (!AssertCheck(m_pStream != nullptr, kSourceName, __LINE__))
        return contents;
    constexpr int kEnd = std::char_traits<char>::eof();
    int c = GetChar();
    while (c != kEnd) {
        if (c != '<') {
            contents += static_cast<char>(c);
            c = AppendTextBeforeTag(contents) ? '<' : kEnd;
            continue;
        }
        const int next = GetChar();
        if (next != '/') {
            // Not an end tag: keep the "<" and look at the next character afresh, since it may
            // itself begin the end tag.
            contents += '<';
            c = next;
            continue;
        }
        // The end tag's name ends at ">", and also at a "<", which is left to begin the next
        // candidate: in "a</b</Name>" the value is "a</b" and "</Name>" still ends it.
        std::string name;
        c = GetChar();
        while (c != kEnd && c != '>' && c != '<') {
            name += static_cast<char>(c);
            c = GetChar();
        }
        // An end tag cut off by the end of the stream still ends the value.
        if ((c == '>' || c == kEnd) && name == m_LastTag)
            return ToValidUtf8(std::move(contents));
        contents += "</" + name;
        if (c == '>') {
            contents += '>';
            c = GetChar();
        }
    }
    return ToValidUtf8(std::move(contents));
}

bool GFileIO::AppendTextBeforeTag(std::string& contents)
{
    // getline scans the stream's buffer in bulk; the "<" that stops it is consumed. The stream
    // keeps the state it had, with the end of the stream noted as GetChar notes it.
    const std::ios::iostate before = m_pStream->rdstate();
    m_pStream->clear();
    const std::size_t start = contents.size();
    std::string run;
    std::getline(*m_pStream, run, '<');
    if (start <= 1) {
        // Most often the whole value: it becomes the contents without a second copy.
        run.insert(0, contents);
        contents.swap(run);
    } else {
        contents += run;
    }
    const bool atEnd = m_pStream->eof();
    m_pStream->clear(before | (atEnd ? std::ios::eofbit : std::ios::goodbit));
    DropCarriageReturnsBeforeLineFeeds(contents, start);
    return !atEnd;
}

std::string GFileIO::ReadTextContents()
{
    return UnescapeStreamTextAndSpecialCharacters(ReadContents());
}

void GFileIO::SkipTag(int tag)
{
    const std::string contents = ReadContents();
    if (tag != -3) {
        WriteDebugTrace("Ignoring tag " + std::to_string(tag) + " <" + m_LastTag +
                        "> contents: " + contents + "\n");
    }
}
