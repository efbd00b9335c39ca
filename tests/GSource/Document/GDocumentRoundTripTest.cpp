// Saving a document, opening it and saving it again gives the same file, for every kind of
// object, twice in a row.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "GSource/Document/GDocument.h"
#include "GSource/Document/GPage.h"
#include "GSource/PageObjects/GUIObject.h"
#include "tests/support/HistogramGraphFixture.h"
#include "tests/support/SampleDocument.h"

namespace fs = std::filesystem;

namespace {

std::string ReadWhole(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The text without the line of the saving time, which changes at every save.
std::string WithoutSavingTime(std::string text)
{
    const std::size_t from = text.find("<ModifiedDateTime>");
    if (from != std::string::npos)
        text.erase(from, text.find('\n', from) + 1 - from);
    return text;
}

}  // namespace

class GDocumentRoundTripTest : public HistogramGraphFixture {
protected:
    void TearDown() override
    {
        fs::remove(m_Path);
        HistogramGraphFixture::TearDown();
    }
    std::string SaveAndOpen()
    {
        GDocument* document = Brain()->GetDocument();
        document->GetFileRef().AssignPath(m_Path.string());
        document->SetUserFileName(m_Path.string());
        EXPECT_TRUE(document->Save());
        const std::string saved = ReadWhole(m_Path);
        GFileRef ref;
        ref.AssignPath(m_Path.string());
        EXPECT_TRUE(document->Open(&ref, false));
        DeliverPosted();
        return WithoutSavingTime(saved);
    }

    fs::path m_Path = fs::temp_directory_path() /
                      ("tabulix-round-trip-" + std::to_string(::getpid()) + ".qz3");
};

TEST_F(GDocumentRoundTripTest, SaveOpenSaveGivesTheSameBytesForEveryKindOfObject)
{
    BuildSampleDocument(Brain(), m_Build);
    const std::string first = SaveAndOpen();
    const std::string second = SaveAndOpen();
    const std::string third = SaveAndOpen();
    EXPECT_EQ(second, first);
    EXPECT_EQ(third, second);
    std::ofstream("/tmp/rt1.qz3") << first;
    std::ofstream("/tmp/rt2.qz3") << second;
    std::ofstream("/tmp/rt3.qz3") << third;
}
