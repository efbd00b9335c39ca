// A real document cut short and changed byte by byte: each damaged copy either opens whole or
// is refused with the damage message, and none opens with less than the file holds.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "GSource/Core/GFileIO.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GNumberText.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GTextUtilities.h"
#include "GSource/Data/GCalcColumnDefinition.h"
#include "GSource/Data/GCalcColumnSource.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GPage.h"
#include "GSource/Sources/GSourceServer.h"
#include "tests/support/DataWorldBuilder.h"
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

// Seeded changes of one byte each to a text: a byte at a random place among the given ones
// becomes another.
class OneByteChanges {
public:
    OneByteChanges(std::string original, unsigned seed, std::vector<std::size_t> places)
        : m_Original(std::move(original)), m_Places(std::move(places)), m_Random(seed),
          m_Place(0, m_Places.size() - 1)
    {}
    // The next changed text; `what` says which byte changed and how.
    std::string Next(std::string* what)
    {
        std::string text = m_Original;
        const std::size_t at = m_Places[m_Place(m_Random)];
        const char was = text[at];
        do
            text[at] = static_cast<char>(m_Byte(m_Random));
        while (text[at] == was);
        *what = "byte " + std::to_string(at) + " of " + std::to_string(text.size()) +
                " changed from " + std::to_string(static_cast<unsigned char>(was)) + " to " +
                std::to_string(static_cast<unsigned char>(text[at]));
        return text;
    }

private:
    std::string m_Original;
    std::vector<std::size_t> m_Places;
    std::mt19937 m_Random;
    std::uniform_int_distribution<std::size_t> m_Place;
    std::uniform_int_distribution<int> m_Byte{0, 255};
};

// Every place of a text.
std::vector<std::size_t> EveryPlace(const std::string& text)
{
    std::vector<std::size_t> places(text.size());
    for (std::size_t at = 0; at < places.size(); ++at)
        places[at] = at;
    return places;
}

// The places of the cell lines of a text, their line ends included: the bytes between the line
// end after each "<ColumnCells>" and the "</ColumnCells>" that follows.
std::vector<std::size_t> CellLinePlaces(const std::string& text)
{
    const std::string begin = "<ColumnCells>\n";
    const std::string end = "</ColumnCells>";
    std::vector<std::size_t> places;
    for (std::size_t at = text.find(begin); at != std::string::npos; at = text.find(begin, at)) {
        at += begin.size();
        const std::size_t last = text.find(end, at);
        for (; at < last; ++at)
            places.push_back(at);
    }
    return places;
}

// A number token in one form: decimal and hexadecimal texts by their value.
std::string NumberInOneForm(const std::string& token)
{
    if (token.empty())
        return token;
    char* end = nullptr;
    if (token.rfind("0x", 0) == 0) {
        const unsigned long value = std::strtoul(token.c_str() + 2, &end, 16);
        return *end == '\0' && token.size() > 2 ? std::to_string(value) : token;
    }
    const bool looksDecimal = std::isdigit(static_cast<unsigned char>(token.back())) &&
                              token.find_first_not_of("0123456789+-.eE") == std::string::npos;
    if (!looksDecimal)
        return token;
    const double value = std::strtod(token.c_str(), &end);
    return *end == '\0' ? DoubleToDocumentText(value) : token;
}

// The number a cell line without a mark stands for: the whole line as a number, a decimal
// comma taken as the point. Other lines stand for themselves.
std::string CellLineMeaning(const std::string& line)
{
    if (line.empty() || line.find('Z') != std::string::npos)
        return line;
    std::string number = line;
    if (const std::size_t comma = number.find(','); comma != std::string::npos)
        number[comma] = '.';
    char* end = nullptr;
    const double value = std::strtod(number.c_str(), &end);
    if (*end != '\0' || !std::isfinite(value))
        return line;
    return DoubleToDocumentText(value);
}

// The value of an element on one line, between its begin tag and the next "<"; none when the
// line holds no such element.
std::optional<std::string> LineValue(const std::string& line, const std::string& tag)
{
    const std::string begin = "<" + tag + ">";
    const std::size_t at = line.find(begin);
    if (at == std::string::npos)
        return std::nullopt;
    const std::size_t from = at + begin.size();
    const std::size_t end = line.find('<', from);
    return line.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

// Whether a name is the text, or the text numbered ("mx+b 3").
bool IsTextOrNumbered(const std::string& name, const std::string& text)
{
    if (name.rfind(text + " ", 0) != 0)
        return name == text;
    const std::string number = name.substr(text.size() + 1);
    return !number.empty() && number.find_first_not_of("0123456789") == std::string::npos;
}

// A function model is named after its model string when it is read: a name that is neither the
// string nor the string numbered stands for the string.
void NameFunctionModelsAfterTheirModelStrings(std::vector<std::string>& lines)
{
    std::optional<std::size_t> nameLine;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].find("<FunctionModel>") != std::string::npos)
            nameLine.reset();
        else if (LineValue(lines[i], "DataObjectName"))
            nameLine = i;
        else if (const auto modelString = LineValue(lines[i], "FunctionModelString");
                 modelString && nameLine && !modelString->empty()) {
            std::string& nameText = lines[*nameLine];
            if (!IsTextOrNumbered(*LineValue(nameText, "DataObjectName"), *modelString))
                nameText = "<DataObjectName>" + *modelString + "</DataObjectName>";
            nameLine.reset();
        }
    }
}

// The bounds of a graph axis that is scaled from its data: an opened graph computes them
// again. An axis is scaled from its data unless its scaling (written before its bounds) is 2,
// by hand.
class AxisScaling {
public:
    // Whether the line holds the bounds of an axis scaled from its data; notes the scalings.
    bool IsDerived(const std::string& line)
    {
        for (Axis& axis : m_Axes) {
            if (const auto scaling = LineValue(line, axis.scaling)) {
                axis.fromData = *scaling != "2";
                return false;
            }
            for (const char* bound : axis.bounds)
                if (LineValue(line, bound))
                    return axis.fromData;
        }
        if (line.find("<PageGraph") != std::string::npos)
            for (Axis& axis : m_Axes)
                axis.fromData = false;
        return false;
    }

private:
    struct Axis {
        const char* scaling;
        const char* bounds[2];
        bool fromData = false;
    };
    Axis m_Axes[4] = {
        {"GraphPlotXAutoscale", {"GraphPlotXMin", "GraphPlotXMax"}},
        {"GraphPlotYAutoscale", {"GraphPlotYMin", "GraphPlotYMax"}},
        {"GraphPlotHistogramBinAxisAutoscale",
         {"GraphPlotHistogramBinAxisMin", "GraphPlotHistogramBinAxisMax"}},
        {"GraphPlotHistogramCountsAxisAutoscale",
         {"GraphPlotHistogramCountsAxisMin", "GraphPlotHistogramCountsAxisMax"}},
    };
};

// What a document text means, line by line: the lines that every save or open rewrites (the
// saving time, the build, the file name, bounds that follow the screen, a fit's coefficients,
// the bounds of axes scaled from their data, the steps and axes that an FFT graph takes from
// its data) left out, bytes that are not UTF-8 taken as Windows-1252 and entities decoded as the
// reader takes them, function models named as the reader names them, numbers in one form,
// blanks between values as one, lists of identifiers in ascending order, and cell lines as the
// cell reader reads them (none for a column that a source fills: they are computed again).
std::vector<std::string> Meaning(const std::string& bytes)
{
    static const std::vector<std::string> rewritten = {
        "<ModifiedDateTime>", "<ApplicationBuildDateTime>", "<Version>", "<Copyright>",
        "<FileName>", "<PageBounds>", "<Bounds>",
        // A fit computes its coefficients again from its data when it is opened.
        "<FunctionCoefficientArray>", "<FunctionCoefficientUncertaintyArray>"};
    static const std::vector<std::string> lists = {"<BroadcastTo>", "<DataBrowserSelected>",
                                                   "<DataBrowserExpanded>"};
    // An FFT graph lays out its axes from its data when it is opened.
    static const std::vector<std::string> derivedInFFT = {
        "<GraphPlotHistogramBinSize>", "<GraphPlotHistogramBinAxisMin>",
        "<GraphPlotHistogramBinAxisMax>", "<GraphPlotHistogramCountsAxisMin>",
        "<GraphPlotHistogramCountsAxisMax>"};
    std::vector<std::string> meaning;
    // Texts as the reader takes them: "&#10;" a line end, "&#177;" the plus-minus sign, a lone
    // "&" itself. A line end inside a value, written or escaped, ends a line of the meaning, and
    // a text box keeps its line ends as CR LF, whatever ended a line in the file.
    const std::string text = UnescapeStreamTextAndSpecialCharacters(ToValidUtf8(bytes));
    std::istringstream stream(ReplaceAll(ReplaceAll(text, "\r\n", "\n"), "\r", "\n"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    NameFunctionModelsAfterTheirModelStrings(lines);
    bool inCells = false;
    bool inFFTGraph = false;
    bool computedColumn = false;
    AxisScaling scaling;
    for (const std::string& line : lines) {
        const auto has = [&](const std::string& tag) {
            return line.find(tag) != std::string::npos;
        };
        if (has("<PageGraphFFT>"))
            inFFTGraph = true;
        if (has("</PageGraphFFT>"))
            inFFTGraph = false;
        if (scaling.IsDerived(line))
            continue;
        if (has("<ColumnCells>") && !has("</ColumnCells>")) {
            inCells = true;
            meaning.push_back(line);
            continue;
        }
        if (has("<DataObjectDataSource>"))
            computedColumn = !has("<DataObjectDataSource>0<");
        if (inCells && !has("</ColumnCells>")) {
            // The cells of a column that a source fills are computed again after reading.
            if (!line.empty() && !computedColumn)
                meaning.push_back(CellLineMeaning(line));
            continue;
        }
        inCells = false;
        if (std::any_of(rewritten.begin(), rewritten.end(), has) ||
            (inFFTGraph && std::any_of(derivedInFFT.begin(), derivedInFFT.end(), has)))
            continue;
        // Values stand between ">" and "<": split the line there and at blanks.
        std::vector<std::string> tokens;
        std::string token;
        for (char c : line) {
            if (c == ' ' || c == '>' || c == '<') {
                if (!token.empty())
                    tokens.push_back(NumberInOneForm(token));
                token.clear();
                if (c != ' ')
                    tokens.push_back(std::string(1, c));
            } else
                token += c;
        }
        if (!token.empty())
            tokens.push_back(NumberInOneForm(token));
        if (std::any_of(lists.begin(), lists.end(), has) && tokens.size() > 6)
            std::sort(tokens.begin() + 4, tokens.end() - 3);
        std::string joined;
        for (const std::string& t : tokens)
            joined += t + " ";
        meaning.push_back(joined);
    }
    return meaning;
}

// The first line where two meanings differ, for the report.
std::string FirstDifference(const std::vector<std::string>& a, const std::vector<std::string>& b)
{
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        const std::string x = i < a.size() ? a[i] : "(none)";
        const std::string y = i < b.size() ? b[i] : "(none)";
        if (x != y)
            return "file: " + x + " | opened: " + y;
    }
    return std::string();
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

    // The file of a document of every kind, saved; empty when it cannot be saved. With text
    // cells, its data set holds a column of texts among empty and struck cells too.
    std::string SavedEveryKindDocument(bool textCells = false)
    {
        BuildEveryKindDocument(Brain(), m_Build);
        if (GDataSet* run = World()->FindDataSetByName("Run 1"); run != nullptr && textCells)
            m_Build.Column(run, "Notes",
                           {"z", "caf\u00E9", Cell::Empty(), Cell::Struck(4.0), "12:30",
                            Cell::Struck(7.0), "Z1 2:typed", "x", 1.5, "y"});
        GDocument* document = Brain()->GetDocument();
        document->GetFileRef().AssignPath(m_Path.string());
        return document->Save() ? ReadWholeFile(m_Path.string()) : std::string();
    }

    // What the open document writes.
    static std::string Written()
    {
        GFileIO resetDepth;
        std::ostringstream out;
        SendMessageToBrain(GTempMsg::kWriteToXMBLStream, &out);
        return out.str();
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
    // A cut leaves every line before its last one as the save wrote it: the damage the
    // message names lies no earlier (an object the cut took away is no reason to blame a
    // whole line that refers to it).
    for (int twentieth = 1; twentieth < 20; ++twentieth) {
        const std::string cut = original.substr(0, original.size() * twentieth / 20);
        const std::string what = "cut at " + std::to_string(twentieth) + "/20";
        check(cut, what);
        std::string shown;
        if (OpenText(cut, &shown))
            continue;
        const int lastLine = 1 + static_cast<int>(std::count(cut.begin(), cut.end() - 1, '\n'));
        const int named = std::atoi(shown.c_str() + damage.size());
        EXPECT_GE(named, lastLine) << what << ": " << shown;
        std::string ignored;
        OpenText(original, &ignored);
    }

    OneByteChanges changes(original, 58, EveryPlace(original));
    for (int change = 0; change < 300; ++change) {
        std::string what;
        const std::string text = changes.Next(&what);
        check(text, what);
    }
}

// A walk of one-byte changes of a document holding every kind of object: its seed, how many
// changes, and whether they fall anywhere or only inside cell lines.
struct DamageWalk {
    const char* name;
    unsigned seed;
    int changes;
    bool insideCellLines;
    bool textCells = false;  // the document holds a column of texts among empty and struck cells
};

void PrintTo(const DamageWalk& walk, std::ostream* out) { *out << walk.name; }

class GDocumentDamageWalkByteTest : public GDocumentDamageWalkTest,
                                    public ::testing::WithParamInterface<DamageWalk> {};

// No one-byte change opens silently with content other than the file's: each is refused with
// the damage message, reported, or opens holding what the changed file says (another valid
// document) or, for a change in what no reader takes, what the original said.
TEST_P(GDocumentDamageWalkByteTest, NoByteChangeOfADocumentOfEveryKindOpensSilentlyDifferent)
{
    const DamageWalk& walk = GetParam();
    const std::string original = SavedEveryKindDocument(walk.textCells);
    ASSERT_NE(original, "");
    for (const char* kind :
         {"<PageGraphCartesian>", "<PageGraphHistogram>", "<PageGraphFFT>", "<PageOval>",
          "<PageRectangle>", "<PageText>", "<TextReadOnly> 1", "<PageTable>", "<PageGroup>",
          "<PageHelperLegend>", "<PageHelperDataIntegral>", "<PageHelperPointsTangent>",
          "<PageHelperDataStatistics>", "<PageHelperDataCurveFit>", "<FunctionModel>",
          "<CalcColumnSource>", "<DataColumn>", "<CustomCurveFit>"})
        ASSERT_NE(original.find(kind), std::string::npos) << kind;
    std::string message;
    ASSERT_TRUE(OpenText(original, &message));
    ASSERT_EQ(message, "");
    const int originalCells = Held().cells;
    const std::vector<std::string> originalMeaning = Meaning(Written());
    ASSERT_EQ(FirstDifference(Meaning(original), originalMeaning), "");
    const std::string damage = fs::path(m_Path).filename().string() + " is damaged from line ";
    std::vector<std::size_t> places =
        walk.insideCellLines ? CellLinePlaces(original) : EveryPlace(original);
    ASSERT_GT(places.size(), 100u);

    int refused = 0, reported = 0, asTheFile = 0, asTheOriginal = 0;
    std::vector<std::string> different;
    OneByteChanges changes(original, walk.seed, std::move(places));
    for (int change = 0; change < walk.changes; ++change) {
        std::string what;
        const std::string text = changes.Next(&what);
        std::string shown;
        if (!OpenText(text, &shown)) {
            EXPECT_EQ(shown.rfind(damage, 0), 0u) << what << ": " << shown;
            ++refused;
        } else if (!shown.empty()) {
            ++reported;
        } else {
            // A change inside the cell lines may change what a cell holds, never how many
            // cells there are: lines run together or split are damage.
            if (walk.insideCellLines)
                EXPECT_EQ(Held().cells, originalCells) << what;
            const std::vector<std::string> opened = Meaning(Written());
            if (opened == Meaning(text))
                ++asTheFile;
            else if (opened == originalMeaning)
                ++asTheOriginal;
            else
                different.push_back(what + ": " + FirstDifference(Meaning(text), opened));
        }
        std::string ignored;
        OpenText(original, &ignored);
    }
    std::string list;
    for (const std::string& each : different)
        list += each + "\n";
    EXPECT_TRUE(different.empty()) << different.size() << " opened silently different:\n" << list;
    std::cout << walk.name << ": refused " << refused << ", reported " << reported
              << ", opened as the file " << asTheFile << ", as the original " << asTheOriginal
              << ", silently different " << different.size() << "\n";
}

const auto kWalkName = [](const ::testing::TestParamInfo<DamageWalk>& info) {
    return std::string(info.param.name);
};

INSTANTIATE_TEST_SUITE_P(Walks, GDocumentDamageWalkByteTest,
                         ::testing::Values(DamageWalk{"Anywhere68", 68, 500, false},
                                           DamageWalk{"InsideTextCellLines97", 97, 300, true, true},
                                           DamageWalk{"InsideCellLines1215", 1215, 300, true}),
                         kWalkName);

// The longer walks take minutes each in the sanitizer build: run them by hand with
// --gtest_also_run_disabled_tests --gtest_filter='DISABLED_LongWalks/*'.
INSTANTIATE_TEST_SUITE_P(DISABLED_LongWalks, GDocumentDamageWalkByteTest,
                         ::testing::Values(DamageWalk{"Anywhere2026", 2026, 1000, false},
                                           DamageWalk{"InsideCellLines2026", 2026, 300, true}),
                         kWalkName);

namespace {

// The value of the first `tag` element after `anchor`.
std::string ValueOf(const std::string& text, const std::string& anchor, const std::string& tag)
{
    const std::size_t at = text.find("<" + tag + ">", text.find(anchor));
    const std::size_t end = text.find("</" + tag + ">", at);
    return text.substr(at + tag.size() + 2, end - at - tag.size() - 2);
}

}  // namespace

// Identifiers that reading would replace by a fresh number (which may be another object's),
// values that would be read by their first part, and references to objects the document does
// not hold: each makes the document damaged from its line, and the document on screen stays.
TEST_F(GDocumentDamageWalkTest, IdentifiersValuesAndReferencesThatDoNotReadWholeAreDamage)
{
    const std::string original = SavedEveryKindDocument();
    ASSERT_NE(original, "");
    std::string message;
    ASSERT_TRUE(OpenText(original, &message));
    const std::vector<std::string> held = Meaning(Written());
    const std::string graph = "<PageGraphCartesian>";
    const std::string columnID = ValueOf(original, "<DataColumn>", "ID");
    // The pipe's outputs (its second line) name the brain.
    std::string pipe = ValueOf(original, "<CalcColumnSource>", "DataPipe");
    const std::size_t outputs = pipe.find('\n', 1) + 1;
    pipe.replace(outputs, pipe.find('\n', outputs) - outputs, "1 1 ");
    // References to objects of the wrong kind.
    const auto id = [&original](const std::string& element) {
        std::string value = ValueOf(original, element, "ID");
        value.erase(value.find_last_not_of(' ') + 1);
        return value;
    };
    const std::string tableID = id("<PageTable>");
    const std::string dataSetID = id("<DataSet>");
    std::string pipeToTable = ValueOf(original, "<CalcColumnSource>", "DataPipe");
    pipeToTable.replace(outputs, pipeToTable.find('\n', outputs) - outputs, "1 " + tableID + " ");
    const std::string baseID = ValueOf(original, graph, "GraphPlotBaseColumnID");
    // The FFT source's outputs "2 a b" become "2 <table> b".
    const std::string fft = "<FilterPipeFitterType>2</FilterPipeFitterType>";
    std::string fftToTable = ValueOf(original, fft, "DataPipe");
    const std::size_t fftOutputs = fftToTable.find('\n', 1) + 1;
    const std::size_t firstOutput = fftToTable.find(' ', fftOutputs) + 1;
    fftToTable.replace(firstOutput, fftToTable.find(' ', firstOutput) - firstOutput, tableID);
    // ... and "2 <its own first input> b": a pipe filling a column it reads.
    std::string fftFillingItsInput = ValueOf(original, fft, "DataPipe");
    const std::size_t firstInput = fftFillingItsInput.find(' ', 1) + 1;
    const std::string ownInput = fftFillingItsInput.substr(
        firstInput, fftFillingItsInput.find(' ', firstInput) - firstInput);
    fftFillingItsInput.replace(firstOutput, fftFillingItsInput.find(' ', firstOutput) - firstOutput,
                               ownInput);
    // The histogram graph's source, whose expression carries the graph's bin size and start.
    const std::string histogramSource =
        "<ID>" + ValueOf(original, "<PageGraphHistogram>", "GraphPlotHistogramGraphDataSource");
    std::string histogram = ValueOf(original, histogramSource, "CalcExpression");
    const std::size_t binStart = histogram.find(", ") + 2;
    std::string binStartNoNumber = histogram;
    binStartNoNumber.replace(binStart, histogram.find(',', binStart) - binStart, "0.\xd9");
    std::string binSizeNoNumber = histogram;
    binSizeNoNumber.replace(histogram.find('(') + 1, binStart - 2 - histogram.find('(') - 1, "1x");
    // The graph takes only a bin size above 0, and writes no other.
    const auto withBinSize = [&histogram, binStart](const std::string& size) {
        std::string changed = histogram;
        changed.replace(histogram.find('(') + 1, binStart - 2 - histogram.find('(') - 1, size);
        return changed;
    };
    const auto withBinStart = [&histogram, binStart](const std::string& start) {
        std::string changed = histogram;
        changed.replace(binStart, histogram.find(',', binStart) - binStart, start);
        return changed;
    };
    const struct {
        const char* what;
        std::string anchor;
        std::string tag;
        std::string value;
    } cases[] = {
        {"an identifier that is no number", graph, "ID", "x05 "},
        {"identifier 0", graph, "ID", "0 "},
        {"an identifier another object holds", graph, "ID", columnID},
        {"a negative identifier", graph, "ID", "-5 "},
        {"the largest int as identifier", graph, "ID", "2147483647 "},
        {"an identifier beyond any int", graph, "ID", "100000000000000000000 "},
        {"a page identifier followed by another character", "<Page>", "ID", "10| "},
        {"an identifier inside the document's own element", "<Document>", "Version", "3.0"},
        {"a colour channel that is not hexadecimal to its end", graph, "BackgroundColor",
         "0xffff 0xffff 0xfffw"},
        {"a colour channel that is no number", "<DataColumn>", "DataObjectColor", "0!2f2f 0x0 0x0"},
        {"a flag that is a byte other than 0 or 1", "<PageOval>", "ContentTransparent", "\xe0"},
        {"a number followed by a letter", graph, "GraphPlotYMax", "9x"},
        {"a whole number followed by a letter", "<Font>", "Size", " 12x "},
        {"a listener list naming the brain", "<DataColumn>", "BroadcastTo", "1 1 "},
        {"a listener list longer than its count", "<DataColumn>", "BroadcastTo", "0 1 "},
        {"a data pipe whose output names the brain", "<CalcColumnSource>", "DataPipe", pipe},
        {"a table column that is no identifier", "<PageTable>", "TableColumn", " 1x3 1 "},
        // Identifiers come from a counter that earlier tests of the process have raised: an
        // object the file does not hold is named by one beyond any the counter reaches.
        {"a table column that names no column", "<PageTable>", "TableColumn", " 1999999999 1 "},
        {"a result box owned by no object", "<PageHelperDataIntegral>", "SubordinateToID",
         "1999999999"},
        {"a data pipe whose output is a data table", "<CalcColumnSource>", "DataPipe", pipeToTable},
        {"a trace pair whose trace is a data set", graph, "GraphPlotTraceIDPairs",
         "1 " + baseID + " " + dataSetID + " "},
        {"an FFT source's output that is a data table", fft, "DataPipe", fftToTable},
        {"a graph whose base is a data table", graph, "GraphPlotBaseColumnID", tableID},
        {"a result box analysing a data set", "<PageHelperDataStatistics>",
         "GUIHelperTraceColumnID", dataSetID},
        {"a fit box whose model is a column", "<PageHelperDataCurveFit>", "CurveFitFunctionID",
         columnID},
        {"a result box owned by a column", "<PageHelperDataIntegral>", "SubordinateToID", columnID},
        {"a table showing a data set", "<PageTable>", "TableColumn", " " + dataSetID + " 1 "},
        {"a histogram's bin start that is no number", histogramSource, "CalcExpression",
         binStartNoNumber},
        {"a histogram's bin size that is no number", histogramSource, "CalcExpression",
         binSizeNoNumber},
        {"a histogram's expression without its bins", histogramSource, "CalcExpression",
         "sum(1, 2)"},
        {"a histogram's bin size of 0", histogramSource, "CalcExpression", withBinSize("0")},
        {"a histogram's negative bin size", histogramSource, "CalcExpression",
         withBinSize("-0.25")},
        {"a histogram graph's bin size of 0", "<PageGraphHistogram>", "GraphPlotHistogramBinSize",
         "0"},
        {"a histogram graph's negative bin size", "<PageGraphHistogram>",
         "GraphPlotHistogramBinSize", "-1"},
        {"a histogram graph's infinite bin size", "<PageGraphHistogram>",
         "GraphPlotHistogramBinSize", "inf"},
        // Numbers beyond what the number reader keeps would be read as 0 (then 1) or 1e+25.
        {"a histogram's bin size below the reader's limit", histogramSource, "CalcExpression",
         withBinSize("1e-35")},
        {"a histogram's bin size beyond the reader's limit", histogramSource, "CalcExpression",
         withBinSize("1e30")},
        {"a histogram's bin start beyond the reader's limit", histogramSource, "CalcExpression",
         withBinStart("1e30")},
        {"a histogram graph's bin size below the reader's limit", "<PageGraphHistogram>",
         "GraphPlotHistogramBinSize", "1e-35"},
        {"a histogram graph's bin size beyond the reader's limit", "<PageGraphHistogram>",
         "GraphPlotHistogramBinSize", "1e30"},
        // Expressions the engine defines but the column dialog refuses, one byte changed.
        {"an expression with a stray operator", "<CalcColumnSource>", "CalcExpression",
         "2*<-\"Height\""},
        {"an expression calling no function", "<CalcColumnSource>", "CalcExpression",
         "sm[oth(\"Height\")"},
        // A histogram or FFT graph shows what its source fills in a data set of its own.
        {"an FFT source filling columns of each input's data set", fft, "FilterMode", "1"},
        {"an FFT source without its data set", fft, "FilterOutputDataSetID", "0"},
        {"an FFT source filling one of the columns it reads", fft, "DataPipe", fftFillingItsInput},
        {"a histogram's source with an FFT's fitter", histogramSource, "FilterPipeFitterType", "2"},
    };
    for (const auto& each : cases) {
        int line = 0;
        std::string text = WithValue(original, each.anchor, each.tag, each.value, &line);
        if (std::string(each.what) == "an identifier inside the document's own element")
            text.insert(text.find("<Version>"), "<ID>3 </ID>\n  ");
        ASSERT_NE(text, original) << each.what;
        std::string shown;
        EXPECT_FALSE(OpenText(text, &shown)) << each.what;
        EXPECT_EQ(shown, m_Path.filename().string() + " is damaged from line " +
                             std::to_string(line) +
                             " on and was not opened; the document on screen is unchanged.")
            << each.what;
        EXPECT_EQ(FirstDifference(Meaning(Written()), held), "") << each.what;
    }

    {
        // A column holding its cells twice, with a cell count of both: reading would append
        // the second block to the first and open the column doubled.
        const std::string begin = "<ColumnCells>\n";
        const std::string end = "</ColumnCells>\n";
        const std::size_t cells = original.find(begin);
        const std::size_t afterCells = original.find(end, cells) + end.size();
        const std::string block = original.substr(cells, afterCells - cells);
        const std::size_t countAt = original.find("<ColumnCellCount>", afterCells);
        ASSERT_LT(countAt, original.find("</DataColumn>", cells));
        const int count = std::stoi(ValueOf(original.substr(countAt), "", "ColumnCellCount"));
        ASSERT_GT(count, 0);
        std::string text = original.substr(0, afterCells) + block + original.substr(afterCells);
        int countLine = 0;
        text = WithValue(text, text.substr(afterCells, block.size()), "ColumnCellCount",
                         std::to_string(2 * count), &countLine);
        // The damage is the cells', from the first block's begin tag.
        const int firstLine =
            1 + static_cast<int>(std::count(original.begin(), original.begin() + cells, '\n'));
        std::string shown;
        EXPECT_FALSE(OpenText(text, &shown));
        EXPECT_EQ(shown, m_Path.filename().string() + " is damaged from line " +
                             std::to_string(firstLine) +
                             " on and was not opened; the document on screen is unchanged.");
        EXPECT_EQ(FirstDifference(Meaning(Written()), held), "");
    }

    // An object whose identifier line is gone, in a file whose objects hold identifiers.
    const std::size_t at = original.find("<ID>", original.find(graph));
    std::string text = original;
    text.erase(at, text.find('\n', at) + 1 - at);
    std::string shown;
    EXPECT_FALSE(OpenText(text, &shown));
    const int graphLine = 1 + static_cast<int>(std::count(
                                  original.begin(), original.begin() + original.find(graph), '\n'));
    EXPECT_EQ(shown.rfind(m_Path.filename().string() + " is damaged from line " +
                              std::to_string(graphLine) + " on",
                          0),
              0u)
        << shown;
    EXPECT_EQ(FirstDifference(Meaning(Written()), held), "");

    // A column whose source is gone (pasted without it) keeps the source's identifier and its
    // cells: such a file is whole.
    int line = 0;
    const std::string pasted =
        WithValue(original, "<DataColumn>", "DataObjectDataSource", "1999999999", &line);
    ASSERT_NE(pasted, original);
    EXPECT_TRUE(OpenText(pasted, &shown)) << shown;
    EXPECT_EQ(shown, "");
}

// Calculated columns that read each other (which no definition gets past its checks, but a file
// may hold) cannot be calculated: the document opens with them empty and a message naming them.
TEST_F(GDocumentDamageWalkTest, CalculatedColumnsThatReadEachOtherAreNamedWhenOpened)
{
    BuildEveryKindDocument(Brain(), m_Build);
    ASSERT_TRUE(AddThriceColumn(Brain()));
    GDocument* document = Brain()->GetDocument();
    document->GetFileRef().AssignPath(m_Path.string());
    ASSERT_TRUE(document->Save());
    const std::string original = ReadWholeFile(m_Path.string());

    // Twice, 2 * Height, becomes 2 * Thrice, and Thrice is 3 * Twice.
    const std::string text = WithTwiceReadingThrice(original, Brain());
    ASSERT_NE(text, "");

    std::string shown;
    EXPECT_TRUE(OpenText(text, &shown)) << shown;
    EXPECT_EQ(shown, "The calculated columns Run 1:Twice, Run 1:Thrice read each other, so none "
                     "of them can be calculated; they are left empty.");
    EXPECT_EQ(OpenText(original, &shown), true);
    EXPECT_EQ(shown, "");
}

namespace {

// A calculated column defined afresh in the data set from the expression: the values the
// expression says. Empty when the expression makes no column there.
std::optional<std::vector<std::string>>
ValuesTheExpressionSays(GApplicationBrain* brain, GDataSet* set, const std::string& expression)
{
    auto* source = dynamic_cast<GCalcColumnSource*>(
        GStdObject::AllocateObject(GObjectTypeCode::kCalcColumnSource, brain->GetSourceServer()));
    if (source == nullptr)
        return std::nullopt;
    brain->GetSourceServer()->AddChild(source);
    GCalcColumnDefinition definition;
    definition.m_Name = "Expression Check";
    definition.m_ShortName = "EC";
    definition.m_Expression = expression;
    definition.m_DataSetChoice.m_DataSetIDs = {set->GetID()};
    std::optional<std::vector<std::string>> values;
    if (source->ApplyDialogDefinition(&definition) && source->GetPipeCount() == 1 &&
        source->GetPipe(0).m_Outputs.size() == 1) {
        if (const auto* fresh =
                dynamic_cast<GColumn*>(GetDataObjectPtr(source->GetPipe(0).m_Outputs[0])))
            values = DataWorldBuilder::Describe(fresh);
    }
    brain->GetSourceServer()->DeleteChild(source->GetID());
    return values;
}

// The first calculated column that holds other values than its expression says, described;
// empty when each holds what its expression says.
std::string FirstColumnNotAsItsExpressionSays(GApplicationBrain* brain)
{
    std::vector<GCalcColumnSource*> sources;
    for (GStdObject* child : brain->GetSourceServer()->GetChildren()) {
        auto* source = dynamic_cast<GCalcColumnSource*>(child);
        if (source != nullptr && source->GetFilterMode() == GDataFilterSource::kWholePipes)
            sources.push_back(source);
    }
    for (GCalcColumnSource* source : sources) {
        const std::string expression = source->GetExpression();
        for (const GDataPipe& pipe : source->GetPipes()) {
            auto* set = dynamic_cast<GDataSet*>(GetDataObjectPtr(pipe.m_nOutputDataSetID));
            if (set == nullptr || pipe.m_Outputs.size() != 1)
                return "a pipe of " + expression + " that fills no one column of a data set";
            const auto* column = dynamic_cast<GColumn*>(GetDataObjectPtr(pipe.m_Outputs[0]));
            const auto said = ValuesTheExpressionSays(brain, set, expression);
            if (column == nullptr || !said || DataWorldBuilder::Describe(column) != *said)
                return (column != nullptr ? column->GetName() : std::string("(none)")) +
                       " is not what " + expression + " says";
        }
    }
    return std::string();
}

// The places of the values of the expressions of calculated columns (not those of histograms
// and FFTs, which read the columns their graphs give them).
std::vector<std::size_t> CalculatedColumnExpressionPlaces(const std::string& text)
{
    const std::string begin = "<CalcExpression>";
    const std::string end = "</CalcExpression>";
    std::vector<std::size_t> places;
    for (std::size_t at = text.find(begin); at != std::string::npos; at = text.find(begin, at)) {
        at += begin.size();
        const std::size_t mode = text.rfind("<FilterMode>", at);
        if (mode == std::string::npos || text.compare(mode, 14, "<FilterMode>1<") != 0)
            continue;
        for (const std::size_t last = text.find(end, at); at < last; ++at)
            places.push_back(at);
    }
    return places;
}

}  // namespace

// A calculated column's expression that names other columns than its pipe reads, or that makes
// no function, would open showing one definition and computing another (or nothing): the file
// is damaged from the expression's line. An expression changed to another that reads the same
// columns opens and computes what it says.
TEST_F(GDocumentDamageWalkTest, AnExpressionThatIsNotWhatItsColumnReadsIsDamage)
{
    const std::string original = SavedEveryKindDocument();
    ASSERT_NE(original, "");
    std::string message;
    ASSERT_TRUE(OpenText(original, &message));
    const std::vector<std::string> held = Meaning(Written());
    const std::string anchor = "<CalcExpression>2*\"Height\"<";
    ASSERT_NE(original.find(anchor), std::string::npos);
    const struct {
        const char* what;
        std::string expression;
    } refused[] = {
        {"another column of the set", "2*\"Time\""},
        {"a name no column has", "2*\"Teight\""},
        {"an expression that makes no function", "2*\"Height\"*"},
        {"a stray byte in the name", "2*\"He\x01ght\""},
        {"two names for one input", "2*\"Height\"+\"Height\""},
        {"no name", "2*3"},
        {"an empty expression", ""},
    };
    for (const auto& each : refused) {
        int line = 0;
        const std::string text =
            WithValue(original, "<FilterMode>1<", "CalcExpression", each.expression, &line);
        ASSERT_NE(text, original) << each.what;
        std::string shown;
        EXPECT_FALSE(OpenText(text, &shown)) << each.what;
        EXPECT_EQ(shown, m_Path.filename().string() + " is damaged from line " +
                             std::to_string(line) +
                             " on and was not opened; the document on screen is unchanged.")
            << each.what;
        EXPECT_EQ(FirstDifference(Meaning(Written()), held), "") << each.what;
    }

    int line = 0;
    const std::string thrice =
        WithValue(original, "<FilterMode>1<", "CalcExpression", "3*\"Height\"", &line);
    std::string shown;
    ASSERT_TRUE(OpenText(thrice, &shown)) << shown;
    EXPECT_EQ(shown, "");
    GColumn* twice = World()->FindDataSetByName("Run 1")->FindColumnByName("Twice");
    ASSERT_NE(twice, nullptr);
    EXPECT_EQ(DataWorldBuilder::Describe(twice).front(), "3");  // 3 * 1
    EXPECT_EQ(FirstColumnNotAsItsExpressionSays(Brain()), "");
}

// One-byte changes of the expressions of a chain of calculated columns: each is refused,
// reported, or opens with every calculated column holding what its expression says.
TEST_F(GDocumentDamageWalkTest, NoByteChangeOfAnExpressionOpensComputingAnotherThing)
{
    BuildEveryKindDocument(Brain(), m_Build);
    ASSERT_TRUE(AddThriceColumn(Brain()));
    GDocument* document = Brain()->GetDocument();
    document->GetFileRef().AssignPath(m_Path.string());
    ASSERT_TRUE(document->Save());
    const std::string original = ReadWholeFile(m_Path.string());
    std::string message;
    ASSERT_TRUE(OpenText(original, &message));
    ASSERT_EQ(FirstColumnNotAsItsExpressionSays(Brain()), "");
    const std::vector<std::size_t> places = CalculatedColumnExpressionPlaces(original);
    ASSERT_EQ(places.size(), std::string("2*\"Height\"3*\"Twice\"").size());
    const std::string damage = fs::path(m_Path).filename().string() + " is damaged from line ";

    int refused = 0, reported = 0, opened = 0;
    std::vector<std::string> different;
    OneByteChanges changes(original, 106, places);
    for (int change = 0; change < 200; ++change) {
        std::string what;
        const std::string text = changes.Next(&what);
        std::string shown;
        if (!OpenText(text, &shown)) {
            EXPECT_EQ(shown.rfind(damage, 0), 0u) << what << ": " << shown;
            ++refused;
        } else if (!shown.empty()) {
            ++reported;
        } else {
            ++opened;
            if (const std::string wrong = FirstColumnNotAsItsExpressionSays(Brain());
                !wrong.empty())
                different.push_back(what + ": " + wrong);
        }
        std::string ignored;
        OpenText(original, &ignored);
    }
    std::string list;
    for (const std::string& each : different)
        list += each + "\n";
    EXPECT_TRUE(different.empty()) << different.size() << " computing another thing:\n" << list;
    std::cout << "expressions: refused " << refused << ", reported " << reported << ", opened "
              << opened << ", computing another thing " << different.size() << "\n";
}
