// A font catalog for tests, so no test depends on the machine's fonts. Installs itself while it
// lives. Lists the given families; substitutes count as installed without being listed.
#pragma once

#include "Platform/FontCatalog.h"

#include <set>

class FakeFontCatalog final : public Platform::FontCatalog {
public:
    explicit FakeFontCatalog(std::vector<std::string> families = {"Arial", "Times New Roman",
                                                                  "Courier New"},
                             std::set<std::string> substitutes = {});
    ~FakeFontCatalog() override;

    std::vector<std::string> GetTrueTypeFontNames() override { return m_Families; }
    bool IsFontInstalled(const std::string& family) override;

private:
    Platform::FontCatalog* m_Previous;
    std::vector<std::string> m_Families;
    std::set<std::string> m_Substitutes;
};
