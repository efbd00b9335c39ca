// Scripts are read and held, never run.
#include "Pace/PACEScript.h"
#include "Pace/PACEValue_omni.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

using namespace PACE;

namespace {

std::string WriteFile(const std::string& name, const std::string& text)
{
    const std::string path = (std::filesystem::temp_directory_path() / name).string();
    // Binary mode keeps "\n" from being translated, so GetText can be compared character for
    // character. The unnamed stream is destroyed at the semicolon, which flushes and closes the
    // file before its path is handed out.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

}  // namespace

TEST(PACEScript, ReadsWholeFilesAndAppends)
{
    const std::string first = WriteFile("pace_script_first.txt", "x=1\ny=2\n");
    const std::string second = WriteFile("pace_script_second.txt", "z=3");
    PACEScript script;
    EXPECT_FALSE(script.Load(first)) << "nothing compiles";
    EXPECT_EQ(script.GetText(), "x=1\ny=2\n");
    EXPECT_FALSE(script.Load(second));
    EXPECT_EQ(script.GetText(), "x=1\ny=2\nz=3");
    EXPECT_EQ(script.GetFileName(), second);

    EXPECT_FALSE(script.Load(first + ".missing"));
    EXPECT_EQ(script.GetText(), "x=1\ny=2\nz=3") << "a missing file leaves the text";
    // SetText replaces what the earlier loads gathered, where Load appends to it.
    EXPECT_FALSE(script.SetText("a"));
    EXPECT_EQ(script.GetText(), "a");
    std::remove(first.c_str());
    std::remove(second.c_str());
}

TEST(PACEScript, RunAnswersAnEmptyValue)
{
    PACEScript script("/nonexistent/pace/script", 7);
    EXPECT_EQ(script.GetTag(), 7);
    // The result starts as a two-element vector, so the real 0 read back below can only have been
    // put there by Run.
    PACEValue_omni result(std::vector<double>{1, 2});
    Word argument("a", kWord_Variable);
    PACEValue_omni& answer = script.Run(result, {argument});
    // The answer must be the caller's own object, not a copy.
    EXPECT_EQ(&answer, &result);
    EXPECT_EQ(result.GetKind(), kKind_Real);
    EXPECT_EQ(result.GetText(), "0");
    ASSERT_EQ(script.GetArguments().size(), 1U);
    EXPECT_EQ(script.GetArguments().front().GetName(), "a");
}
