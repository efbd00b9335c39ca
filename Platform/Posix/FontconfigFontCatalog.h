// The installed fonts as fontconfig knows them (the same fonts Qt draws with).
#pragma once

#include "Platform/FontCatalog.h"

#include <map>
#include <optional>

namespace Platform {

class FontconfigFontCatalog final : public FontCatalog {
public:
    // Sorted family names of the installed TrueType and OpenType fonts; read once, as fonts
    // are not installed while the program runs.
    std::vector<std::string> GetTrueTypeFontNames() override;

    // A listed family, or one whose name fontconfig resolves to an installed font of one of
    // the families it binds strongly to that name: its metric-compatible aliases (Arial to
    // Liberation Sans). A name that only falls back to the general default font is not
    // installed.
    bool IsFontInstalled(const std::string& family) override;

private:
    bool ResolvesToMetricCompatibleFont(const std::string& family);

    std::optional<std::vector<std::string>> m_Families;
    std::map<std::string, bool> m_Answers;
};

}  // namespace Platform
