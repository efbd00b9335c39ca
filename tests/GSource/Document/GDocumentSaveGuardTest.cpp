// File > Save never writes a document that Open would refuse: objects that name a column, data
// set or source no longer there go before writing, with a message naming them, and a document
// that cannot be mended so is not saved at all, the file on disk left as it was.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GFileRef.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Core/GSystemUtilities.h"
#include "GSource/Core/GTextUtilities.h"
#include "GSource/Core/GUndoStack.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataFilterSource.h"
#include "GSource/Data/GDataPipe.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GPage.h"
#include "GSource/Graphs/GUIGraphHistogram.h"
#include "GSource/Graphs/GUIHelperData.h"
#include "GSource/Sources/GSourceServer.h"
#include "Resources/StringIDs.h"
#include "tests/support/HistogramGraphFixture.h"
#include "tests/support/SampleDocument.h"

namespace fs = std::filesystem;

namespace {

class GDocumentSaveGuardTest : public HistogramGraphFixture {
protected:
    void SetUp() override
    {
        HistogramGraphFixture::SetUp();
        m_Path = fs::temp_directory_path() /
                 ("tabulix-save-guard-" + std::to_string(::getpid()) + ".qz3");
        SetUndoLevel(100);
        // The tests look at the texts shown.
        m_Fakes.m_Boxes.AnswerAnyWithOK();
    }
    void TearDown() override
    {
        fs::remove(m_Path);
        HistogramGraphFixture::TearDown();
    }

    GDocument* Document() const { return Brain()->GetDocument(); }

    // The document named after the test's file, as after a first save.
    void NameDocument()
    {
        Document()->GetFileRef().AssignPath(m_Path.string());
        Document()->SetUserFileName(m_Path.string());
    }

    // File > Save as the main frame sends it; answers the texts of the boxes it showed.
    std::vector<std::string> SaveAsTheMenuDoes()
    {
        const std::size_t before = m_Fakes.m_Boxes.ShownTexts().size();
        SendMessageToBrain(GDocMsg::kFileSave, nullptr);
        const std::vector<std::string>& shown = m_Fakes.m_Boxes.ShownTexts();
        return {shown.begin() + static_cast<std::ptrdiff_t>(before), shown.end()};
    }

    // File > Open of the saved file; answers whether it opened, with the boxes it showed.
    bool OpenSaved(std::vector<std::string>* shown)
    {
        const std::size_t before = m_Fakes.m_Boxes.ShownTexts().size();
        GFileRef ref;
        ref.AssignPath(m_Path.string());
        const bool opened = Document()->Open(&ref, false);
        DeliverPosted();
        const std::vector<std::string>& all = m_Fakes.m_Boxes.ShownTexts();
        shown->assign(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
        return opened;
    }

    // The analysis boxes of the document's pages that name a column no longer there.
    std::vector<GUIHelperData*> BoxesNamingNoColumn() const
    {
        std::vector<GUIHelperData*> boxes;
        for (GStdObject* page : Document()->GetChildren()) {
            for (GStdObject* object : page->GetChildren()) {
                auto* box = dynamic_cast<GUIHelperData*>(object);
                if (box != nullptr && (World()->GetColumn(box->GetTraceColumnID()) == nullptr ||
                                       World()->GetColumn(box->GetBaseColumnID()) == nullptr))
                    boxes.push_back(box);
            }
        }
        return boxes;
    }

    fs::path m_Path;
};

std::string FileTextOnDisk(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What the data browser deletes while the second page is shown.
struct DeletedFromPageTwo {
    const char* set;
    const char* column;  // null: the data set itself

    friend void PrintTo(const DeletedFromPageTwo& deleted, std::ostream* out)
    {
        *out << deleted.set << (deleted.column != nullptr ? ":" : "")
             << (deleted.column != nullptr ? deleted.column : "");
    }
};

class GDocumentSaveGuardDeleteTest : public GDocumentSaveGuardTest,
                                     public ::testing::WithParamInterface<DeletedFromPageTwo> {};

// Page 1's graph plots Height against Time with an integral, statistics and a linear fit; the
// user goes to page 2 and deletes in the data browser, then saves: the file opens again, and
// every analysis box that still named a deleted column when saved was named as removed.
TEST_P(GDocumentSaveGuardDeleteTest, TheSavedDocumentOpensAndTheRemovedBoxesAreNamed)
{
    BuildEveryKindDocument(Brain(), m_Build);
    // Another data set, so that Run 1 may go too.
    m_Build.Column(m_Build.Set("Run 2"), "A", {2.0, 7.0, 1.0});
    NameDocument();
    SendMessageToBrain(GPageMsg::kNextPage, nullptr);
    ASSERT_EQ(Document()->GetCurrentPageIndex(), 1);
    GDataSet* set = World()->FindDataSetByName(GetParam().set);
    ASSERT_NE(set, nullptr);
    GStdObject* deleted = set;
    if (GetParam().column != nullptr)
        deleted = set->FindColumnByName(GetParam().column);
    ASSERT_NE(deleted, nullptr);
    DeleteInDataBrowser(deleted);
    const std::size_t dangling = BoxesNamingNoColumn().size();

    const std::vector<std::string> saved = SaveAsTheMenuDoes();
    EXPECT_FALSE(Document()->IsDirty());
    std::vector<std::string> expected;
    if (dangling > 0) {
        std::string list;
        for (std::size_t k = 0; k < dangling; ++k)
            list += (k == 0 ? "" : ", ") +
                    ReplaceAll(LoadResourceString(GStringID::kSaveRemovedAnalysisBox), "%d", "1");
        expected.push_back(
            ReplaceAll(LoadResourceString(GStringID::kSaveRemovedDanglingObjects), "%s", list));
    }
    EXPECT_EQ(saved, expected);
    EXPECT_TRUE(BoxesNamingNoColumn().empty());

    std::vector<std::string> opened;
    EXPECT_TRUE(OpenSaved(&opened));
    EXPECT_EQ(opened, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Deleted, GDocumentSaveGuardDeleteTest,
                         ::testing::Values(DeletedFromPageTwo{"Run 1", "Time"},
                                           DeletedFromPageTwo{"Run 1", "Height"},
                                           DeletedFromPageTwo{"Run 1", nullptr}));

// The mend is one step of the undo history: Undo gives back the boxes the save removed.
TEST_F(GDocumentSaveGuardTest, UndoGivesBackWhatTheSaveRemoved)
{
    BuildEveryKindDocument(Brain(), m_Build);
    NameDocument();
    GDataSet* set = World()->FindDataSetByName("Run 1");
    ASSERT_NE(set, nullptr);
    GPage* first = Brain()->GetCurrentPage();
    // A box that names a column no longer there, however it came to.
    GUIHelperData* box = nullptr;
    for (GStdObject* object : first->GetChildren()) {
        if ((box = dynamic_cast<GUIHelperData*>(object)) != nullptr)
            break;
    }
    ASSERT_NE(box, nullptr);
    const int32_t boxID = box->GetID();
    const std::size_t objects = first->GetChildren().size();
    box->SetTraceColumnID(set->FindColumnByName("Height")->GetID() + 100000);

    const int steps = GetUndoStackSize();
    const std::vector<std::string> saved = SaveAsTheMenuDoes();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_NE(saved[0].find(
                  ReplaceAll(LoadResourceString(GStringID::kSaveRemovedAnalysisBox), "%d", "1")),
              std::string::npos)
        << saved[0];
    EXPECT_EQ(first->FindDescendantByID(boxID), nullptr);
    EXPECT_EQ(first->GetChildren().size(), objects - 1);
    EXPECT_EQ(GetUndoStackSize(), steps + 1);

    // The step gives the box back (what its graph then makes of a box on no trace of its own
    // is the graph's).
    SendMessageToBrain(GUndoMsg::kUndo, nullptr);
    EXPECT_NE(Brain()->GetCurrentPage()->FindDescendantByID(boxID), nullptr);
    EXPECT_EQ(Brain()->GetCurrentPage()->GetChildren().size(), objects);
    EXPECT_TRUE(Document()->IsDirty());
    DeliverPosted();
}

// A column whose error column is gone cannot be dropped without its numbers: the save is
// refused with a message, the file on disk keeps what it held and the document stays unsaved.
TEST_F(GDocumentSaveGuardTest, WhatCannotBeMendedIsNotSavedAndTheOldFileStays)
{
    BuildEveryKindDocument(Brain(), m_Build);
    NameDocument();
    {
        std::ofstream old(m_Path, std::ios::binary);
        old << "the file as it was";
    }
    GDataSet* set = World()->FindDataSetByName("Run 1");
    ASSERT_NE(set, nullptr);
    GColumn* height = set->FindColumnByName("Height");
    height->SetErrorColumnID(height->GetID() + 100000);
    Document()->SetDirty(true);

    const std::vector<std::string> saved = SaveAsTheMenuDoes();
    ASSERT_EQ(saved.size(), 1u);
    const std::string refused = LoadResourceString(GStringID::kSaveRefusedDamaged);
    EXPECT_EQ(saved[0].rfind(GetFileNameFromPath(m_Path.string()) + " was not saved", 0), 0u)
        << saved[0];
    EXPECT_TRUE(saved[0].ends_with(refused.substr(refused.find(" on and"))));
    EXPECT_EQ(FileTextOnDisk(m_Path), "the file as it was");
    EXPECT_TRUE(Document()->IsDirty());
    EXPECT_NE(set->FindColumnByName("Height"), nullptr);
}

// The sources that read a column no longer there.
int CountSourcesReadingNoColumn(GApplicationBrain* brain)
{
    int count = 0;
    for (GStdObject* child : brain->GetSourceServer()->GetChildren()) {
        auto* source = dynamic_cast<GDataFilterSource*>(child);
        if (source == nullptr)
            continue;
        for (const GDataPipe& pipe : source->GetPipes()) {
            if (std::any_of(pipe.m_Inputs.begin(), pipe.m_Inputs.end(), [brain](int id) {
                    return brain->GetDataWorld()->GetColumn(id) == nullptr;
                })) {
                ++count;
                break;
            }
        }
    }
    return count;
}

// Two data sets of one column; Insert New Histogram Graph, Undo, and the first data set
// deleted: the file saved opens, and a calculation still reading the deleted column when saved
// was named as removed.
TEST_F(GDocumentSaveGuardTest, ACalculationReadingNoColumnGoesAndTheFileOpens)
{
    for (const char* name : {"Run 1", "Run 2"})
        m_Build.Column(m_Build.Set(name), "A", {1.0, 2.0, 2.0, 3.0});
    NameDocument();
    SendMessageToBrain(GGraphMsg::kNewGraphHistogram, nullptr);
    DeliverPosted();
    SendMessageToBrain(GUndoMsg::kUndo, nullptr);
    DeliverPosted();
    DeleteInDataBrowser(World()->FindDataSetByName("Run 1"));
    const int dangling = CountSourcesReadingNoColumn(Brain());

    const std::vector<std::string> saved = SaveAsTheMenuDoes();
    ASSERT_EQ(saved.size(), dangling > 0 ? 1u : 0u);
    // Named by what it filled, when that is still there.
    const std::string removed = LoadResourceString(GStringID::kSaveRemovedDanglingObjects);
    if (dangling > 0)
        EXPECT_EQ(saved[0].rfind(removed.substr(0, removed.find("%s")), 0), 0u) << saved[0];
    EXPECT_EQ(CountSourcesReadingNoColumn(Brain()), 0);
    EXPECT_FALSE(Document()->IsDirty());
    std::vector<std::string> opened;
    EXPECT_TRUE(OpenSaved(&opened));
    EXPECT_EQ(opened, std::vector<std::string>{});
}

// A calculation whose input names a column no longer there, however it came to: File > Save
// drops it, names it by what it filled, and the file opens again.
TEST_F(GDocumentSaveGuardTest, ACalculationNamingNoColumnIsDroppedAndNamed)
{
    m_Build.Column(m_Build.Set("Run 1"), "A", {1.0, 2.0, 2.0, 3.0});
    NameDocument();
    SendMessageToBrain(GGraphMsg::kNewGraphHistogram, nullptr);
    DeliverPosted();
    GDataFilterSource* source = nullptr;
    for (GStdObject* child : Brain()->GetSourceServer()->GetChildren()) {
        if ((source = dynamic_cast<GDataFilterSource*>(child)) != nullptr)
            break;
    }
    ASSERT_NE(source, nullptr);
    ASSERT_FALSE(source->GetPipes().empty());
    ASSERT_FALSE(source->GetPipes()[0].m_Inputs.empty());
    source->GetPipes()[0].m_Inputs[0] += 100000;
    ASSERT_EQ(CountSourcesReadingNoColumn(Brain()), 1);

    const std::vector<std::string> saved = SaveAsTheMenuDoes();
    ASSERT_EQ(saved.size(), 1u);
    const std::string removed = LoadResourceString(GStringID::kSaveRemovedDanglingObjects);
    EXPECT_EQ(saved[0].rfind(removed.substr(0, removed.find("%s")), 0), 0u) << saved[0];
    EXPECT_EQ(CountSourcesReadingNoColumn(Brain()), 0);
    EXPECT_FALSE(Document()->IsDirty());
    std::vector<std::string> opened;
    EXPECT_TRUE(OpenSaved(&opened));
    EXPECT_EQ(opened, std::vector<std::string>{});
}

}  // namespace
