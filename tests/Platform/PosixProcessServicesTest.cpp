#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "Platform/ApplicationFolder.h"
#include "Platform/CursorDisplay.h"
#include "Platform/MemoryCheck.h"
#include "Platform/Posix/PosixApplicationFolder.h"
#include "Platform/ProcessExit.h"

namespace {

namespace fs = std::filesystem;

// Makes a fresh folder, makes it current and goes back and removes it at the end.
class TemporaryCurrentFolder {
public:
    explicit TemporaryCurrentFolder(const std::string& name)
        : m_Previous(fs::current_path()),
          m_Root(fs::temp_directory_path() / (name + "-" + std::to_string(getpid())))
    {
        fs::create_directories(m_Root);
        fs::current_path(m_Root);
    }
    ~TemporaryCurrentFolder()
    {
        fs::current_path(m_Previous);
        fs::remove_all(m_Root);
    }
    const fs::path& Root() const { return m_Root; }

private:
    fs::path m_Previous;
    fs::path m_Root;
};

TEST(PosixApplicationFolder, RecordsTheCurrentFolderOnce)
{
    TemporaryCurrentFolder folder("tabulix-appfolder");
    Platform::PosixApplicationFolder recorded;
    EXPECT_EQ(recorded.GetRecordedFolder(), folder.Root().string());
    // Later changes of the current folder do not move the application folder.
    fs::create_directories(folder.Root() / "elsewhere");
    fs::current_path(folder.Root() / "elsewhere");
    EXPECT_EQ(recorded.GetRecordedFolder(), folder.Root().string());
}

// A start-up folder of 512 characters or more is kept whole, so the help and start-up files
// are still found beside it.
TEST(PosixApplicationFolder, ALongPathIsRecordedWhole)
{
    TemporaryCurrentFolder folder("tabulix-longfolder");
    fs::path deep = folder.Root();
    while (deep.string().size() <= 600)
        deep /= std::string(60, 'd');
    fs::create_directories(deep);
    fs::current_path(deep);
    Platform::PosixApplicationFolder recorded;
    EXPECT_EQ(recorded.GetRecordedFolder(), deep.string());
}

TEST(PosixProcessExit, EndsTheProcessWithTheCode)
{
    // The child starts afresh and runs this test alone: a fork of a process that earlier tests
    // left with threads may not exit cleanly.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(Platform::GetProcessExit().Exit(0), ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(Platform::GetProcessExit().Exit(3), ::testing::ExitedWithCode(3), "");
}

TEST(PlatformStandIns, WithoutInstalledImplementationsNothingHappens)
{
    EXPECT_NO_THROW(Platform::GetMemoryCheck().TestMemory());
    EXPECT_NO_THROW(Platform::GetCursorDisplay().ShowCursorResource(1002));
    EXPECT_NO_THROW(Platform::GetCursorDisplay().ClearCursor());
}

}  // namespace
