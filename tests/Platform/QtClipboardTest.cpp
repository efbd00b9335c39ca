/*
 * Puts data through the clipboard wrapper and reads it back two ways: through the wrapper's own
 * Get, GetShared and HasFormat, and through Qt's QMimeData, which is what another program would
 * receive. The system clipboard is state shared by the tests, so those that write to it begin with
 * a ReplaceContents put, which makes leftovers from an earlier test harmless. A QGuiApplication
 * must exist before they run, since Qt's clipboard belongs to it.
 */
#include "Platform/Qt/QtClipboard.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

namespace {

using Platform::ClipboardPut;
using Platform::kClipboardTextFormat;

const std::string kFragmentFormat = "Quorvane Tavik DataWorld (1.0)";

TEST(QtClipboard, OnePutCarriesEveryFormat)
{
    Platform::QtClipboard clipboard;
    ASSERT_TRUE(clipboard.IsAvailable());
    ASSERT_TRUE(clipboard.Put(
        {{kFragmentFormat, "<DataWorld>\r\n"}, {kClipboardTextFormat, "x\ty\r\n1\t2"}},
        ClipboardPut::ReplaceContents));

    EXPECT_EQ(clipboard.Get(kFragmentFormat), "<DataWorld>\r\n");
    EXPECT_EQ(clipboard.Get(kClipboardTextFormat), "x\ty\r\n1\t2");
    // Other programs see plain text and the private format under its own MIME type.
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    // Asserted rather than expected, because the lines below dereference the pointer.
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->text(), "x\ty\r\n1\t2");
    EXPECT_TRUE(data->hasFormat(QString::fromStdString(
        "application/x-tabulix-private; format=\"Quorvane Tavik DataWorld (1.0)\"")));
}

// The shared data is what Get copies, and stays whole after the clipboard changes.
TEST(QtClipboard, SharedDataIsWhatGetGivesAndOutlivesTheClipboardsChange)
{
    Platform::QtClipboard clipboard;
    // The explicit length of 11 keeps the trailing zero byte after the ten visible characters;
    // built from the literal alone, the string would stop before it and the test would not cover
    // embedded zeros.
    const std::string fragment("<Objects/>\0", 11);
    ASSERT_TRUE(clipboard.Put({{kFragmentFormat, fragment}, {kClipboardTextFormat, "text"}},
                              ClipboardPut::ReplaceContents));
    const std::optional<Platform::SharedClipboardData> shared = clipboard.GetShared(kFragmentFormat);
    ASSERT_TRUE(shared.has_value());
    EXPECT_EQ(shared->bytes, fragment);
    const std::optional<Platform::SharedClipboardData> text = clipboard.GetShared(kClipboardTextFormat);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(text->bytes, "text");
    EXPECT_EQ(clipboard.GetShared("Another format"), std::nullopt);

    ASSERT_TRUE(clipboard.Put({{kFragmentFormat, "other"}}, ClipboardPut::ReplaceContents));
    EXPECT_EQ(shared->bytes, fragment);
}

TEST(QtClipboard, ReplacingDropsOldFormatsAndAddingKeepsThem)
{
    Platform::QtClipboard clipboard;
    ASSERT_TRUE(clipboard.Put({{kFragmentFormat, "fragment"}, {kClipboardTextFormat, "old"}},
                              ClipboardPut::ReplaceContents));
    // Adding a format that is already present overwrites its value, so "old" becomes "new" while
    // the fragment stays.
    ASSERT_TRUE(clipboard.Put({{kClipboardTextFormat, "new"}}, ClipboardPut::AddToContents));
    EXPECT_EQ(clipboard.Get(kFragmentFormat), "fragment");
    EXPECT_EQ(clipboard.Get(kClipboardTextFormat), "new");

    // Empty text still counts as a format on the clipboard: Get gives an empty string for it, but
    // nullopt for the dropped fragment.
    ASSERT_TRUE(clipboard.Put({{kClipboardTextFormat, ""}}, ClipboardPut::ReplaceContents));
    EXPECT_FALSE(clipboard.HasFormat(kFragmentFormat));
    EXPECT_EQ(clipboard.Get(kFragmentFormat), std::nullopt);
    EXPECT_TRUE(clipboard.HasFormat(kClipboardTextFormat));
    EXPECT_EQ(clipboard.Get(kClipboardTextFormat), "");
}

TEST(QtClipboard, MimeTypesPassUnchangedAndPrivateNamesAreQuoted)
{
    EXPECT_EQ(Platform::QtClipboard::MimeTypeOf("image/png"), "image/png");
    // Quotes inside the name are escaped with a backslash so that they don't end the quoted format
    // parameter early.
    EXPECT_EQ(Platform::QtClipboard::MimeTypeOf("Odd \"name\""),
              "application/x-tabulix-private; format=\"Odd \\\"name\\\"\"");
}

}  // namespace

TEST(QtClipboard, BitmapBlockIsOfferedAsAnImageBesideTheOtherFormats)
{
    // 3 x 2: the top row red, the bottom row blue (stored first), rows padded to 12 bytes.
    std::string block("\x28\0\0\0\x03\0\0\0\x02\0\0\0\x01\0\x18\0\0\0\0\0\x18\0\0\0", 24);
    block += std::string(16, '\0');
    // Pixel bytes run blue, green, red, so ff 00 00 is blue; three pixels take 9 bytes and the
    // next append pads the row to 12.
    for (int i = 0; i < 3; ++i)
        block += std::string("\xff\0\0", 3);
    block += std::string(3, '\0');
    for (int i = 0; i < 3; ++i)
        block += std::string("\0\0\xff", 3);
    block += std::string(7, '\0');

    Platform::QtClipboard clipboard;
    ASSERT_TRUE(clipboard.Put({{kFragmentFormat, "objects"}}, ClipboardPut::ReplaceContents));
    ASSERT_TRUE(
        clipboard.Put({{Platform::kClipboardDIBFormat, block}}, ClipboardPut::AddToContents));
    EXPECT_TRUE(clipboard.HasFormat(Platform::kClipboardDIBFormat));
    EXPECT_EQ(clipboard.Get(kFragmentFormat), "objects");
    const QImage image =
        qvariant_cast<QImage>(QGuiApplication::clipboard()->mimeData()->imageData());
    ASSERT_EQ(image.size(), QSize(3, 2));
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 0, 0));
    // The last pixel of the bottom row, stored first in the block, so a reader that forgot to flip
    // the rows would give red here.
    EXPECT_EQ(image.pixel(2, 1), qRgb(0, 0, 255));

    // A block shorter than its header says offers no image.
    ASSERT_TRUE(clipboard.Put({{Platform::kClipboardDIBFormat, block.substr(0, 50)}},
                              ClipboardPut::ReplaceContents));
    // Fifty bytes hold the 40-byte header and only 10 of the 24 pixel bytes; the put itself still
    // succeeds.
    EXPECT_FALSE(clipboard.HasFormat(Platform::kClipboardDIBFormat));
}
