// Text placement shared by every canvas, measured here at 10 pixels a character.
#include "Platform/CanvasTextLayout.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace {

// Ten units a byte, so the positions expected below follow from string lengths alone, whatever
// fonts the system has.
const TextMeasure kTenPerCharacter = [](const std::string& text) {
    return static_cast<std::int32_t>(text.size() * 10);
};

// Gives one string per line, with "|" after each run, so a comparison shows where runs end as well
// as where lines break.
std::vector<std::string> LineTexts(const TextLayout& layout)
{
    std::vector<std::string> texts;
    for (const TextLine& line : layout.lines) {
        std::string text;
        for (const TextRun& run : line.runs)
            text += run.text + "|";
        texts.push_back(text);
    }
    return texts;
}

}  // namespace

TEST(CanvasTextLayoutTest, WordBreakWrapsAtBlanksAndEditControlBreaksLongWords)
{
    const CanvasRect rect{0, 0, 100, 100};
    // "one two" measures 70 and " three" would bring it to 130, past the width of 100, so the line
    // breaks there and the blank is dropped. "fourteenlong" measures 120 but stays whole without
    // DT_EDITCONTROL.
    const TextLayout wrapped =
        LayoutText("one two three fourteenlong x", rect, DT_WORDBREAK, kTenPerCharacter, 12);
    EXPECT_EQ(LineTexts(wrapped),
              (std::vector<std::string>{"one two|", "three|", "fourteenlong|", "x|"}));
    // The width is that of the longest line, even where it passes the rectangle; the height is
    // four lines of 12.
    EXPECT_EQ(wrapped.width, 120);
    EXPECT_EQ(wrapped.height, 48);
    EXPECT_EQ(wrapped.lines[2].y, 24);

    const TextLayout broken =
        LayoutText("fourteenlong", rect, DT_WORDBREAK | DT_EDITCONTROL, kTenPerCharacter, 12);
    // Ten characters fill the width of 100 exactly, so the word is cut after the tenth.
    EXPECT_EQ(LineTexts(broken), (std::vector<std::string>{"fourteenlo|", "ng|"}));

    // An edit control shows no partly visible last line.
    const TextLayout cut =
        LayoutText("a\nb\nc", {0, 0, 100, 30}, DT_EDITCONTROL, kTenPerCharacter, 12);
    // The third line would span 24 to 36, past the bottom at 30, so two remain.
    EXPECT_EQ(cut.lines.size(), 2u);
}

TEST(CanvasTextLayoutTest, AlignsTabsAndMnemonics)
{
    const TextLayout centred = LayoutText(
        "abcd", {0, 0, 100, 50}, DT_CENTER | DT_VCENTER | DT_SINGLELINE, kTenPerCharacter, 10);
    // Centring leaves (100 - 40) / 2 = 30 across and (50 - 10) / 2 = 20 down.
    EXPECT_EQ(centred.lines[0].runs[0].x, 30);
    EXPECT_EQ(centred.lines[0].y, 20);
    const TextLayout right = LayoutText("ab", {0, 0, 100, 50}, DT_RIGHT, kTenPerCharacter, 10);
    EXPECT_EQ(right.lines[0].runs[0].x, 80);

    // Tab stops every eight average characters.
    const TextLayout tabbed =
        LayoutText("a\tb", {0, 0, 300, 50}, DT_EXPANDTABS, kTenPerCharacter, 10);
    ASSERT_EQ(tabbed.lines[0].runs.size(), 2u);
    EXPECT_EQ(tabbed.lines[0].runs[1].x, 80);
    EXPECT_EQ(tabbed.width, 90);

    const TextLayout mnemonic = LayoutText("a&b&&c", {0, 0, 300, 50}, 0, kTenPerCharacter, 10);
    EXPECT_EQ(LineTexts(mnemonic), (std::vector<std::string>{"ab&c|"}));
    // The marked "b" follows one character, so its underline runs from 10 to 20; the doubled
    // ampersand becomes one literal character with no underline.
    EXPECT_EQ(mnemonic.lines[0].runs[0].underlineFrom, 10);
    EXPECT_EQ(mnemonic.lines[0].runs[0].underlineTo, 20);
    const TextLayout literal =
        LayoutText("a&b", {0, 0, 300, 50}, DT_NOPREFIX, kTenPerCharacter, 10);
    EXPECT_EQ(LineTexts(literal), (std::vector<std::string>{"a&b|"}));

    // Empty text and a lone ampersand both yield no lines, so callers can't count on lines[0]
    // existing.
    EXPECT_TRUE(LayoutText("", {0, 0, 10, 10}, 0, kTenPerCharacter, 10).lines.empty());
    EXPECT_TRUE(LayoutText("&", {0, 0, 10, 10}, 0, kTenPerCharacter, 10).lines.empty());
}
