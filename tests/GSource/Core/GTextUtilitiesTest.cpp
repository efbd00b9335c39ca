/*
 * Checks the text helpers: replacing, escaping and unescaping of character entities, name checks,
 * line ends, repair to UTF-8 and counting of line ends. The earlier tests feed hand-made strings,
 * often from a table of input and expected output. The two counting tests at the end draw random
 * strings instead and compare each answer with a plain loop over the same bytes. The tests share
 * no state, so they can run in any order.
 */
#include "GSource/Core/GTextUtilities.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <string_view>

namespace {

TEST(ReplaceAll, ReplacesLeftToRightWithoutRescanningReplacements)
{
    struct Case {
        const char* text;
        const char* find;
        const char* replacement;
        const char* expected;
    };
    // "aaa" with "a" replaced by "aa" gives six letters, so inserted text is not searched again; a
    // rescan would not end. "aaaa" with "aa" gives "bb", as matches do not overlap. An empty
    // search string leaves the text as it is.
    const Case cases[] = {
        {"aaa", "a", "aa", "aaaaaa"},    {"aaaa", "aa", "b", "bb"},    {"abcabc", "bc", "", "aa"},
        {"aXbXc", "X", "--", "a--b--c"}, {"xyz", "q", "r", "xyz"},     {"", "a", "b", ""},
        {"abc", "", "x", "abc"},         {"abab", "ab", "ba", "baba"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReplaceAll(c.text, c.find, c.replacement), c.expected) << c.text;
}

TEST(SpecialCharacters, ListsAndEscapesCorrespond)
{
    const auto& characters = GetSpecialCharacters();
    const auto& entities = GetSpecialCharacterEntities();
    ASSERT_EQ(characters.size(), 3u);
    ASSERT_EQ(entities.size(), 3u);
    EXPECT_EQ(characters[0], "\u00B0");  // degree
    EXPECT_EQ(characters[1], "\u00B5");  // micro
    EXPECT_EQ(characters[2], "\u00B1");  // plus-minus
    EXPECT_EQ(entities[0], "&#176;");
    EXPECT_EQ(entities[1], "&#181;");
    EXPECT_EQ(entities[2], "&#177;");
    // The same address on a second call shows that the list is one shared object and that the
    // reference taken above stays good.
    EXPECT_EQ(&GetSpecialCharacters(), &characters);

    // The last letter of the text is not in the list, so it must pass through both directions
    // unchanged.
    const std::string text = "25 \u00B0C \u00B1 0.5 \u00B5s, caf\u00E9";
    const std::string escaped = "25 &#176;C &#177; 0.5 &#181;s, caf\u00E9";
    EXPECT_EQ(EncodeSpecialCharacters(text), escaped);
    EXPECT_EQ(DecodeSpecialCharacters(escaped), text);
    // The first entity is complete but not in the list, and the second is a listed one cut short.
    // Both stay as they are.
    EXPECT_EQ(DecodeSpecialCharacters("&#200; &#17"), "&#200; &#17");
    EXPECT_EQ(EncodeSpecialCharacters(""), "");
}

TEST(StreamText, EscapesReadBackInOnePassAndOtherAmpersandsStay)
{
    // The degree sign is left as its two UTF-8 bytes: this escape is separate from the one for
    // special characters.
    EXPECT_EQ(EscapeStreamText("a&b<c\r\n\xC2\xB0"), "a&#38;b&#60;c&#13;&#10;\xC2\xB0");
    const std::pair<const char*, const char*> cells[] = {
        {"&#38;#60;", "&#60;"},  // an escaped "&" never begins another entity
        {"&#60;/x>", "</x>"},
        {"R&D &amp; &#176; &#3", "R&D &amp; &#176; &#3"},
    };
    for (const auto& [stored, plain] : cells)
        EXPECT_EQ(UnescapeStreamText(stored), plain) << stored;
    // "&#38;#176;" becomes the plain text "&#176;", while a bare "&#176;" becomes the degree sign.
    // Two decoders run one after the other would turn both into the sign.
    EXPECT_EQ(UnescapeStreamTextAndSpecialCharacters("&#38;#176; &#176;&#181;&#177; R&D"),
              "&#176; \xC2\xB0\xC2\xB5\xC2\xB1 R&D");
}

TEST(HasIllegalNameCharacter, ColonAndDoubleQuote)
{
    EXPECT_FALSE(HasIllegalNameCharacter("Temperature 2"));
    EXPECT_FALSE(HasIllegalNameCharacter(""));
    EXPECT_TRUE(HasIllegalNameCharacter("say \"hi\""));
    EXPECT_TRUE(HasIllegalNameCharacter("Data Set:Time"));
    EXPECT_TRUE(HasIllegalNameCharacter(":"));
}

TEST(NormalizeLineEndings, EveryLineEndBecomesCrLf)
{
    // A lone CR, a lone LF and a CR LF pair each count as one line end. So "\r\r\n" is a CR and
    // then a pair, two ends in all, and "\n\r" is also two.
    const std::pair<std::string, std::string> cases[] = {
        {"A\rB\nC\r\nD", "A\r\nB\r\nC\r\nD"},
        {"\r\r\n", "\r\n\r\n"},
        {"plain text", "plain text"},
        {"\n\n", "\r\n\r\n"},
        {"\r", "\r\n"},
        {"x\n\ry", "x\r\n\r\ny"},
        {"", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(NormalizeLineEndings(in), out);
}

TEST(ReadTextLine, StripsLineEndsAndReadsAnUnendedLastLine)
{
    // The CR inside "sec\rond" is dropped without ending the line. The last line has no LF and
    // still answers true; the call after it answers false.
    std::istringstream stream("first\r\nsec\rond\nlast");
    std::string line;
    ASSERT_TRUE(ReadTextLine(stream, line));
    EXPECT_EQ(line, "first");
    ASSERT_TRUE(ReadTextLine(stream, line));
    EXPECT_EQ(line, "second");
    ASSERT_TRUE(ReadTextLine(stream, line));
    EXPECT_EQ(line, "last");
    EXPECT_FALSE(ReadTextLine(stream, line));

    std::istringstream empty("");
    EXPECT_FALSE(ReadTextLine(empty, line));
}

TEST(ToValidUtf8, KeepsUtf8AndTakesOtherBytesAsWindows1252)
{
    // Bytes outside a valid UTF-8 sequence are taken one at a time: \xED\xA0\x80 becomes three
    // characters. Literals such as "25\xB0" "C" are split because C is a hex digit and would join
    // the escape. The row with a zero byte gives its length, as a plain literal would end at the
    // zero.
    const std::pair<std::string, std::string> cases[] = {
        {"plain ASCII\t\n", "plain ASCII\t\n"},
        {"caf\u00E9 25\u00B0 \u20AC \U0001F600", "caf\u00E9 25\u00B0 \u20AC \U0001F600"},
        {"caf\xE9", "caf\u00E9"},
        {"25\xB0"
         "C \xB1"
         "1 \xB5s",
         "25\u00B0C \u00B11 \u00B5s"},
        {"\x80\x85\x99\x9F", "\u20AC\u2026\u2122\u0178"},
        {"\x81\x8D\x8F\x90\x9D", "\u0081\u008D\u008F\u0090\u009D"},
        {"\xC0\xAF", "\u00C0\u00AF"},                      // overlong form
        {"\xED\xA0\x80", "\u00ED\u00A0\u20AC"},            // surrogate
        {"\xF4\x90\x80\x80", "\u00F4\u0090\u20AC\u20AC"},  // beyond U+10FFFF
        {"ab\xE2\x82", "ab\u00E2\u201A"},                  // cut-off sequence
        {"\xC3\xA9\xE9", "\u00E9\u00E9"},                  // valid then invalid
        {std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const auto& [in, out] : cases) {
        const std::string repaired = ToValidUtf8(in);
        EXPECT_EQ(repaired, out);
        // Repaired text is valid UTF-8, so a second repair must change nothing.
        EXPECT_EQ(ToValidUtf8(repaired), repaired);
    }
}

}  // namespace

TEST(CountLineEndBytes, CountsAsAByteByByteLookWouldAtEveryLengthAndAlignment)
{
    // A constant seed makes the generator give the same strings in each run, so a failure can be
    // repeated.
    std::mt19937 random(1213);
    // Line ends, their neighbours in value, bytes with the high bit set, and zeros.
    const std::string bytes =
        std::string("\n\r\x0b\x0c\x0e\x09\x8a\x8d\xff\x80 a0", 13) + std::string(1, '\0');
    for (int i = 0; i < 5000; ++i) {
        std::string text;
        const int length = static_cast<int>(random() % 80);
        for (int k = 0; k < length; ++k)
            text += bytes[random() % bytes.size()];
        // The start may equal the size, which gives an empty part. Cutting off the front also
        // moves the first byte to another alignment.
        const std::size_t from = text.empty() ? 0 : random() % (text.size() + 1);
        const std::string_view part = std::string_view(text).substr(from);
        const auto expected =
            std::count_if(part.begin(), part.end(), [](char c) { return c == '\n' || c == '\r'; });
        ASSERT_EQ(CountLineEndBytes(part), static_cast<std::size_t>(expected));
    }
}

TEST(CountLineFeeds, CountsAndPassesLineFeedsAsAByteByByteLookWouldAtEveryLengthAndAlignment)
{
    std::mt19937 random(1214);
    // LF is listed twice and so is drawn about 2 times in 11. The zero byte is added apart from
    // the literal.
    const std::string bytes = std::string("\n\n\r\x0b\x8a\xff\x80 a0", 10) + std::string(1, '\0');
    for (int i = 0; i < 5000; ++i) {
        std::string text;
        const int length = static_cast<int>(random() % 80);
        for (int k = 0; k < length; ++k)
            text += bytes[random() % bytes.size()];
        const std::size_t from = text.empty() ? 0 : random() % (text.size() + 1);
        const std::string_view part = std::string_view(text).substr(from);
        ASSERT_EQ(CountLineFeeds(part),
                  static_cast<std::size_t>(std::count(part.begin(), part.end(), '\n')));
        // Past `count` line feeds from `at`: after the count-th one, or the end.
        const std::size_t at = random() % (text.size() + 1);
        // Up to 11 line feeds are asked for, often more than the text has left, so the stop at the
        // end is tried as well.
        const std::size_t count = random() % 12;
        std::size_t expected = at;
        // With "a\nb\n", start 0 and count 1, the loop passes 'a', then the LF brings left to 0
        // and expected stops at 2, just after it. A count of 0 stays at the start.
        for (std::size_t left = count; left > 0 && expected < text.size(); ++expected)
            left -= text[expected] == '\n' ? 1 : 0;
        ASSERT_EQ(FindAfterLineFeeds(text, at, count), expected) << at << " " << count;
    }
}
