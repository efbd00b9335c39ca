// The system clipboard through QClipboard.
#pragma once

#include "Platform/Clipboard.h"

namespace Platform {

class QtClipboard final : public Clipboard {
public:
    bool IsAvailable() override;
    bool Put(std::vector<ClipboardItem> items, ClipboardPut mode,
             std::string* errorText = nullptr) override;
    bool HasFormat(const std::string& format) override;
    std::optional<std::string> Get(const std::string& format) override;
    // A private format's bytes as the clipboard holds them (shared, not copied).
    std::optional<SharedClipboardData> GetShared(const std::string& format) override;

    // The MIME type under which a format travels: MIME types stay as they are, a private
    // format's name becomes the parameter of the program's own type, so other programs can
    // tell the private formats apart.
    static std::string MimeTypeOf(const std::string& format);
};

}  // namespace Platform
