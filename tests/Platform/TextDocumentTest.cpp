/*
 * Runs one set of tests on both the fake document and the Qt one. Each test works through a
 * Platform::TextDocument reference, so only the shared interface is used. Text goes in and out as
 * UTF-8, while positions count characters, with a line break as one although it comes out as two
 * bytes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Platform/Qt/QtTextDocument.h"
#include "Platform/TextDocument.h"
#include "tests/support/FakeTextDocument.h"

// Every text document keeps the same rules: the core's editing relies on them, whether the
// editor is a window or a test's fake.
template <class Document>
class TextDocumentTest : public ::testing::Test {
protected:
    Document m_Document;
};

using TextDocuments = ::testing::Types<FakeTextDocument, Platform::QtTextDocument>;
TYPED_TEST_SUITE(TextDocumentTest, TextDocuments);

namespace {
struct Selection {
    int32_t start;
    int32_t end;
};

Selection SelectionOf(const Platform::TextDocument& document)
{
    Selection selection{};
    document.GetSelection(&selection.start, &selection.end);
    return selection;
}
}  // namespace

TYPED_TEST(TextDocumentTest, LineBreaksCountOnceAndComeOutAsCRLF)
{
    // The base class depends on the type parameter, so its member is found only through "this".
    Platform::TextDocument& document = this->m_Document;
    // Six letters and three breaks make 9, whichever way each break was written. SetText leaves
    // the caret at the end.
    document.SetText("ab\ncd\r\ne\rf");
    EXPECT_EQ(document.GetText(), "ab\r\ncd\r\ne\r\nf");
    EXPECT_EQ(document.GetLength(), 9);
    const Selection caret = SelectionOf(document);
    EXPECT_EQ(caret.start, 9);
    EXPECT_EQ(caret.end, 9);
    document.SetSelection(2, 4);
    EXPECT_EQ(document.GetSelectedText(), "\r\nc");
}

TYPED_TEST(TextDocumentTest, PositionsCountCharactersNotBytes)
{
    Platform::TextDocument& document = this->m_Document;
    // Seven characters in 13 bytes. The last but one takes two units in UTF-16, which Qt strings
    // use, and must still count as one.
    document.SetText("\xC2\xB5s \xE2\x82\xAC \xF0\x9F\x99\x82!");  // "µs € 🙂!"
    EXPECT_EQ(document.GetLength(), 7);
    document.SetSelection(3, 5);
    EXPECT_EQ(document.GetSelectedText(), "\xE2\x82\xAC ");
    document.SetSelection(5, 6);
    EXPECT_EQ(document.GetSelectedText(), "\xF0\x9F\x99\x82");
}

TYPED_TEST(TextDocumentTest, SelectionFollowsTheEditorsRules)
{
    const struct {
        int32_t start, end;
        Selection expected;
    } cases[] = {
        {0, -1, {0, 5}},   // everything
        {2, -1, {2, 5}},   // to the end
        {5, -1, {5, 5}},   // the caret after the text
        {1, 3, {1, 3}},    //
        {4, 1, {1, 4}},    // swapped
        {2, 99, {2, 5}},   // beyond the end
        {99, 99, {5, 5}},  //
        {-1, 0, {3, 3}},   // none: the caret stays at the end of what was selected
    };
    Platform::TextDocument& document = this->m_Document;
    for (const auto& c : cases) {
        document.SetText("hello");
        // Sets a known selection first, because the row with start -1 depends on it: its caret
        // lands at 3, the end of this selection.
        document.SetSelection(1, 3);
        document.SetSelection(c.start, c.end);
        const Selection got = SelectionOf(document);
        EXPECT_EQ(got.start, c.expected.start) << c.start << "," << c.end;
        EXPECT_EQ(got.end, c.expected.end) << c.start << "," << c.end;
    }
}

TYPED_TEST(TextDocumentTest, ReplaceAndClearWorkOnTheSelection)
{
    Platform::TextDocument& document = this->m_Document;
    document.SetText("one two");
    document.SetSelection(4, 7);
    // The caret ends up behind the new text: 4 + 3 = 7, with the break counted once.
    document.ReplaceSelection("2\n3");
    EXPECT_EQ(document.GetText(), "one 2\r\n3");
    Selection caret = SelectionOf(document);
    EXPECT_EQ(caret.start, 7);
    EXPECT_EQ(caret.end, 7);

    // With nothing selected, the replacement is an insertion at the caret.
    document.SetSelection(0, 0);
    document.ReplaceSelection("<");
    EXPECT_EQ(document.GetText(), "<one 2\r\n3");

    // Positions 1 to 5 hold "one " with its space, which leaves "<2" on the first line.
    document.SetSelection(1, 5);
    document.ClearSelection();
    EXPECT_EQ(document.GetText(), "<2\r\n3");
    // Clearing an empty selection removes nothing, unlike a Delete key, which would take the next
    // character.
    document.SetSelection(1, 1);
    document.ClearSelection();
    EXPECT_EQ(document.GetText(), "<2\r\n3");
    caret = SelectionOf(document);
    EXPECT_EQ(caret.start, 1);
}
