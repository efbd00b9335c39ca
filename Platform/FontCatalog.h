// The fonts installed for the screen.
#pragma once

#include <string>
#include <vector>

namespace Platform {

class FontCatalog {
public:
    virtual ~FontCatalog() = default;

    // The family names of the installed outline (TrueType and OpenType) fonts.
    virtual std::vector<std::string> GetTrueTypeFontNames() = 0;

    // True when the family is listed by GetTrueTypeFontNames (exactly, case-sensitively) or
    // when the system draws it with an installed metric-compatible substitute (Arial drawn
    // with Liberation Sans), so documents keep their face names.
    virtual bool IsFontInstalled(const std::string& family) = 0;
};

// The installed catalog; without one, a catalog that lists nothing and takes every family for
// installed, so that no face name is replaced.
FontCatalog& GetFontCatalog();
// Installs a catalog (not owned; null uninstalls) and returns the previous one.
FontCatalog* InstallFontCatalog(FontCatalog* catalog);

}  // namespace Platform
