#include "Platform/Qt/QtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <algorithm>
#include <memory>

namespace Platform {
namespace {

QClipboard* SystemClipboard()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return nullptr;
    return QGuiApplication::clipboard();
}

bool IsText(const std::string& format) { return format == kClipboardTextFormat; }

}  // namespace

std::string QtClipboard::MimeTypeOf(const std::string& format)
{
    if (format.find('/') != std::string::npos)
        return format;
    std::string quoted;
    for (char c : format) {
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return "application/x-tabulix-private; format=\"" + quoted + "\"";
}

bool QtClipboard::IsAvailable() { return SystemClipboard() != nullptr; }

bool QtClipboard::Put(const std::vector<ClipboardItem>& items, ClipboardPut mode,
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
        if (const QMimeData* current = clipboard->mimeData()) {
            for (const QString& format : current->formats()) {
                // New text replaces every encoding of the old text.
                if (newText && format.startsWith(QLatin1String("text/plain")))
                    continue;
                data->setData(format, current->data(format));
            }
        }
    }
    for (const ClipboardItem& item : items) {
        if (IsText(item.format))
            data->setText(QString::fromStdString(item.data));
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
    return data->hasFormat(QString::fromStdString(MimeTypeOf(format)));
}

std::optional<std::string> QtClipboard::Get(const std::string& format)
{
    if (!HasFormat(format))
        return std::nullopt;
    const QMimeData* data = SystemClipboard()->mimeData();
    if (IsText(format))
        return data->text().toStdString();
    return data->data(QString::fromStdString(MimeTypeOf(format))).toStdString();
}

}  // namespace Platform
