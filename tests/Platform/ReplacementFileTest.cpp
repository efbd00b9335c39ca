// Platform::ReplacementFile: the new file replaces its target only when asked, and otherwise
// leaves nothing behind when it goes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

#include "Platform/ReplacementFile.h"

namespace fs = std::filesystem;

namespace {

class ReplacementFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_Folder = fs::temp_directory_path() /
                   ("tabulix-replacement-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_Folder);
        fs::create_directories(m_Folder);
    }
    void TearDown() override { fs::remove_all(m_Folder); }

    // Counts all entries in the folder, the target as well as any new file; the empty braces make
    // the end iterator.
    int FileCount() const
    {
        return static_cast<int>(std::distance(fs::directory_iterator(m_Folder), {}));
    }
    static std::string Text(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    fs::path m_Folder;
};

}  // namespace

TEST_F(ReplacementFileTest, TheTargetChangesOnlyWhenReplaced)
{
    const fs::path target = m_Folder / "target.txt";
    std::ofstream(target) << "old";
    // The prefix lies in the target's folder, so an unfinished file shows up in FileCount: two
    // entries while it lives, one afterwards.
    const std::string prefix = (m_Folder / ".new-").string();
    // Abandoned before Finish (its writer failed), after Finish, and replacing.
    for (int stage = 0; stage < 3; ++stage) {
        {
            // The inner block destroys the file before the checks, as it is the destructor that
            // must clear away what was not replaced.
            Platform::ReplacementFile file;
            ASSERT_TRUE(file.Create(prefix));
            EXPECT_EQ(FileCount(), 2);
            // A plain ostream does not flush its buffer when destroyed, so the flush is asked for
            // here.
            std::ostream(file.GetBuffer()) << "new " << stage << std::flush;
            if (stage >= 1)
                ASSERT_TRUE(file.Finish());
            if (stage == 2)
                ASSERT_TRUE(file.Replace(target.string()));
        }
        // At stage 2 the new file has taken the target's place, so one entry remains there too,
        // now holding "new 2".
        EXPECT_EQ(FileCount(), 1) << stage;
        EXPECT_EQ(Text(target), stage < 2 ? "old" : "new 2") << stage;
    }
}

TEST_F(ReplacementFileTest, ALivingFileIsNotTakenForALeftover)
{
    const std::string prefix = (m_Folder / ".new-").string();
    Platform::ReplacementFile living;
    ASSERT_TRUE(living.Create(prefix));
    // Both leftovers are closed at once and held by nobody. The suffix "left01" has six characters
    // and "longer1" seven, so only the first matches the given length and is removed.
    std::ofstream(m_Folder / ".new-left01") << "left by a killed save";
    std::ofstream(m_Folder / ".new-longer1") << "another name";
    Platform::RemoveUnlockedFiles(m_Folder.string() + "/", ".new-",
                                  Platform::ReplacementFile::kUniqueSuffixLength);
    EXPECT_FALSE(fs::exists(m_Folder / ".new-left01"));
    EXPECT_TRUE(fs::exists(m_Folder / ".new-longer1"));
    // The two that remain are the longer name and the living file, which matched in name but was
    // still in use.
    EXPECT_EQ(FileCount(), 2);
}
