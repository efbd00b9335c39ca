/*
 * Pins down three string-level path helpers: base name, extension, and splitting a shared folder
 * off a list of paths in place. Backslash and slash both count as separators.
 */
#include "GSource/Core/GFileNames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(GetFileBaseName, CutsExtensionThenFolder)
{
    // The extension is cut first, at the last dot anywhere in the path, and the folder second. For
    // "C:\data.old\run" the first cut leaves "C:\data" and the second leaves "data", not "run". A
    // comma and a drive colon end the folder part as well.
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\data.old\\run", "data"},  // the folder's dot is the last dot
        {"C:\\a,b.txt", "b"},
        {"/home/ann/run 3.qz3", "run 3"},
        {"C:run.txt", "run"},
        {"run", "run"},
        {"archive.tar.gz", "archive.tar"},
        {"", ""},
    };
    for (const auto& [path, name] : cases)
        EXPECT_EQ(GetFileBaseName(path), name) << path;
}

TEST(GetFileExtension, FromTheLastDot)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/home/ann/run.qz3", ".qz3"},      {"archive.tar.gz", ".gz"}, {"noext", ""},
        {"C:\\data.old\\run", ".old\\run"}, {"trailing.", "."},
    };
    for (const auto& [path, extension] : cases)
        EXPECT_EQ(GetFileExtension(path), extension) << path;
}

TEST(SplitCommonFolder, CutsPathsOnlyWhenAllShareTheFolder)
{
    std::vector<std::string> same = {"C:\\a\\x.txt", "C:\\a\\y.txt"};
    EXPECT_EQ(SplitCommonFolder(same), "C:\\a\\");
    EXPECT_EQ(same, (std::vector<std::string>{"x.txt", "y.txt"}));

    // The first path's folder is returned even when the others differ, so the result alone does
    // not tell a caller whether the list was cut.
    std::vector<std::string> different = {"C:\\a\\x.txt", "C:\\b\\y.txt"};
    EXPECT_EQ(SplitCommonFolder(different), "C:\\a\\");
    EXPECT_EQ(different, (std::vector<std::string>{"C:\\a\\x.txt", "C:\\b\\y.txt"}));

    std::vector<std::string> slashes = {"/data/run1.txt", "/data/run2.txt", "/data/run3.txt"};
    EXPECT_EQ(SplitCommonFolder(slashes), "/data/");
    EXPECT_EQ(slashes, (std::vector<std::string>{"run1.txt", "run2.txt", "run3.txt"}));

    std::vector<std::string> bare = {"x.txt", "y.txt"};
    EXPECT_EQ(SplitCommonFolder(bare), "");
    EXPECT_EQ(bare, (std::vector<std::string>{"x.txt", "y.txt"}));

    std::vector<std::string> none;
    EXPECT_EQ(SplitCommonFolder(none), "");
}

}  // namespace
