// The seeds of the fuzz targets that read whole documents and clipboard fragments are written by
// the program itself: small documents of one kind of object each, that together hold every kind
// a document keeps, and what Copy puts on the clipboard of their pages and of their data, shrunk
// the same way so that it pastes as it did whole. Each test here builds one seed through the
// program's own commands and requires it to be small, to hold the kinds it stands for and to
// open whole. With TABULIX_WRITE_FUZZ_SEEDS set to the corpus folder, the
// tests also write the seeds there, one file per target that reads them:
//   TABULIX_WRITE_FUZZ_SEEDS=$PWD/tests/fuzz/corpus build/tests/document_tests \
//     --gtest_filter='FuzzSeeds/*'
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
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
#include "tests/fuzz/FuzzDialogChoice.h"
#include "tests/support/DocumentStreamSupport.h"
#include "tests/support/FFTGraphFixture.h"

namespace fs = std::filesystem;

namespace {

// A seed stays small, so that a fuzz run reads it in a few milliseconds: a document without the
// elements that hold what it would be anyway, and a fragment as Copy writes it.
constexpr std::size_t kMaxDocumentSeedBytes = 4 * 1024;
constexpr std::size_t kMaxFragmentSeedBytes = 6 * 1024;

// Which fuzz targets read a seed's document, its page's fragment and its data's fragment. The
// paste targets put a FileIDString of their own before what they are given, so theirs go
// without the fragment's.
// The document reader's seeds are left without the elements that change nothing; so are the
// dialogs', one for each kind of dialog the seed stands for, padded to the length that opens it.
const std::vector<std::string> kDocumentTargets = {"FuzzDocumentReader"};
const std::vector<std::string> kDialogTargets = {"FuzzDialogSetUp"};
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

// The saved document without the saving time, which changes at every save.
std::string WithoutSavingTime(const std::string& saved)
{
    std::istringstream lines(saved);
    std::string kept;
    for (std::string line; std::getline(lines, line);)
        if (line.find("<ModifiedDateTime>") == std::string::npos)
            kept += line + "\n";
    return kept;
}

// The text with the identifiers its objects were given numbered anew in their order of
// appearance, wherever they occur: a paste gives the objects it makes identifiers of its own,
// and another paste of the same fragment others.
std::string WithIDsInOrder(const std::string& text)
{
    std::map<std::string, std::string> renumbered;
    for (std::size_t from = text.find("<ID>"); from != std::string::npos;
         from = text.find("<ID>", from + 1)) {
        const std::size_t begin = from + 4;
        const std::size_t end = text.find_first_not_of("0123456789", begin);
        if (end != std::string::npos && end > begin)
            renumbered.emplace(text.substr(begin, end - begin),
                               "#" + std::to_string(renumbered.size()));
    }
    std::string result;
    for (std::size_t n = 0; n < text.size();) {
        const std::size_t end = text.find_first_not_of("0123456789", n);
        const std::size_t stop = end == std::string::npos ? text.size() : end;
        if (stop == n) {
            result += text[n++];
            continue;
        }
        const std::string number = text.substr(n, stop - n);
        // A number of its own: not part of a name or of a decimal.
        const bool afterOther = n == 0 || (!std::isalnum(static_cast<unsigned char>(text[n - 1])) &&
                                           text[n - 1] != '.');
        const bool whole = afterOther && (stop == text.size() || text[stop] != '.');
        const auto found = renumbered.find(number);
        result += whole && found != renumbered.end() ? found->second : number;
        n = stop;
    }
    return result;
}

// What the program state writes after the text is read into it emptied, as Open reads it,
// without the saving time.
std::string Reopened(GApplicationBrain* brain, const std::string& text)
{
    return WithoutSavingTime(ReadIntoEmptiedProgramAndWrite(brain, text));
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
        if (IsOneLineElement(lines[n])) {
            // A one-line element opens nothing, whatever element holds it.
            if (!open.empty() && kinds.count(open.back()) == 1)
                first[n] = seen.insert(open.back() + "/" + name).second;
        } else if (!name.empty())
            open.push_back(name);
        else if (lines[n].find("</") != std::string::npos && !open.empty())
            open.pop_back();
    }
    return first;
}

// The text as small as it goes and still gives what it gave (opensTheSame): without
// indentation and without the one-line elements whose absence changes nothing (the reader takes
// the same value without them), but for the first of each name in the elements of the kinds the
// seed stands for. A fuzz run then spends its time on what makes the seed's kinds.
std::string WithoutDefaultElements(const std::string& text, const std::set<std::string>& kinds,
                                   const std::function<bool(const std::string&)>& givesTheSame)
{
    const auto opensTheSame = [&](const std::vector<std::string>& lines) {
        return givesTheSame(Joined(lines));
    };
    std::vector<std::string> lines = Lines(text);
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

// The document as small as it goes and still opens whole to the same document.
std::string SmallestDocument(GApplicationBrain* brain, const std::string& document,
                             const std::set<std::string>& kinds)
{
    const std::string reference = Reopened(brain, document);
    return WithoutDefaultElements(document, kinds, [&](const std::string& text) {
        return OpensWhole(text) && Reopened(brain, text) == reference;
    });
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

using DialogKind = FuzzDialogs::Kind;
using DialogKinds = std::set<DialogKind>;

// The dialogs of an object's options; with those of the data the object makes (a histogram's
// bins, a fit's model: the last data set and column); of the pages and the data of a document
// without objects.
const DialogKinds kObjectDialogs = {DialogKind::kObjectOptions};
const DialogKinds kObjectAndDataDialogs = {DialogKind::kObjectOptions, DialogKind::kDataSet,
                                           DialogKind::kSort, DialogKind::kColumn};
const DialogKinds kPageAndDataDialogs = {DialogKind::kPageOptions, DialogKind::kPageInfo,
                                         DialogKind::kDataSet, DialogKind::kSort,
                                         DialogKind::kColumn};
const DialogKinds kEveryDialogKind = {DialogKind::kObjectOptions, DialogKind::kPageOptions,
                                      DialogKind::kPageInfo,      DialogKind::kDataSet,
                                      DialogKind::kSort,          DialogKind::kColumn};

struct SeedCase {
    std::string name;
    std::set<std::string> holds;  // element names the document holds
    bool copyData;                // whether its data's fragment seeds the data pastes too
    void (FuzzSeedBuilder::*build)();
    DialogKinds dialogs;  // the kinds of dialog the dialog seeds open, one seed a kind
    // Which dialogs of those kinds: the last of each kind (the data the objects make comes
    // last), the first (the first page's texts), or every one (the data's own seeds).
    enum class Pick {
        kLast,
        kFirst,
        kEvery
    } pick = Pick::kLast;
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

    // What the program saves, without the saving time, once the fragment is pasted into the
    // document read as Open reads it: as page objects onto its first page, emptied first, or as
    // the data browser's fragment.
    std::string SavedAfterPasting(const std::string& document, const std::string& fragment,
                                  bool pageObjects) const
    {
        ReadIntoEmptiedProgramAndWrite(Brain(), document);
        std::string pasted = fragment;
        if (pageObjects) {
            Page()->DeleteAllChildren();
            DeliverPosted();
            Page()->PasteData(6, &pasted);
        } else {
            World()->PasteFromXMBL(pasted, GDataMsg::kDataBrowserPaste);
        }
        DeliverPosted();
        // The data browser's selection gathers what each paste selects, whatever was read.
        std::istringstream lines(WithoutSavingTime(Save()));
        std::string kept;
        for (std::string line; std::getline(lines, line);)
            if (line.find("<DataBrowserSelected>") == std::string::npos &&
                line.find("<DataBrowserExpanded>") == std::string::npos)
                kept += line + "\n";
        return WithIDsInOrder(kept);
    }

    // The fragment as small as it goes and still pastes into the document as it does whole;
    // its FileIDString line stays, so that it pastes as one of this document.
    std::string SmallestFragment(const std::string& document, const std::string& fragment,
                                 const std::set<std::string>& kinds, bool pageObjects)
    {
        const std::string body = AfterFileID(fragment);
        const std::string fileID = fragment.substr(0, fragment.size() - body.size());
        m_Fakes.m_Boxes.Forget();
        const std::string reference = SavedAfterPasting(document, fragment, pageObjects);
        EXPECT_TRUE(m_Fakes.m_Boxes.Shown().empty())
            << "the copied fragment did not paste: "
            << ::testing::PrintToString(m_Fakes.m_Boxes.ShownTexts());
        // A fragment without a line it needs is refused with a message, and kept whole.
        m_Fakes.m_Boxes.AnswerAnyWithOK();
        return fileID + WithoutDefaultElements(body, kinds, [&](const std::string& candidate) {
                   return SavedAfterPasting(document, fileID + candidate, pageObjects) == reference;
               });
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
    // The document's own settings and a data set of every kind of cell.
    void DataSet()
    {
        GDataSet* set = AddRunOne();
        set->SetComments("dropped from the bench");
        Brain()->GetDocument()->SetCustomCurveFits({"a*x^2+b", "a*exp(-b*x)"});
    }

    void CalculatedColumn() { AddSpeed(AddRunOne()); }

    // Texts that a window could take for markup, where a document carries them into the data
    // set's and the pages' dialogs.
    void MarkupTexts()
    {
        GDataSet* set = AddRunOne();
        set->SetCreationTime("<img src=\"/dev/zero\">");
        set->SetSourceName("<img width=100000 height=100000>");
        Page()->SetTitle("<b>bold</b>");
        Page()->SetPageInfo("&lt;b&gt;");
        Page()->SetDisplayPageInfo(true);
        auto* second = new GPage(GObjectTypeCode::kPage, Brain()->GetDocument());
        second->SetTitle("<a href=\"file:///\">Second</a>");
        Brain()->GetDocument()->AddChild(second);
    }

    // A graph of the set, scaled to its data, whose title a window could take for markup.
    void CartesianGraph()
    {
        GUIGraphCartesian* graph = PlotSet(AddRunOne());
        ASSERT_NE(graph, nullptr);
        graph->SetTitle("<img src=\"/dev/zero\">");
        Send(graph, GGraphMsg::kAutoscale);
    }

    // A legend of a calculated column's trace and of a fit's.
    void Legend()
    {
        GDataSet* set = AddRunOne();
        AddSpeed(set);
        GUIGraphCartesian* graph = PlotSet(set);
        ASSERT_NE(graph, nullptr);
        for (int32_t message : {GGraphMsg::kLegendOn, GGraphMsg::kNewLinearFit})
            Send(graph, message);
    }
    void CurveFit() { GraphWith(GGraphMsg::kNewLinearFit); }
    void Integral() { GraphWith(GGraphMsg::kNewIntegral); }
    void Statistics() { GraphWith(GGraphMsg::kNewStatistics); }
    void Tangent() { GraphWith(GGraphMsg::kExamineOn); }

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

    void Table()
    {
        AddRunOne();
        Send(Page(), GPageMsg::kCreateNewTable);
    }

    void Text()
    {
        const int32_t textID = Page()->Message(GPageMsg::kCreateNewText, nullptr);
        if (auto* text = dynamic_cast<GUIText*>(Page()->FindDescendantByID(textID)))
            text->SetText("a < b & \"c\" caf\u00E9 \u6E29\u5EA6 \U0001F600 25\u00B0C\r\nnext line");
        DeliverPosted();
    }

    void StaticText() { Send(Page(), GPageMsg::kNewStaticText); }
    void Oval() { Send(Page(), GPageMsg::kCreateNewOval); }
    void Rectangle() { Send(Page(), GPageMsg::kCreateNewRectangle); }

    void Group()
    {
        GPage* page = Page();
        const int32_t rectangleID = page->Message(GPageMsg::kCreateNewRectangle, nullptr);
        const int32_t ovalID = page->Message(GPageMsg::kCreateNewOval, nullptr);
        DeliverPosted();
        page->SelectAllObjects(false);
        for (int32_t id : {rectangleID, ovalID})
            Send(page->FindDescendantByID(id), GViewMsg::kSelect);
        Send(page, GPageMsg::kGroupObjects);
    }

private:
    // A graph of "Run 1" given the command that adds what the seed stands for.
    void GraphWith(int32_t command)
    {
        GUIGraphCartesian* graph = PlotSet(AddRunOne());
        ASSERT_NE(graph, nullptr);
        Send(graph, command);
    }
};

// One seed per kind of object, so that a fuzz run reads one kind and little else.
const std::vector<SeedCase> kSeeds = {
    {"data-set",
     {"Document", "DataSet", "DataColumn", "ColumnCells"},
     true,
     &FuzzSeedBuilder::DataSet,
     kPageAndDataDialogs,
     SeedCase::Pick::kEvery},
    {"calculated-column",
     {"DataSourceServer", "CalcColumnSource"},
     true,
     &FuzzSeedBuilder::CalculatedColumn,
     kPageAndDataDialogs,
     SeedCase::Pick::kEvery},
    {"markup-texts",
     {"Page"},
     false,
     &FuzzSeedBuilder::MarkupTexts,
     kPageAndDataDialogs,
     SeedCase::Pick::kFirst},
    {"cartesian-graph",
     {"PageGraphCartesian"},
     false,
     &FuzzSeedBuilder::CartesianGraph,
     kObjectDialogs},
    {"legend", {"PageHelperLegend"}, false, &FuzzSeedBuilder::Legend, kObjectAndDataDialogs},
    {"curve-fit",
     {"PageHelperDataCurveFit", "FunctionModel"},
     false,
     &FuzzSeedBuilder::CurveFit,
     kObjectAndDataDialogs},
    {"integral", {"PageHelperDataIntegral"}, false, &FuzzSeedBuilder::Integral, kObjectDialogs},
    {"statistics",
     {"PageHelperDataStatistics"},
     false,
     &FuzzSeedBuilder::Statistics,
     kObjectDialogs},
    {"tangent", {"PageHelperPointsTangent"}, false, &FuzzSeedBuilder::Tangent, kObjectDialogs},
    {"histogram",
     {"PageGraphHistogram", "CalcColumnSource"},
     true,
     &FuzzSeedBuilder::Histogram,
     kObjectAndDataDialogs},
    {"fft",
     {"PageGraphFFT", "CalcColumnSource"},
     true,
     &FuzzSeedBuilder::FFT,
     kObjectAndDataDialogs},
    {"table", {"PageTable"}, false, &FuzzSeedBuilder::Table, kObjectDialogs},
    {"text", {"PageText"}, false, &FuzzSeedBuilder::Text, kObjectDialogs},
    {"static-text", {"PageText"}, false, &FuzzSeedBuilder::StaticText, kObjectDialogs},
    {"oval", {"PageOval"}, false, &FuzzSeedBuilder::Oval, kObjectDialogs},
    {"rectangle", {"PageRectangle"}, false, &FuzzSeedBuilder::Rectangle, kObjectDialogs},
    {"group", {"PageGroup"}, false, &FuzzSeedBuilder::Group, kObjectDialogs},
};

}  // namespace

// Each seed is small, opens whole, and holds the kinds it stands for; its fragments are small.
TEST_P(FuzzSeedBuilder, IsSmallOpensWholeAndHoldsItsKinds)
{
    const SeedCase& seed = GetParam();
    (this->*seed.build)();
    if (HasFatalFailure())
        return;
    const std::string copiedPage = CopyPage();
    const std::string copiedData = CopyData();
    const std::string saved = Save();
    const std::string document = SmallestDocument(Brain(), saved, seed.holds);
    // The page's objects paste into the document's data; the data into a document of one page.
    const std::string onePage = "<Document>\n<Page>\n</Page>\n</Document>\n";
    const std::string page =
        copiedPage.empty() ? copiedPage : SmallestFragment(saved, copiedPage, seed.holds, true);
    const std::string data = copiedData.empty() || !seed.copyData
                                 ? std::string()
                                 : SmallestFragment(onePage, copiedData, seed.holds, false);
    EXPECT_LE(document.size(), kMaxDocumentSeedBytes);
    EXPECT_LE(page.size(), kMaxFragmentSeedBytes);
    EXPECT_LE(data.size(), kMaxFragmentSeedBytes);
    EXPECT_TRUE(OpensWhole(document));
    const std::set<std::string> held = ElementNames(document);
    for (const std::string& kind : seed.holds)
        EXPECT_TRUE(held.count(kind) == 1) << kind;

    // The dialog target opens one dialog a run, chosen by the input's length: the document,
    // padded with line ends, opens the dialogs of the kinds the seed stands for.
    ReadIntoEmptiedProgramAndWrite(Brain(), document);
    const std::vector<FuzzDialogs::Dialog> dialogs = FuzzDialogs::DialogsOf(*Brain());
    std::vector<std::string> dialogSeeds;
    DialogKinds reached;
    for (std::size_t k = 0; k < dialogs.size(); ++k) {
        const std::size_t n = seed.pick == SeedCase::Pick::kLast ? dialogs.size() - 1 - k : k;
        if (seed.dialogs.count(dialogs[n].kind) == 0)
            continue;
        if (!reached.insert(dialogs[n].kind).second && seed.pick != SeedCase::Pick::kEvery)
            continue;
        const std::size_t length = FuzzDialogs::LengthChoosing(document.size(), n, dialogs.size());
        dialogSeeds.push_back(document + std::string(length - document.size(), '\n'));
    }
    EXPECT_EQ(reached, seed.dialogs);

    if (const char* corpus = std::getenv("TABULIX_WRITE_FUZZ_SEEDS")) {
        WriteSeed(corpus, kDocumentTargets, seed.name, document);
        for (std::size_t n = 0; n < dialogSeeds.size(); ++n)
            WriteSeed(corpus, kDialogTargets, seed.name + "-dialog-" + std::to_string(n + 1),
                      dialogSeeds[n]);
        if (!page.empty()) {
            WriteSeed(corpus, kPageFragmentTargets, seed.name, AfterFileID(page));
            // The paste targets take the length's evenness for the fragment's origin: the
            // same fragment a byte longer comes from the other.
            WriteSeed(corpus, kPageFragmentTargets, seed.name + "-a-byte-longer",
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

// A seed keeps the first line of each name in the elements of its kinds, also after an element
// inside them whose own lines it may drop, and after one-line elements outside them.
TEST(FuzzSeeds, KeepTheFirstLineOfEachNameInTheirKinds)
{
    const std::vector<std::string> lines = {"<Page>",
                                            "<ID>1 </ID>",
                                            "<PageOval>",
                                            "<Locked>0</Locked>",
                                            "<Font>",
                                            "<Size> 12 </Size>",
                                            "</Font>",
                                            "<Filled>1</Filled>",
                                            "<Locked>1</Locked>",
                                            "</PageOval>",
                                            "</Page>"};
    const std::vector<bool> kept = {false, false, false, true,  false, false,
                                    false, true,  false, false, false};
    EXPECT_EQ(FirstOfTheirKind(lines, {"PageOval"}), kept);
}

// Together the seeds hold every kind of object a document keeps, and open every kind of dialog.
TEST(FuzzSeeds, TogetherHoldEveryKindAndOpenEveryDialog)
{
    std::set<std::string> held;
    DialogKinds opened;
    for (const SeedCase& seed : kSeeds) {
        held.insert(seed.holds.begin(), seed.holds.end());
        opened.insert(seed.dialogs.begin(), seed.dialogs.end());
    }
    for (const std::string& kind : kEveryKind)
        EXPECT_TRUE(held.count(kind) == 1) << kind;
    EXPECT_EQ(opened, kEveryDialogKind);
}

// The dialog chosen for an input is the one its padded length was made for, whatever the
// document's number of dialogs.
TEST(FuzzSeeds, PaddedLengthsChooseTheirDialog)
{
    for (std::size_t dialogs : {1u, 2u, 7u, 22u})
        for (std::size_t length : {0u, 1u, 4095u, 10672u})
            for (std::size_t n = 0; n < dialogs; ++n) {
                const std::size_t padded = FuzzDialogs::LengthChoosing(length, n, dialogs);
                EXPECT_EQ(FuzzDialogs::ChosenDialog(padded, dialogs), n);
                EXPECT_LT(padded - length, dialogs);
            }
}
