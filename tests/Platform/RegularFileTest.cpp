// Platform::RegularFile: what is refused, and reads bounded by the size at open.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include "Platform/RegularFile.h"

namespace fs = std::filesystem;

namespace {

// Gives each test an empty folder of its own. The process id and the test's name keep runs at the
// same time apart, and SetUp clears first because a run that was killed never reached TearDown.
class RegularFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_Folder = fs::temp_directory_path() /
                   ("tabulix-regular-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_Folder);
        fs::create_directories(m_Folder);
    }
    void TearDown() override { fs::remove_all(m_Folder); }
    // The unnamed stream closes at the end of its statement, so the bytes are in the file before
    // the path is returned. Binary mode keeps them as given.
    std::string Write(const std::string& name, const std::string& bytes) const
    {
        const fs::path path = m_Folder / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    fs::path m_Folder;
};

}  // namespace

TEST_F(RegularFileTest, WhatIsNotARegularFileIsRefusedAtOnce)
{
    const fs::path pipe = m_Folder / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);  // no writer: opening it must not wait
    // The link has the name of an ordinary data file but leads to a device: the kind reported must
    // be that of its target. Reading /dev/zero to its end would never finish.
    const fs::path link = m_Folder / "lab.qz3";
    fs::create_symlink("/dev/zero", link);
    const struct {
        std::string path;
        Platform::FileKind kind;
    } cases[] = {
        {m_Folder.string(), Platform::FileKind::kFolder},
        {"/dev/zero", Platform::FileKind::kDevice},
        {link.string(), Platform::FileKind::kDevice},
        {pipe.string(), Platform::FileKind::kPipe},
    };
    for (const auto& [path, kind] : cases) {
        Platform::RegularFile file;
        EXPECT_EQ(file.Open(path), Platform::FileOpenResult::kNotRegularFile) << path;
        EXPECT_EQ(file.GetKind(), kind) << path;
        EXPECT_FALSE(file.IsOpen());
    }
}

TEST_F(RegularFileTest, AMissingFileTellsWhy)
{
    Platform::RegularFile file;
    EXPECT_EQ(file.Open((m_Folder / "absent").string()), Platform::FileOpenResult::kOpenFailed);
    EXPECT_EQ(file.GetError(), ENOENT);
    // The old text must be gone after a failed read, so that a caller who misses the result cannot
    // take it for the file's content.
    std::string text = "old";
    EXPECT_FALSE(file.ReadAll(&text));
    EXPECT_EQ(text, "");
}

// A file that grows while it is read is read to the size it had when it was opened; one that
// shrinks gives what is left.
TEST_F(RegularFileTest, ReadsStopAtTheSizeAtOpen)
{
    const std::string path = Write("growing.txt", "1\t2\n3\t4\n");
    Platform::RegularFile file;
    ASSERT_EQ(file.Open(path), Platform::FileOpenResult::kOpened);
    EXPECT_EQ(file.GetSize(), 8u);
    // The file grows by 65536 bytes while open, but the reads below still end at byte 8.
    std::ofstream(path, std::ios::app) << std::string(1 << 16, 'x');
    std::string text;
    ASSERT_TRUE(file.ReadAll(&text));
    EXPECT_EQ(text, "1\t2\n3\t4\n");
    char part[4] = {};
    std::size_t count = 0;
    // Four bytes are asked for from offset 6, but only 8 - 6 = 2 lie within the size at open. The
    // call succeeds and the count tells how many came.
    ASSERT_TRUE(file.ReadAt(6, part, sizeof part, &count));
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(std::string(part, count), "4\n");

    // Three bytes remain, fewer than the size at open. The same object reads again from the start,
    // and the shorter text counts as success.
    ASSERT_EQ(::truncate(path.c_str(), 3), 0);
    ASSERT_TRUE(file.ReadAll(&text));
    EXPECT_EQ(text, "1\t2");
}

TEST_F(RegularFileTest, AMovedFileKeepsItsDescriptor)
{
    Platform::RegularFile first;
    ASSERT_EQ(first.Open(Write("a.txt", "abc")), Platform::FileOpenResult::kOpened);
    // If both objects kept the descriptor, each would close it, and the second close could hit a
    // file opened since.
    Platform::RegularFile second = std::move(first);
    EXPECT_FALSE(first.IsOpen());  // NOLINT(bugprone-use-after-move): moved-from is closed
    std::string text;
    ASSERT_TRUE(second.ReadAll(&text));
    EXPECT_EQ(text, "abc");
}
