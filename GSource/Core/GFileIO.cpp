#include "GSource/Core/GFileIO.h"

#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GTextUtilities.h"
#include "GSource/Core/GXMBLTag.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <istream>
#include <iterator>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>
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

// Whether an end tag's name closes the element of the begin tag's name; blanks around either
// do not count.
bool SameElementName(std::string_view endName, std::string_view beginName)
{
    const auto trim = [](std::string_view name) {
        const std::size_t first = name.find_first_not_of(" \t\n");
        if (first == std::string_view::npos)
            return std::string_view();
        return name.substr(first, name.find_last_not_of(" \t\n") + 1 - first);
    };
    return trim(endName) == trim(beginName);
}

// CR LF read as LF, as GetChar reads it.
void DropCarriageReturnsBeforeLineFeeds(std::string& text)
{
    std::size_t at = text.find('\r');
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

// Appends the characters of a tag's name, as `nextChar` reads them, to `name` up to the ">"
// that ends it, a "<" that begins another tag, or the end of the stream; answers which of them
// it met. The characters are gathered a few at a time: a name grown by one character at a time
// took a good part of the look through a document in the fuzzing build.
template <typename NextChar>
int GatherName(std::string& name, NextChar nextChar)
{
    constexpr std::size_t kGathered = 64;
    char gathered[kGathered];
    std::size_t count = 0;
    for (;;) {
        const int c = nextChar();
        if (c == std::char_traits<char>::eof() || c == '>' || c == '<') {
            name.append(gathered, count);
            return c;
        }
        gathered[count++] = static_cast<char>(c);
        if (count == kGathered) {
            name.append(gathered, count);
            count = 0;
        }
    }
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
        stream << '\n';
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
    stream << "</" << GetXMBLTagName(tag) << ">\n";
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
    int c = buffer->sbumpc();
    if (c == std::char_traits<char>::eof()) {
        m_pStream->setstate(std::ios::eofbit);
        return c;
    }
    if (c == '\r' && buffer->sgetc() == '\n')
        c = buffer->sbumpc();
    if (c == '\n')
        ++m_nLine;
    return c;
}

void GFileIO::ReportDamage()
{
    if (m_nDamageLine == 0)
        m_nDamageLine = m_nLine;
}

void GFileIO::ReportDamage(int line)
{
    if (m_nDamageLine == 0 || line < m_nDamageLine)
        m_nDamageLine = std::max(line, 1);
}

void GFileIO::StopReading()
{
    ReportDamage();
    m_bStopped = true;
    m_bPendingEndTag = false;
}

bool GFileIO::IsEnclosingElement(const std::string& name) const
{
    return m_OpenElements.size() > 1 &&
           std::any_of(m_OpenElements.begin(), m_OpenElements.end() - 1,
                       [&name](const std::string& open) { return SameElementName(name, open); });
}

int GFileIO::CloseElement(const std::string& name)
{
    m_bPendingEndTag = false;
    if (m_OpenElements.empty())
        return -1;
    if (!SameElementName(name, m_OpenElements.back())) {
        // An enclosing element's end tag: the inner element never ended. It is closed here,
        // and the same end tag is read again to close the elements up to its own.
        ReportDamage();
        m_PendingEndTag = name;
        m_bPendingEndTag = true;
    }
    m_OpenElements.pop_back();
    return -1;
}

int GFileIO::ReadTag()
{
    if (!AssertCheck(m_pStream != nullptr, kSourceName, __LINE__) || m_bStopped)
        return -3;
    if (m_bPendingEndTag) {
        m_LastTag = "/" + m_PendingEndTag;
        return CloseElement(m_PendingEndTag);
    }
    constexpr int kEnd = std::char_traits<char>::eof();
    for (;;) {
        int c = SkipTextBeforeTag() ? '<' : kEnd;
        if (c == kEnd) {
            // Elements still open were cut off by the end of the stream.
            if (!m_OpenElements.empty())
                ReportDamage();
            return -3;
        }

        m_LastTag.clear();
        const auto nextChar = [this] { return GetChar(); };
        for (c = GatherName(m_LastTag, nextChar); c != '>'; c = GatherName(m_LastTag, nextChar)) {
            if (c == kEnd) {
                ReportDamage();
                return -2;
            }
            // A "<" cannot be part of a name: what came before it was no tag, and it begins one.
            m_LastTag.clear();
        }
        if (m_LastTag.empty() || m_LastTag[0] != '/') {
            m_OpenElements.push_back(m_LastTag);
            if (GetOpenElementCount() > kMaxElementDepth) {
                StopReading();
                return -3;
            }
            return FindXMBLTag(m_LastTag);
        }
        const std::string name = m_LastTag.substr(1);
        // With no element open the reader was handed the inside of one, whose end tag this
        // is: it ends the caller's loop.
        if (m_OpenElements.empty() || SameElementName(name, m_OpenElements.back()) ||
            IsEnclosingElement(name))
            return CloseElement(name);
        // An end tag that closes nothing open: its begin tag was damaged. Reading goes on with
        // the next tag.
        ReportDamage();
    }
}

std::string GFileIO::ReadContents()
{
    std::string contents;
    ReadContentsInPieces([&contents](std::string_view piece) { contents += piece; });
    DropCarriageReturnsBeforeLineFeeds(contents);
    return ToValidUtf8(std::move(contents));
}

void GFileIO::ReadContentsInPieces(const TextTaker& take)
{
    if (!AssertCheck(m_pStream != nullptr, kSourceName, __LINE__) || m_bStopped)
        return;
    // After an end tag there is no element whose value could follow.
    if (!m_LastTag.empty() && m_LastTag[0] == '/')
        return;
    // Whether the element is one the reader knows to be open (a begin tag it read itself).
    const bool tracked = !m_OpenElements.empty() && m_OpenElements.back() == m_LastTag;
    // Elements begun inside the value (a skipped block's own), so that an inner element of
    // the same name does not end it.
    std::vector<std::string> inner;
    constexpr int kEnd = std::char_traits<char>::eof();
    // The text before the first tag is usually the whole value.
    int c = TakeTextBeforeTag(take) ? '<' : kEnd;
    while (c != kEnd) {
        if (c != '<') {
            const char first = static_cast<char>(c);
            take(std::string_view(&first, 1));
            c = TakeTextBeforeTag(take) ? '<' : kEnd;
            continue;
        }
        c = GetChar();
        const bool endTag = c == '/';
        if (endTag)
            c = GetChar();
        // A tag's name ends at ">", and also at a "<", which is left to begin the next
        // candidate: in "a</b</Name>" the value is "a</b" and "</Name>" still ends it.
        std::string name;
        if (c != kEnd && c != '>' && c != '<') {
            name += static_cast<char>(c);
            c = GatherName(name, [this] { return GetChar(); });
        }
        if (c == kEnd && endTag && name == m_LastTag)
            return;  // an end tag cut off by the end of the stream still ends the value
        if (c != '>') {
            take(endTag ? "</" + name : "<" + name);
            continue;
        }
        if (!endTag) {
            inner.push_back(name);
            take("<" + name + ">");
            c = GetChar();
            continue;
        }
        if (auto open = std::find(inner.rbegin(), inner.rend(), name); open != inner.rend()) {
            inner.erase(std::next(open).base(), inner.end());
        } else if (name == m_LastTag || (tracked && IsEnclosingElement(name))) {
            if (tracked)
                CloseElement(name);
            return;
        } else if (tracked && FindXMBLTag(name) >= 0) {
            // A known element's end tag that closes nothing open: the begin tag of this
            // element was damaged, and this is its end.
            ReportDamage();
            m_OpenElements.pop_back();
            return;
        }
        take("</" + name + ">");
        c = GetChar();
    }
    // The end of the stream came before the end tag.
    ReportDamage();
}

void GFileIO::CheckNothingFollows()
{
    if (m_bStopped || !m_OpenElements.empty()) {
        ReportDamage();
        return;
    }
    constexpr int kEnd = std::char_traits<char>::eof();
    for (int c = GetChar(); c != kEnd; c = GetChar()) {
        if (!std::isspace(static_cast<unsigned char>(c))) {
            ReportDamage();
            return;
        }
    }
}

bool GFileIO::TakeTextBeforeTag(const TextTaker& take)
{
    // getline takes the text from the stream's buffer up to the "<", which it consumes, in
    // chunks, so that a long value is never held whole here. The stream keeps the state it had,
    // with the end of the stream noted as GetChar notes it.
    const std::ios::iostate before = m_pStream->rdstate();
    constexpr std::streamsize kChunk = 1 << 14;
    char chunk[kChunk];
    bool atEnd = false;
    for (;;) {
        m_pStream->clear();
        m_pStream->getline(chunk, kChunk, '<');
        const std::streamsize taken = m_pStream->gcount();
        atEnd = m_pStream->eof();
        // A full chunk sets the fail bit with its "<" still to come; a found "<" is counted in
        // what was taken.
        const bool foundTag = !atEnd && !m_pStream->fail();
        const std::string_view text(chunk, static_cast<std::size_t>(foundTag ? taken - 1 : taken));
        CountLines(text);
        if (!text.empty())
            take(text);
        if (atEnd || foundTag)
            break;
    }
    m_pStream->clear(before | (atEnd ? std::ios::eofbit : std::ios::goodbit));
    return !atEnd;
}

bool GFileIO::SkipTextBeforeTag()
{
    return TakeTextBeforeTag([](std::string_view) {});
}

void GFileIO::CountLines(std::string_view text)
{
    // The lines passed count as GetChar counts them, so that damage is reported at its line.
    m_nLine += static_cast<int>(CountLineFeeds(text));
}

std::streamoff GFileIO::GetStreamPosition() const
{
    std::streambuf* buffer = m_pStream != nullptr ? m_pStream->rdbuf() : nullptr;
    if (buffer == nullptr)
        return -1;
    return buffer->pubseekoff(0, std::ios::cur, std::ios::in);
}

std::optional<GFileIO::ReadAheadCells> GFileIO::TakeReadAheadCells()
{
    if (m_pReadAheadNumbers == nullptr || m_pReadAheadNumbers->empty() || m_bStopped)
        return std::nullopt;
    const auto found = m_pReadAheadNumbers->find(GetStreamPosition());
    if (found == m_pReadAheadNumbers->end())
        return std::nullopt;
    ReadAheadCells cells = std::move(found->second);
    m_pReadAheadNumbers->erase(found);
    return cells;
}

bool GFileIO::PassOverText(std::size_t bytes, int lineEnds)
{
    if (m_pStream == nullptr || m_bStopped)
        return false;
    std::streambuf* buffer = m_pStream->rdbuf();
    const std::streamoff from = GetStreamPosition();
    const auto offset = static_cast<std::streamoff>(bytes);
    if (buffer == nullptr || from < 0)
        return false;
    if (buffer->pubseekoff(offset, std::ios::cur, std::ios::in) != from + offset) {
        buffer->pubseekpos(from, std::ios::in);
        return false;
    }
    m_nLine += lineEnds;
    return true;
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
