// WriteFileSafely when the text cannot be made: the old file stays whole and nothing is left
// beside it.
#include "GSource/Core/GSafeFileWrite.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <ostream>
#include <string>

namespace fs = std::filesystem;

TEST(GSafeFileWriteTest, AWriterThatThrowsLeavesTheOldFileAndNoTemporaryFile)
{
    // The process number keeps test runs going on at the same time out of each other's folder.
    const fs::path folder =
        fs::temp_directory_path() / ("tabulix-safe-write-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path path = folder / "run1.qz3";
    std::ofstream(path, std::ios::binary) << "old";
    EXPECT_THROW(WriteFileSafely(
                     path.string(),
                     [](std::ostream& out) {
                         // 131072 bytes go out before the throw, so the writer fails partway
                         // through and not before producing anything.
                         out << std::string(1 << 17, 'x');
                         throw std::bad_alloc();
                     },
                     nullptr),
                 std::bad_alloc);
    // The old content must be intact, not emptied or partly replaced.
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old");
    // One entry means that only run1.qz3 is left.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 1)
        << "the temporary file of the failed save is gone";
    fs::remove_all(folder);
}
