/*
 * Checks a buffer that loads a whole stream, can drop a prefix and can release text already used.
 * Loading comes first; offsets given afterwards count from behind the skipped prefix.
 */
#include "GSource/Sources/GTextImportBuffer.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// The letters repeat every 23 bytes, which divides no power of two, so a block copied to the wrong
// place does not match.
std::string Pattern(std::size_t length)
{
    std::string text;
    for (std::size_t i = 0; i < length; ++i)
        text += static_cast<char>('a' + i % 23);
    return text;
}

}  // namespace

TEST(GTextImportBuffer, HoldsTheStreamWholeFromItsBeginning)
{
    for (std::size_t length : {std::size_t{0}, std::size_t{1}, std::size_t{4097},
                               std::size_t{3} << 20}) {
        const std::string text = Pattern(length);
        std::istringstream stream(text);
        // Moves the position off the start, and for the shortest texts also sets the end-of-file
        // state, so Load has to cope with both.
        stream.ignore(5);
        GTextImportBuffer buffer;
        buffer.Load(stream);
        EXPECT_EQ(buffer.Text(), text) << length;
        // A second load replaces the first.
        std::istringstream other("other");
        buffer.Load(other);
        EXPECT_EQ(buffer.Text(), "other");
    }
}

TEST(GTextImportBuffer, APrefixLeftOutAndTheTextBehindAnOffsetReleased)
{
    const std::string text = "\xEF\xBB\xBF" + Pattern(std::size_t{1} << 20);
    std::istringstream stream(text);
    GTextImportBuffer buffer;
    buffer.Load(stream);
    buffer.SkipPrefix(3);
    ASSERT_EQ(buffer.Text(), text.substr(3));
    // The bytes from the offset on stay whatever pages before it went.
    for (std::size_t offset : {std::size_t{10}, std::size_t{5000}, std::size_t{300000},
                               std::size_t{1} << 20}) {
        buffer.ReleaseBefore(offset);
        // Releasing does not shrink the text or shift offsets. Only the bytes from the offset on
        // may still be read, so only those are compared.
        ASSERT_EQ(buffer.Text().size(), text.size() - 3);
        EXPECT_EQ(buffer.Text().substr(offset), std::string_view(text).substr(3 + offset))
            << offset;
    }
    buffer.Clear();
    EXPECT_TRUE(buffer.Text().empty());
    buffer.ReleaseBefore(100);  // nothing held: nothing happens
}
