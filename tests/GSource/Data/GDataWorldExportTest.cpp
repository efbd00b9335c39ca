#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GNumberText.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GDocument.h"
#include "tests/support/DataWorldBuilder.h"

namespace {

class GDataWorldExportTest : public DataWorldFixture {
protected:
    void SetUp() override
    {
        DataWorldFixture::SetUp();
        // The document answers its display name as a never-saved document does.
        auto* responder = new RecordingObject(49, Brain()->GetDocument());
        responder->m_Reaction = [](int32_t message, void* data) {
            if (message == GDocMsg::kGetFilePath && data != nullptr)
                *static_cast<std::string*>(data) = "Untitled.qz3";
        };
        Brain()->GetDocument()->AddChild(responder);
    }

    static std::vector<std::string> Lines(const std::string& text)
    {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    std::string Export()
    {
        std::ostringstream out;
        EXPECT_EQ(SendMessageToID(2, GQZMsg::kFileExportText, &out), 1);
        return out.str();
    }
};

}  // namespace

TEST_F(GDataWorldExportTest, ABlockHoldsTheHeaderTheNamesAndOneLinePerRow)
{
    GDataSet* run = m_Build.Set("Run 1");
    m_Build.Column(run, "Time", {0.5, 1.5, 2.5}, "s");
    m_Build.Column(run, "Temp", {20.5, 21.5});
    const std::vector<std::string> lines = Lines(Export());
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[0], "Quorvane Format 2");
    // The display name, a blank and the 24-character date and time.
    EXPECT_EQ(lines[1].substr(0, 13), "Untitled.qz3 ");
    EXPECT_EQ(lines[1].size(), 13u + 24u);
    const std::vector<std::string> rest(lines.begin() + 2, lines.end());
    EXPECT_EQ(rest, (std::vector<std::string>{"Run 1", "Time\tTemp", "Tim\tTem", "s\t", "",
                                              "0.5\t20.5", "1.5\t21.5", "2.5\t "}));
}

TEST_F(GDataWorldExportTest, EmptyAndStruckCellsAndTextColumns)
{
    GDataSet* run = m_Build.Set("Run");
    m_Build.Column(run, "N", {0.5, Cell::Empty(), Cell::Struck(2.5), 3.5});
    GColumn* text = m_Build.Column(run, "T", {"a", "b", "c", "d"});
    text->SetCellStatus(1, kCellStruckThrough);
    const std::vector<std::string> lines = Lines(Export());
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ((std::vector<std::string>(lines.begin() + 7, lines.end())),
              (std::vector<std::string>{"0.5\ta", " \tb", " \tc", "3.5\td"}));
}

TEST_F(GDataWorldExportTest, OnlyDataSetsWithColumnsWriteABlock)
{
    m_Build.Set("Models")->NewFunctionModel("Fit");
    m_Build.Column(m_Build.Set("A"), "X", {0.5});
    m_Build.Set("Empty");
    m_Build.Column(m_Build.Set("B"), "Y", {0.5});
    const std::string text = Export();
    const std::vector<std::string> lines = Lines(text);
    ASSERT_EQ(lines.size(), 16u);
    EXPECT_EQ(lines[0], "Quorvane Format 2");
    EXPECT_EQ(lines[2], "A");
    EXPECT_EQ(lines[8], "Quorvane Format 2");
    EXPECT_EQ(lines[10], "B");
    // Bare line feeds in a string stream.
    EXPECT_EQ(text.find('\r'), std::string::npos);
}

TEST_F(GDataWorldExportTest, ColumnsNamedByReferences)
{
    GDataSet* run = m_Build.Set("Run");
    GColumn* a = m_Build.Column(run, "A", {0.5, 1.5});
    GColumn* b = m_Build.Column(run, "B", {2.5});
    std::ostringstream out;
    std::vector<GObjectRef> refs{{37, b->GetID()}, {37, 424242}, {37, a->GetID()}};
    World()->ExportColumnsText(out, &refs);
    EXPECT_EQ(out.str(), "B\tA\nB\tA\n\t\n\n2.5\t0.5\n \t1.5\n");

    std::ostringstream none;
    std::vector<GObjectRef> nothing{{37, 424242}};
    World()->ExportColumnsText(none, &nothing);
    EXPECT_EQ(none.str(), "\n");

    // A data-set reference exports that set only, whatever its type says.
    std::ostringstream one;
    std::vector<GObjectRef> sets{{0, run->GetID()}, {34, 424242}};
    World()->ExportText(one, &sets);
    EXPECT_EQ(Lines(one.str()).size(), 9u);
    EXPECT_EQ(World()->Message(GQZMsg::kFileExportText, nullptr), -1);
}

TEST_F(GDataWorldExportTest, AFailedWriteIsReportedAndAnsweredAsAFailure)
{
    m_Build.Column(m_Build.Set("Run"), "Time", {0.5});
    std::ofstream full("/dev/full");
    ASSERT_TRUE(full.is_open());
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
    EXPECT_EQ(SendMessageToID(2, GQZMsg::kFileExportText, static_cast<std::ostream*>(&full)), -1);
    EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts(), std::vector<std::string>{"No space left on device"});
}

namespace {

// A number as the export has always written it: printf's twelve significant digits in the
// general form, the exponent with "E", its sign and at least three digits, and the display
// decimal point.
std::string ReferenceNumberText(double value, const std::string& point)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.12G", value);
    std::string text = buffer;
    const std::size_t e = text.find('E');
    if (e != std::string::npos && text.size() - (e + 2) < 3)
        text.insert(e + 2, 3 - (text.size() - (e + 2)), '0');
    const std::size_t dot = text.find('.');
    if (dot != std::string::npos)
        text.replace(dot, 1, point);
    return text;
}

// A stream buffer that keeps what is written and counts the flushes asked of it.
class FlushCountingBuffer : public std::stringbuf {
public:
    int m_nFlushes = 0;

protected:
    int sync() override
    {
        ++m_nFlushes;
        return std::stringbuf::sync();
    }
};

// `count` numbers of every sign and of magnitudes 10^-maxExponent to 10^maxExponent.
std::vector<double> RandomMagnitudes(std::uint64_t seed, std::size_t count, int maxExponent)
{
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::uniform_int_distribution<int> exponent(-maxExponent, maxExponent);
    std::vector<double> values(count);
    for (double& value : values)
        value = mantissa(random) * std::pow(10.0, exponent(random));
    return values;
}

}  // namespace

// The numbers of every magnitude and sign, texts and blanks of columns of unequal length are
// written as the export has always written them, under either decimal point.
TEST_F(GDataWorldExportTest, RandomNumbersAreWrittenInTheGeneralFormOfTwelveDigits)
{
    std::vector<double> values = RandomMagnitudes(116, 2000, 20);
    values[3] = 0.0;
    values[4] = 1e20;
    values[5] = 123456789012.5;
    values[6] = -0.000012345678901234;
    GDataSet* run = m_Build.Set("Run 1");
    std::vector<Cell> first(values.begin(), values.end());
    first[7] = "a text";
    first[8] = Cell::Empty();
    const std::vector<Cell> second(values.begin(), values.begin() + 10);
    m_Build.Column(run, "A", first);
    m_Build.Column(run, "B", second);

    for (const std::string point : {".", ","}) {
        SCOPED_TRACE("decimal point " + point);
        SetDisplayDecimalPoint(point);
        const std::vector<std::string> lines = Lines(Export());
        SetDisplayDecimalPoint(".");
        ASSERT_EQ(lines.size(), 7 + values.size());
        for (std::size_t row = 0; row < values.size(); ++row) {
            std::string expected = row == 7   ? "a text"
                                   : row == 8 ? " "
                                              : ReferenceNumberText(values[row], point);
            expected += '\t';
            expected += row < second.size() ? ReferenceNumberText(values[row], point) : " ";
            ASSERT_EQ(lines[7 + row], expected) << "row " << row;
        }
    }
}

// Every data line was flushed to the file on its own, a write to the system for each of ten
// million rows: the lines go out in blocks, the stream flushed once they are all written.
TEST_F(GDataWorldExportTest, TheDataLinesAreNotFlushedOneByOne)
{
    GDataSet* run = m_Build.Set("Run 1");
    m_Build.Column(run, "A", std::vector<Cell>(5000, Cell(1.5)));
    FlushCountingBuffer buffer;
    std::ostream out(&buffer);
    World()->ExportText(out, nullptr);
    EXPECT_EQ(Lines(buffer.str()).size(), 5007u);
    EXPECT_LT(buffer.m_nFlushes, 10);
}

// Columns of numbers alone are written from their values where they lie: each field is what
// the cell itself gives, next to a mixed column, a shorter one and one treated as text.
TEST_F(GDataWorldExportTest, ColumnsOfNumbersAloneAreWrittenAsTheirCellsGiveThem)
{
    std::vector<double> values = RandomMagnitudes(1164, 1500, 30);
    values[1] = 0.0;
    values[2] = 1e25;
    GDataSet* run = m_Build.Set("Run");
    GColumn* numbers = m_Build.Column(run, "N", std::vector<Cell>(values.begin(), values.end()));
    GColumn* shorter =
        m_Build.Column(run, "S", std::vector<Cell>(values.begin() + 5, values.begin() + 900));
    GColumn* mixed = m_Build.Column(run, "M", {1.5, "text", Cell::Empty(), 2.5});
    GColumn* asText = m_Build.Column(run, "T", {3.5, 4.5});
    asText->SetTreatAsText(true);
    ASSERT_TRUE(numbers->HoldsValidNumbersOnly());
    ASSERT_TRUE(asText->HoldsValidNumbersOnly());

    const std::vector<GColumn*> columns = {numbers, shorter, mixed, asText};
    const std::vector<std::string> lines = Lines(Export());
    ASSERT_EQ(lines.size(), 7 + values.size());
    for (std::size_t row = 0; row < values.size(); ++row) {
        std::string expected;
        for (const GColumn* column : columns) {
            std::string field = column->GetCellString(static_cast<int>(row), true);
            expected += (field.empty() ? " " : field) + (column == asText ? "" : "\t");
        }
        ASSERT_EQ(lines[7 + row], expected) << "row " << row;
    }
}
