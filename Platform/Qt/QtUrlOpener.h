// Opens web addresses with the desktop's browser (QDesktopServices).
#pragma once

#include "Platform/UrlOpener.h"

namespace Platform {

class QtUrlOpener final : public UrlOpener {
public:
    bool OpenUrl(const std::string& address) override;
};

}  // namespace Platform
