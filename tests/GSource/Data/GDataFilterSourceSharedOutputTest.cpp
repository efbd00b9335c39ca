// A calculated column's source whose two pipes write one column (as a document written by hand,
// or damaged, can hold) loses both pipes when the column one of them reads is deleted: the
// other pipe goes with the shared column, and the source, with no pipe left, deletes itself
// while it is still dropping the first. It must not be touched after that.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GSource/Core/GAsyncQueue.h"
#include "GSource/Core/GFileRef.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GUndoStack.h"
#include "GSource/Data/GCalcColumnSource.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Sources/GSourceServer.h"
#include "tests/support/DataWorldBuilder.h"
#include "tests/support/DocumentStreamSupport.h"

namespace {

namespace fs = std::filesystem;

class SharedOutputPipesTest : public DataWorldFixture {
protected:
    void TearDown() override
    {
        fs::remove(m_Path);
        DataWorldFixture::TearDown();
    }

    static void DeliverPostedMessages()
    {
        while (HasAsyncMessages())
            DeliverNextAsyncMessage();
    }

    // The set Run (X, Y and C = 2 Y) saved, its source given a second pipe from X into C in the
    // file, and the file opened as File > Open opens it.
    void OpenRunWhoseSourceWritesCTwice()
    {
        GDataSet* run = m_Build.Set("Run");
        const int32_t x = m_Build.Column(run, "X", {1.0, 2.0, 3.0})->GetID();
        const int32_t y = m_Build.Column(run, "Y", {4.0, 5.0, 6.0})->GetID();
        DefineCalculatedColumn(run, "C", "2*\"Y\"");
        const int32_t c = run->FindColumnByName("C")->GetID();
        const auto pipe = [run, c](int32_t input) {
            return "<DataPipe>\n1 " + std::to_string(input) + " \n1 " + std::to_string(c) + " \n" +
                   std::to_string(run->GetID()) + "\n</DataPipe>";
        };
        GDocument* document = Brain()->GetDocument();
        document->GetFileRef().AssignPath(m_Path.string());
        document->SetUserFileName(m_Path.string());
        ASSERT_TRUE(document->Save());
        std::string text = ReadWholeFile(m_Path.string());
        const std::size_t at = text.find(pipe(y));
        ASSERT_NE(at, std::string::npos) << text;
        text.insert(at + pipe(y).size(), "\n      " + pipe(x));
        std::ofstream(m_Path, std::ios::binary) << text;
        GFileRef ref;
        ref.AssignPath(m_Path.string());
        ASSERT_TRUE(document->Open(&ref, false));
        DeliverPostedMessages();
    }

    static std::vector<std::string> ColumnNames(GDataSet* set)
    {
        return set != nullptr ? set->GetColumnNames() : std::vector<std::string>{};
    }

    fs::path m_Path = fs::temp_directory_path() /
                      ("tabulix-shared-output-" + std::to_string(::getpid()) + ".qz3");
};

}  // namespace

TEST_F(SharedOutputPipesTest, DeletingAColumnOnePipeReadsTakesBothPipesAndTheSourceOnce)
{
    ASSERT_NO_FATAL_FAILURE(OpenRunWhoseSourceWritesCTwice());
    GDataSet* run = World()->FindDataSetByName("Run");
    ASSERT_NE(run, nullptr);
    ASSERT_EQ(ColumnNames(run), (std::vector<std::string>{"X", "Y", "C"}));
    ASSERT_EQ(Brain()->GetSourceServer()->GetNumChildren(), 1);
    const auto* source =
        dynamic_cast<GCalcColumnSource*>(Brain()->GetSourceServer()->GetChildren().front());
    ASSERT_NE(source, nullptr);
    ASSERT_EQ(source->GetPipes().size(), 2u);
    const std::vector<std::string> computed =
        DataWorldBuilder::Describe(run->FindColumnByName("C"));

    // Data > Delete Column of Y, C going with it.
    const std::vector<int32_t> ids{run->FindColumnByName("Y")->GetID()};
    AgreeToDeleteWhatGoesWith(ids);
    std::vector<int32_t> sent = ids;
    SendMessageToBrain(GCoreMsg::kDeleteIDVector, &sent);
    DeliverPostedMessages();

    EXPECT_EQ(ColumnNames(World()->FindDataSetByName("Run")), (std::vector<std::string>{"X"}));
    EXPECT_EQ(Brain()->GetSourceServer()->GetNumChildren(), 0);

    // Undo gives the columns back as they were.
    PerformUndo();
    DeliverPostedMessages();
    run = World()->FindDataSetByName("Run");
    ASSERT_EQ(ColumnNames(run), (std::vector<std::string>{"X", "Y", "C"}));
    EXPECT_EQ(DataWorldBuilder::Describe(run->FindColumnByName("C")), computed);
}
