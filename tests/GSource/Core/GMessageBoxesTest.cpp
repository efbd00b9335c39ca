/*
 * Checks the message box helpers against a fake that is given its answers beforehand and records
 * the boxes shown. The fake is never passed to the helpers; it takes effect by being constructed,
 * so a test without one sees the behavior with no implementation present. Tests queue answers,
 * call the helpers, then read the recorded buttons, captions and texts.
 */
#include "GSource/Core/GMessageBoxes.h"

#include "Resources/StringIDs.h"
#include "tests/support/FakeMessageBoxes.h"

#include <gtest/gtest.h>

namespace {

using Platform::MessageBoxAnswer;
using Platform::MessageBoxButtons;

TEST(MessageBoxes, EachKindShowsItsButtonsAndTurnsTheAnswer)
{
    struct Case {
        MessageBoxAnswer answer;
        bool yesNo;
        bool okCancel;
        // 0 is Yes, 1 is No and 2 is everything else, including an OK that this box has no button
        // for.
        int yesNoCancel;
    };
    // Cancel stands for every way of closing a box without a button, Escape included.
    const Case cases[] = {
        {MessageBoxAnswer::Yes, true, false, 0},
        {MessageBoxAnswer::No, false, false, 1},
        {MessageBoxAnswer::OK, false, true, 2},
        {MessageBoxAnswer::Cancel, false, false, 2},
    };
    for (const Case& c : cases) {
        FakeMessageBoxes boxes;
        // One answer for each of the four boxes below, the plain OK box included.
        for (int i = 0; i < 4; ++i)
            boxes.Expect(c.answer);
        MessageBoxOK("Done");
        EXPECT_EQ(MessageBoxYesNo("Sure?"), c.yesNo);
        EXPECT_EQ(MessageBoxOKCancel("Go on?"), c.okCancel);
        EXPECT_EQ(MessageBoxYesNoCancel("Save?"), c.yesNoCancel);
        ASSERT_EQ(boxes.Shown().size(), 4u);
        EXPECT_EQ(boxes.Shown()[0].buttons, MessageBoxButtons::OK);
        EXPECT_EQ(boxes.Shown()[1].buttons, MessageBoxButtons::YesNo);
        EXPECT_EQ(boxes.Shown()[2].buttons, MessageBoxButtons::OKCancel);
        EXPECT_EQ(boxes.Shown()[3].buttons, MessageBoxButtons::YesNoCancel);
        EXPECT_TRUE(boxes.Shown()[0].caption.empty());  // the application's own caption
    }
}

TEST(MessageBoxes, TextsComeAsGivenOrFromTheStringTable)
{
    FakeMessageBoxes boxes;
    for (int i = 0; i < 8; ++i)
        boxes.Expect(MessageBoxAnswer::OK);
    MessageBoxOK(GStringID::kClipboardError);
    MessageBoxYesNo(GStringID::kClipboardError);
    MessageBoxOKCancel(GStringID::kClipboardError);
    MessageBoxYesNoCancel(GStringID::kClipboardError);
    // The two bytes C2 B5 are one UTF-8 character and must reach the box unchanged.
    MessageBoxOK(std::string("a \xC2\xB5 text"));
    // A null text still shows a box, with an empty text, so it keeps its place in the list below.
    MessageBoxOK(static_cast<const char*>(nullptr));
    MessageBoxOK(99999);  // no such entry: an empty text
    MessageBoxYesNoCancel(std::string("Save changes?"));
    EXPECT_EQ(
        boxes.ShownTexts(),
        (std::vector<std::string>{"Clipboard Error", "Clipboard Error", "Clipboard Error",
                                  "Clipboard Error", "a \xC2\xB5 text", "", "", "Save changes?"}));
}

TEST(MessageBoxes, WithoutABoxImplementationEveryBoxAnswersAsCancelled)
{
    // The results equal those of the Cancel row in the first test, so code that asks before acting
    // does not go ahead.
    EXPECT_FALSE(MessageBoxYesNo("Sure?"));
    EXPECT_FALSE(MessageBoxOKCancel("Go on?"));
    EXPECT_EQ(MessageBoxYesNoCancel("Save?"), 2);
}

TEST(MessageBoxes, AlertBeepSounds)
{
    FakeMessageBoxes boxes;
    AlertBeep();
    AlertBeep();
    EXPECT_EQ(boxes.Beeps(), 2);
    EXPECT_TRUE(boxes.Shown().empty());
}

}  // namespace
