#include "Platform/Qt/QtClipboard.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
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
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->text(), "x\ty\r\n1\t2");
    EXPECT_TRUE(data->hasFormat(QString::fromStdString(
        "application/x-tabulix-private; format=\"Quorvane Tavik DataWorld (1.0)\"")));
}

TEST(QtClipboard, ReplacingDropsOldFormatsAndAddingKeepsThem)
{
    Platform::QtClipboard clipboard;
    ASSERT_TRUE(clipboard.Put({{kFragmentFormat, "fragment"}, {kClipboardTextFormat, "old"}},
                              ClipboardPut::ReplaceContents));
    ASSERT_TRUE(clipboard.Put({{kClipboardTextFormat, "new"}}, ClipboardPut::AddToContents));
    EXPECT_EQ(clipboard.Get(kFragmentFormat), "fragment");
    EXPECT_EQ(clipboard.Get(kClipboardTextFormat), "new");

    ASSERT_TRUE(clipboard.Put({{kClipboardTextFormat, ""}}, ClipboardPut::ReplaceContents));
    EXPECT_FALSE(clipboard.HasFormat(kFragmentFormat));
    EXPECT_EQ(clipboard.Get(kFragmentFormat), std::nullopt);
    EXPECT_TRUE(clipboard.HasFormat(kClipboardTextFormat));
    EXPECT_EQ(clipboard.Get(kClipboardTextFormat), "");
}

TEST(QtClipboard, MimeTypesPassUnchangedAndPrivateNamesAreQuoted)
{
    EXPECT_EQ(Platform::QtClipboard::MimeTypeOf("image/png"), "image/png");
    EXPECT_EQ(Platform::QtClipboard::MimeTypeOf("Odd \"name\""),
              "application/x-tabulix-private; format=\"Odd \\\"name\\\"\"");
}

}  // namespace
