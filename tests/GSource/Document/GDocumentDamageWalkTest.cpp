// A real document cut short and changed byte by byte: each damaged copy either opens whole or
// is refused with the damage message, and none opens with less than the file holds.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "GSource/Core/GMessageID.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GPage.h"
#include "GSource/Sources/GSourceServer.h"
#include "tests/support/DocumentStreamSupport.h"
#include "tests/support/FakeMessageBoxes.h"
#include "tests/support/HistogramGraphFixture.h"
#include "tests/support/SampleDocument.h"

namespace fs = std::filesystem;

namespace {

// How much a document holds: every object of the document, the data world and the source
// server, and every cell.
struct Holdings {
    int objects = 0;
    int cells = 0;
    bool operator==(const Holdings&) const = default;
};

void Count(GStdObject* object, Holdings* holdings)
{
    ++holdings->objects;
    if (auto* column = dynamic_cast<GColumn*>(object))
        holdings->cells += column->GetCellCount();
    for (GStdObject* child : object->GetChildren())
        Count(child, holdings);
}


}  // namespace

class GDocumentDamageWalkTest : public HistogramGraphFixture {
protected:
    void SetUp() override
    {
        HistogramGraphFixture::SetUp();
        m_Path =
            fs::temp_directory_path() / ("tabulix-walk-" + std::to_string(::getpid()) + ".qz3");
    }
    void TearDown() override
    {
        fs::remove(m_Path);
        HistogramGraphFixture::TearDown();
    }

    Holdings Held() const
    {
        Holdings holdings;
        Count(Brain()->GetDocument(), &holdings);
        Count(World(), &holdings);
        Count(Brain()->GetSourceServer(), &holdings);
        return holdings;
    }
    // Opens the text as the file; answers whether it opened (false: refused), with the
    // first message shown.
    bool OpenText(const std::string& text, std::string* message)
    {
        {
            std::ofstream file(m_Path, std::ios::binary);
            file << text;
        }
        FakeMessageBoxes boxes;
        // A value that changed may be reported as it is read (an expression that no longer
        // parses, say); what counts is what the document holds afterwards.
        boxes.AnswerAnyWithOK();
        GFileRef ref;
        ref.AssignPath(m_Path.string());
        const bool opened = Brain()->GetDocument()->Open(&ref, false);
        DeliverPosted();
        message->clear();
        if (!boxes.ShownTexts().empty())
            *message = boxes.ShownTexts().front();
        return opened;
    }

    fs::path m_Path;
};

TEST_F(GDocumentDamageWalkTest, EveryCutAndByteChangeOpensWholeOrGivesTheDamageMessage)
{
    BuildSampleDocument(Brain(), m_Build, true);
    GDocument* document = Brain()->GetDocument();
    document->GetFileRef().AssignPath(m_Path.string());
    ASSERT_TRUE(document->Save());
    const std::string original = ReadWholeFile(m_Path.string());
    std::string message;
    ASSERT_TRUE(OpenText(original, &message));
    const Holdings whole = Held();
    ASSERT_GT(whole.objects, 20);
    ASSERT_GT(whole.cells, 10);
    const std::string damage = fs::path(m_Path).filename().string() + " is damaged from line ";

    const auto check = [&](const std::string& text, const std::string& what) {
        std::string shown;
        if (OpenText(text, &shown)) {
            // Opened: it must hold all the original held. The document that was open stays
            // whole too when the file is refused, so it is reopened before the next case.
            EXPECT_EQ(Held(), whole) << what;
            EXPECT_EQ(shown.rfind(damage, 0), std::string::npos) << what;
        } else {
            EXPECT_EQ(shown.rfind(damage, 0), 0u) << what << ": " << shown;
            EXPECT_EQ(Held(), whole) << what;  // the whole document stayed on screen
        }
        std::string ignored;
        OpenText(original, &ignored);
    };
    for (int twentieth = 1; twentieth < 20; ++twentieth)
        check(original.substr(0, original.size() * twentieth / 20),
              "cut at " + std::to_string(twentieth) + "/20");

    std::mt19937 random(58);
    std::uniform_int_distribution<std::size_t> position(0, original.size() - 1);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int change = 0; change < 300; ++change) {
        std::string text = original;
        const std::size_t at = position(random);
        const char was = text[at];
        do
            text[at] = static_cast<char>(byte(random));
        while (text[at] == was);
        check(text, "byte " + std::to_string(at) + " of " + std::to_string(original.size()) +
                        " changed from " + std::to_string(static_cast<unsigned char>(was)) +
                        " to " + std::to_string(static_cast<unsigned char>(text[at])));
    }
}
