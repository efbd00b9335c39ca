#include "GSource/Core/GTextUtilities.h"

#include "GSource/Core/GResourceStrings.h"
#include "Resources/StringIDs.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <istream>
#include <string_view>
#include <utility>

namespace {

void AppendUtf8(std::string& out, char32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Windows-1252 bytes 0x80 to 0x9F; the five bytes the code page leaves undefined map to the
// control character of the same value, as Windows itself converts them.
constexpr std::array<char32_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char32_t Windows1252ToCode(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return kWindows1252High[byte - 0x80];
    return byte;
}

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Length of the well-formed UTF-8 sequence at `at` (overlong forms, surrogates and values above
// U+10FFFF excluded), or 0 when the byte there does not start one.
std::size_t Utf8SequenceLength(const std::string& bytes, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    if (at + length > bytes.size())
        return 0;
    if (byte(at + 1) < low || byte(at + 1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (!IsContinuation(byte(at + i)))
            return 0;
    }
    return length;
}

}  // namespace

std::string ReplaceAll(std::string text, std::string find, std::string replacement)
{
    if (text.empty() || find.empty())
        return text;
    // Built afresh rather than replaced in place, so long texts with many matches stay linear.
    // Searching the original after each match is the same as searching after the inserted
    // replacement: inserted text is never searched again.
    std::string result;
    result.reserve(text.size());
    std::size_t from = 0;
    for (std::size_t at = text.find(find); at != std::string::npos; at = text.find(find, from)) {
        result.append(text, from, at - from);
        result += replacement;
        from = at + find.size();
    }
    result.append(text, from, std::string::npos);
    return result;
}

const std::vector<std::string>& GetSpecialCharacters()
{
    // Degree U+00B0, micro U+00B5, plus-minus U+00B1.
    static const std::vector<std::string> characters = {"\xC2\xB0", "\xC2\xB5", "\xC2\xB1"};
    return characters;
}

const std::vector<std::string>& GetSpecialCharacterEntities()
{
    static const std::vector<std::string> entities = {"&#176;", "&#181;", "&#177;"};
    return entities;
}

std::string EncodeSpecialCharacters(std::string text)
{
    const auto& characters = GetSpecialCharacters();
    const auto& entities = GetSpecialCharacterEntities();
    for (std::size_t i = 0; i < characters.size(); ++i)
        text = ReplaceAll(text, characters[i], entities[i]);
    return text;
}

std::string DecodeSpecialCharacters(std::string text)
{
    const auto& characters = GetSpecialCharacters();
    const auto& entities = GetSpecialCharacterEntities();
    for (std::size_t i = 0; i < characters.size(); ++i)
        text = ReplaceAll(text, entities[i], characters[i]);
    return text;
}

namespace {

// The characters EscapeStreamText replaces, with their entities.
constexpr std::array<std::pair<char, std::string_view>, 4> kStreamEscapes = {{
    {'&', "&#38;"},
    {'\r', "&#13;"},
    {'\n', "&#10;"},
    {'<', "&#60;"},
}};

// Entities that EscapeStreamText does not write but that every stream text reader decodes:
// the cell lines of a column write the "Z" of a text that would read as a cell's mark so.
constexpr std::array<std::pair<char, std::string_view>, 1> kReadOnlyEscapes = {{
    {'Z', kStreamEntityOfZ},
}};

// The entity, written or only read, that the text begins with; null when it begins with none.
const std::pair<char, std::string_view>* FindStreamEscape(std::string_view text)
{
    const auto starts = [text](const auto& entry) { return text.starts_with(entry.second); };
    const auto* written = std::find_if(kStreamEscapes.begin(), kStreamEscapes.end(), starts);
    if (written != kStreamEscapes.end())
        return written;
    const auto* readOnly = std::find_if(kReadOnlyEscapes.begin(), kReadOnlyEscapes.end(), starts);
    return readOnly != kReadOnlyEscapes.end() ? readOnly : nullptr;
}

}  // namespace

std::string EscapeStreamText(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        const auto* found = std::find_if(kStreamEscapes.begin(), kStreamEscapes.end(),
                                         [c](const auto& escape) { return escape.first == c; });
        if (found != kStreamEscapes.end())
            escaped += found->second;
        else
            escaped += c;
    }
    return escaped;
}

namespace {

std::string Unescape(const std::string& text, bool specialCharacters)
{
    const auto& characters = GetSpecialCharacters();
    static const std::vector<std::string> noEntities;
    const auto& entities = specialCharacters ? GetSpecialCharacterEntities() : noEntities;
    std::string plain;
    plain.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] != '&') {
            plain += text[at++];
            continue;
        }
        const std::string_view rest = std::string_view(text).substr(at);
        if (const auto* escape = FindStreamEscape(rest)) {
            plain += escape->first;
            at += escape->second.size();
            continue;
        }
        const auto entity = std::find_if(entities.begin(), entities.end(),
                                         [&](const auto& e) { return rest.starts_with(e); });
        if (entity != entities.end()) {
            plain += characters[static_cast<std::size_t>(entity - entities.begin())];
            at += entity->size();
            continue;
        }
        plain += text[at++];
    }
    return plain;
}

}  // namespace

std::string UnescapeStreamText(const std::string& text) { return Unescape(text, false); }

std::string UnescapeStreamTextAndSpecialCharacters(const std::string& text)
{
    return Unescape(text, true);
}

bool HasIllegalNameCharacter(std::string name)
{
    const std::string separator = LoadResourceString(GStringID::kNameSeparator);
    // An empty separator would be found in every name.
    if (!separator.empty() && name.find(separator) != std::string::npos)
        return true;
    return name.find('"') != std::string::npos;
}

std::string NormalizeLineEndings(std::string text)
{
    text = ReplaceAll(text, "\r\n", "\r");
    text = ReplaceAll(text, "\r", "\r\n");
    text = ReplaceAll(text, "\n", "\r\n");
    return ReplaceAll(text, "\r\r", "\r");
}

bool ReadTextLine(std::istream& stream, std::string& line)
{
    if (!std::getline(stream, line))
        return false;
    std::erase_if(line, [](char c) { return c == '\r' || c == '\n'; });
    return true;
}

bool IsValidUtf8(const std::string& bytes)
{
    std::size_t at = 0;
    while (at < bytes.size()) {
        if (static_cast<unsigned char>(bytes[at]) < 0x80) {
            ++at;
            continue;
        }
        const std::size_t length = Utf8SequenceLength(bytes, at);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

std::string ToValidUtf8(std::string&& bytes)
{
    if (IsValidUtf8(bytes))
        return std::move(bytes);
    return ToValidUtf8(static_cast<const std::string&>(bytes));
}

std::string ToValidUtf8(const std::string& bytes)
{
    std::string text;
    text.reserve(bytes.size());
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t length = Utf8SequenceLength(bytes, at);
        if (length > 0) {
            text.append(bytes, at, length);
            at += length;
        } else {
            AppendUtf8(text, Windows1252ToCode(static_cast<unsigned char>(bytes[at])));
            ++at;
        }
    }
    return text;
}

namespace {

constexpr std::uint64_t kEachByte = 0x0101010101010101;

// 0x80 in each byte of the word that is zero, and 0 in every other byte (exact: no carry
// crosses a byte).
std::uint64_t ZeroBytes(std::uint64_t word)
{
    const std::uint64_t low7 = 0x7F * kEachByte;
    return ~(((word & low7) + low7) | word | low7);
}

// 0x80 in each byte of the word that is "\n".
std::uint64_t LineFeedBytes(std::uint64_t word) { return ZeroBytes(word ^ ('\n' * kEachByte)); }

std::uint64_t WordAt(std::string_view text, std::size_t at)
{
    std::uint64_t word = 0;
    std::memcpy(&word, text.data() + at, sizeof word);
    return word;
}

}  // namespace

std::size_t CountLineFeeds(std::string_view text)
{
    std::size_t count = 0;
    std::size_t at = 0;
    for (; at + sizeof(std::uint64_t) <= text.size(); at += sizeof(std::uint64_t))
        count += static_cast<std::size_t>(std::popcount(LineFeedBytes(WordAt(text, at))));
    for (; at < text.size(); ++at)
        count += text[at] == '\n' ? 1 : 0;
    return count;
}

std::vector<std::string_view> SplitAtTabs(std::string_view line)
{
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        if (tab == std::string_view::npos) {
            fields.push_back(line.substr(start));
            return fields;
        }
        fields.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
}

std::size_t FindAfterLineFeeds(std::string_view text, std::size_t at, std::size_t count)
{
    // Whole words while the line feeds in them are not more than those still to pass.
    while (count > 0 && at + sizeof(std::uint64_t) <= text.size()) {
        const auto inWord =
            static_cast<std::size_t>(std::popcount(LineFeedBytes(WordAt(text, at))));
        if (inWord >= count)
            break;
        count -= inWord;
        at += sizeof(std::uint64_t);
    }
    for (; count > 0 && at < text.size(); ++at)
        count -= text[at] == '\n' ? 1 : 0;
    return std::min(at, text.size());
}

std::size_t CountLineEndBytes(std::string_view text)
{
    std::size_t count = 0;
    std::size_t at = 0;
    for (; at + sizeof(std::uint64_t) <= text.size(); at += sizeof(std::uint64_t)) {
        const std::uint64_t word = WordAt(text, at);
        count += static_cast<std::size_t>(
            std::popcount(LineFeedBytes(word) | ZeroBytes(word ^ ('\r' * kEachByte))));
    }
    for (; at < text.size(); ++at)
        count += text[at] == '\n' || text[at] == '\r' ? 1 : 0;
    return count;
}
