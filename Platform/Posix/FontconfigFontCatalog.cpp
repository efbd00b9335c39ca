/*
 * Answers which font families count as installed by asking fontconfig. The family list is built
 * once and kept; a query looks in the remembered answers, then in that list, and only then runs
 * fontconfig's substitution and matching to see whether a strongly bound alias would be drawn.
 * Both caches live as long as the catalog and have no locking.
 */
#include "Platform/Posix/FontconfigFontCatalog.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string_view>

namespace Platform {
namespace {

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
struct FontSetDeleter {
    void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};
struct ObjectSetDeleter {
    void operator()(FcObjectSet* set) const { FcObjectSetDestroy(set); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

const char* AsText(const FcChar8* text) { return reinterpret_cast<const char*>(text); }

std::vector<std::string> FamiliesOf(const FcPattern* pattern)
{
    std::vector<std::string> families;
    FcChar8* family = nullptr;
    // One font can carry several family names, for example in different languages; the loop stops
    // at the first index without a value. The strings belong to the pattern, so they are copied.
    for (int i = 0; FcPatternGetString(pattern, FC_FAMILY, i, &family) == FcResultMatch; ++i)
        families.emplace_back(AsText(family));
    return families;
}

bool IsOutlineFormat(const FcPattern* pattern)
{
    FcChar8* format = nullptr;
    if (FcPatternGetString(pattern, FC_FONTFORMAT, 0, &format) != FcResultMatch)
        return false;
    // CFF is the outline format inside many OpenType fonts; bitmap formats fail this test.
    const std::string_view text = AsText(format);
    return text == "TrueType" || text == "CFF";
}

// The family names that the configuration binds strongly to the pattern's own: the name
// itself and its metric-compatible aliases, ahead of the weakly bound general fallbacks.
std::set<std::string> StronglyBoundFamilies(FcPattern* pattern)
{
    std::set<std::string> families;
    FcPatternIter iter;
    FcPatternIterStart(pattern, &iter);
    do {
        // Null when the pattern has no properties, which the do-while meets on its first pass.
        const char* object = FcPatternIterGetObject(pattern, &iter);
        if (object == nullptr || std::string_view(object) != FC_FAMILY)
            continue;
        const int count = FcPatternIterValueCount(pattern, &iter);
        for (int i = 0; i < count; ++i) {
            FcValue value;
            FcValueBinding binding;
            if (FcPatternIterGetValue(pattern, &iter, i, &value, &binding) != FcResultMatch)
                continue;
            if (value.type == FcTypeString && binding != FcValueBindingWeak)
                families.insert(AsText(value.u.s));
        }
    } while (FcPatternIterNext(pattern, &iter));
    return families;
}

}  // namespace

std::vector<std::string> FontconfigFontCatalog::GetTrueTypeFontNames()
{
    if (m_Families)
        return *m_Families;
    std::set<std::string> names;
    PatternPtr all(FcPatternCreate());
    // Listed patterns carry only the properties named here; without FC_FONTFORMAT, IsOutlineFormat
    // would reject every font.
    std::unique_ptr<FcObjectSet, ObjectSetDeleter> objects(
        FcObjectSetBuild(FC_FAMILY, FC_FONTFORMAT, nullptr));
    std::unique_ptr<FcFontSet, FontSetDeleter> fonts(FcFontList(nullptr, all.get(), objects.get()));
    if (fonts) {
        for (int i = 0; i < fonts->nfont; ++i) {
            if (!IsOutlineFormat(fonts->fonts[i]))
                continue;
            for (std::string& family : FamiliesOf(fonts->fonts[i]))
                names.insert(std::move(family));
        }
    }
    // The set yields sorted names without duplicates, the order that binary_search in
    // IsFontInstalled relies on. An empty result is kept too, so a failed listing is not retried.
    m_Families.emplace(names.begin(), names.end());
    return *m_Families;
}

bool FontconfigFontCatalog::IsFontInstalled(const std::string& family)
{
    if (family.empty())
        return false;
    if (const auto known = m_Answers.find(family); known != m_Answers.end())
        return known->second;
    const std::vector<std::string> listed = GetTrueTypeFontNames();
    const bool installed = std::binary_search(listed.begin(), listed.end(), family) ||
                           ResolvesToMetricCompatibleFont(family);
    // Negative answers are remembered as well, which spares repeated matching for a missing font.
    m_Answers.emplace(family, installed);
    return installed;
}

bool FontconfigFontCatalog::ResolvesToMetricCompatibleFont(const std::string& family)
{
    PatternPtr pattern(FcPatternCreate());
    if (!pattern)
        return false;
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    // This adds the configured aliases and must run before they are read below; FcFontMatch needs
    // both this and FcDefaultSubstitute done first.
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    std::set<std::string> compatible = StronglyBoundFamilies(pattern.get());
    compatible.erase(family);  // the name itself is not installed, or it would have been listed
    if (compatible.empty())
        return false;
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    PatternPtr match(FcFontMatch(nullptr, pattern.get(), &result));
    if (!match || result != FcResultMatch)
        return false;
    const std::vector<std::string> drawnWith = FamiliesOf(match.get());
    // Matching usually returns some font even for an unknown name, so its family must be among the
    // aliases. If Arial has the strong alias Liberation Sans and the match is Liberation Sans, the
    // answer is true; if the match is another family outside the set, it is false.
    return std::any_of(drawnWith.begin(), drawnWith.end(),
                       [&](const std::string& name) { return compatible.count(name) != 0; });
}

}  // namespace Platform
