/*
 * Puts typed blocks of bytes on the system clipboard through Qt and reads them back. Text and
 * bitmaps go through Qt's own text and image support; other formats travel as raw bytes under a
 * MIME type derived from the format name, so writing, testing and reading must use the same
 * mapping. Each call fetches the clipboard afresh, and the readers first ask whether the format is
 * present, which also covers a missing clipboard.
 */
#include "Platform/Qt/QtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include <algorithm>
#include <memory>

namespace Platform {
namespace {

QClipboard* SystemClipboard()
{
    // The cast gives null both when no application object exists and when it is a console one, so
    // callers must test the result.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return nullptr;
    return QGuiApplication::clipboard();
}

bool IsText(const std::string& format) { return format == kClipboardTextFormat; }
bool IsDIB(const std::string& format) { return format == kClipboardDIBFormat; }

// The picture of a bitmap block (see kClipboardDIBFormat); a null image when the block is
// shorter than its header says.
QImage ImageOfDIB(const std::string& block)
{
    constexpr std::size_t kHeaderSize = 40;
    if (block.size() < kHeaderSize)
        return {};
    // Reads four bytes, lowest first. The cast to unsigned keeps a byte of 0x80 or more from
    // sign-extending over the others.
    auto word = [&](std::size_t at) {
        uint32_t value = 0;
        for (int i = 3; i >= 0; --i)
            value = value << 8 | static_cast<uint8_t>(block[at + i]);
        return value;
    };
    const uint32_t width = word(4);
    const uint32_t height = word(8);
    // Rows are padded to a multiple of four bytes: a width of 3 needs 72 bits, rounded up to 96,
    // so 12 bytes.
    const std::size_t rowBytes = ((std::size_t{width} * 24 + 31) & ~std::size_t{31}) / 8;
    // The size limits are tested before the product, which keeps it within range. A negative
    // height reads as a huge unsigned number and is refused here too.
    if (width == 0 || height == 0 || width > 32768 || height > 32768 ||
        block.size() < kHeaderSize + rowBytes * height)
        return {};
    QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB32);
    for (uint32_t y = 0; y < height; ++y) {
        // Rows are stored bottom up: with a height of 2, image row 0 comes from stored row 1. Each
        // pixel is blue, green, red.
        const char* row = block.data() + kHeaderSize + rowBytes * (height - 1 - y);
        for (uint32_t x = 0; x < width; ++x) {
            const auto* pixel = reinterpret_cast<const uint8_t*>(row + 3 * x);
            image.setPixel(static_cast<int>(x), static_cast<int>(y),
                           qRgb(pixel[2], pixel[1], pixel[0]));
        }
    }
    return image;
}

// A damaged block offers no image rather than an empty one.
void SetImage(QMimeData* data, const QImage& image)
{
    if (!image.isNull())
        data->setImageData(image);
}

}  // namespace

std::string QtClipboard::MimeTypeOf(const std::string& format)
{
    // A name with a slash is taken to be a MIME type already and passes unchanged.
    if (format.find('/') != std::string::npos)
        return format;
    std::string quoted;
    for (char c : format) {
        // Escaping keeps a quote in the name from ending the quoted parameter early: a"b is
        // written as a\"b.
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return "application/x-tabulix-private; format=\"" + quoted + "\"";
}

bool QtClipboard::IsAvailable() { return SystemClipboard() != nullptr; }

bool QtClipboard::Put(std::vector<ClipboardItem> items, ClipboardPut mode,
                      std::string* errorText)
{
    QClipboard* clipboard = SystemClipboard();
    if (clipboard == nullptr) {
        if (errorText != nullptr)
            *errorText = "The clipboard is not available.";
        return false;
    }
    auto data = std::make_unique<QMimeData>();
    if (mode == ClipboardPut::AddToContents) {
        const bool newText = std::any_of(items.begin(), items.end(), [](const ClipboardItem& item) {
            return IsText(item.format);
        });
        // Setting new data replaces the whole contents, so the old formats are copied over first.
        if (const QMimeData* current = clipboard->mimeData()) {
            for (const QString& format : current->formats()) {
                // New text replaces every encoding of the old text.
                if (newText && format.startsWith(QLatin1String("text/plain")))
                    continue;
                data->setData(format, current->data(format));
            }
        }
    }
    // Runs after the copying, so a new item replaces a kept one of the same MIME type.
    for (const ClipboardItem& item : items) {
        if (IsText(item.format))
            data->setText(QString::fromStdString(item.data));
        else if (IsDIB(item.format))
            SetImage(data.get(), ImageOfDIB(item.data));
        else
            data->setData(QString::fromStdString(MimeTypeOf(item.format)),
                          QByteArray::fromStdString(item.data));
    }
    clipboard->setMimeData(data.release());  // the clipboard takes ownership
    return true;
}

bool QtClipboard::HasFormat(const std::string& format)
{
    QClipboard* clipboard = SystemClipboard();
    const QMimeData* data = clipboard != nullptr ? clipboard->mimeData() : nullptr;
    if (data == nullptr)
        return false;
    if (IsText(format))
        return data->hasText();
    if (IsDIB(format))
        return data->hasImage();
    return data->hasFormat(QString::fromStdString(MimeTypeOf(format)));
}

// An empty result need not mean the format is absent: for a bitmap HasFormat can be true while
// this returns nothing.
std::optional<std::string> QtClipboard::Get(const std::string& format)
{
    if (!HasFormat(format))
        return std::nullopt;
    const QMimeData* data = SystemClipboard()->mimeData();
    if (IsText(format))
        return data->text().toStdString();
    if (IsDIB(format))
        return std::nullopt;  // the picture is offered to other programs, not read back
    return data->data(QString::fromStdString(MimeTypeOf(format))).toStdString();
}

std::optional<SharedClipboardData> QtClipboard::GetShared(const std::string& format)
{
    if (!HasFormat(format))
        return std::nullopt;
    // Text has to be converted from Qt's string, so there are no stored bytes to share and the
    // base class answers.
    if (IsText(format) || IsDIB(format))
        return Clipboard::GetShared(format);
    // The byte array shares the clipboard's data; the answer keeps it alive.
    auto held = std::make_shared<const QByteArray>(
        SystemClipboard()->mimeData()->data(QString::fromStdString(MimeTypeOf(format))));
    return SharedClipboardData{
        held, std::string_view(held->constData(), static_cast<std::size_t>(held->size()))};
}

}  // namespace Platform
