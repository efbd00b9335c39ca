/*
 * Moves one format at a time between strings and the platform's clipboard. The text calls are the
 * format calls with the plain-text format filled in. Puts and gets go through ReachClipboard
 * first, which tells the user when the clipboard is unavailable; only IsClipboardTextAvailable
 * asks without showing a message.
 */
#include "GSource/Core/GClipboardText.h"

#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GMessageBoxes.h"
#include "GSource/Core/GResourceStrings.h"
#include "Platform/Clipboard.h"
#include "Platform/MessageBoxes.h"
#include "Resources/StringIDs.h"

namespace {

bool ReachClipboard()
{
    if (Platform::GetClipboard().IsAvailable())
        return true;
    MessageBoxOK(GStringID::kClipboardError);
    return false;
}

void ShowRefusal(const std::string& reason)
{
    Platform::MessageBoxRequest request;
    request.text = reason;
    request.caption = LoadResourceString(GStringID::kErrorCaption);
    request.icon = Platform::MessageBoxIcon::Information;
    Platform::GetMessageBoxes().Show(request);
}

}  // namespace

bool IsClipboardTextAvailable()
{
    // The format is asked for only once the clipboard is known to be available.
    Platform::Clipboard& clipboard = Platform::GetClipboard();
    return clipboard.IsAvailable() && clipboard.HasFormat(Platform::kClipboardTextFormat);
}

bool CopyTextToClipboard(const std::string& text, bool emptyFirst)
{
    return PutFormatOnClipboard(Platform::kClipboardTextFormat, text, emptyFirst);
}

bool GetTextFromClipboard(std::string* out)
{
    return GetFormatFromClipboard(Platform::kClipboardTextFormat, out);
}

bool PutFormatOnClipboard(const std::string& format, const std::string& data, bool emptyFirst)
{
    if (!ReachClipboard())
        return false;
    std::string reason;
    const auto mode = emptyFirst ? Platform::ClipboardPut::ReplaceContents
                                 : Platform::ClipboardPut::AddToContents;
    if (!Platform::GetClipboard().Put({{format, data}}, mode, &reason)) {
        // The copy did not happen, so the caller must not go on as if it had.
        ShowRefusal(reason);
        return false;
    }
    return true;
}

bool GetFormatFromClipboard(const std::string& format, std::string* out)
{
    // Tested before the clipboard is reached, so a null out never brings up the clipboard message.
    if (!AssertCheck(out != nullptr, "GSource/GClipboardText", __LINE__))
        return false;
    if (!ReachClipboard())
        return false;
    // Without a NUL, find answers npos and substr keeps the whole text; "ab\0cd" gives "ab". An
    // empty text still counts as found.
    const std::optional<std::string> text = Platform::GetClipboard().Get(format);
    if (!text)
        return false;
    *out = text->substr(0, text->find('\0'));
    return true;
}
