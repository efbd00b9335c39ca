#include "GSource/Core/GFileIO.h"

#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GRGBColor.h"
#include "GSource/Core/GXMBLTag.h"
#include "tests/support/DocumentStreamSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Collects what reaches the assertion sink and the debug output while it lives.
struct SinkRecorder {
    std::vector<std::string> asserts;
    std::vector<std::string> traces;
    SinkRecorder()
    {
        SetAssertionSinkObserver([this](const std::string& t) { asserts.push_back(t); });
        SetDebugOutputObserver([this](const std::string& t) { traces.push_back(t); });
    }
    ~SinkRecorder()
    {
        SetAssertionSinkObserver({});
        SetDebugOutputObserver({});
    }
};

void WriteLeaf(std::ostream& stream, int tag, const std::string& value)
{
    GFileIO::WriteBeginTag(stream, tag, false);
    stream << value;
    GFileIO::WriteEndTag(stream, tag, false);
}

TEST(GFileIOWriting, BlockAtDepthZeroIndentsItsLeaves)
{
    GFileIO resetDepth;
    std::ostringstream stream;
    GFileIO::WriteBeginTag(stream, GXMBLTag::kDataSet, true);
    EXPECT_EQ(GFileIO::GetIndentDepth(), 1);
    WriteLeaf(stream, GXMBLTag::kID, " 105 ");
    WriteLeaf(stream, GXMBLTag::kDataSetName, "Run 1");
    GFileIO::WriteEndTag(stream, GXMBLTag::kDataSet, true);
    EXPECT_EQ(stream.str(), "<DataSet>\n"
                            "  <ID> 105 </ID>\n"
                            "  <DataSetName>Run 1</DataSetName>\n"
                            "</DataSet>\n");
    EXPECT_EQ(GFileIO::GetIndentDepth(), 0);
}

TEST(GFileIOWriting, NestedBlocksFollowTheDepth)
{
    GFileIO resetDepth;
    std::ostringstream stream;
    GFileIO::WriteBeginTag(stream, GXMBLTag::kPage, true);
    GFileIO::WriteBeginTag(stream, GXMBLTag::kFont, true);
    WriteLeaf(stream, GXMBLTag::kSize, " 12 ");
    WriteLeaf(stream, GXMBLTag::kColor, ColorToString({0, 0, 0}));
    GFileIO::WriteEndTag(stream, GXMBLTag::kFont, true);
    GFileIO::WriteEndTag(stream, GXMBLTag::kPage, true);
    EXPECT_EQ(stream.str(), "<Page>\n"
                            "  <Font>\n"
                            "    <Size> 12 </Size>\n"
                            "    <Color>0x0 0x0 0x0</Color>\n"
                            "  </Font>\n"
                            "</Page>\n");
    EXPECT_EQ(GFileIO::GetIndentDepth(), 0);
}

TEST(GFileIOWriting, LeafAtDepthThreeHasSixBlanksAndConstructionResetsTheDepth)
{
    GFileIO resetDepth;
    std::ostringstream blocks;
    for (int level = 0; level < 3; ++level)
        GFileIO::WriteBeginTag(blocks, GXMBLTag::kPage, true);
    std::ostringstream leaf;
    WriteLeaf(leaf, GXMBLTag::kLocked, "1");
    EXPECT_EQ(leaf.str(), "      <Locked>1</Locked>\n");

    GFileIO fromNothing;
    EXPECT_EQ(GFileIO::GetIndentDepth(), 0);
    GFileIO::WriteBeginTag(blocks, GXMBLTag::kPage, true);
    GFileIO::WriteBeginTag(blocks, GXMBLTag::kPage, true);
    std::istringstream input("");
    GFileIO fromStream(&input);
    EXPECT_EQ(GFileIO::GetIndentDepth(), 0);
}

TEST(GFileIOWriting, TagOutsideTheTableWritesNothing)
{
    SinkRecorder sink;
    GFileIO resetDepth;
    std::ostringstream stream;
    GFileIO::WriteBeginTag(stream, GXMBLTag::kTagCount, true);
    GFileIO::WriteEndTag(stream, -1, true);
    EXPECT_EQ(stream.str(), "");
    EXPECT_EQ(GFileIO::GetIndentDepth(), 0);
    EXPECT_EQ(sink.asserts.size(), 2u);
}

TEST(GFileIOReading, ReadTagAnswers)
{
    const std::pair<const char*, int> cases[] = {
        {"some text <PageStatic Text>", 61},
        {"\r\n  <Font>", GXMBLTag::kFont},
        {"<pagestatic text>", -2},
        {"<Stop >", -2},
        {"<Unknown>", -2},
        {"<Document", -2},  // cut off by the end of the stream
        {"</Size>", -1},
        {"</Anything at all>", -1},
        {"<Uni<Font>", GXMBLTag::kFont},  // a "<" begins the tag afresh
        {"<</Font>", -1},
        {"", -3},
        {"no bracket at all", -3},
    };
    for (const auto& [text, tag] : cases) {
        std::istringstream stream(text);
        GFileIO reader(&stream);
        EXPECT_EQ(reader.ReadTag(), tag) << text;
    }

    std::istringstream stream("<Size></Size >");
    GFileIO reader(&stream);
    reader.ReadTag();
    EXPECT_EQ(reader.GetLastTag(), "Size");
    EXPECT_EQ(reader.ReadTag(), -1);
    EXPECT_EQ(reader.GetLastTag(), "/Size ");
    EXPECT_EQ(reader.ReadTag(), -3);
}

TEST(GFileIOReading, ReadContentsKeepsEverythingUpToTheMatchingEndTag)
{
    const std::pair<const char*, const char*> cases[] = {
        {"<Size> 12 </Size>", " 12 "},
        {"<Name>a < b</Name>", "a < b"},
        {"<Name>a<</Name>", "a<"},
        {"<Name>x</Other>y</Name>", "x</Other>y"},
        {"<Name><Inner>1</Inner></Name>", "<Inner>1</Inner>"},
        {"<Name>two\r\nlines\nand a lone\rCR</Name>", "two\nlines\nand a lone\rCR"},
        {"<Name>caf\xE9 25\xB0</Name>", "caf\u00E9 25\u00B0"},
        {"<Name>no end tag", "no end tag"},
        {"<Name>ends with <", "ends with <"},
        {"<Name>cut </Na", "cut </Na"},
        {"<Name></Name>", ""},
        // An end tag's name never reaches across a "<", so a "</" in a value written raw
        // cannot swallow the real end tag after it.
        {"<Name>x</y</Name>", "x</y"},
        {"<Name>values </ 5 were dropped</Name><ID>7</ID>", "values </ 5 were dropped"},
        {"<Name>a</</Name>", "a</"},
        {"<Name>cut </Name", "cut "},
        // Line ends next to a "<" and at the end of the stream read as anywhere else.
        {"<Name>a<\r\nb\r</Name>", "a<\nb\r"},
        {"<Name>\r\n1\r\n2\r\n</Name>", "\n1\n2\n"},
        {"<Name>x\r\n", "x\n"},
        {"<Name>x\r", "x\r"},
    };
    for (const auto& [text, contents] : cases) {
        std::istringstream stream(text);
        GFileIO reader(&stream);
        ASSERT_GE(reader.ReadTag(), 0) << text;
        EXPECT_EQ(reader.ReadContents(), contents) << text;
    }
}

TEST(GFileIOReading, TypedTextsReadBackExactlyWhateverTheyHold)
{
    for (const std::string typed : {"plain", "a < b & c", "</Name>", "x</y", "&#176;C",
                                    "\xC2\xB0"
                                    "C \xC2\xB5m \xC2\xB1",
                                    "&#38;#176;", "&amp;", "two\nlines\r\nand\rCR", "&", "<", ""}) {
        std::ostringstream out;
        GFileIO::WriteTextLeaf(out, GXMBLTag::kName, typed);
        // The value stays on the leaf's one line and holds no "<" of its own.
        const std::string value = out.str().substr(6, out.str().size() - 6 - 8);
        EXPECT_EQ(value.find_first_of("<\r\n"), std::string::npos) << out.str();
        std::istringstream in(out.str() + "<ID>");
        GFileIO reader(&in);
        ASSERT_EQ(reader.ReadTag(), GXMBLTag::kName);
        EXPECT_EQ(reader.ReadTextContents(), typed);
        EXPECT_EQ(reader.ReadTag(), GXMBLTag::kID);
    }
    // The special characters are stored as their entities.
    std::ostringstream out;
    GFileIO::WriteTextLeaf(out, GXMBLTag::kName, "25\xC2\xB0 & <");
    EXPECT_EQ(out.str(), "<Name>25&#176; &#38; &#60;</Name>\n");
}

// A stored text holds only the escapes the writer makes ("&#38;", "&#13;", "&#10;", "&#60;")
// and the entities of degree, micro and plus-minus. Any other entity-like text, "&#62;" among
// them, was typed so (the writer keeps ">" as it is) and reads back as it stands: decoding it
// would change names in documents saved before.
TEST(GFileIOReading, EntitiesTheWriterNeverMakesReadAsWritten)
{
    for (const std::string stored : {"a&#62;b", "&#62;", "&gt;", "&lt;", "&amp;", "&quot;", "&#39;",
                                     "&#x3C;", "&#x3c;", "&#0;", "&#62", "&#060;", "&#9;"}) {
        std::istringstream in("<Name>" + stored + "</Name>\n<ID>");
        GFileIO reader(&in);
        ASSERT_EQ(reader.ReadTag(), GXMBLTag::kName);
        EXPECT_EQ(reader.ReadTextContents(), stored);
        EXPECT_EQ(reader.ReadTag(), GXMBLTag::kID) << stored;
    }
    std::ostringstream out;
    GFileIO::WriteTextLeaf(out, GXMBLTag::kName, "a>b &#62;");
    EXPECT_EQ(out.str(), "<Name>a>b &#38;#62;</Name>\n");
}

TEST(GFileIOReading, WithoutAStreamNothingIsReadAndAnAssertionIsReported)
{
    SinkRecorder sink;
    GFileIO reader;
    EXPECT_EQ(reader.ReadTag(), -3);
    EXPECT_EQ(reader.ReadContents(), "");
    ASSERT_EQ(sink.asserts.size(), 2u);
    EXPECT_EQ(sink.asserts[0].rfind("GSource/GFileIO(", 0), 0u) << sink.asserts[0];
    reader.SkipTag(-3);
    EXPECT_TRUE(sink.traces.empty());
}

TEST(GFileIOReading, SkipTagConsumesTheElementAndTracesIt)
{
    SinkRecorder sink;
    std::istringstream stream("<Future>x <y>1</y></Future>\n<ID> 7 </ID>");
    GFileIO reader(&stream);
    ASSERT_EQ(reader.ReadTag(), -2);
    reader.SkipTag(-2);
    ASSERT_EQ(sink.traces.size(), 1u);
    EXPECT_EQ(sink.traces[0], "Ignoring tag -2 <Future> contents: x <y>1</y>\n");
    EXPECT_EQ(reader.ReadTag(), GXMBLTag::kID);
    EXPECT_EQ(reader.ReadContents(), " 7 ");
}

// A reader loop in the shape every persistent object uses: leaves through ReadContents, nested
// blocks by a nested loop on the same reader, anything unknown skipped, until the block's own
// end tag.
struct ReadRecord {
    std::vector<std::string> events;

    void ReadBlock(GFileIO& reader, const std::string& name)
    {
        for (int tag = reader.ReadTag(); tag != -1 && tag != -3 && tag != GXMBLTag::kStop;
             tag = reader.ReadTag()) {
            if (tag == GXMBLTag::kFont || tag == GXMBLTag::kDataSet) {
                ReadBlock(reader, GetXMBLTagName(tag));
            } else if (tag == GXMBLTag::kID || tag == GXMBLTag::kSize ||
                       tag == GXMBLTag::kDataSetName) {
                events.push_back(GetXMBLTagName(tag) + "=" + reader.ReadContents());
            } else {
                reader.SkipTag(tag);
                events.push_back("skipped " + std::to_string(tag));
            }
        }
        events.push_back("end " + name);
    }
};

TEST(GFileIOReading, WrittenElementsReadBackWithLfOrCrLf)
{
    const std::string lf = WriteDocumentText([](std::ostream& out) {
        GFileIO::WriteBeginTag(out, GXMBLTag::kDataSet, true);
        WriteLeaf(out, GXMBLTag::kID, " 105 ");
        WriteLeaf(out, GXMBLTag::kDataSetName, "T < 5 \u00B0C");
        WriteLeaf(out, GXMBLTag::kLocked, "1");
        GFileIO::WriteBeginTag(out, GXMBLTag::kFont, true);
        WriteLeaf(out, GXMBLTag::kSize, " 12 ");
        GFileIO::WriteEndTag(out, GXMBLTag::kFont, true);
        out << "  <FromANewerVersion>\n    <ID> 1 </ID>\n  </FromANewerVersion>\n";
        GFileIO::WriteEndTag(out, GXMBLTag::kDataSet, true);
    });
    ASSERT_EQ(lf.find('\r'), std::string::npos);

    const std::vector<std::string> expected = {"ID= 105 ",    "DataSetName=T < 5 \u00B0C",
                                               "skipped 79",  "Size= 12 ",
                                               "end Font",    "skipped -2",
                                               "end DataSet", "end document"};
    for (const std::string& text : {lf, WithCrLf(lf)}) {
        SinkRecorder sink;
        DocumentTextReader input(text);
        GFileIO& reader = input.Reader();
        ReadRecord record;
        ASSERT_EQ(reader.ReadTag(), GXMBLTag::kDataSet);
        record.ReadBlock(reader, "DataSet");
        record.ReadBlock(reader, "document");
        EXPECT_EQ(record.events, expected);
        ASSERT_EQ(sink.traces.size(), 2u);
        EXPECT_EQ(sink.traces[1],
                  "Ignoring tag -2 <FromANewerVersion> contents: \n    <ID> 1 </ID>\n  \n");
    }
}

}  // namespace

// Names are read a few characters at a time: a name of any length reads whole, with what a
// "<" or a line end in it does, in a begin tag and in an end tag inside a value.
TEST(GFileIOReading, TagNamesOfAnyLengthReadWhole)
{
    for (const std::size_t length : {1, 63, 64, 65, 127, 128, 129, 300}) {
        const std::string name(length, 'q');
        const struct {
            std::string text;
            int tag;
            std::string lastTag;
            int line;
        } tags[] = {
            {"<" + name + ">", -2, name, 1},
            {"<" + name + "<Font>", GXMBLTag::kFont, "Font", 1},
            {"<" + name + "\r\n" + name + ">", -2, name + "\n" + name, 2},
            {"<" + name, -2, name, 1},
        };
        for (const auto& [text, tag, lastTag, line] : tags) {
            std::istringstream stream(text);
            GFileIO reader(&stream);
            EXPECT_EQ(reader.ReadTag(), tag) << length;
            EXPECT_EQ(reader.GetLastTag(), lastTag) << length;
            EXPECT_EQ(reader.GetLine(), line) << length;
        }
        const std::pair<std::string, std::string> values[] = {
            {"<Name>a</" + name + "</Name>", "a</" + name},
            {"<Name>a<" + name + ">b</" + name + ">c</Name>", "a<" + name + ">b</" + name + ">c"},
            {"<Name>a</" + name + ">b</Name>", "a</" + name + ">b"},
        };
        for (const auto& [text, contents] : values) {
            std::istringstream stream(text);
            GFileIO reader(&stream);
            ASSERT_EQ(reader.ReadTag(), GXMBLTag::kName) << length;
            EXPECT_EQ(reader.ReadContents(), contents) << length;
            EXPECT_FALSE(reader.IsDamaged()) << length;
        }
    }
}

TEST(GFileIOReadContents, AnUnfinishedEndTagInsideTheTextDoesNotSwallowTheRealOne)
{
    std::istringstream in("<CalcExpression>a</b</CalcExpression>\n<CalcWantNANs>1</CalcWantNANs>");
    GFileIO reader(&in);
    ASSERT_EQ(reader.ReadTag(), GXMBLTag::kCalcExpression);
    EXPECT_EQ(reader.ReadContents(), "a</b");
    ASSERT_EQ(reader.ReadTag(), GXMBLTag::kCalcWantNANs);
    EXPECT_EQ(reader.ReadContents(), "1");
}

namespace {

// Reads the text with the loop every object uses and answers what was read, with the line of
// the first damage (0 when the text was whole).
std::pair<std::vector<std::string>, int> ReadDamaged(const std::string& text)
{
    SinkRecorder sink;
    DocumentTextReader input(text);
    GFileIO& reader = input.Reader();
    ReadRecord record;
    const int first = reader.ReadTag();
    if (first == GXMBLTag::kDataSet)
        record.ReadBlock(reader, "DataSet");
    record.ReadBlock(reader, "document");
    return {record.events, reader.GetDamageLine()};
}

}  // namespace

TEST(GFileIODamage, WholeElementsReportNoDamage)
{
    const auto [events, line] =
        ReadDamaged("<DataSet>\n<ID> 1 </ID>\n<Font>\n<Size> 9 </Size>\n</Font>\n</DataSet>\n");
    EXPECT_EQ(line, 0);
    EXPECT_EQ(events, (std::vector<std::string>{"ID= 1 ", "Size= 9 ", "end Font", "end DataSet",
                                                "end document"}));
}

TEST(GFileIODamage, EachKindOfDamageIsFoundAndReadingGoesOnAfterIt)
{
    struct Case {
        const char* text;
        int line;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        // A begin tag whose name changed: its end tag closes nothing and is passed over; the
        // element after it is still read.
        {"<DataSet>\n<DataSetNane>a</DataSetName>\n<ID> 2 </ID>\n</DataSet>\n",
         2,
         {"skipped -2", "ID= 2 ", "end DataSet", "end document"}},
        // An end tag whose name changed: the leaf reads on to its block's end tag, which
        // still closes the block.
        {"<DataSet>\n<DataSetName>a</DataSetNamf>\n<ID> 2 </ID>\n</DataSet>\n<ID> 3 </ID>\n",
         4,
         {"DataSetName=a</DataSetNamf>\n<ID> 2 </ID>\n", "end DataSet", "ID= 3 ", "end document"}},
        // A block whose end tag is lost: the enclosing end tag closes both.
        {"<DataSet>\n<Font>\n<Size> 9 </Size>\n</DataSet>\n<ID> 3 </ID>\n",
         4,
         {"Size= 9 ", "end Font", "end DataSet", "ID= 3 ", "end document"}},
        // Cut short inside a value, inside a tag and between elements.
        {"<DataSet>\n<ID> 2 </ID>\n<DataSetName>ab",
         3,
         {"ID= 2 ", "DataSetName=ab", "end DataSet", "end document"}},
        {"<DataSet>\n<ID> 2 </ID>\n<DataSetNa",
         3,
         {"ID= 2 ", "skipped -2", "end DataSet", "end document"}},
        {"<DataSet>\n<ID> 2 </ID>\n", 3, {"ID= 2 ", "end DataSet", "end document"}},
        // An end tag with no begin tag before it.
        {"<DataSet>\nID> 2 </ID>\n<Locked>1</Locked>\n</DataSet>\n",
         2,
         {"skipped 79", "end DataSet", "end document"}},
    };
    for (const Case& c : cases) {
        const auto [events, line] = ReadDamaged(c.text);
        EXPECT_EQ(line, c.line) << c.text;
        EXPECT_EQ(events, c.events) << c.text;
    }
}

TEST(GFileIODamage, NestingBeyondTheLimitStopsTheReading)
{
    for (int depth : {GFileIO::kMaxElementDepth, GFileIO::kMaxElementDepth + 1, 100000}) {
        std::string text;
        for (int level = 0; level < depth; ++level)
            text += "<PageGroup>\n";
        for (int level = 0; level < depth; ++level)
            text += "</PageGroup>\n";
        DocumentTextReader input(text);
        GFileIO& reader = input.Reader();
        int deepest = 0;
        for (int tag = reader.ReadTag(); tag != -3; tag = reader.ReadTag())
            deepest = std::max(deepest, reader.GetOpenElementCount());
        EXPECT_LE(deepest, GFileIO::kMaxElementDepth) << depth;
        EXPECT_EQ(reader.IsDamaged(), depth > GFileIO::kMaxElementDepth) << depth;
        EXPECT_EQ(reader.ReadContents(), "");
    }
}

TEST(GFileIODamage, OnlyBlanksMayFollowTheLastElement)
{
    for (const auto& [tail, damaged] : std::vector<std::pair<std::string, bool>>{
             {"\n\r\n  \t", false}, {"x", true}, {"<Page>", true}, {"</Document>", true}}) {
        DocumentTextReader input("<Document>\n</Document>\n" + tail);
        GFileIO& reader = input.Reader();
        ASSERT_EQ(reader.ReadTag(), GXMBLTag::kDocument);
        ASSERT_EQ(reader.ReadTag(), -1);
        reader.CheckNothingFollows();
        EXPECT_EQ(reader.IsDamaged(), damaged) << tail;
    }
}

// Values longer than the reader's chunks, ending just before, at and after a chunk's end, read
// exactly (CR LF as LF) and passed over alike keep the line count right.
TEST(GFileIOReading, LongValuesReadOrPassedOverKeepTheirTextAndLines)
{
    constexpr std::size_t kChunk = 1 << 14;
    for (std::size_t length : {kChunk - 2, kChunk - 1, kChunk, kChunk + 1, 3 * kChunk + 7}) {
        // Lines of numbers, every other one ending in CR LF, cut to the length.
        std::string value;
        for (int line = 0; value.size() < length; ++line)
            value += line % 2 == 1 ? "1.5\r\n" : "2.25\n";
        value.resize(length);
        std::string expected = value;
        for (std::size_t at = expected.find("\r\n"); at != std::string::npos;
             at = expected.find("\r\n", at))
            expected.erase(at, 1);
        const int lines = static_cast<int>(std::count(value.begin(), value.end(), '\n'));

        DocumentTextReader input("<DataSetName>" + value + "</DataSetName>\n<ID>" + value +
                                 "</ID>\n");
        GFileIO& reader = input.Reader();
        ASSERT_EQ(reader.ReadTag(), GXMBLTag::kDataSetName);
        EXPECT_EQ(reader.ReadContents(), expected) << length;
        EXPECT_EQ(reader.GetLine(), 1 + lines) << length;
        ASSERT_EQ(reader.ReadTag(), GXMBLTag::kID);
        EXPECT_EQ(reader.ReadTag(), -1) << length;  // passes over the value to its end tag
        EXPECT_EQ(reader.GetLine(), 2 + 2 * lines) << length;
        EXPECT_EQ(reader.ReadTag(), -3);
        EXPECT_EQ(reader.GetLine(), 3 + 2 * lines) << length;
        EXPECT_FALSE(reader.IsDamaged());
    }
}

// A stream buffer that keeps what is written and counts the flushes asked of it.
class FlushCountingBuffer : public std::stringbuf {
public:
    int flushes = 0;

protected:
    int sync() override
    {
        ++flushes;
        return std::stringbuf::sync();
    }
};

// Writing elements leaves the flushing to the stream's owner, so that a document saved to a
// file goes out in blocks rather than in one system call per element.
TEST(GFileIOWriting, ElementsAreWrittenWithoutFlushingTheStream)
{
    FlushCountingBuffer buffer;
    std::ostream out(&buffer);
    GFileIO resetDepth;
    GFileIO::WriteBeginTag(out, GXMBLTag::kDataSet, true);
    GFileIO::WriteLeaf(out, GXMBLTag::kID, "7");
    GFileIO::WriteTextLeaf(out, GXMBLTag::kDataSetName, "Run 1");
    GFileIO::WriteEndTag(out, GXMBLTag::kDataSet, true);
    EXPECT_EQ(buffer.flushes, 0);
    EXPECT_EQ(buffer.str(),
              "<DataSet>\n  <ID>7</ID>\n  <DataSetName>Run 1</DataSetName>\n</DataSet>\n");
}
