// The data sets that histogram and FFT graphs fill, copied with the data browser's Copy and
// pasted with its Paste: into the document copied from and into another, and what the pasted
// set is after a save and an open. Also the names a histogram gives the columns and the set it
// makes, which reopening must leave as they are.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "GSource/Core/GFixedObjectID.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Core/GUndoStack.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataBrowser.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GPage.h"
#include "GSource/Graphs/GHistogramGraphOptions.h"
#include "GSource/Graphs/GUIGraphFFT.h"
#include "GSource/Graphs/GUIGraphHistogram.h"
#include "tests/support/FFTGraphFixture.h"
#include "tests/support/FakeClipboard.h"

namespace {

// A column of a pasted set as the user sees it in the table: its name and its values.
struct ShownGraphColumn {
    std::string name;
    std::vector<double> values;
    bool operator==(const ShownGraphColumn&) const = default;
};

std::vector<ShownGraphColumn> ShownColumnsOfGraphSet(GDataSet* set)
{
    std::vector<ShownGraphColumn> shown;
    if (set == nullptr)
        return shown;
    for (GStdObject* child : set->GetChildren()) {
        if (const auto* column = dynamic_cast<const GColumn*>(child))
            shown.push_back({column->GetName(), column->GetValuesOrNaN()});
    }
    return shown;
}

std::vector<std::string> ColumnNamesOfGraphSet(GDataSet* set)
{
    std::vector<std::string> names;
    for (const ShownGraphColumn& column : ShownColumnsOfGraphSet(set))
        names.push_back(column.name);
    return names;
}

std::vector<std::string> DataSetNamesOfWorld(GDataWorld* world)
{
    std::vector<std::string> names;
    for (GStdObject* child : world->GetChildren()) {
        if (const auto* set = dynamic_cast<const GDataSet*>(child))
            names.push_back(set->GetName());
    }
    return names;
}

// Everything a copy could disturb, as a save would write it: every data set with its columns
// (their sources, listeners, locks and cells), every source, the dirty flag and the undo stack.
std::string DocumentDataAsWritten(GDocument* document)
{
    std::ostringstream out;
    for (int32_t fixed : {GFixedObjectID::kDataWorld, GFixedObjectID::kSourceServer}) {
        GStdObject* owner = GetObjectPtrFromID(fixed);
        if (owner == nullptr)
            continue;
        for (GStdObject* child : owner->GetChildren())
            child->WriteToXMBL(out);
    }
    out << "dirty " << (document != nullptr && document->IsDirty()) << "\nundo "
        << GetUndoStackSize() << " " << GetUndoMenuText() << "\n";
    return out.str();
}

class GGraphDataSetCopyTest : public FFTGraphFixture {
protected:
    GDataBrowser* Browser() const { return Brain()->GetDataBrowser(); }
    GDataWorld* CurrentWorld() const { return Brain()->GetDataWorld(); }
    // Selects the set in the data browser and gives its Copy command.
    int32_t CopyWithTheBrowser(int32_t setID)
    {
        m_BrowserWindow.m_State.m_SelectedIDs = {setID};
        return Browser()->Message(GCoreMsg::kEditCopy, nullptr);
    }
    // The data browser's Paste; the answer, after the posted messages are delivered.
    int32_t PasteWithTheBrowser()
    {
        const int32_t answer = Browser()->Message(GCoreMsg::kEditPaste, nullptr);
        DeliverPosted();
        return answer;
    }
    void IntoNewDocument()
    {
        m_Fakes.m_Boxes.AnswerAnyWithOK();
        SendMessageToBrain(GCoreMsg::kClearDocDirty, nullptr);
        SendMessageToBrain(GDocMsg::kFileNew, nullptr);
        DeliverPosted();
        Brain()->GetDocument()->SetFileIDString("another document");
        m_Fakes.m_Boxes.Forget();
    }
    GDataSet* LastSetOfWorld() const
    {
        for (auto it = CurrentWorld()->GetChildren().rbegin();
             it != CurrentWorld()->GetChildren().rend(); ++it) {
            if (auto* set = dynamic_cast<GDataSet*>(*it))
                return set;
        }
        return nullptr;
    }

    FakeClipboard m_Clipboard;
};

}  // namespace

// Copied with the data browser, the set of a histogram's bins and counts, or of an FFT's
// frequencies and spectrum, pastes into another document as into its own: a set holding the
// columns with their names and values, which a save and an open keep.
TEST_F(GGraphDataSetCopyTest, AGraphsDataSetCopiedInTheBrowserPastesIntoAnotherDocumentAndReopens)
{
    struct GraphCase {
        std::string what;
        std::function<GUIGraphHistogram*()> make;
    };
    const std::vector<GraphCase> cases = {
        {"a histogram",
         [this] {
             GDataSet* run = m_Build.Set("Run 1");
             m_Build.Column(run, "Height", {1.0, 3.5, 2.0, 7.25, -1.0, 4.0, 0.125, 2.0});
             return NewGraph();
         }},
        {"an FFT graph",
         [this] {
             GColumn* signal = AddRun("Run 1", "Signal", 16, 0.0625, 2.0);
             GUIGraphFFT* graph = NewFFTGraph();
             // Dropped as the user drops it, when the graph did not take it at once.
             std::vector<GObjectRef> dragged = {{signal->GetType(), signal->GetID()}};
             if (graph != nullptr && graph->GetTraces().empty())
                 graph->Drop(2, &dragged, 0, 0);
             return graph;
         }},
    };
    for (const GraphCase& each : cases) {
        SCOPED_TRACE(each.what);
        IntoNewDocument();
        GUIGraphHistogram* graph = each.make();
        ASSERT_NE(graph, nullptr);
        DeliverPosted();
        const int32_t setID = graph->GetOutputDataSetID();
        GDataSet* graphSet = CurrentWorld()->GetDataSet(setID);
        ASSERT_NE(graphSet, nullptr);
        const std::vector<ShownGraphColumn> copied = ShownColumnsOfGraphSet(graphSet);
        ASSERT_EQ(copied.size(), 2u);
        ASSERT_FALSE(copied[0].values.empty());
        ASSERT_EQ(copied[0].values.size(), copied[1].values.size());
        ASSERT_EQ(CopyWithTheBrowser(setID), 0);

        // Into the document it was copied from.
        ASSERT_EQ(PasteWithTheBrowser(), 1);
        EXPECT_TRUE(m_Fakes.m_Boxes.ShownTexts().empty());
        EXPECT_EQ(ShownColumnsOfGraphSet(LastSetOfWorld()), copied);

        // Into another document, and that document saved and opened again.
        IntoNewDocument();
        ASSERT_EQ(PasteWithTheBrowser(), 1);
        EXPECT_TRUE(m_Fakes.m_Boxes.ShownTexts().empty());
        GDataSet* pasted = LastSetOfWorld();
        ASSERT_NE(pasted, nullptr);
        const std::string pastedName = pasted->GetName();
        EXPECT_EQ(ShownColumnsOfGraphSet(pasted), copied);
        SaveAndReopen();
        EXPECT_TRUE(m_Fakes.m_Boxes.ShownTexts().empty());
        EXPECT_EQ(ShownColumnsOfGraphSet(CurrentWorld()->FindDataSetByName(pastedName)), copied);
        // The columns are the user's own now: typing into them is not refused.
        for (GStdObject* child : CurrentWorld()->FindDataSetByName(pastedName)->GetChildren()) {
            const auto* column = dynamic_cast<const GColumn*>(child);
            ASSERT_NE(column, nullptr);
            EXPECT_FALSE(column->HasDataSource());
            EXPECT_FALSE(column->IsProtected());
        }
    }
}

// Dropping the Height of a second run on the histogram of the first makes its bins and counts
// columns under names of their own at once; a save and an open keep every column's name and
// every set's name.
TEST_F(GGraphDataSetCopyTest, ASecondRunsColumnDroppedOnAHistogramIsNamedAsReopeningNamesIt)
{
    GDataSet* first = m_Build.Set("Run 1");
    m_Build.Column(first, "Height", {1.0, 3.5, 2.0, 7.25});
    GUIGraphHistogram* graph = NewGraph();
    ASSERT_NE(graph, nullptr);
    DeliverPosted();
    ASSERT_EQ(graph->GetColumnCount(), 1);
    GDataSet* second = m_Build.Set("Run 2");
    GColumn* secondHeight = m_Build.Column(second, "Height", {2.0, 2.5, 6.0});

    std::vector<GObjectRef> dragged = {{secondHeight->GetType(), secondHeight->GetID()}};
    graph->Drop(2, &dragged, 0, 0);
    DeliverPosted();
    ASSERT_EQ(graph->GetColumnCount(), 2);
    GDataSet* graphSet = CurrentWorld()->GetDataSet(graph->GetOutputDataSetID());
    ASSERT_NE(graphSet, nullptr);
    const std::vector<std::string> names = ColumnNamesOfGraphSet(graphSet);
    ASSERT_EQ(names.size(), 4u);
    EXPECT_EQ(names[0], "Bin - Hei");
    EXPECT_EQ(names[1], "Hist - Hei");
    EXPECT_NE(names[2], names[0]);
    EXPECT_NE(names[3], names[1]);
    const std::vector<std::string> setNames = DataSetNamesOfWorld(CurrentWorld());

    GUIGraphHistogram* reopened = SaveAndReopen();
    ASSERT_NE(reopened, nullptr);
    EXPECT_TRUE(m_Fakes.m_Boxes.ShownTexts().empty());
    EXPECT_EQ(ColumnNamesOfGraphSet(CurrentWorld()->GetDataSet(reopened->GetOutputDataSetID())),
              names);
    EXPECT_EQ(DataSetNamesOfWorld(CurrentWorld()), setNames);
}

// A duplicated histogram keeps its title; given other columns on its options sheet, it makes a
// fresh data set named after that title: numbered when it is made, as another set has the name,
// so no two sets share a name and a save and an open rename none.
TEST_F(GGraphDataSetCopyTest, ASetMadeAfreshByADuplicatedHistogramIsNamedAsReopeningNamesIt)
{
    GDataSet* run = m_Build.Set("Run 1");
    GColumn* height = m_Build.Column(run, "Height", {1.0, 3.5, 2.0, 7.25});
    GUIGraphHistogram* graph = NewGraph();
    ASSERT_NE(graph, nullptr);
    DeliverPosted();
    GColumn* width = m_Build.Column(m_Build.Set("Run 2"), "Width", {2.0, 2.5, 6.0});
    GPage* page = Brain()->GetCurrentPage();
    page->SelectAllObjects(false);
    graph->SetSelected(true);
    page->Message(GCoreMsg::kEditDuplicate, nullptr);
    DeliverPosted();
    std::vector<GUIGraphHistogram*> graphs;
    for (GUIObject* object : page->GetObjects()) {
        if (object->GetType() == GObjectTypeCode::kPageGraphHistogram)
            graphs.push_back(dynamic_cast<GUIGraphHistogram*>(object));
    }
    ASSERT_EQ(graphs.size(), 2u);
    ASSERT_EQ(graphs[1]->GetTitle(), graphs[0]->GetTitle());

    page->SelectAllObjects(false);
    graphs[1]->SetSelected(true);
    const std::vector<int32_t> columns = {height->GetID(), width->GetID()};
    m_Dialogs.m_EditHistogramOptions = [columns](GHistogramGraphOptions& options) {
        options.counts.columnsSet = true;
        options.counts.columns = columns;
    };
    SendMessageToBrain(GGraphMsg::kOnGraphHistogramOptions, nullptr);
    DeliverPosted();
    ASSERT_EQ(graphs[1]->GetColumnCount(), 2);
    const std::vector<std::string> setNames = DataSetNamesOfWorld(CurrentWorld());
    const std::set<std::string> distinct(setNames.begin(), setNames.end());
    EXPECT_EQ(distinct.size(), setNames.size()) << ::testing::PrintToString(setNames);

    SaveAndReopen();
    EXPECT_TRUE(m_Fakes.m_Boxes.ShownTexts().empty());
    EXPECT_EQ(DataSetNamesOfWorld(CurrentWorld()), setNames);
}

// Copy in the data browser only reads: the set of a histogram's or an FFT's graph, written as
// plain values for the clipboard, stays the graph's own, its columns filled by their source,
// locked and listened to, and the document is neither marked changed nor given an undo step.
TEST_F(GGraphDataSetCopyTest, CopyingAGraphsDataSetInTheBrowserLeavesTheDocumentAsItWas)
{
    const struct {
        const char* what;
        bool fft;
    } cases[] = {{"a histogram", false}, {"an FFT graph", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        IntoNewDocument();
        GUIGraphHistogram* graph = nullptr;
        if (c.fft) {
            GColumn* signal = AddRun("Run 1", "Signal", 16, 0.0625, 2.0);
            GUIGraphFFT* fft = NewFFTGraph();
            std::vector<GObjectRef> dragged = {{signal->GetType(), signal->GetID()}};
            if (fft != nullptr && fft->GetTraces().empty())
                fft->Drop(2, &dragged, 0, 0);
            graph = fft;
        } else {
            m_Build.Column(m_Build.Set("Run 1"), "Height", {1.0, 3.5, 2.0, 7.25, -1.0, 4.0});
            graph = NewGraph();
        }
        ASSERT_NE(graph, nullptr);
        DeliverPosted();
        SendMessageToBrain(GCoreMsg::kClearDocDirty, nullptr);
        const int32_t setID = graph->GetOutputDataSetID();
        ASSERT_NE(CurrentWorld()->GetDataSet(setID), nullptr);
        const std::string before = DocumentDataAsWritten(Brain()->GetDocument());

        ASSERT_EQ(CopyWithTheBrowser(setID), 0);
        DeliverPosted();
        EXPECT_FALSE(m_Clipboard.Contents().empty());
        EXPECT_EQ(DocumentDataAsWritten(Brain()->GetDocument()), before);
    }
}
