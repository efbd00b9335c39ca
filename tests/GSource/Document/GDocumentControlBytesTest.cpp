// Text cells that hold control bytes (a backspace, a file separator, pasted from another
// program) are data like any other text: Save writes them so that Open gives them back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GSource/Core/GAsyncQueue.h"
#include "GSource/Core/GFileRef.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GDocument.h"
#include "tests/support/DataWorldBuilder.h"
#include "tests/support/DocumentStreamSupport.h"

namespace {

namespace fs = std::filesystem;

class ControlBytesInTextCellsTest : public DataWorldFixture {
protected:
    void TearDown() override
    {
        fs::remove(m_Path);
        DataWorldFixture::TearDown();
    }

    // File > Save to the test's file, then File > Open of it.
    void SaveAndOpenControlBytesDocument()
    {
        ASSERT_TRUE(SaveAndOpenDocumentAt(Brain()->GetDocument(), m_Path.string()));
    }

    fs::path m_Path = fs::temp_directory_path() /
                      ("tabulix-control-bytes-" + std::to_string(::getpid()) + ".qz3");
};

TEST_F(ControlBytesInTextCellsTest, SaveAndOpenKeepEveryControlByteOfATextCell)
{
    // Every byte below the blank but the line ends, which have their own escapes, and DEL.
    std::vector<Cell> cells;
    std::vector<std::string> texts;
    for (int byte = 1; byte < 0x20; ++byte) {
        if (byte == '\n' || byte == '\r')
            continue;
        texts.push_back("a" + std::string(1, static_cast<char>(byte)) + "b");
    }
    texts.push_back("a\x7f"
                    "b");
    texts.push_back("\x08\x1c");
    for (const std::string& text : texts)
        cells.emplace_back(text.c_str());
    GDataSet* run = m_Build.Set("Run");
    m_Build.Column(run, "Note", cells);
    m_Build.Column(run, "Mixed", {1.0, "\x08", 2.0, "x\x1c", "\x1c"});
    const std::vector<std::string> before =
        DataWorldBuilder::Describe(run->FindColumnByName("Note"));
    ASSERT_EQ(before, texts);

    SaveAndOpenControlBytesDocument();

    ASSERT_EQ(World()->GetChildren().size(), 1u);
    auto* opened = dynamic_cast<GDataSet*>(World()->GetChildren().front());
    ASSERT_NE(opened, nullptr);
    const GColumn* note = opened->FindColumnByName("Note");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(DataWorldBuilder::Describe(note), texts);
    ASSERT_NE(opened->FindColumnByName("Mixed"), nullptr);
    EXPECT_EQ(DataWorldBuilder::Describe(opened->FindColumnByName("Mixed")),
              (std::vector<std::string>{"1", "\x08", "2", "x\x1c", "\x1c"}));
    EXPECT_TRUE(m_Fakes.m_Boxes.ShownTexts().empty());
}

}  // namespace
