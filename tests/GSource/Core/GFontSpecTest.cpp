/*
 * Covers a font description that is written as a tagged text block and read back from one. Face
 * names are checked against the font catalog, so tests install a fake catalog before they make a
 * font. Written and ReadBack carry the round trip: one captures the block as a string, the other
 * feeds a string through the tag reader into a font.
 */
#include "GSource/Core/GFontSpec.h"

#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GFileIO.h"
#include "GSource/Core/GXMBLTag.h"
#include "tests/support/FakeFontCatalog.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// The exact text of a default font, blanks included: numbers are padded inside their tags, while
// the color and the name are not. A changed default or a changed layout both show up here.
const char* const kDefaultFontBlock = "<Font>\n"
                                      "  <Size> 12 </Size>\n"
                                      "  <Justification> 0 </Justification>\n"
                                      "  <Styles> 0 0 0 0 0 0 </Styles>\n"
                                      "  <Family> 3 </Family>\n"
                                      "  <Color>0x0 0x0 0x0</Color>\n"
                                      "  <Name>Arial</Name>\n"
                                      "</Font>\n";

std::string Written(const GFontSpec& font)
{
    std::ostringstream out;
    font.WriteToXMBL(out);
    return out.str();
}

// Reads a Font block the way an owner does: its begin tag first, then the font's elements.
GFontSpec ReadBack(const std::string& block, GFontSpec font = GFontSpec(), bool* answer = nullptr)
{
    std::istringstream in(block);
    GFileIO reader(&in);
    // ReadFromStream expects the begin tag to be consumed already, so it is read here. Without
    // this step the font would meet its own begin tag as an element.
    EXPECT_EQ(reader.ReadTag(), GXMBLTag::kFont);
    const bool answered = font.ReadFromStream(&reader);
    if (answer != nullptr)
        *answer = answered;
    return font;
}

TEST(GFontSpec, DefaultFontWritesItsBlock)
{
    FakeFontCatalog fonts;
    EXPECT_EQ(Written(GFontSpec()), kDefaultFontBlock);
}

TEST(GFontSpec, EveryFieldReadsBack)
{
    FakeFontCatalog fonts;
    GFontSpec font;
    font.SetSize(36);
    font.SetJustification(2);
    font.SetStyles({1, 1, 1, 1, 1, 1});
    font.SetFamily(1);
    font.SetColor({0xffff, 0, 0xcccc});
    font.SetName("Courier New");

    bool answer = false;
    const GFontSpec back = ReadBack(Written(font), GFontSpec(), &answer);
    EXPECT_TRUE(answer);  // the block's end tag was reached
    EXPECT_EQ(back.GetSize(), 36);
    EXPECT_EQ(back.GetJustification(), 2);
    EXPECT_EQ(back.GetStyles(), (GFontStyles{1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(back.GetFamily(), 1);
    EXPECT_EQ(back.GetColor(), (GRGBColor{0xffff, 0, 0xcccc}));
    EXPECT_EQ(back.GetName(), "Courier New");
}

TEST(GFontSpec, FaceNamesThatAreNotInstalledBecomeTheDefault)
{
    // The first list holds installed faces, the second those that have a substitute. Arial is only
    // in the second and is still accepted under its own name.
    FakeFontCatalog fonts({"Liberation Sans", "Courier New"}, {"Arial"});
    const std::pair<std::string, std::string> cases[] = {
        {"No Such Face", "Arial"},
        {"courier new", "Arial"},  // the comparison is exact
        {"Courier New", "Courier New"},
        {"Arial", "Arial"},  // drawn with a metric-compatible substitute
        {"", ""},
    };
    for (const auto& [name, expected] : cases) {
        GFontSpec font;
        font.SetName(name);
        EXPECT_EQ(font.GetName(), expected) << name;
        // The same test applies to names that arrive from a stream, so a document naming a missing
        // face ends up with the default too. An empty name passes unchanged both ways.
        EXPECT_EQ(ReadBack("<Font>\n<Name>" + name + "</Name>\n</Font>\n").GetName(), expected)
            << name;
    }
}

TEST(GFontSpec, ReadingSkipsForeignElementsAndKeepsWhatIsMissing)
{
    FakeFontCatalog fonts;
    GFontSpec start;
    start.SetSize(20);
    start.SetFamily(1);
    // Justification takes the leading 7 and drops the words after it. The Size of 99 lies inside a
    // foreign element and is skipped with it, and the Size of 50 comes after the end tag, so the
    // size stays 20. Two styles are given, so the other four become 0.
    const GFontSpec font = ReadBack("<Font>\n"
                                    "  <Justification>  7 and more </Justification>\n"
                                    "  <Comment>ignored <Size> 99 </Size></Comment>\n"
                                    "  <Styles> 1 1 </Styles>\n"
                                    "  <Name>Times New Roman</Name>\n"
                                    "</Font>\n"
                                    "<Size> 50 </Size>\n",
                                    start);
    EXPECT_EQ(font.GetSize(), 20);
    EXPECT_EQ(font.GetFamily(), 1);
    EXPECT_EQ(font.GetJustification(), 7);
    EXPECT_EQ(font.GetStyles(), (GFontStyles{1, 1, 0, 0, 0, 0}));
    EXPECT_EQ(font.GetName(), "Times New Roman");

    // A number that is not there reads as 0; a stream that ends early ends the block.
    bool answer = true;
    // An unreadable size replaces the default 12 with 0, whereas an absent element would have left
    // it alone. The answer is false because the end tag was never reached.
    const GFontSpec cut = ReadBack("<Font><Size>big</Size><Family>", GFontSpec(), &answer);
    EXPECT_EQ(cut.GetSize(), 0);
    EXPECT_FALSE(answer);
}

TEST(GFontSpec, CopiesPassTheInstalledTestAgain)
{
    auto fonts = std::make_unique<FakeFontCatalog>(std::vector<std::string>{"Arial", "Gill Sans"});
    GFontSpec original;
    original.SetName("Gill Sans");
    original.SetSize(9);
    original.SetStyles({1, 0, 1, 0, 0, 1});
    original.SetColor({1, 2, 3});
    fonts.reset();  // fakes must go in the reverse order of their making
    // Gill Sans is gone from the new catalog, so copies made from here on fall back to Arial while
    // their other fields carry over.
    fonts = std::make_unique<FakeFontCatalog>(std::vector<std::string>{"Arial"});

    GFontSpec assigned;
    assigned = original;
    const GFontSpec copied(original);
    for (const GFontSpec* font : {static_cast<const GFontSpec*>(&assigned), &copied}) {
        EXPECT_EQ(font->GetName(), "Arial");
        EXPECT_EQ(font->GetSize(), 9);
        EXPECT_EQ(font->GetStyles(), (GFontStyles{1, 0, 1, 0, 0, 1}));
        EXPECT_EQ(font->GetColor(), (GRGBColor{1, 2, 3}));
    }
    // The check runs when a name is set or copied, not when it is read, so the original still
    // answers the face it accepted earlier.
    EXPECT_EQ(original.GetName(), "Gill Sans");
}

TEST(GFontSpec, ReadingWithoutAReaderReportsAndReadsNothing)
{
    std::vector<std::string> reports;
    SetAssertionSinkObserver([&](const std::string& text) { reports.push_back(text); });
    GFontSpec font;
    EXPECT_FALSE(font.ReadFromStream(nullptr));
    // The observer holds a reference to the local vector, so it has to be removed before the test
    // returns.
    SetAssertionSinkObserver({});
    ASSERT_EQ(reports.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix
    // and leaves the rest of the report open.
    EXPECT_EQ(reports[0].rfind("GSource/GFontSpec(", 0), 0u);
    EXPECT_EQ(font.GetSize(), 12);
}

TEST(GFontSpec, StandardSizes)
{
    EXPECT_EQ(GFontSpec::kStandardSizeCount, 16);
    EXPECT_EQ(std::vector<int>(GFontSpec::kStandardSizes, GFontSpec::kStandardSizes + 16),
              (std::vector<int>{8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72}));
}

}  // namespace
