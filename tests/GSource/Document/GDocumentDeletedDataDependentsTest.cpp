// What reads a deleted column or data set goes with it on every page, whichever page is shown:
// the result boxes of a graph on another page go in the same step as the delete, Undo gives them
// back, and the document saved afterwards opens again without them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "GSource/Core/GFileRef.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GUndoStack.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GPage.h"
#include "GSource/Graphs/GUIHelperData.h"
#include "tests/support/HistogramGraphFixture.h"
#include "tests/support/SampleDocument.h"

namespace fs = std::filesystem;

namespace {

// The every-kind document (page 1: a graph of Run 1's Height against Time with an integral,
// statistics and a linear fit on Height; page 2 empty) with a second data set, so that Run 1
// may go too; saved and opened as the File menu does.
class DeletedDataDependentsFixture : public HistogramGraphFixture {
protected:
    void SetUp() override
    {
        HistogramGraphFixture::SetUp();
        m_Path = fs::temp_directory_path() /
                 ("tabulix-deleted-dependents-" + std::to_string(::getpid()) + ".qz3");
        m_Fakes.m_Boxes.AnswerAnyWithOK();
        BuildEveryKindDocument(Brain(), m_Build);
        m_Build.Column(m_Build.Set("Run 2"), "X", {1.0, 2.0});
        DeliverPosted();
        ClearUndoStack();
        ClearRedoStack();
    }
    void TearDown() override
    {
        fs::remove(m_Path);
        HistogramGraphFixture::TearDown();
    }

    GDocument* Document() const { return Brain()->GetDocument(); }

    // The range result boxes (integral, statistics, fits) of every page.
    std::vector<GUIHelperData*> ResultBoxes() const
    {
        std::vector<GUIHelperData*> boxes;
        for (int n = 0; n < Document()->GetNumPages(); ++n) {
            for (GStdObject* object : Document()->GetPage(n)->GetDescendantsOfTypes(
                     {GObjectTypeCode::kPageHelperDataIntegral,
                      GObjectTypeCode::kPageHelperDataStatistics,
                      GObjectTypeCode::kPageHelperDataCurveFit})) {
                boxes.push_back(dynamic_cast<GUIHelperData*>(object));
            }
        }
        return boxes;
    }
    // The boxes whose trace column does not exist.
    int CountBoxesOnMissingColumns() const
    {
        int missing = 0;
        for (const GUIHelperData* box : ResultBoxes()) {
            if (World()->GetColumn(box->GetTraceColumnID()) == nullptr)
                ++missing;
        }
        return missing;
    }

    // Go to Page, as the page list of the toolbar sends it.
    static void GoToPage(int index) { SendMessageToBrain(GPageMsg::kGoToPage, &index); }

    // Delete in the data browser, Yes to what goes with it.
    void DeleteInBrowser(const std::string& name)
    {
        GDataSet* run = World()->FindDataSetByName("Run 1");
        ASSERT_NE(run, nullptr);
        GStdObject* object = name == "Run 1"
                                 ? static_cast<GStdObject*>(run)
                                 : static_cast<GStdObject*>(run->FindColumnByName(name));
        ASSERT_NE(object, nullptr) << name;
        std::vector<int32_t> ids{object->GetID()};
        AgreeToDeleteWhatGoesWith(ids);
        SendMessageToBrain(GDataMsg::kDataBrowserDelete, &ids);
        DeliverPosted();
    }

    // File > Save under the fixture's name; File > Open of it.
    bool SaveAndOpen(std::string* shown) { return SaveAndOpenThroughTheFileMenu(m_Path, shown); }

    fs::path m_Path;
};

class GDocumentDeletedDataDependentsTest
    : public DeletedDataDependentsFixture,
      public ::testing::WithParamInterface<std::tuple<const char*, int>> {};

}  // namespace

// Time is the graph's base, Height its trace, Run 1 holds both; the boxes read Height.
TEST_P(GDocumentDeletedDataDependentsTest, TheBoxesGoOnEveryPageAndComeBackOnUndo)
{
    const auto [deleted, currentPage] = GetParam();
    ASSERT_EQ(ResultBoxes().size(), 3u);
    GoToPage(currentPage);
    ASSERT_EQ(Document()->GetCurrentPageIndex(), currentPage);
    ClearUndoStack();
    GPage* boxesPage = Document()->GetPage(0);
    const int boxesPageRecords = boxesPage->GetUndoCount();

    DeleteInBrowser(deleted);
    EXPECT_EQ(ResultBoxes().size(), 0u);
    EXPECT_EQ(CountBoxesOnMissingColumns(), 0);
    // One step, in which the page that held the boxes keeps them.
    EXPECT_EQ(GetUndoStackSize(), 1);
    EXPECT_EQ(boxesPage->GetUndoCount(), boxesPageRecords + 1);

    SendMessageToBrain(GUndoMsg::kUndo, nullptr);
    DeliverPosted();
    EXPECT_EQ(ResultBoxes().size(), 3u);
    EXPECT_EQ(CountBoxesOnMissingColumns(), 0);

    SendMessageToBrain(GUndoMsg::kRedo, nullptr);
    DeliverPosted();
    EXPECT_EQ(ResultBoxes().size(), 0u);

    std::string shown;
    EXPECT_TRUE(SaveAndOpen(&shown)) << shown;
    EXPECT_EQ(shown, "");
    EXPECT_EQ(ResultBoxes().size(), 0u);
    EXPECT_EQ(CountBoxesOnMissingColumns(), 0);
}

INSTANTIATE_TEST_SUITE_P(DeletedWithPageShown, GDocumentDeletedDataDependentsTest,
                         ::testing::Combine(::testing::Values("Time", "Height", "Run 1"),
                                            ::testing::Values(0, 1)));
