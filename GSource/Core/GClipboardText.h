// Plain text on the clipboard. Texts are UTF-8; a text read back ends at its first NUL, as
// plain clipboard text always has.
#pragma once

#include <string>

// Whether the clipboard holds plain text; false when the clipboard cannot be reached.
bool IsClipboardTextAvailable();

// Puts the text as plain text. With emptyFirst the clipboard is emptied first; without it the
// text joins what is there, for callers that put several formats. An unreachable clipboard
// shows "Clipboard Error", a refused put the system's reason under "Error"; both answer false.
bool CopyTextToClipboard(const std::string& text, bool emptyFirst);

// The clipboard's plain text up to its first NUL into *out. False, with *out unchanged, when
// there is no text (or no out); an unreachable clipboard also shows "Clipboard Error".
bool GetTextFromClipboard(std::string* out);

// The same for any format (a MIME type or one of the program's private formats): put the data
// of the format, or get it up to its first NUL.
bool PutFormatOnClipboard(const std::string& format, const std::string& data, bool emptyFirst);
bool GetFormatFromClipboard(const std::string& format, std::string* out);
