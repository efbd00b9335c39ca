// The system clipboard. Everything the program copies goes on in one put that carries every
// format at once, so a reader never sees a half-filled clipboard.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// Plain text, as UTF-8 bytes.
inline constexpr const char* kClipboardTextFormat = "text/plain";
// A picture as a device-independent bitmap block: a 40-byte header (width, height, 24 bits
// per pixel, uncompressed) followed by the bottom-up rows, each padded to four bytes. The
// system clipboard offers it to other programs as an image.
inline constexpr const char* kClipboardDIBFormat = "image/x-dib";

// One format's data. A format is either a MIME type (it holds a '/') or the name of one of the
// program's private formats, such as the data world's fragment format.
struct ClipboardItem {
    std::string format;
    std::string data;
};

// A format's data as the clipboard holds it: `bytes` stay valid while `holder` lives (an empty
// holder: while the clipboard is not changed).
struct SharedClipboardData {
    std::shared_ptr<const void> holder;
    std::string_view bytes;
};

enum class ClipboardPut {
    ReplaceContents,  // the items become the whole clipboard
    AddToContents,    // the items join what is already there (replacing the same formats)
};

class Clipboard {
public:
    virtual ~Clipboard() = default;

    // False when the clipboard cannot be reached at all (no display, no application).
    virtual bool IsAvailable() = 0;

    // Puts the items; on failure answers false and, when asked, gives the system's reason. The
    // items are taken, so that a large format's data is moved rather than copied.
    virtual bool Put(std::vector<ClipboardItem> items, ClipboardPut mode,
                     std::string* errorText = nullptr) = 0;

    virtual bool HasFormat(const std::string& format) = 0;

    // The data of a format; nothing when the clipboard does not hold it.
    virtual std::optional<std::string> Get(const std::string& format) = 0;
    // The same data shared rather than copied where the clipboard can (a large fragment is
    // read where it lies); by default a copy, held by the answer.
    virtual std::optional<SharedClipboardData> GetShared(const std::string& format);
};

// The installed clipboard; without one, a clipboard that cannot be reached.
Clipboard& GetClipboard();
// Installs a clipboard (not owned; null uninstalls) and returns the previous one.
Clipboard* InstallClipboard(Clipboard* clipboard);

}  // namespace Platform
