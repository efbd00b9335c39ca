/*
 * Checks copying text to the clipboard and reading it back against a fake clipboard, with fake
 * message boxes answering where a failure is announced. Tests prepare the contents or the fault
 * first, then call the helpers and compare the return values, the contents left behind and the
 * boxes shown.
 */
#include "GSource/Core/GClipboardText.h"

#include "tests/support/FakeClipboard.h"
#include "tests/support/FakeMessageBoxes.h"

#include <gtest/gtest.h>

namespace {

using Platform::kClipboardTextFormat;
const std::string kFragmentFormat = "Quorvane Tavik DataWorld (1.0)";

TEST(ClipboardText, CopyReplacesOrJoinsTheContents)
{
    FakeClipboard clipboard;
    clipboard.SetContents({{kFragmentFormat, "fragment"}, {kClipboardTextFormat, "old"}});

    // The flag decides what happens to other formats: false replaces the text and keeps the
    // fragment, true drops everything else, so that even an empty text becomes the sole entry.
    EXPECT_TRUE(CopyTextToClipboard("x\t1\r\n", false));
    EXPECT_EQ(clipboard.Contents(),
              (std::map<std::string, std::string>{{kFragmentFormat, "fragment"},
                                                  {kClipboardTextFormat, "x\t1\r\n"}}));

    EXPECT_TRUE(CopyTextToClipboard("", true));
    EXPECT_EQ(clipboard.Contents(),
              (std::map<std::string, std::string>{{kClipboardTextFormat, ""}}));
    EXPECT_TRUE(IsClipboardTextAvailable());
}

TEST(ClipboardText, ReadingStopsAtTheFirstNulAndNeedsText)
{
    FakeClipboard clipboard;
    std::string text = "unchanged";
    EXPECT_FALSE(IsClipboardTextAvailable());
    EXPECT_FALSE(GetTextFromClipboard(&text));
    EXPECT_EQ(text, "unchanged");

    // The explicit length of 12 carries the NUL and the five characters after it into the
    // contents; without it the string would already end at the NUL.
    clipboard.SetContents({{kClipboardTextFormat, std::string("before\0after", 12)}});
    EXPECT_TRUE(GetTextFromClipboard(&text));
    EXPECT_EQ(text, "before");
    EXPECT_FALSE(GetTextFromClipboard(nullptr));
}

TEST(ClipboardText, AnUnreachableClipboardSaysSo)
{
    FakeClipboard clipboard;
    clipboard.SetContents({{kClipboardTextFormat, "text"}});
    clipboard.SetAvailable(false);
    FakeMessageBoxes boxes;
    // One answer for each of the two calls that announce the failure.
    boxes.Expect(Platform::MessageBoxAnswer::OK);
    boxes.Expect(Platform::MessageBoxAnswer::OK);

    EXPECT_FALSE(IsClipboardTextAvailable());  // asks quietly
    EXPECT_FALSE(CopyTextToClipboard("new", true));
    std::string text;
    EXPECT_FALSE(GetTextFromClipboard(&text));
    EXPECT_EQ(boxes.ShownTexts(), (std::vector<std::string>{"Clipboard Error", "Clipboard Error"}));
}

TEST(ClipboardText, ARefusedPutShowsTheReasonAndFails)
{
    FakeClipboard clipboard;
    clipboard.RefusePuts("The clipboard is locked by another program.");
    FakeMessageBoxes boxes;
    boxes.Expect(Platform::MessageBoxAnswer::OK);

    EXPECT_FALSE(CopyTextToClipboard("x", true));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, "The clipboard is locked by another program.");
    EXPECT_EQ(boxes.Shown()[0].caption, "Error");
    EXPECT_EQ(boxes.Shown()[0].icon, Platform::MessageBoxIcon::Information);
}

}  // namespace
