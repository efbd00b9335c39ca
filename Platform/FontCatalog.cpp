/*
 * Keeps the current font catalog in a slot built on first use, which the getter and the installer
 * share.
 */
#include "Platform/FontCatalog.h"

#include "Platform/ServiceSlot.h"

namespace Platform {
namespace {

class AcceptingFontCatalog final : public FontCatalog {
public:
    std::vector<std::string> GetTrueTypeFontNames() override { return {}; }
    // True although the list above is empty: neither answer implies the other.
    bool IsFontInstalled(const std::string&) override { return true; }
};

ServiceSlot<FontCatalog>& Slot()
{
    static AcceptingFontCatalog standIn;
    static ServiceSlot<FontCatalog> slot(standIn);
    return slot;
}

}  // namespace

FontCatalog& GetFontCatalog() { return Slot().Get(); }
FontCatalog* InstallFontCatalog(FontCatalog* catalog) { return Slot().Install(catalog); }

}  // namespace Platform
