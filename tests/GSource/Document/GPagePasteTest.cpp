// Paste of real page objects (graphs with their result boxes, tables, texts) into documents
// whose identifiers overlap those of the copy: what is pasted refers to what was pasted with
// it, and the document that results saves and opens whole.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <map>
#include <random>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "GSource/Core/GFileIO.h"
#include "GSource/Core/GFileRef.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Core/GTextUtilities.h"
#include "GSource/Core/GTextViewStream.h"
#include "GSource/Core/GUndoStack.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GPage.h"
#include "GSource/Graphs/GUIGraph.h"
#include "GSource/Graphs/GUIGraphHistogram.h"
#include "GSource/Graphs/GUIGraphCartesian.h"
#include "GSource/Graphs/GUIHelperData.h"
#include "GSource/Graphs/GUIHelperDataCurveFit.h"
#include "GSource/PageObjects/GUITable.h"
#include "GSource/Sources/GSourceServer.h"
#include "tests/support/CellBuilders.h"
#include "tests/support/DocumentStreamSupport.h"
#include "tests/support/HistogramGraphFixture.h"
#include "tests/support/SampleDocument.h"
#include "GSource/Data/GData.h"
#include "tests/support/TestFolders.h"

namespace fs = std::filesystem;

namespace {

// The line (from 1) of the first occurrence of the part in the text, 0 when it is not there.
int LineOf(const std::string& text, const std::string& part, std::size_t from = 0)
{
    const std::size_t at = text.find(part, from);
    return at == std::string::npos
               ? 0
               : 1 + static_cast<int>(std::count(
                         text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

// The text with `inserted` put before the line that holds the first `before` after `anchor`;
// `line` receives the line where it begins.
std::string WithInserted(const std::string& text, const std::string& anchor,
                         const std::string& before, const std::string& inserted, int* line)
{
    const std::size_t at = text.find(before, text.find(anchor));
    if (at == std::string::npos)
        return text;
    const std::size_t lineStart = text.rfind('\n', at) + 1;
    *line = LineOf(text, before, text.find(anchor));
    std::string changed = text;
    changed.insert(lineStart, inserted);
    return changed;
}

// The value of the first `tag` element after `anchor`, without blanks around it.
std::string ValueOf(const std::string& text, const std::string& anchor, const std::string& tag)
{
    const std::size_t at = text.find("<" + tag + ">", text.find(anchor));
    const std::size_t end = text.find("</" + tag + ">", at);
    std::string value = text.substr(at + tag.size() + 2, end - at - tag.size() - 2);
    while (!value.empty() && value.back() == ' ')
        value.pop_back();
    while (!value.empty() && value.front() == ' ')
        value.erase(0, 1);
    return value;
}

std::string DamagedMessage(int line)
{
    return "What was copied is damaged from its line " + std::to_string(line) +
           " on and was not pasted; the document is unchanged.";
}

// A damaged variant of a fragment and the line its damage begins on (0: any line).
struct DamagedCase {
    std::string what;
    std::string text;
    int line = 0;
};

}  // namespace

class GPagePasteTest : public HistogramGraphFixture {
protected:
    void TearDown() override
    {
        fs::remove(m_Path);
        HistogramGraphFixture::TearDown();
    }
    GPage* Page() const { return Brain()->GetCurrentPage(); }
    // A new document, unlike the one copied from, to paste into.
    void IntoNewDocument()
    {
        m_Fakes.m_Boxes.AnswerAnyWithOK();
        SendMessageToBrain(GCoreMsg::kClearDocDirty, nullptr);
        SendMessageToBrain(GDocMsg::kFileNew, nullptr);
        DeliverPosted();
        Brain()->GetDocument()->SetFileIDString("pasted here");
    }
    // What Select All and Copy on the current page put on the clipboard.
    std::string CopyAll() const
    {
        Page()->SelectAllObjects(true);
        return CopySelection();
    }
    // What Copy puts on the clipboard for the selected objects.
    std::string CopySelection() const
    {
        Page()->SelectSubordinatesOfSelection();
        GUIObjectList selection = Page()->GetSelectedObjects();
        GPage::DropOrphanSubordinates(selection);
        std::string text;
        GPage::WriteObjectsFragment(selection, &text);
        return text;
    }
    bool Paste(const std::string& text) const
    {
        std::string copy = text;
        const bool pasted = Page()->PasteData(6, &copy);
        DeliverPosted();
        return pasted;
    }
    std::set<int32_t> ColumnIDs() const
    {
        std::set<int32_t> ids;
        for (int32_t id : m_Build.World()->GetDescendantIDs()) {
            if (m_Build.World()->GetColumn(id) != nullptr)
                ids.insert(id);
        }
        return ids;
    }
    std::vector<GUIHelperData*> SelectedResultBoxes() const
    {
        std::vector<GUIHelperData*> boxes;
        for (GUIObject* object : Page()->GetSelectedObjects()) {
            if (auto* box = dynamic_cast<GUIHelperData*>(object))
                boxes.push_back(box);
        }
        return boxes;
    }
    // Saves the document and opens the file again; the saved text.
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
    int CountResultBoxes() const
    {
        int count = 0;
        for (GStdObject* child : Page()->GetChildren())
            count += dynamic_cast<GUIHelperData*>(child) != nullptr ? 1 : 0;
        return count;
    }

    // How much the program holds: objects of the data world, of the source server and of the
    // document, the undo steps, and the document's settings a fragment must not change.
    std::vector<std::string> Holdings() const
    {
        GDocument* document = Brain()->GetDocument();
        return {std::to_string(m_Build.World()->GetDescendantIDs().size()),
                std::to_string(Brain()->GetSourceServer()->GetNumChildren()),
                std::to_string(document->GetDescendantIDs().size()),
                std::to_string(GetUndoStackSize()),
                document->GetRadians() ? "radians" : "degrees",
                std::to_string(document->GetNumSmoothingPoints()),
                std::to_string(document->GetCustomCurveFits().size()),
                Page()->GetTitle()};
    }
    // Each damaged variant is refused whole with the line of its damage.
    void ExpectRefused(const std::vector<DamagedCase>& cases,
                       const std::function<bool(const std::string&)>& paste)
    {
        m_Fakes.m_Boxes.AnswerAnyWithOK();
        const std::vector<std::string> held = Holdings();
        for (const DamagedCase& each : cases) {
            SCOPED_TRACE(each.what);
            m_Fakes.m_Boxes.Forget();
            m_Fakes.m_Boxes.AnswerAnyWithOK();
            EXPECT_FALSE(paste(each.text));
            const std::vector<std::string> shown = m_Fakes.m_Boxes.ShownTexts();
            ASSERT_EQ(shown.size(), 1u);
            if (each.line > 0)
                EXPECT_EQ(shown.front(), DamagedMessage(each.line));
            else
                EXPECT_EQ(shown.front().rfind("What was copied is damaged from its line ", 0), 0u)
                    << shown.front();
            EXPECT_EQ(Holdings(), held);
        }
    }

    fs::path m_Path =
        fs::temp_directory_path() / ("tabulix-paste-" + std::to_string(::getpid()) + ".qz3");
};

// ---- References among the pasted objects ----

// Copied from one document and pasted into another that holds objects of the same
// identifiers (here the same document under another name, with other values in its columns):
// every pasted box analyses the pasted columns, the fit draws the pasted model, and the whole
// reopens with every box.
TEST_F(GPagePasteTest, PastedResultBoxesAnalyseThePastedDataWhereIdentifiersOverlap)
{
    BuildEveryKindDocument(Brain(), m_Build);
    GDocument* document = Brain()->GetDocument();
    document->SetFileIDString("first document");
    const std::string fragment = CopyAll();
    const int boxesBefore = CountResultBoxes();
    ASSERT_GE(boxesBefore, 3);

    document->SetFileIDString("second document");
    GDataSet* own = m_Build.World()->FindDataSetByName("Run 1");
    ASSERT_NE(own, nullptr);
    for (GStdObject* child : own->GetChildren()) {
        if (auto* column = dynamic_cast<GColumn*>(child);
            column != nullptr && !column->HasDataSource())
            DataWorldBuilder::Fill(column, {100.0, 100.0, 100.0});
    }
    const std::set<int32_t> ownColumns = ColumnIDs();
    ASSERT_TRUE(Paste(fragment));

    const std::vector<GUIHelperData*> boxes = SelectedResultBoxes();
    ASSERT_EQ(static_cast<int>(boxes.size()), boxesBefore);
    const std::vector<double> height = {1.0, 3.5, 2.0, 7.25, -1.0, 4.0, 0.125, 2.0};
    for (GUIHelperData* box : boxes) {
        SCOPED_TRACE("box of type " + std::to_string(box->GetType()));
        EXPECT_EQ(ownColumns.count(box->GetTraceColumnID()), 0u);
        EXPECT_EQ(ownColumns.count(box->GetBaseColumnID()), 0u);
        const auto* trace = m_Build.World()->GetColumn(box->GetTraceColumnID());
        ASSERT_NE(trace, nullptr);
        if (trace->GetName() == "Height")
            EXPECT_EQ(Values(trace), height);
        GUIGraph* owner = box->GetOwnerGraph();
        ASSERT_NE(owner, nullptr);
        EXPECT_TRUE(owner->IsSelected());
        if (auto* fit = dynamic_cast<GUIHelperDataCurveFit*>(box)) {
            EXPECT_NE(m_Build.World()->GetFunctionModel(fit->GetFunctionID()), nullptr);
            EXPECT_TRUE(owner->IsTrace(fit->GetFunctionID()));
            EXPECT_EQ(ownColumns.count(fit->GetColumnID()), 0u);
        }
    }

    SaveAndOpen();
    EXPECT_EQ(CountResultBoxes(), 2 * boxesBefore);
}

// Pasted into a new document, whose identifiers the copied objects may take or find taken,
// a fit box keeps the model it fits with and shows its fit at its size.
TEST_F(GPagePasteTest, AFitBoxPastedIntoANewDocumentShowsItsFit)
{
    BuildEveryKindDocument(Brain(), m_Build);
    Brain()->GetDocument()->SetFileIDString("first document");
    const std::string fragment = CopyAll();
    std::set<std::vector<std::string>> linesBefore;
    for (GUIHelperData* box : SelectedResultBoxes())
        if (dynamic_cast<GUIHelperDataCurveFit*>(box) != nullptr)
            linesBefore.insert(box->GetTextLines());
    m_Fakes.m_Boxes.AnswerAnyWithOK();
    SendMessageToBrain(GDocMsg::kFileNew, nullptr);
    DeliverPosted();
    Brain()->GetDocument()->SetFileIDString("second document");
    ASSERT_TRUE(Paste(fragment));
    int fits = 0;
    for (GUIHelperData* box : SelectedResultBoxes()) {
        if (auto* fit = dynamic_cast<GUIHelperDataCurveFit*>(box)) {
            ++fits;
            EXPECT_NE(Brain()->GetDataWorld()->GetFunctionModel(fit->GetFunctionID()), nullptr);
            EXPECT_FALSE(fit->GetTextLines().empty());
            EXPECT_EQ(linesBefore.count(fit->GetTextLines()), 1u);
        }
    }
    EXPECT_GT(fits, 0);
    // One hidden set of fit models, as the program makes it: no second one for the paste.
    int modelSets = 0;
    for (GStdObject* child : Brain()->GetDataWorld()->GetChildren())
        if (auto* set = dynamic_cast<GDataSet*>(child);
            set != nullptr && set->GetName().find("CurveFitFunctions") != std::string::npos)
            ++modelSets;
    EXPECT_EQ(modelSets, 1);
}

// A copy changed on the clipboard so that the graph's pair of the fitted column and the fit's own
// base both name that column: the paste keeps the fit, and the graph without the pair (its base
// is not the graph's). A copy of what was pasted carries the fitted column too, so it pastes
// again whole.
TEST_F(GPagePasteTest, AFitOnAColumnItsGraphNoLongerPlotsCopiesWithThatColumn)
{
    GDataSet* run = m_Build.Set("Run");
    const int32_t x = m_Build.Column(run, "X", {1.0, 2.0, 3.0, 4.0})->GetID();
    const int32_t y = m_Build.Column(run, "Y", {2.0, 4.5, 6.0, 8.5})->GetID();
    const int32_t graphID = Page()->Message(GGraphMsg::kNewGraphCartesian, nullptr);
    DeliverPosted();
    auto* graph = dynamic_cast<GUIGraphCartesian*>(Page()->FindDescendantByID(graphID));
    ASSERT_NE(graph, nullptr);
    const std::vector<int32_t> ids = {run->GetID()};
    graph->AddDataObjects(&ids, true);
    DeliverPosted();
    graph->Message(GGraphMsg::kNewLinearFit, nullptr);
    DeliverPosted();
    const auto fitsOnPage = [this] {
        int count = 0;
        for (GUIObject* object : Page()->GetObjects())
            count += dynamic_cast<GUIHelperDataCurveFit*>(object) != nullptr;
        return count;
    };
    ASSERT_EQ(fitsOnPage(), 1);
    std::string fragment = CopyAll();
    const auto replaceIn = [&fragment](const std::string& tag, const std::string& from,
                                       const std::string& to) {
        const std::size_t at = fragment.find("<" + tag + ">");
        const std::size_t found = fragment.find(from, at);
        ASSERT_LT(found, fragment.find("</" + tag + ">", at)) << tag << "\n" << fragment;
        fragment.replace(found, from.size(), to);
    };
    const std::string pairOfY = " " + std::to_string(x) + " " + std::to_string(y) + " ";
    const std::string yAlone = " " + std::to_string(y) + " " + std::to_string(y) + " ";
    replaceIn("GraphPlotTraceIDPairs", pairOfY, yAlone);
    replaceIn("GUIHelperBaseColumnID", std::to_string(x), std::to_string(y));

    IntoNewDocument();
    ASSERT_TRUE(Paste(fragment));
    const std::size_t pasted = Page()->GetObjects().size();
    ASSERT_EQ(fitsOnPage(), 1);
    // What was pasted is selected: Copy of it, and Paste into another new document.
    const std::string again = CopySelection();
    IntoNewDocument();
    Brain()->GetDocument()->SetFileIDString("pasted here again");
    EXPECT_TRUE(Paste(again));
    EXPECT_EQ(Page()->GetObjects().size(), pasted);
    EXPECT_EQ(fitsOnPage(), 1);
}

// A damaged copy of a histogram that holds the histogram's output set as a plain set, with the
// source's pipes naming those columns: the graph must not take its own source's output as new
// data (each such column made another, and the paste never ended).
TEST_F(GPagePasteTest, AHistogramTakesNoColumnItsOwnSourceMade)
{
    const std::string bytes =
        ReadWholeFile(TestDataFolder() + "/page-fragments/histogram-taking-its-own-output.fragment");
    ASSERT_FALSE(bytes.empty());
    Brain()->GetDocument()->SetFileIDString("another");
    Paste("<FileIDString>this</FileIDString>\n" + bytes);
    for (int32_t id : Page()->GetDescendantIDs()) {
        const auto* histogram = dynamic_cast<GUIGraphHistogram*>(Page()->FindDescendantByID(id));
        if (histogram == nullptr)
            continue;
        for (int32_t input : histogram->GetInputIDs()) {
            const auto* column = dynamic_cast<GData*>(GetDataObjectPtr(input));
            ASSERT_NE(column, nullptr);
            EXPECT_NE(column->GetDataSourceID(), histogram->GetSourceID()) << input;
        }
    }
}

// ---- Fragments that Open would not take ----

// A fragment that Copy did not write whole, or that holds what a copy of page objects never
// holds, pastes nothing, leaves no undo step, and names the line where it goes wrong.
TEST_F(GPagePasteTest, ADamagedPageObjectFragmentIsRefusedWholeWithItsLine)
{
    BuildEveryKindDocument(Brain(), m_Build);
    GDocument* document = Brain()->GetDocument();
    document->SetFileIDString("first document");
    const std::string whole = CopyAll();
    document->SetFileIDString("second document");
    Page()->SelectAllObjects(false);
    const std::string models = "<Stop>End of CurveFit FunctionModels";
    const std::string objectsEnd = "<Stop>End of GUIObjects";
    const std::string dataSetID = ValueOf(whole, "<DataSet>", "ID");
    const std::string baseID = ValueOf(whole, "<PageGraphCartesian>", "GraphPlotBaseColumnID");
    std::string groups;
    for (int depth = 0; depth < 65; ++depth)
        groups += "<PageGroup>\n<ID>" + std::to_string(1999990000 + depth) + " </ID>\n";
    for (int depth = 0; depth < 65; ++depth)
        groups += "</PageGroup>\n";

    std::vector<DamagedCase> cases;
    auto add = [&cases](std::string what, std::string text, int line) {
        cases.push_back({std::move(what), std::move(text), line});
    };
    int line = 0;
    std::string text = WithInserted(whole, models, "<DataSet>", "<Radians>0</Radians>\n", &line);
    add("the document's angle unit among the data", text, line);
    text = WithInserted(whole, models, "<DataSet>", "<NumSmoothingPoints>5</NumSmoothingPoints>\n",
                        &line);
    add("the document's smoothing among the data", text, line);
    text =
        WithInserted(whole, models, "<DataSet>", "<CustomCurveFit>a*x</CustomCurveFit>\n", &line);
    add("a custom curve fit among the data", text, line);
    text = WithInserted(whole, "", objectsEnd, "<Page>\n<ID>1999999990 </ID>\n</Page>\n", &line);
    add("a page among the objects", text, line);
    text = WithInserted(whole, "", objectsEnd, "<PageTitle>Pasted</PageTitle>\n", &line);
    add("a page title among the objects", text, line);
    text = WithValue(whole, "<PageHelperDataCurveFit>", "CurveFitFunctionID", "1999999999", &line);
    add("a fit box naming a missing model", text, line);
    text = WithValue(whole, "<PageGraphCartesian>", "GraphPlotTraceIDPairs",
                     "1 1999999998 1999999999 ", &line);
    add("trace pairs naming missing objects", text, line);
    text = WithValue(whole, "<PageGraphCartesian>", "GraphPlotTraceIDPairs",
                     "1 " + baseID + " " + dataSetID + " ", &line);
    add("a trace pair whose trace is a data set", text, line);
    text =
        WithValue(whole, "<PageHelperDataStatistics>", "GUIHelperTraceColumnID", dataSetID, &line);
    add("a result box analysing a data set", text, line);
    text = WithInserted(whole, "", objectsEnd, groups, &line);
    add("groups nested deeper than the Group command makes them", text, line + 2 * 64);
    // Two columns of one data set under one identifier, where a copy may write a data set
    // again: both would keep it, and the saved document would not open.
    const std::size_t firstColumn = whole.find("<DataColumn>", whole.find(models));
    const std::size_t secondColumn = whole.find("<DataColumn>", firstColumn + 1);
    ASSERT_LT(secondColumn, whole.find("</DataSet>", firstColumn));
    const std::size_t firstID = whole.find("<ID>", firstColumn) + 4;
    const std::size_t secondID = whole.find("<ID>", secondColumn) + 4;
    text = whole;
    text.replace(secondID, whole.find("</ID>", secondID) - secondID,
                 whole.substr(firstID, whole.find("</ID>", firstID) - firstID));
    add("two columns of a data set with one identifier", text, LineOf(whole, "<ID>", firstColumn));
    add("the first half", whole.substr(0, whole.size() / 2), 0);
    text = whole;
    text.erase(text.find(objectsEnd),
               text.find('\n', text.find(objectsEnd)) + 1 - text.find(objectsEnd));
    add("an end marker gone", text, 0);
    // Pasted into another document, only the data that the objects use is read: what they
    // own must be there too, as a copy writes it.
    const std::string fftSetName = "<DataSetName>FFT 1</DataSetName>";
    const std::size_t usedFFTSet = whole.rfind("<DataSet>", whole.rfind(fftSetName));
    ASSERT_GT(usedFFTSet, whole.find(fftSetName));
    text = whole;
    text.erase(usedFFTSet, whole.find("</DataSet>\n", usedFFTSet) + 11 - usedFFTSet);
    // The damage shows where the FFT source's first copy names the data set it fills.
    add("the FFT graph's data set only among what the objects own", text,
        LineOf(text, "<DataPipe>", text.find("<FilterPipeFitterType>2</FilterPipeFitterType>")));
    // What Open refuses in a graph and in the cells, a paste refuses too.
    for (const char* size : {"0", "inf", "1e-35", "1e30"}) {
        text = WithValue(whole, "<PageGraphHistogram>", "GraphPlotHistogramBinSize", size, &line);
        add(std::string("a histogram graph's bin size of ") + size, text, line);
    }
    // "0.5" split into "0" and "5": each line is as a save writes it, the count after them is
    // one short.
    const std::size_t cell = whole.find("\n0.5\n", whole.find("<ColumnCells>"));
    ASSERT_NE(cell, std::string::npos);
    text = whole;
    text.replace(cell + 2, 1, "\n");
    add("a cell line split in two", text,
        LineOf(text, "<ColumnCells>", whole.rfind("<ColumnCells>", cell)));
    ExpectRefused(cases, [this](const std::string& fragment) { return Paste(fragment); });

    // The whole fragment pastes, into another document and into the one it came from.
    EXPECT_TRUE(Paste(whole));
    document->SetFileIDString("first document");
    EXPECT_TRUE(Paste(whole));
}

namespace {

std::vector<GObjectRef> RunOneSelection(GDataWorld* world)
{
    GDataSet* set = world->FindDataSetByName("Run 1");
    return {GObjectRef{GObjectTypeCode::kDataSet, set != nullptr ? set->GetID() : 0}};
}

}  // namespace

// The data browser's paste is as strict: no settings of a document, no page, no cut fragment,
// no source filling what is not a column.
TEST_F(GPagePasteTest, ADamagedDataFragmentIsRefusedWholeWithItsLine)
{
    BuildEveryKindDocument(Brain(), m_Build);
    GDocument* document = Brain()->GetDocument();
    document->SetFileIDString("first document");
    GDataWorld* world = m_Build.World();
    std::string whole;
    ASSERT_EQ(world->WriteSelectionToXMBL(RunOneSelection(world), &whole), 0);
    ASSERT_NE(whole.find("<CalcColumnSource>"), std::string::npos);
    document->SetFileIDString("second document");
    const std::string stop = "<Stop>End of DataSets and Columns";
    int tableID = 0;
    for (GStdObject* child : Page()->GetChildren()) {
        if (child->GetType() == GObjectTypeCode::kPageTable)
            tableID = child->GetID();
    }
    ASSERT_NE(tableID, 0);
    std::string pipe = ValueOf(whole, "<CalcColumnSource>", "DataPipe");
    const std::size_t outputs = pipe.find('\n', 1) + 1;
    pipe.replace(outputs, pipe.find('\n', outputs) - outputs, "1 " + std::to_string(tableID) + " ");

    std::vector<DamagedCase> cases;
    int line = 0;
    std::string text = WithInserted(whole, "", stop, "<Radians>0</Radians>\n", &line);
    cases.push_back({"the document's angle unit", text, line});
    text = WithInserted(whole, "", stop, "<NumSmoothingPoints>5</NumSmoothingPoints>\n", &line);
    cases.push_back({"the document's smoothing", text, line});
    text = WithInserted(whole, "", stop, "<CustomCurveFit>a*x</CustomCurveFit>\n", &line);
    cases.push_back({"a custom curve fit", text, line});
    text = WithInserted(whole, "", stop,
                        "<Page>\n<ID>1999999990 </ID>\n<PageTitle>x</PageTitle>\n</Page>\n", &line);
    cases.push_back({"a page", text, line});
    text = WithValue(whole, "<CalcColumnSource>", "DataPipe", pipe, &line);
    cases.push_back({"a pipe filling a data table", text, line});
    cases.push_back({"the first half", whole.substr(0, whole.size() / 2), 0});
    const std::size_t cell = whole.find("\n0.5\n", whole.find("<ColumnCells>"));
    ASSERT_NE(cell, std::string::npos);
    text = whole;
    text.replace(cell + 1, 3, "x0.5");
    cases.push_back({"a cell line no save writes", text, LineOf(whole, "\n0.5\n") + 1});
    // "0.5" split into "0" and "5": each line is as a save writes it, the count after them
    // is one short.
    text = whole;
    text.replace(cell + 2, 1, "\n");
    cases.push_back({"a cell line split in two", text,
                     LineOf(text, "<ColumnCells>", whole.rfind("<ColumnCells>", cell))});
    // A count of cells that reading meets before any: as Open, it is refused before reading.
    text =
        WithInserted(whole, "", "<ColumnCells>", "<ColumnCellCount>1</ColumnCellCount>\n", &line);
    cases.push_back({"a cell count before the cells", text, line});
    {
        // A column holding its cells twice, with a count of both: as Open, refused from the
        // first block's begin tag, where reading would append the second block to the first.
        const std::string end = "</ColumnCells>\n";
        const std::size_t cells = whole.find("<ColumnCells>");
        const std::size_t afterCells = whole.find(end, cells) + end.size();
        const std::string block = whole.substr(cells, afterCells - cells);
        const int count = std::stoi(ValueOf(whole.substr(afterCells), "", "ColumnCellCount"));
        ASSERT_GT(count, 0);
        text = whole.substr(0, afterCells) + block + whole.substr(afterCells);
        text = WithValue(text, block + block, "ColumnCellCount", std::to_string(2 * count), &line);
        cases.push_back({"a column holding its cells twice", text, LineOf(whole, "<ColumnCells>")});
    }
    ExpectRefused(cases, [world](const std::string& fragment) {
        return world->PasteFromXMBL(fragment, GDataMsg::kDataBrowserPaste) == 1;
    });

    EXPECT_EQ(world->PasteFromXMBL(whole, GDataMsg::kDataBrowserPaste), 1);
    document->SetFileIDString("first document");
    EXPECT_EQ(world->PasteFromXMBL(whole, GDataMsg::kDataBrowserPaste), 1);
}

namespace {

// Where the `copy`-th (from 0) element of the source with the identifier begins in the text;
// npos when there are fewer copies.
std::size_t SourceCopyAt(const std::string& text, const std::string& id, int copy)
{
    const std::string opening = "<CalcColumnSource>";
    std::size_t at = text.find(opening);
    for (; at != std::string::npos; at = text.find(opening, at + 1)) {
        const std::size_t idAt = text.find("<ID>", at);
        const std::size_t idEnd = text.find("</ID>", idAt);
        std::string read = text.substr(idAt + 4, idEnd - idAt - 4);
        while (!read.empty() && read.back() == ' ')
            read.pop_back();
        if (read == id && copy-- == 0)
            return at;
    }
    return at;
}

// A change of an element's text; it answers the line, counted from the element's first line as
// 0, from which the element is damaged.
using ElementChange = std::function<int(std::string&)>;

// The text with the `copy`-th element of the source changed; `line` receives the line (from 1)
// from which the text is then damaged.
std::string WithSourceCopy(const std::string& text, const std::string& id, int copy,
                           const ElementChange& change, int* line)
{
    const std::size_t at = SourceCopyAt(text, id, copy);
    if (at == std::string::npos)
        return text;
    const std::string closing = "</CalcColumnSource>";
    const std::size_t end = text.find(closing, at) + closing.size();
    std::string element = text.substr(at, end - at);
    *line = LineOf(text, "<CalcColumnSource>", at) + change(element);
    return text.substr(0, at) + element + text.substr(end);
}

// Gives a leaf of the element another value: the element is damaged from the leaf's line.
ElementChange SetLeaf(const std::string& tag, const std::string& value)
{
    return [tag, value](std::string& element) {
        int line = 0;
        element = WithValue(element, "", tag, value, &line);
        return line - 1;
    };
}

// Removes the lines of the leaves: the element is damaged from its first line.
ElementChange DropLeaves(const std::vector<std::string>& tags)
{
    return [tags](std::string& element) {
        for (const std::string& tag : tags) {
            const std::size_t at = element.find("<" + tag + ">");
            if (at == std::string::npos)
                continue;
            const std::size_t lineStart = element.rfind('\n', at) + 1;
            element.erase(lineStart, element.find('\n', at) + 1 - lineStart);
        }
        return 0;
    };
}

}  // namespace

// A histogram or FFT graph shows what its source fills in a data set of the source's own: a
// fragment whose copy of such a source is anything else (as another calculated column, with the
// other graph's kind of fitter, or without its data set) would paste a graph that shows nothing
// and whose copy would not paste again. It is refused whole; a sound one pastes, and what was
// pasted copies and pastes again.
TEST_F(GPagePasteTest, AGraphsSourceThatIsNoSourceOfItsKindIsRefused)
{
    BuildEveryKindDocument(Brain(), m_Build);
    GDocument* document = Brain()->GetDocument();
    document->SetFileIDString("first document");
    const std::string whole = CopyAll();
    document->SetFileIDString("second document");
    Page()->SelectAllObjects(false);
    const std::string fftSource =
        ValueOf(whole, "<PageGraphFFT>", "GraphPlotHistogramGraphDataSource");
    const std::string histogramSource =
        ValueOf(whole, "<PageGraphHistogram>", "GraphPlotHistogramGraphDataSource");
    // Data section A, then section B: each holds the graphs' sources.
    ASSERT_NE(SourceCopyAt(whole, fftSource, 1), std::string::npos);
    ASSERT_NE(SourceCopyAt(whole, histogramSource, 1), std::string::npos);

    std::vector<DamagedCase> cases;
    int line = 0;
    std::string text = WithSourceCopy(
        whole, fftSource, 1,
        DropLeaves({"FilterPipeFitterType", "FilterMode", "FilterOutputDataSetID"}), &line);
    cases.push_back({"the FFT source written again as a plain calculated column", text, line});
    text = WithSourceCopy(whole, fftSource, 0, SetLeaf("FilterMode", "1"), &line);
    cases.push_back({"the FFT source filling columns of each input's data set", text, line});
    text = WithSourceCopy(whole, fftSource, 0, SetLeaf("FilterPipeFitterType", "3"), &line);
    cases.push_back({"the FFT source with a histogram's fitter", text, line});
    text = WithSourceCopy(whole, fftSource, 1, SetLeaf("FilterOutputDataSetID", "0"), &line);
    cases.push_back({"the FFT source without its data set", text, line});
    text = WithSourceCopy(whole, histogramSource, 1, SetLeaf("FilterPipeFitterType", "1"), &line);
    cases.push_back({"the histogram source with a calculated column's fitter", text, line});
    ExpectRefused(cases, [this](const std::string& fragment) { return Paste(fragment); });

    const std::size_t objects = Page()->GetObjects().size();
    ASSERT_TRUE(Paste(whole));
    const std::size_t pasted = Page()->GetObjects().size() - objects;
    ASSERT_GT(pasted, 0u);
    const std::string again = CopySelection();
    document->SetFileIDString("third document");
    ASSERT_TRUE(Paste(again));
    EXPECT_EQ(Page()->GetObjects().size() - objects, 2 * pasted);
}

// A histogram or FFT graph owns its source and the data set that source fills; a copy writes
// them with what the graph owns and again with everything it uses. Pasted into another
// document, the graphs come with one source and one data set each, besides the data they
// show, and no copy is left that nothing uses.
TEST_F(GPagePasteTest, GraphsPastedIntoAnotherDocumentBringOneCopyOfWhatTheyOwn)
{
    BuildEveryKindDocument(Brain(), m_Build);
    GDocument* document = Brain()->GetDocument();
    document->SetFileIDString("first document");
    Page()->SelectAllObjects(false);
    for (GUIObject* object : Page()->GetObjects())
        object->SetSelected(dynamic_cast<GUIGraphHistogram*>(object) != nullptr);
    const std::string copied = CopySelection();
    const std::vector<int32_t> setsBefore = m_Build.World()->GetChildIDs();
    const std::vector<int32_t> sourcesBefore = Brain()->GetSourceServer()->GetChildIDs();
    document->SetFileIDString("second document");
    Page()->SelectAllObjects(false);
    ASSERT_TRUE(Paste(copied));

    std::vector<GUIGraphHistogram*> graphs;
    for (GUIObject* object : Page()->GetSelectedObjects())
        if (auto* graph = dynamic_cast<GUIGraphHistogram*>(object))
            graphs.push_back(graph);
    ASSERT_EQ(graphs.size(), 2u);  // the histogram and the FFT graph
    const auto added = [](const std::vector<int32_t>& before, const std::vector<int32_t>& now) {
        std::set<int32_t> ids(now.begin(), now.end());
        for (int32_t id : before)
            ids.erase(id);
        return ids;
    };
    // Each graph's source and data set, and the one data set of the columns both show.
    std::set<int32_t> used;
    std::set<int32_t> usedSources;
    for (const GUIGraphHistogram* graph : graphs) {
        usedSources.insert(graph->GetSourceID());
        used.insert(graph->GetOutputDataSetID());
        for (int32_t input : graph->GetInputIDs())
            used.insert(GetDataObjectPtr(input)->GetParent()->GetID());
    }
    EXPECT_EQ(added(sourcesBefore, Brain()->GetSourceServer()->GetChildIDs()), usedSources);
    EXPECT_EQ(added(setsBefore, m_Build.World()->GetChildIDs()), used);
    EXPECT_EQ(used.size(), 3u);
    for (const GUIGraphHistogram* graph : graphs)
        EXPECT_FALSE(Counts(graph).empty());
}

// Undo of a paste puts back every object as it was, down to the flags a kind answers for
// otherwise (a shape's transparency is its content's, a group's always on): what the page
// writes afterwards is what it wrote before the paste.
TEST_F(GPagePasteTest, UndoingAPasteLeavesThePageAsItWas)
{
    BuildSampleDocument(Brain(), m_Build, true);
    const auto written = [this] {
        GFileIO resetDepth;
        std::ostringstream out;
        Page()->WriteToXMBL(out);
        return out.str();
    };
    Page()->SelectAllObjects(false);
    const std::string before = written();
    ASSERT_NE(before.find("<BackgroundTransparent>0"), std::string::npos);
    for (bool sameDocument : {true, false}) {
        SCOPED_TRACE(sameDocument ? "pasted where it was copied" : "pasted from elsewhere");
        Brain()->GetDocument()->SetFileIDString("copied here");
        const std::string fragment = CopyAll();
        Page()->SelectAllObjects(false);
        if (!sameDocument)
            Brain()->GetDocument()->SetFileIDString("pasted here");
        ASSERT_TRUE(Paste(fragment));
        SendMessageToBrain(GUndoMsg::kUndo, nullptr);
        DeliverPosted();
        Page()->SelectAllObjects(false);
        EXPECT_EQ(written(), before);
    }
}

// Whatever the user selects on a page of every kind of object (each object alone with its
// result boxes, a table of what a histogram computes, everything at once), the copy pastes
// into a new document: a copied source comes with the columns it reads.
TEST_F(GPagePasteTest, EveryCopyOfADocumentOfEveryKindPastesIntoANewDocument)
{
    BuildEveryKindDocument(Brain(), m_Build);
    GUIGraphHistogram* histogram = nullptr;
    for (GUIObject* object : Page()->GetObjects())
        if (object->GetType() == GObjectTypeCode::kPageGraphHistogram)
            histogram = dynamic_cast<GUIGraphHistogram*>(object);
    ASSERT_NE(histogram, nullptr);
    ASSERT_FALSE(Counts(histogram).empty());
    // A table of the histogram's bins and counts alone: its columns' source reads Height,
    // which the table does not show.
    const int32_t tableID = Page()->Message(GPageMsg::kCreateNewTable, nullptr);
    auto* table = dynamic_cast<GUITable*>(Page()->FindDescendantByID(tableID));
    ASSERT_NE(table, nullptr);
    table->SetColumns({}, true);
    ASSERT_TRUE(table->AddDataSetColumns(histogram->GetOutputDataSetID(), 0));
    DeliverPosted();
    Brain()->GetDocument()->SetFileIDString("copied here");

    std::vector<std::pair<std::string, std::string>> copies;
    for (GUIObject* object : Page()->GetObjects()) {
        if (object->HasOwner())
            continue;  // a result box travels with its graph
        Page()->SelectAllObjects(false);
        object->SetSelected(true);
        copies.emplace_back("a copy of an object of type " + std::to_string(object->GetType()) +
                                (object == table ? " (the table of bins and counts)" : ""),
                            CopySelection());
    }
    copies.emplace_back("a copy of the whole page", CopyAll());
    ASSERT_GE(copies.size(), 9u);

    for (const auto& [what, fragment] : copies) {
        SCOPED_TRACE(what);
        m_Fakes.m_Boxes.AnswerAnyWithOK();
        SendMessageToBrain(GDocMsg::kFileNew, nullptr);
        DeliverPosted();
        Brain()->GetDocument()->SetFileIDString("pasted here");
        m_Fakes.m_Boxes.Forget();
        m_Fakes.m_Boxes.AnswerAnyWithOK();
        EXPECT_TRUE(Paste(fragment));
        EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts(), std::vector<std::string>{});
        EXPECT_FALSE(Page()->GetSelectedObjects().empty());
    }
}

namespace {

// Cells of every kind a column holds: numbers of any bits (not finite ones too), empty and
// struck-through cells, texts with characters a fragment escapes, a CR or bytes that are not
// UTF-8 (whose columns the paste reads line by line).
std::vector<GCell> RandomCells(std::mt19937_64& random, bool plainTexts)
{
    const std::vector<std::string> texts = plainTexts
                                               ? std::vector<std::string>{"abc", "12:30", "", "Z1"}
                                               : std::vector<std::string>{"a<b>&c", "x\ry", "\xe9t\xe9"};
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_int_distribution<std::uint64_t> bits;
    std::uniform_int_distribution<std::size_t> pick(0, texts.size() - 1);
    std::vector<GCell> cells;
    for (int row = 0; row < 400; ++row) {
        const int kind = percent(random);
        if (kind < 80)
            cells.push_back(CellBuilders::Number(std::bit_cast<double>(bits(random))));
        else if (kind < 85)
            cells.push_back(CellBuilders::Number(row * 0.25, kCellStruckThrough));
        else if (kind < 90)
            cells.push_back(CellBuilders::Number(0.0, kCellEmpty));
        else
            cells.push_back(CellBuilders::Text(texts[pick(random)],
                                               kind < 95 ? kCellValid : kCellStruckThrough));
    }
    return cells;
}

// Every cell of every column of the data world, by data set and column name, bit for bit.
std::map<std::string, std::vector<std::string>> AllCells(GDataWorld* world)
{
    std::map<std::string, std::vector<std::string>> all;
    for (GStdObject* child : world->GetChildren()) {
        auto* set = dynamic_cast<GDataSet*>(child);
        if (set == nullptr)
            continue;
        for (GStdObject* data : set->GetChildren()) {
            auto* column = dynamic_cast<GColumn*>(data);
            if (column == nullptr)
                continue;
            std::vector<std::string>& cells = all[set->GetName() + " / " + column->GetName()];
            for (const GCell& cell : column->GetCells())
                cells.push_back(std::to_string(cell.GetStatus()) + " " +
                                std::to_string(cell.GetKind()) + " " +
                                std::to_string(std::bit_cast<std::uint64_t>(cell.GetValue())) +
                                " " + cell.GetText());
        }
    }
    return all;
}

}  // namespace

// A paste reads the numbers its look through the fragment converted, where reading the
// fragment's lines used to convert them again: into a new document, both make the same cells,
// for columns whose lines are all looked through in place and for those read line by line.
TEST_F(GPagePasteTest, CellsPastedFromTheNumbersOfTheCheckAreThoseReadFromTheLines)
{
    for (bool plainTexts : {true, false}) {
        SCOPED_TRACE(plainTexts ? "plain texts" : "texts with a CR, escapes and Windows bytes");
        BuildSampleDocument(Brain(), m_Build, true);
        std::mt19937_64 random(plainTexts ? 116 : 117);
        for (GStdObject* child : m_Build.World()->GetChildren()) {
            auto* set = dynamic_cast<GDataSet*>(child);
            if (set == nullptr)
                continue;
            for (GStdObject* data : set->GetChildren()) {
                auto* column = dynamic_cast<GColumn*>(data);
                if (column != nullptr && !column->HasDataSource())
                    column->SetCells(RandomCells(random, plainTexts));
            }
        }
        DeliverPosted();
        Brain()->GetDocument()->SetFileIDString("copied here");
        const std::string fragment = CopyAll();
        IntoNewDocument();
        ASSERT_TRUE(Paste(fragment));
        const auto pasted = AllCells(m_Build.World());
        IntoNewDocument();
        GTextViewStream in(fragment);
        ASSERT_EQ(Page()->PasteFragmentText(in, nullptr), 0);
        DeliverPosted();
        const auto readFromLines = AllCells(m_Build.World());
        ASSERT_GE(pasted.size(), 2u);
        EXPECT_EQ(pasted, readFromLines);
    }
}

// A pasted fragment whose calculated columns read each other, which only a fragment written
// elsewhere or damaged holds, is named in a message as Open names such a document; a fragment
// without one pastes without a word.
TEST_F(GPagePasteTest, PastedCalculatedColumnsThatReadEachOtherAreNamed)
{
    BuildEveryKindDocument(Brain(), m_Build);
    ASSERT_TRUE(AddThriceColumn(Brain()));
    Brain()->GetDocument()->SetFileIDString("copied here");
    const std::string whole = CopyAll();

    // Twice, 2 * Height, becomes 2 * Thrice, and Thrice is 3 * Twice.
    const std::string cycle = WithTwiceReadingThrice(whole, Brain());
    ASSERT_NE(cycle, "");

    struct Case {
        const char* what;
        std::string fragment;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {"the copy as written", whole, {}},
        {"columns that read each other",
         cycle,
         {"The calculated columns Run 1 2:Twice, Run 1 2:Thrice read each other, so none of them "
          "can be calculated; they are left empty."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_Fakes.m_Boxes.AnswerAnyWithOK();
        SendMessageToBrain(GDocMsg::kFileNew, nullptr);
        DeliverPosted();
        Brain()->GetDocument()->SetFileIDString("pasted here");
        m_Fakes.m_Boxes.Forget();
        m_Fakes.m_Boxes.AnswerAnyWithOK();
        EXPECT_TRUE(Paste(c.fragment));
        EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts(), c.shown);
    }
}

// Objects copied with a calculated column whose expression names other columns than it reads,
// or makes no function, and pasted into another document would bring a column computing
// another thing than it shows: the copy is refused from the line of the expression the paste
// reads (the copy of the last data sections, which a paste into another document reads).
TEST_F(GPagePasteTest, AnExpressionThatIsNotWhatItsColumnReadsIsRefused)
{
    BuildEveryKindDocument(Brain(), m_Build);
    GDocument* document = Brain()->GetDocument();
    document->SetFileIDString("first document");
    const std::string whole = CopyAll();
    Page()->SelectAllObjects(false);
    document->SetFileIDString("second document");
    const std::string expression = "<CalcExpression>2*\"Height\"</CalcExpression>";
    ASSERT_NE(whole.find(expression), std::string::npos);
    const int lastLine = LineOf(whole, expression, whole.rfind(expression));

    std::vector<DamagedCase> cases;
    // The last two are defined by the engine, and refused by the column dialog's check.
    for (const char* changed :
         {"2*\"Time\"", "2*\"Teight\"", "2*\"Height\"*", "2*<-\"Height\"", "sm[oth(\"Height\")"}) {
        cases.push_back(
            {changed,
             ReplaceAll(whole, expression,
                        "<CalcExpression>" + std::string(changed) + "</CalcExpression>"),
             lastLine});
    }
    ExpectRefused(cases, [this](const std::string& text) { return Paste(text); });
    m_Fakes.m_Boxes.Forget();
    EXPECT_TRUE(Paste(whole));
    EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts(), std::vector<std::string>{});
}

// Lines put on the clipboard by another program, which no save of ours writes but the reader
// may take: a paste that takes the numbers its check converted makes the cells that reading
// the lines makes, and refuses what it refuses.
TEST_F(GPagePasteTest, OutsideCellLinesPasteAsTheirLinesRead)
{
    const std::vector<std::string> lines = {
        " 1.5", "1.5 ", "\t2", "+1", "-0", "1e400", "1E+999", "-1E+999", "1E-999", "4.9E-325",
        "nan", "NaN", "-nan", "inf", "-inf", "0x1p3", "1e", ".", "1.", "00012", "1,5", "1e+0005",
        "1" + std::string(5000, '0'), "0." + std::string(5000, '3'),
        std::string(400, '9') + "E-400", "Z1 1:1e400", "Z3 1:nan", "Z1 2: x", "Z1 1: 2", "Z2 2:",
        "&#49;", "Z1 2:&#49;", "Z1 2:&lt;&amp;", "Z1 2:&bogus;", "Z1 1:&#49;"};
    BuildSampleDocument(Brain(), m_Build, true);
    Brain()->GetDocument()->SetFileIDString("copied here");
    const std::string whole = CopyAll();
    const std::string begin = "<ColumnCells>";
    const std::string end = "</ColumnCells>";
    // Each line twice between two numbers, in every cell value of the fragment.
    std::vector<std::pair<std::string, std::string>> values;
    for (const std::string& line : lines) {
        for (const std::string eol : {"\n", "\r\n"})
            values.emplace_back(line.substr(0, 40) + (eol == "\n" ? " LF" : " CR LF"),
                                eol + "3" + eol + line + eol + line + eol + "7" + eol);
    }
    for (const auto& [name, value] : values) {
        SCOPED_TRACE("line: " + name);
        std::string text = whole;
        for (std::size_t at = text.find(begin); at != std::string::npos;
             at = text.find(begin, at + 1)) {
            const std::size_t from = at + begin.size();
            text.replace(from, text.find(end, from) - from, value);
        }
        // Every cell count says four rows.
        const std::string count = "<ColumnCellCount>";
        for (std::size_t at = text.find(count); at != std::string::npos;
             at = text.find(count, at + 1)) {
            const std::size_t from = at + count.size();
            text.replace(from, text.find('<', from) - from, "4");
        }
        IntoNewDocument();
        const bool pasted = Paste(text);
        EXPECT_EQ(pasted, GColumn::FindDamagedCellLine(value) == std::string::npos);
        if (!pasted)
            continue;
        const auto fromCheck = AllCells(m_Build.World());
        IntoNewDocument();
        GTextViewStream in(text);
        ASSERT_EQ(Page()->PasteFragmentText(in, nullptr), 0);
        DeliverPosted();
        EXPECT_EQ(fromCheck, AllCells(m_Build.World()));
    }
}

// A page copy holds each histogram's expression more than once (with what the graph owns and
// with what it uses). A byte changed in any of them, so that the bin size no longer reads or the
// expression makes no function, is damage from the first copy's line, pasted where it was copied
// or elsewhere: the pasted histogram must never count with bins of another's making (the newest
// histogram's start).
TEST_F(GPagePasteTest, AHistogramExpressionDamagedInAnyCopyIsRefusedAtItsLine)
{
    GDataSet* run = m_Build.Set("Run 1");
    m_Build.Column(run, "Height", {1.0, 3.5, 2.0, 7.25, -1.0, 4.0, 0.125, 2.0});
    GUIGraphHistogram* quarter = NewGraph();
    ASSERT_NE(quarter, nullptr);
    quarter->SetBinning(0.25, 0.0);
    GUIGraphHistogram* other = NewGraph();
    ASSERT_NE(other, nullptr);
    other->SetBinning(1.0, -999999.95);
    DeliverPosted();
    GDocument* document = Brain()->GetDocument();
    document->SetFileIDString("first document");
    const std::string whole = CopyAll();
    Page()->SelectAllObjects(false);

    // Which copy a byte changed in cannot be told: the fragment is damaged from the first copy.
    const std::string expression = "histogram(0.25, ";
    const int firstCopyLine = LineOf(whole, expression);
    std::vector<DamagedCase> cases;
    for (std::size_t at = whole.find(expression); at != std::string::npos;
         at = whole.find(expression, at + 1)) {
        const int line = LineOf(whole, expression, at);
        std::string text = whole;
        text.replace(at + std::string("histogram(0.").size(), 1, "\xb6");
        cases.push_back({"the bin size of the expression on line " + std::to_string(line), text,
                         firstCopyLine});
        // Bins that read, in an expression that makes no function: its graph would make one.
        const std::size_t close = whole.find("\")", at);
        ASSERT_NE(close, std::string::npos);
        text = whole;
        text.replace(close + 1, 1, "(");
        cases.push_back({"the closing bracket of the expression on line " + std::to_string(line),
                         text, firstCopyLine});
    }
    ASSERT_GE(cases.size(), 4u);
    for (const char* into : {"first document", "second document"}) {
        SCOPED_TRACE(into);
        document->SetFileIDString(into);
        ExpectRefused(cases, [this](const std::string& fragment) { return Paste(fragment); });
    }
    EXPECT_TRUE(Paste(whole));
}
