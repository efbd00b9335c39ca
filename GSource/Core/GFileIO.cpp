#include "GSource/Core/GFileIO.h"

#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GTextUtilities.h"
#include "GSource/Core/GXMBLTag.h"

#include <istream>
#include <ostream>
#include <streambuf>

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
            c = GetChar();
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
        std::string name;
        bool closed = false;
        for (c = GetChar(); c != kEnd && c != '<'; c = GetChar()) {
            if (c == '>') {
                closed = true;
                break;
            }
            name += static_cast<char>(c);
        }
        if ((closed || c == kEnd) && name == m_LastTag)
            return ToValidUtf8(contents);
        contents += "</" + name;
        if (closed)
            contents += '>';
        // A "<" inside an unfinished end tag may begin the real one ("</x</Tag>"): it is
        // looked at afresh.
        if (c != '<')
            c = GetChar();
    }
    return ToValidUtf8(contents);
}

void GFileIO::SkipTag(int tag)
{
    const std::string contents = ReadContents();
    if (tag != -3) {
        WriteDebugTrace("Ignoring tag " + std::to_string(tag) + " <" + m_LastTag +
                        "> contents: " + contents + "\n");
    }
}
