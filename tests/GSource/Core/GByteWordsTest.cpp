/*
 * Checks the byte sum and the splitting and joining of 16-bit words, including what null pointers
 * give.
 */
#include "GSource/Core/GByteWords.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ByteWords, SumBytes16AddsUnsignedBytesModulo65536)
{
    std::string bytes(300, '\xFF');
    EXPECT_EQ(SumBytes16(bytes.data(), 300), 10964);  // 76500 modulo 65536
    // The sum is 1 + 2 + 128; read as a signed byte, 0x80 would count as -128.
    EXPECT_EQ(SumBytes16("\x01\x02\x80", 3), 131);
    EXPECT_EQ(SumBytes16("abc", 0), 0);
    EXPECT_EQ(SumBytes16(nullptr, 5), 0);
}

TEST(ByteWords, WordsSplitAndJoinLowByteFirst)
{
    unsigned char low = 0;
    unsigned char high = 0;
    EXPECT_TRUE(SplitWordToBytes(0x1234, &low, &high));
    EXPECT_EQ(low, 0x34);
    EXPECT_EQ(high, 0x12);
    // Both targets are required, so either one missing makes the split fail.
    EXPECT_FALSE(SplitWordToBytes(1, nullptr, &high));
    EXPECT_FALSE(SplitWordToBytes(1, &low, nullptr));

    unsigned short word = 0;
    EXPECT_TRUE(JoinBytesToWord(0x34, 0x12, &word));
    EXPECT_EQ(word, 0x1234);
    EXPECT_TRUE(JoinBytesToWord(0xFF, 0xFF, &word));
    EXPECT_EQ(word, 0xFFFF);
    EXPECT_FALSE(JoinBytesToWord(1, 2, nullptr));
}

}  // namespace
