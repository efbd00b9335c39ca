// Open checks each calculated column's expression as the column dialog checks one: a file
// whose expression the dialog would refuse is damaged from that expression's line, even when
// the engine makes a function of it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GSource/Core/GFileRef.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GDocument.h"
#include "tests/support/DataWorldBuilder.h"
#include "tests/support/DocumentStreamSupport.h"

namespace {

namespace fs = std::filesystem;

// Saves a document with one plain and two calculated columns, then reopens edited copies of its
// text and compares the messages shown. SetUp builds the columns, Saved writes the document to a
// temporary file named after the process and returns the text, and Open overwrites that same file,
// opens it and returns the box texts. The test calls Saved first, because each damaged copy is
// made from the text it returns.
class GDocumentExpressionCheckTest : public DataWorldFixture {
protected:
    void SetUp() override
    {
        DataWorldFixture::SetUp();
        m_Path = fs::temp_directory_path() /
                 ("tabulix-expressions-" + std::to_string(::getpid()) + ".qz3");
        m_pRun = m_Build.Set("Run");
        m_Build.Column(m_pRun, "Height", {1.0, 2.0, 4.0});
        Define("K1", "\"Height\"*2");
        // Names K1, so it is defined after K1.
        Define("K2", "\"K1\"*2-\"Height\"");
    }
    void TearDown() override
    {
        fs::remove(m_Path);
        DataWorldFixture::TearDown();
    }

    void Define(const std::string& name, const std::string& expression)
    {
        DefineCalculatedColumn(m_pRun, name, expression);
    }

    std::string Saved()
    {
        GDocument* document = Brain()->GetDocument();
        document->GetFileRef().AssignPath(m_Path.string());
        EXPECT_TRUE(document->Save());
        return ReadWholeFile(m_Path.string());
    }

    // Opens the text from the file; the texts shown on the way.
    std::vector<std::string> Open(const std::string& text)
    {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the document reads it.
        std::ofstream(m_Path, std::ios::binary | std::ios::trunc) << text;
        // Drops the texts of earlier calls, so the result holds only what this open shows.
        m_Fakes.m_Boxes.Forget();
        m_Fakes.m_Boxes.AnswerAnyWithOK();
        GFileRef ref;
        ref.AssignPath(m_Path.string());
        Brain()->GetDocument()->Open(&ref, false);
        // Delivers what the open posted, so that a box raised late is also in the result.
        DeliverPosted();
        return m_Fakes.m_Boxes.ShownTexts();
    }

    fs::path m_Path;
    GDataSet* m_pRun = nullptr;
};

}  // namespace

TEST_F(GDocumentExpressionCheckTest, AnExpressionTheColumnDialogRefusesIsDamageAtItsLine)
{
    const std::string saved = Saved();
    const struct {
        const char* expression;  // as saved
        const char* changed;     // one byte changed
    } cases[] = {
        {"\"K1\"*2-\"Height\"", "\"K1\"*<-\"Height\""},
        {"\"Height\"*2", "sm[oth(\"Height\")"},
    };
    for (const auto& each : cases) {
        // The closing "<" makes the match cover the whole expression, not just the beginning of a
        // longer one.
        const std::string element = "<CalcExpression>" + std::string(each.expression) + "<";
        const std::size_t at = saved.find(element);
        // Stops here when nothing is found, as replace would throw on npos.
        ASSERT_NE(at, std::string::npos) << each.expression;
        std::string changed = saved;
        changed.replace(at, element.size(), "<CalcExpression>" + std::string(each.changed) + "<");
        const int line = 1 + static_cast<int>(std::count(saved.begin(), saved.begin() + at, '\n'));
        EXPECT_EQ(Open(changed),
                  std::vector<std::string>{m_Path.filename().string() + " is damaged from line " +
                                           std::to_string(line) +
                                           " on and was not opened; the document on screen is "
                                           "unchanged."})
            << each.changed;
    }
    // The file as saved opens without a word.
    EXPECT_EQ(Open(saved), std::vector<std::string>{});
}
