// Saving a document, opening it and saving it again gives the same file, for every kind of
// object, twice in a row.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "GSource/Core/GAsyncQueue.h"
#include "GSource/Core/GFileIO.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GPage.h"
#include "GSource/Graphs/GUIGraph.h"
#include "GSource/Graphs/GUIHelperPointsTangent.h"
#include "GSource/PageObjects/GUIGroup.h"
#include "GSource/PageObjects/GUIObject.h"
#include "GSource/Sources/GSourceServer.h"
#include "Resources/StringIDs.h"
#include "tests/support/DocumentStreamSupport.h"
#include "tests/support/GuiApplication.h"
#include "tests/support/HistogramGraphFixture.h"
#include "tests/support/SampleDocument.h"

namespace fs = std::filesystem;

namespace {

// The text without the lines of the elements that may differ: the saving time, which changes
// at every save, and the page's and objects' bounds, which an opened document takes from the
// screen it opens on (a test has no screen of its own).
std::string WithoutChangingLines(const std::string& text)
{
    std::istringstream lines(text);
    std::string kept;
    for (std::string line; std::getline(lines, line);) {
        if (line.find("<ModifiedDateTime>") == std::string::npos &&
            line.find("<PageBounds>") == std::string::npos &&
            line.find("<Bounds>") == std::string::npos)
            kept += line + "\n";
    }
    return kept;
}

}  // namespace

class GDocumentRoundTripTest : public HistogramGraphFixture {
protected:
    // The sample document's Height column.
    GColumn* FindHeight() const
    {
        auto* run = dynamic_cast<GDataSet*>(m_Build.World()->GetChildren().front());
        return run != nullptr ? run->FindColumnByName("Height") : nullptr;
    }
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
        const std::string saved = ReadWholeFile(m_Path.string());
        GFileRef ref;
        ref.AssignPath(m_Path.string());
        EXPECT_TRUE(document->Open(&ref, false));
        DeliverPosted();
        return saved;
    }

    fs::path m_Path =
        fs::temp_directory_path() / ("tabulix-round-trip-" + std::to_string(::getpid()) + ".qz3");
};

TEST_F(GDocumentRoundTripTest, SaveOpenSaveGivesTheSameBytesForEveryKindOfObject)
{
    BuildSampleDocument(Brain(), m_Build, false);
    const std::string first = SaveAndOpen();
    const std::string second = SaveAndOpen();
    const std::string third = SaveAndOpen();
    EXPECT_EQ(WithoutChangingLines(second), WithoutChangingLines(first));
    EXPECT_EQ(WithoutChangingLines(third), WithoutChangingLines(second));
}

// The bins and counts are saved with their cells, so the opened graph scales its bin axis from
// them as it did before the save (-0.5 to 7.5), not from empty columns (0 to 100).
TEST_F(GDocumentRoundTripTest, AHistogramKeepsItsBinAxisThroughSavingAndOpening)
{
    BuildSampleDocument(Brain(), m_Build, true);
    const std::string first = SaveAndOpen();
    const std::string second = SaveAndOpen();
    EXPECT_EQ(WithoutChangingLines(second), WithoutChangingLines(first));
}

namespace {

// What the document writes after the text is read into the emptied program state (without the
// lines that change).
std::string ReadAndWriteDocument(GApplicationBrain* brain, const std::string& text)
{
    return WithoutChangingLines(ReadIntoEmptiedProgramAndWrite(brain, text));
}

}  // namespace

// Found by fuzzing: a graph whose trace list names columns that do not exist was written with
// base column 1 (the missing trace, made the base) the first time and 0 the second.
TEST_F(GDocumentRoundTripTest, AGraphNamingMissingColumnsWritesTheSameTextEachTime)
{
    const std::string once = ReadAndWriteDocument(
        Brain(),
        "<Document>\n<Page><PageGraphCartesian><GraphPlotTraceIDPairs>3 0 1\n</Document>\n");
    const std::string twice = ReadAndWriteDocument(Brain(), once);
    EXPECT_EQ(twice, once);
}

// The Group command stops at the depth the reader opens, so a page that saves opens again.
TEST_F(GDocumentRoundTripTest, GroupsGoOnlyAsDeepAsADocumentOpens)
{
    GPage* page = Brain()->GetCurrentPage();
    page->Message(GPageMsg::kCreateNewText, nullptr);
    page->Message(GPageMsg::kCreateNewTable, nullptr);
    DeliverPosted();
    page->SelectAllObjects(true);
    for (int level = 0; level < GUIGroup::kMaxNestingDepth; ++level)
        page->GroupSelection();  // the new group is selected
    ASSERT_EQ(page->GetObjects().size(), 1u);
    auto* outer = dynamic_cast<GUIGroup*>(page->GetObjects().front());
    ASSERT_NE(outer, nullptr);
    ASSERT_EQ(outer->GetNestingDepth(), 64);

    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
    page->GroupSelection();
    EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts(),
              std::vector<std::string>{
                  "These objects were not grouped: groups can be put inside groups only 64 deep."});
    ASSERT_EQ(page->GetObjects().size(), 1u);
    EXPECT_EQ(page->GetObjects().front(), outer);
    EXPECT_TRUE(outer->IsSelected());

    const std::string saved = SaveAndOpen();
    EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts().size(), 1u) << m_Fakes.m_Boxes.ShownTexts().back();
    const GUIObjectList objects = Brain()->GetCurrentPage()->GetObjects();
    ASSERT_EQ(objects.size(), 1u);
    auto* read = dynamic_cast<GUIGroup*>(objects.front());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetNestingDepth(), 64);
    EXPECT_NE(saved.find("<PageTable>"), std::string::npos);
}

namespace {

// A page-object fragment of one rectangle inside groups nested `depth` deep, each group taking
// three lines, with the end markers a copy writes.
std::string NestedGroupsFragment(int depth)
{
    std::string fragment;
    for (int level = 0; level < depth; ++level)
        fragment += "<PageGroup>\n<ID>" + std::to_string(1000 + level) +
                    " </ID>\n<Bounds>1 1 2 2</Bounds>\n";
    fragment += "<PageRectangle>\n<ID>999 </ID>\n<Bounds>1 1 2 2</Bounds>\n</PageRectangle>\n";
    for (int level = 0; level < depth; ++level)
        fragment += "</PageGroup>\n";
    for (const char* end :
         {"End of GUIObjects", "End of CurveFit FunctionModels", "End of DataWorld Objects",
          "End of SourceServer Objects", "End of DataWorld Objects", "End of SourceServer Objects"})
        fragment += "<Stop>" + std::string(end) + "</Stop>\n";
    return fragment;
}

}  // namespace

// Groups as deep as the Group command makes them paste and save into a file that opens; a
// fragment holding deeper ones is refused whole, from the line of the first group too deep,
// rather than pasted without its innermost objects.
TEST_F(GDocumentRoundTripTest, PastedGroupsGoNoDeeperThanGroupMakesThem)
{
    GPage* page = Brain()->GetCurrentPage();
    std::string fragment = NestedGroupsFragment(GUIGroup::kMaxNestingDepth);
    ASSERT_TRUE(page->PasteData(6, &fragment));
    int deepest = 0;
    for (GUIObject* object : page->GetObjects()) {
        if (auto* group = dynamic_cast<GUIGroup*>(object))
            deepest = std::max(deepest, group->GetNestingDepth());
    }
    EXPECT_EQ(deepest, GUIGroup::kMaxNestingDepth);
    SaveAndOpen();
    page = Brain()->GetCurrentPage();
    ASSERT_EQ(page->GetObjects().size(), 1u);

    m_Fakes.m_Boxes.AnswerAnyWithOK();
    fragment = NestedGroupsFragment(GUIGroup::kMaxNestingDepth + 3);
    EXPECT_FALSE(page->PasteData(6, &fragment));
    EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts(),
              std::vector<std::string>{"What was copied is damaged from its line " +
                                       std::to_string(1 + 3 * GUIGroup::kMaxNestingDepth) +
                                       " on and was not pasted; the document is unchanged."});
    EXPECT_EQ(page->GetObjects().size(), 1u);
}

// Found by fuzzing: when reading recomputes a histogram from other data than its saved bins (a
// column damaged in the file), the graph scales to the new bins, so what it writes then reads
// back to the same text.
TEST_F(GDocumentRoundTripTest, AHistogramComputedAgainAfterReadingScalesToItsNewBins)
{
    BuildSampleDocument(Brain(), m_Build, true);
    std::string text = SaveAndOpen();
    const std::size_t at = text.find("<DataObjectShortName>Hei</DataObjectShortName>");
    ASSERT_NE(at, std::string::npos);
    text.replace(at + std::string("<DataObjectShortName>Hei</DataObje").size(), 1, "a");
    const std::string once = ReadAndWriteDocument(Brain(), text);
    EXPECT_NE(once.find("<GraphPlotHistogramBinAxisMax>1</GraphPlotHistogramBinAxisMax>"),
              std::string::npos)
        << "the bins of the one empty cell left, 0 to 1";
    EXPECT_EQ(ReadAndWriteDocument(Brain(), once), once);
}

// A histogram's or FFT's source computes what its graph asks: an expression damaged in the file
// is given the graph's own again, and the outputs come out as they were saved.
TEST_F(GDocumentRoundTripTest, AGraphsSourceWhoseExpressionWasDamagedComputesTheGraphsOwn)
{
    BuildSampleDocument(Brain(), m_Build, true);
    const std::string saved = SaveAndOpen();
    for (const char* expression : {"FFT(\"", "histogram(1, 0.5, \""}) {
        SCOPED_TRACE(expression);
        std::string text = saved;
        const std::size_t at = text.find(expression);
        ASSERT_NE(at, std::string::npos);
        text[at + std::string(expression).size() - 1] = 'x';
        const std::string written = ReadAndWriteDocument(Brain(), text);
        EXPECT_EQ(written, WithoutChangingLines(saved));
    }
}

namespace {

GUIHelperPointsTangent* FirstExamineBox(GPage* page)
{
    for (GUIObject* object : page->GetObjects()) {
        if (object->GetType() == GObjectTypeCode::kPageHelperPointsTangent)
            return dynamic_cast<GUIHelperPointsTangent*>(object);
    }
    return nullptr;
}

}  // namespace

// A graph saved with Examine on opens with its read-out box showing the graph's values at its
// examine position, at the size it had, not as an empty box (its lines are not saved).
TEST_F(GDocumentRoundTripTest, AnExamineBoxOpensShowingItsGraphsReadOutAtItsSize)
{
    EnsureGuiApplication();  // the box is sized by its measured lines
    GDataSet* set = m_Build.Set("Run 1");
    m_Build.Column(set, "Time", {0.0, 0.5, 1.0});
    m_Build.Column(set, "Height", {1.0, 3.5, 2.0});
    GPage* page = Brain()->GetCurrentPage();
    auto* graph = dynamic_cast<GUIGraph*>(
        page->FindDescendantByID(page->Message(GGraphMsg::kNewGraphCartesian, nullptr)));
    ASSERT_NE(graph, nullptr);
    const std::vector<int32_t> sets = {set->GetID()};
    graph->AddDataObjects(&sets, true);
    DeliverPosted();
    page->Message(GGraphMsg::kExamineOn, nullptr);
    graph->SetExamineX(0.0, false);
    DeliverPosted();
    const GUIHelperPointsTangent* shown = FirstExamineBox(page);
    ASSERT_NE(shown, nullptr);
    const std::vector<std::string> lines = shown->GetTextLines();
    ASSERT_EQ(lines, (std::vector<std::string>{"Time: 0", "Height: 1.00"}));
    const GDoubleRect size = shown->GetBounds();

    SaveAndOpen();
    GUIHelperPointsTangent* read = FirstExamineBox(Brain()->GetCurrentPage());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetTextLines(), lines);
    EXPECT_EQ(read->GetLineColors().size(), lines.size());
    // The page's objects are placed anew on the screen the document opens on; their sizes stay.
    EXPECT_DOUBLE_EQ(read->GetBounds().Width(), size.Width());
    EXPECT_DOUBLE_EQ(read->GetBounds().Height(), size.Height());
}

// A histogram's bins may come to be more than a histogram counts over its data: a value typed
// into its column after its bins were set, or a bin size set over other data. The graph says
// that it counts nothing; the document saved so opens again, with its data.
TEST_F(GDocumentRoundTripTest, AHistogramWithMoreBinsThanItCountsOpensAgain)
{
    const std::string head = LoadResourceString(GStringID::kHistogramWord) + "(";
    const struct {
        const char* what;
        double typed;  // into Height's first row
        std::function<void(std::string&)> change;
    } cases[] = {
        {"a value typed far from the others", 1.0e9, {}},
        {"a bin size far below the data's spread", 1.0,
         [&head](std::string& text) {
             const std::size_t size = text.find("<CalcExpression>" + head);
             ASSERT_NE(size, std::string::npos);
             const std::size_t from = size + std::string("<CalcExpression>").size() + head.size();
             text.replace(from, text.find(',', from) - from, "1e-20");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BuildSampleDocument(Brain(), m_Build, true);
        m_Fakes.m_Boxes.AnswerAnyWithOK();
        GColumn* height = FindHeight();
        ASSERT_NE(height, nullptr);
        height->SetValueAt(0, c.typed);
        height->Broadcast(GDataMsg::kDataObjectChangedData, height);
        DeliverPosted();
        m_Fakes.m_Boxes.Forget();
        EXPECT_NE(SaveAndReopen(c.change), nullptr);
        DeliverPosted();
        for (const std::string& shown : m_Fakes.m_Boxes.ShownTexts())
            EXPECT_EQ(shown, LoadResourceString(GStringID::kTooManyBins));
        height = FindHeight();
        ASSERT_NE(height, nullptr);
        EXPECT_EQ(height->GetValueAt(0), c.typed);
        EXPECT_EQ(height->GetValueAt(1), 3.5);
    }
}
