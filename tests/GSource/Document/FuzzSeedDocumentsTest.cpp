// The seeds of the fuzz targets that read whole documents and clipboard fragments are written by
// the program itself: small documents that together hold every kind of object a document keeps,
// and what Copy puts on the clipboard of their pages and of their data. Each test here builds
// one seed through the program's own commands and requires it to be small, to hold the kinds it
// stands for and to open whole. With TABULIX_WRITE_FUZZ_SEEDS set to the corpus folder, the
// tests also write the seeds there, one file per target that reads them:
//   TABULIX_WRITE_FUZZ_SEEDS=$PWD/tests/fuzz/corpus build/tests/document_tests \
//     --gtest_filter='FuzzSeeds/*'
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "GSource/Core/GAsyncQueue.h"
#include "GSource/Core/GFileIO.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Data/GCalcColumnDefinition.h"
#include "GSource/Data/GCalcColumnSource.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GDocumentFileCheck.h"
#include "GSource/Document/GPage.h"
#include "GSource/Graphs/GUIGraph.h"
#include "GSource/Graphs/GUIGraphCartesian.h"
#include "GSource/Math/GMathEngine.h"
#include "GSource/PageObjects/GUIText.h"
#include "GSource/Sources/GSourceServer.h"
#include "tests/support/DocumentStreamSupport.h"
#include "tests/support/FFTGraphFixture.h"

namespace fs = std::filesystem;

namespace {

// A seed stays small, so that a fuzz run reads it in a few milliseconds: a document without the
// elements that hold what it would be anyway, and a fragment as Copy writes it.
constexpr std::size_t kMaxDocumentSeedBytes = 6 * 1024;
constexpr std::size_t kMaxFragmentSeedBytes = 12 * 1024;

// Which fuzz targets read a seed's document, its page's fragment and its data's fragment. The
// paste targets put a FileIDString of their own before what they are given, so theirs go
// without the fragment's.
// The document reader's seeds are left without the elements that change nothing; the dialogs'
// seeds are documents as saved, as the dialogs' time goes to the windows, not to reading.
const std::vector<std::string> kDocumentTargets = {"FuzzDocumentReader"};
const std::vector<std::string> kSavedDocumentTargets = {"FuzzDialogSetUp"};
const std::vector<std::string> kPageFragmentTargets = {"FuzzPageFragment", "FuzzPasteIntoDocument"};
const std::vector<std::string> kDataFragmentBodyTargets = {"FuzzPasteIntoDocument"};
const std::vector<std::string> kDataFragmentTargets = {"FuzzDataWorldFragment"};
// The target that pastes into a document the program made.
const std::vector<std::string> kPasteTargets = {"FuzzPasteIntoDocument"};

// The elements of every kind of object a document keeps, each held by at least one seed.
const std::set<std::string> kEveryKind = {"DataSet",
                                          "DataColumn",
                                          "ColumnCells",
                                          "DataSourceServer",
                                          "CalcColumnSource",
                                          "FunctionModel",
                                          "Page",
                                          "PageGraphCartesian",
                                          "PageGraphHistogram",
                                          "PageGraphFFT",
                                          "PageHelperLegend",
                                          "PageHelperDataIntegral",
                                          "PageHelperDataCurveFit",
                                          "PageHelperDataStatistics",
                                          "PageHelperPointsTangent",
                                          "PageOval",
                                          "PageRectangle",
                                          "PageGroup",
                                          "PageTable",
                                          "PageText"};

// The names of the elements the text begins, one a line.
std::set<std::string> ElementNames(const std::string& text)
{
    std::set<std::string> names;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t open = line.find_first_not_of(' ');
        if (open == std::string::npos || line[open] != '<' || line.back() != '>' ||
            line.find('<', open + 1) != std::string::npos)
            continue;
        names.insert(line.substr(open + 1, line.size() - open - 2));
    }
    return names;
}

bool OpensWhole(const std::string& text)
{
    std::istringstream in(text);
    return GDocumentFileCheck::Of(in).kind == GDocumentFileCheck::Kind::kWhole;
}

// What the program state writes after the text is read into it emptied, as Open reads it,
// without the saving time, which changes at every save.
std::string Reopened(GApplicationBrain* brain, const std::string& text)
{
    std::istringstream lines(ReadIntoEmptiedProgramAndWrite(brain, text));
    std::string kept;
    for (std::string line; std::getline(lines, line);)
        if (line.find("<ModifiedDateTime>") == std::string::npos)
            kept += line + "\n";
    return kept;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// The element's name when the line begins one ("DataSet" for "  <DataSet>"), else empty.
std::string ElementBegun(const std::string& line)
{
    const std::size_t open = line.find_first_not_of(' ');
    if (open == std::string::npos || line[open] != '<' || line.compare(open, 2, "</") == 0)
        return std::string();
    const std::size_t close = line.find('>', open);
    return close == std::string::npos ? std::string() : line.substr(open + 1, close - open - 1);
}

// Whether the line holds one whole element: its begin tag, its value and its end tag.
bool IsOneLineElement(const std::string& line)
{
    const std::string name = ElementBegun(line);
    const std::string end = "</" + name + ">";
    return !name.empty() && line.size() >= end.size() &&
           line.compare(line.size() - end.size(), end.size(), end) == 0;
}

// For each line, whether it is the first one-line element of its name inside an element of one
// of the kinds: a seed keeps those, so that it still reaches the reading of every element its
// kinds write.
std::vector<bool> FirstOfTheirKind(const std::vector<std::string>& lines,
                                   const std::set<std::string>& kinds)
{
    std::vector<bool> first(lines.size(), false);
    std::set<std::string> seen;
    std::vector<std::string> open;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::string name = ElementBegun(lines[n]);
        if (IsOneLineElement(lines[n]) && !open.empty() && kinds.count(open.back()) == 1)
            first[n] = seen.insert(open.back() + "/" + name).second;
        else if (!name.empty())
            open.push_back(name);
        else if (lines[n].find("</") != std::string::npos && !open.empty())
            open.pop_back();
    }
    return first;
}

// The document as small as it goes and still opens to the same document: without indentation
// and without the one-line elements whose absence changes nothing (the reader takes the same
// value without them), but for the first of each name in the elements of the kinds the seed
// stands for. A fuzz run then spends its time on what makes the seed's kinds.
std::string WithoutDefaultElements(GApplicationBrain* brain, const std::string& document,
                                   const std::set<std::string>& kinds)
{
    const std::string reference = Reopened(brain, document);
    const auto opensTheSame = [&](const std::vector<std::string>& lines) {
        const std::string text = Joined(lines);
        return OpensWhole(text) && Reopened(brain, text) == reference;
    };
    std::vector<std::string> lines = Lines(document);
    std::vector<std::string> unindented = lines;
    for (std::string& line : unindented)
        line.erase(0, std::min(line.size(), line.find_first_not_of(' ')));
    if (opensTheSame(unindented))
        lines = unindented;
    const std::vector<bool> keep = FirstOfTheirKind(lines, kinds);
    for (std::size_t n = lines.size(); n-- > 0;) {
        if (keep[n] || !IsOneLineElement(lines[n]))
            continue;
        std::vector<std::string> without = lines;
        without.erase(without.begin() + static_cast<std::ptrdiff_t>(n));
        if (opensTheSame(without))
            lines = std::move(without);
    }
    return Joined(lines);
}

// The fragment after its FileIDString line.
std::string AfterFileID(const std::string& fragment)
{
    const std::size_t end = fragment.find('\n');
    return fragment.rfind("<FileIDString>", 0) == 0 && end != std::string::npos
               ? fragment.substr(end + 1)
               : fragment;
}

void WriteSeed(const fs::path& corpus, const std::vector<std::string>& targets,
               const std::string& name, const std::string& text)
{
    for (const std::string& target : targets) {
        fs::create_directories(corpus / target);
        std::ofstream(corpus / target / name, std::ios::binary) << text;
    }
}

class FuzzSeedBuilder;

struct SeedCase {
    std::string name;
    std::set<std::string> holds;  // element names the document holds
    bool copyData;                // whether its data's fragment seeds the data pastes too
    void (FuzzSeedBuilder::*build)();
};

void PrintTo(const SeedCase& seed, std::ostream* out) { *out << seed.name; }

// Builds one seed's document through the commands a user gives.
class FuzzSeedBuilder : public FFTGraphFixture, public ::testing::WithParamInterface<SeedCase> {
protected:
    GPage* Page() const { return Brain()->GetCurrentPage(); }

    // "Run 1": Time against Height, with a text, an empty and a struck cell among the heights.
    GDataSet* AddRunOne()
    {
        GDataSet* set = m_Build.Set("Run 1");
        m_Build.Column(set, "Time", {0.0, 0.5, 1.0, 1.5, 2.0, 2.5}, "s");
        m_pHeight = m_Build.Column(set, "Height",
                                   {1.0, 3.5, "tall", Cell::Empty(), Cell::Struck(4.0), 2.0}, "m");
        return set;
    }
    // A cartesian graph plotting every column of the set.
    GUIGraphCartesian* PlotSet(GDataSet* set)
    {
        const int32_t id = Page()->Message(GGraphMsg::kNewGraphCartesian, nullptr);
        DeliverPosted();
        auto* graph = dynamic_cast<GUIGraphCartesian*>(Page()->FindDescendantByID(id));
        if (graph != nullptr) {
            const std::vector<int32_t> ids = {set->GetID()};
            graph->AddDataObjects(&ids, true);
            DeliverPosted();
        }
        return graph;
    }
    static void Send(GStdObject* to, int32_t message)
    {
        if (to != nullptr)
            to->Message(message, nullptr);
        DeliverPosted();
    }
    // The page's objects as Select All and Copy put them on the clipboard.
    std::string CopyPage() const
    {
        Page()->SelectAllObjects(true);
        Page()->SelectSubordinatesOfSelection();
        GUIObjectList selection = Page()->GetSelectedObjects();
        GPage::DropOrphanSubordinates(selection);
        std::string text;
        if (!selection.empty())
            GPage::WriteObjectsFragment(selection, &text);
        return text;
    }
    // Every data set as the data browser's Copy puts them on the clipboard.
    std::string CopyData() const
    {
        std::vector<GObjectRef> sets;
        for (GStdObject* set : World()->GetChildren())
            sets.push_back(set->GetTypeAndID());
        std::string text;
        if (!sets.empty())
            World()->WriteSelectionToXMBL(sets, &text);
        return text;
    }
    std::string Save() const
    {
        GFileIO resetDepth;
        std::ostringstream out;
        Brain()->GetDocument()->WriteToXMBL(out);
        return out.str();
    }

    GColumn* m_pHeight = nullptr;  // the heights of "Run 1"

    // "Speed", calculated from the heights and times of the set.
    void AddSpeed(GDataSet* set)
    {
        auto* source = dynamic_cast<GCalcColumnSource*>(GStdObject::AllocateObject(
            GObjectTypeCode::kCalcColumnSource, Brain()->GetSourceServer()));
        ASSERT_NE(source, nullptr);
        Brain()->GetSourceServer()->AddChild(source);
        GCalcColumnDefinition definition;
        definition.m_Name = "Speed";
        definition.m_ShortName = "v";
        definition.m_Units = "m/s";
        definition.m_Expression = "2*\"Height\"+sqrt(abs(\"Time\"))";
        definition.m_DataSetChoice.m_DataSetIDs = {set->GetID()};
        source->ApplyDialogDefinition(&definition);
        DeliverPosted();
    }

public:
    void DataAndCalculatedColumn()
    {
        GDataSet* set = AddRunOne();
        AddSpeed(set);
        set->SetComments("dropped from the bench");
        Brain()->GetDocument()->SetCustomCurveFits({"a*x^2+b", "a*exp(-b*x)"});
    }

    // A graph of a calculated column, scaled to its data, with its legend and a fit.
    void GraphWithFitAndLegend()
    {
        GDataSet* set = AddRunOne();
        AddSpeed(set);
        GUIGraphCartesian* graph = PlotSet(set);
        ASSERT_NE(graph, nullptr);
        for (int32_t message :
             {GGraphMsg::kAutoscale, GGraphMsg::kLegendOn, GGraphMsg::kNewLinearFit})
            Send(graph, message);
    }

    void GraphWithResultBoxes()
    {
        GUIGraphCartesian* graph = PlotSet(AddRunOne());
        ASSERT_NE(graph, nullptr);
        for (int32_t message : {GGraphMsg::kAutoscale, GGraphMsg::kExamineOn,
                                GGraphMsg::kNewIntegral, GGraphMsg::kNewStatistics})
            Send(graph, message);
    }

    void Histogram()
    {
        AddRunOne();
        GUIGraphHistogram* histogram = NewGraph();
        ASSERT_NE(histogram, nullptr);
        histogram->AddColumns({m_pHeight->GetID()});
        DeliverPosted();
    }

    void FFT()
    {
        GColumn* signal = AddRun("Sound", "Pressure", 8, 0.125, 1.0);
        ASSERT_NE(signal, nullptr);
        GUIGraphFFT* fft = NewFFTGraph();
        ASSERT_NE(fft, nullptr);
        fft->AddColumns({signal->GetID()});
        DeliverPosted();
    }

    void ShapesTextsAndTable()
    {
        AddRunOne();
        GPage* page = Page();
        Send(page, GPageMsg::kCreateNewTable);
        Send(page, GPageMsg::kNewStaticText);
        const int32_t textID = page->Message(GPageMsg::kCreateNewText, nullptr);
        if (auto* text = dynamic_cast<GUIText*>(page->FindDescendantByID(textID)))
            text->SetText("a < b & \"c\" caf\u00E9 \u6E29\u5EA6 \U0001F600 25\u00B0C\r\nnext line");
        Send(page, GPageMsg::kCreateNewOval);
        const int32_t rectangleID = page->Message(GPageMsg::kCreateNewRectangle, nullptr);
        const int32_t ovalID = page->Message(GPageMsg::kCreateNewOval, nullptr);
        DeliverPosted();
        page->SelectAllObjects(false);
        for (int32_t id : {rectangleID, ovalID})
            Send(page->FindDescendantByID(id), GViewMsg::kSelect);
        Send(page, GPageMsg::kGroupObjects);
    }

    // Texts that a window could take for markup, where a document carries them into dialogs.
    void MarkupTexts()
    {
        GDataSet* set = AddRunOne();
        set->SetCreationTime("<img src=\"/dev/zero\">");
        set->SetSourceName("<img width=100000 height=100000>");
        GUIGraphCartesian* graph = PlotSet(set);
        ASSERT_NE(graph, nullptr);
        graph->SetTitle("<img src=\"/dev/zero\">");
        Page()->SetTitle("<b>bold</b>");
        Page()->SetPageInfo("&lt;b&gt;");
        Page()->SetDisplayPageInfo(true);
        auto* second = new GPage(GObjectTypeCode::kPage, Brain()->GetDocument());
        second->SetTitle("<a href=\"file:///\">Second</a>");
        Brain()->GetDocument()->AddChild(second);
    }
};

const std::vector<SeedCase> kSeeds = {
    {"data-and-calculated-column",
     {"Document", "DataSet", "DataColumn", "ColumnCells", "DataSourceServer", "CalcColumnSource"},
     true,
     &FuzzSeedBuilder::DataAndCalculatedColumn},
    {"graph-with-fit-and-legend",
     {"PageGraphCartesian", "PageHelperLegend", "PageHelperDataCurveFit", "FunctionModel",
      "CalcColumnSource"},
     false,
     &FuzzSeedBuilder::GraphWithFitAndLegend},
    {"graph-with-result-boxes",
     {"PageGraphCartesian", "PageHelperPointsTangent", "PageHelperDataIntegral",
      "PageHelperDataStatistics"},
     false,
     &FuzzSeedBuilder::GraphWithResultBoxes},
    {"histogram", {"PageGraphHistogram", "CalcColumnSource"}, true, &FuzzSeedBuilder::Histogram},
    {"fft", {"PageGraphFFT", "CalcColumnSource"}, true, &FuzzSeedBuilder::FFT},
    {"shapes-texts-and-table",
     {"PageTable", "PageText", "PageOval", "PageRectangle", "PageGroup"},
     false,
     &FuzzSeedBuilder::ShapesTextsAndTable},
    {"markup-texts", {"Page", "PageGraphCartesian"}, false, &FuzzSeedBuilder::MarkupTexts},
};

}  // namespace

// Each seed is small, opens whole, and holds the kinds it stands for; its fragments are small.
TEST_P(FuzzSeedBuilder, IsSmallOpensWholeAndHoldsItsKinds)
{
    const SeedCase& seed = GetParam();
    (this->*seed.build)();
    if (HasFatalFailure())
        return;
    const std::string page = CopyPage();
    const std::string data = CopyData();
    const std::string saved = Save();
    const std::string document = WithoutDefaultElements(Brain(), saved, seed.holds);
    EXPECT_LE(document.size(), kMaxDocumentSeedBytes);
    EXPECT_LE(page.size(), kMaxFragmentSeedBytes);
    EXPECT_LE(data.size(), kMaxFragmentSeedBytes);
    EXPECT_TRUE(OpensWhole(document));
    const std::set<std::string> held = ElementNames(document);
    for (const std::string& kind : seed.holds)
        EXPECT_TRUE(held.count(kind) == 1) << kind;

    if (const char* corpus = std::getenv("TABULIX_WRITE_FUZZ_SEEDS")) {
        WriteSeed(corpus, kDocumentTargets, seed.name, document);
        WriteSeed(corpus, kSavedDocumentTargets, seed.name, saved);
        if (!page.empty()) {
            WriteSeed(corpus, kPageFragmentTargets, seed.name, AfterFileID(page));
            // The paste target takes the length's evenness for the fragment's origin: the
            // same fragment a byte longer comes from the other.
            WriteSeed(corpus, kPasteTargets, seed.name + "-a-byte-longer",
                      AfterFileID(page) + "\n");
        }
        if (!data.empty() && seed.copyData) {
            WriteSeed(corpus, kDataFragmentBodyTargets, seed.name + "-data", AfterFileID(data));
            WriteSeed(corpus, kPasteTargets, seed.name + "-data-a-byte-longer",
                      AfterFileID(data) + "\n");
            WriteSeed(corpus, kDataFragmentTargets, seed.name + "-data", data);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(FuzzSeeds, FuzzSeedBuilder, ::testing::ValuesIn(kSeeds),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 c = c == '-' ? '_' : c;
                             return name;
                         });

// Together the seeds hold every kind of object a document keeps.
TEST(FuzzSeeds, TogetherHoldEveryKind)
{
    std::set<std::string> held;
    for (const SeedCase& seed : kSeeds)
        held.insert(seed.holds.begin(), seed.holds.end());
    for (const std::string& kind : kEveryKind)
        EXPECT_TRUE(held.count(kind) == 1) << kind;
}
