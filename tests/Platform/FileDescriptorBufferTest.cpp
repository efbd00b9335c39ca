// The stream buffer that writes to a file descriptor: what goes through it, in pieces of every
// size, arrives whole and in order.
#include "Platform/Posix/FileDescriptorBuffer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>

namespace {

// The bytes of an open temporary file, read from its start.
std::string FileText(std::FILE* file)
{
    std::rewind(file);
    std::string text;
    char chunk[4096];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;)
        text.append(chunk, got);
    return text;
}

}  // namespace

TEST(FileDescriptorBuffer, PiecesSmallerAndLargerThanTheBlockArriveInOrder)
{
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    std::string expected;
    {
        Platform::FileDescriptorBuffer buffer(fileno(file));
        std::ostream out(&buffer);
        // Characters, short runs and runs of one block, several blocks and a block and a bit,
        // each following buffered text.
        for (std::size_t length : {1, 100, 65535, 65536, 65537, 3 * 65536 + 5, 7, 200000}) {
            const std::string run(length, static_cast<char>('a' + length % 26));
            out << 'x' << length;
            out.write(run.data(), static_cast<std::streamsize>(run.size()));
            expected += 'x' + std::to_string(length) + run;
        }
        out.flush();
        EXPECT_TRUE(out.good());
        EXPECT_TRUE(buffer.Flush());
        EXPECT_EQ(buffer.GetError(), 0);
    }
    EXPECT_EQ(FileText(file), expected);
    std::fclose(file);
}

TEST(FileDescriptorBuffer, AFailedWriteIsKeptAndReported)
{
    Platform::FileDescriptorBuffer buffer(-1);
    std::ostream out(&buffer);
    const std::string run(200000, 'z');
    out.write(run.data(), static_cast<std::streamsize>(run.size()));
    EXPECT_TRUE(out.bad());
    EXPECT_FALSE(buffer.Flush());
    EXPECT_NE(buffer.GetError(), 0);
}
