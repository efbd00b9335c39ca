// Opening a web address in the user's browser.
#pragma once

#include <string>

namespace Platform {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // Opens the address; false when no browser could be started for it.
    virtual bool OpenUrl(const std::string& address) = 0;
};

// The installed opener; without one, nothing opens and OpenUrl answers false.
UrlOpener& GetUrlOpener();
// Installs an opener (not owned; null uninstalls) and returns the previous one.
UrlOpener* InstallUrlOpener(UrlOpener* opener);

}  // namespace Platform
