// Undo of a new histogram or FFT graph, of a linear or curve fit and of Delete Page gives back the
// document as it was before the command: no data set, source or model that the command made
// stays behind, a deleted page's objects come back on that page, and the document saved
// afterwards opens again.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "GSource/Core/GFileIO.h"
#include "GSource/Core/GFileRef.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GUndoStack.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GPage.h"
#include "GSource/Graphs/GUIGraphCartesian.h"
#include "tests/support/DocumentStreamSupport.h"
#include "tests/support/HistogramGraphFixture.h"
#include "tests/support/StraightLineFitDialog.h"

namespace fs = std::filesystem;

namespace {

// What the document writes, without the lines that say when it was written or follow the
// screen.
std::string HeldText()
{
    return DocumentTextWithout(
        {"<ModifiedDateTime>", "<ApplicationBuildDateTime>", "<FileName>", "<PageBounds>"});
}

// Two data sets of one column each, as a one-column file imported twice, and a graph of the
// first on the page; saved and opened as the File menu does.
class UndoGivesBackFixture : public HistogramGraphFixture {
protected:
    void SetUp() override
    {
        HistogramGraphFixture::SetUp();
        m_Path = fs::temp_directory_path() /
                 ("tabulix-undo-gives-back-" + std::to_string(::getpid()) + ".qz3");
        m_Fakes.m_Boxes.AnswerAnyWithOK();
        m_Dialogs.m_bAccept = true;
        m_Dialogs.m_EditCurveFit = FitStraightLineInCurveFitDialog;
        for (const char* name : {"Run 1", "Run 2"})
            m_Build.Column(m_Build.Set(name), "Height", {3.0, 1.0, 4.0, 1.0, 5.0, 9.0, 2.0, 6.0});
        SendMessageToBrain(GGraphMsg::kNewGraphCartesian, nullptr);
        if (GUIGraphCartesian* graph = NewestCartesianGraph()) {
            GDataSet* run = World()->FindDataSetByName("Run 1");
            GColumn* x = m_Build.Column(run, "Time", {0.0, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0});
            graph->ClearTraces();
            graph->SetBaseColumnID(x->GetID(), true);
            graph->AddTrace(run->FindColumnByName("Height")->GetID());
            graph->Message(GGraphMsg::kAutoscale, nullptr);
        }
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
    GPage* Page() const { return Brain()->GetCurrentPage(); }
    // The cartesian graph made last on the current page; null without one.
    GUIGraphCartesian* NewestCartesianGraph() const
    {
        GUIGraphCartesian* newest = nullptr;
        for (GUIObject* object : Page()->GetObjectsVector()) {
            if (auto* graph = dynamic_cast<GUIGraphCartesian*>(object))
                newest = graph;
        }
        return newest;
    }

    static void Undo()
    {
        SendMessageToBrain(GUndoMsg::kUndo, nullptr);
        DeliverPosted();
    }
    static void Redo()
    {
        SendMessageToBrain(GUndoMsg::kRedo, nullptr);
        DeliverPosted();
    }

    // File > Save under the fixture's name, then File > Open of it, keeping the text saved.
    bool SaveAndOpen(std::string* shown)
    {
        const bool opened = SaveAndOpenThroughTheFileMenu(m_Path, shown);
        m_Saved = ReadWholeFile(m_Path.string());
        return opened;
    }

    fs::path m_Path;
    std::string m_Saved;
};

struct NewThing {
    const char* command;
    int32_t message;
    const char* made;  // the name of what the command makes in the data world
};

void PrintTo(const NewThing& thing, std::ostream* out) { *out << thing.command; }

class GDocumentUndoGivesBackTest : public UndoGivesBackFixture,
                                   public ::testing::WithParamInterface<NewThing> {};

}  // namespace

// The command as the Graph menu sends it; Undo leaves the document as before it, Redo as after
// it; after Undo, Run 1 is deleted in the data browser and the document saved and opened.
TEST_P(GDocumentUndoGivesBackTest, UndoLeavesNothingTheCommandMade)
{
    const NewThing& thing = GetParam();
    const std::string before = HeldText();
    const int sourcesBefore = CountSources();
    SendMessageToBrain(thing.message, nullptr);
    DeliverPosted();
    const std::string after = HeldText();
    ASSERT_NE(after.find(thing.made), std::string::npos) << thing.command;
    ASSERT_EQ(GetUndoStackSize(), 1);

    Undo();
    EXPECT_EQ(FirstDifferentLine(before, HeldText()), "");
    EXPECT_EQ(HeldText().find(thing.made), std::string::npos);
    EXPECT_EQ(CountSources(), sourcesBefore);
    Redo();
    EXPECT_EQ(FirstDifferentLine(after, HeldText()), "");
    Undo();
    EXPECT_EQ(FirstDifferentLine(before, HeldText()), "");

    std::vector<int32_t> ids{World()->FindDataSetByName("Run 1")->GetID()};
    AgreeToDeleteWhatGoesWith(ids);
    SendMessageToBrain(GDataMsg::kDataBrowserDelete, &ids);
    DeliverPosted();
    std::string shown;
    EXPECT_TRUE(SaveAndOpen(&shown)) << shown;
    EXPECT_EQ(shown, "");
    EXPECT_EQ(m_Saved.find(thing.made), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, GDocumentUndoGivesBackTest,
    ::testing::Values(NewThing{"New Histogram Graph", GGraphMsg::kNewGraphHistogram, "Histogram 1"},
                      NewThing{"New FFT Graph", GGraphMsg::kNewGraphFFT, "FFT 1"},
                      NewThing{"Linear Fit", GGraphMsg::kNewLinearFit, "mx+b"},
                      NewThing{"Curve Fit", GGraphMsg::kNewCurveFit, "<FunctionModel>"}),
    [](const ::testing::TestParamInfo<NewThing>& info) {
        std::string name;
        for (const char* c = info.param.command; *c != '\0'; ++c) {
            if (*c != ' ')
                name += *c;
        }
        return name;
    });

// Create New Page, New Cartesian Graph, Delete Page, Undo: the page comes back with its graph
// on it, and the document is the one before the delete.
TEST_F(UndoGivesBackFixture, UndoOfDeletePageGivesBackThePageWithItsObjects)
{
    m_Dialogs.m_bAccept = true;
    SendMessageToBrain(GPageMsg::kCreateNewPage, nullptr);
    ASSERT_EQ(Document()->GetNumPages(), 2);
    SendMessageToBrain(GGraphMsg::kNewGraphCartesian, nullptr);
    DeliverPosted();
    GPage* page = Page();
    const int32_t pageID = page->GetID();
    ASSERT_NE(NewestCartesianGraph(), nullptr);
    const int32_t graphID = NewestCartesianGraph()->GetID();
    const std::string before = HeldText();

    SendMessageToBrain(GPageMsg::kDeletePage, nullptr);
    DeliverPosted();
    ASSERT_EQ(Document()->GetNumPages(), 1);
    Undo();

    ASSERT_EQ(Document()->GetNumPages(), 2);
    GPage* restored = Document()->GetPage(1);
    ASSERT_EQ(restored->GetID(), pageID);
    auto* graph = dynamic_cast<GUIObject*>(restored->FindDescendantByID(graphID));
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->GetParent(), restored);
    EXPECT_EQ(graph->GetPage(), restored);
    EXPECT_EQ(FirstDifferentLine(before, HeldText()), "");

    Redo();
    EXPECT_EQ(Document()->GetNumPages(), 1);
    Undo();
    EXPECT_EQ(FirstDifferentLine(before, HeldText()), "");
    std::string shown;
    EXPECT_TRUE(SaveAndOpen(&shown)) << shown;
    EXPECT_EQ(shown, "");
}
