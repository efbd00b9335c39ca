/*
 * Checks which font names the Fontconfig catalog counts as installed, and what that does to fonts
 * read from a document. The first test asks the catalog directly; the second installs it globally
 * and reads a font tag through GFileIO and GFontSpec. Both skip when Liberation Sans is absent,
 * since the expected answers depend on it.
 */
#include "Platform/Posix/FontconfigFontCatalog.h"

#include "GSource/Core/GFileIO.h"
#include "GSource/Core/GFontSpec.h"
#include "GSource/Core/GXMBLTag.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace {

// Relies only on the Liberation fonts, which the project installs.
TEST(FontconfigFontCatalog, MetricCompatibleSubstitutesCountAsInstalled)
{
    Platform::FontconfigFontCatalog catalog;
    const std::vector<std::string> names = catalog.GetTrueTypeFontNames();
    if (std::find(names.begin(), names.end(), "Liberation Sans") == names.end())
        GTEST_SKIP() << "the Liberation fonts are not installed";
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));

    EXPECT_TRUE(catalog.IsFontInstalled("Liberation Sans"));
    // These three need not be in the list of names: they count because Liberation Sans, Serif and
    // Mono share their metrics.
    EXPECT_TRUE(catalog.IsFontInstalled("Arial"));
    EXPECT_TRUE(catalog.IsFontInstalled("Times New Roman"));
    EXPECT_TRUE(catalog.IsFontInstalled("Courier New"));
    EXPECT_FALSE(catalog.IsFontInstalled("No Such Face Anywhere"));
    EXPECT_FALSE(catalog.IsFontInstalled("liberation sans"));  // listed names compare exactly
    EXPECT_FALSE(catalog.IsFontInstalled(""));
}

TEST(FontconfigFontCatalog, DocumentFontsKeepFacesDrawnWithASubstitute)
{
    Platform::FontconfigFontCatalog catalog;
    if (!catalog.IsFontInstalled("Liberation Sans"))
        GTEST_SKIP() << "the Liberation fonts are not installed";
    Platform::InstallFontCatalog(&catalog);
    // Arial keeps its own name although a substitute may draw it; a face with no installed match
    // falls back to Arial.
    for (const auto& [face, expected] : {std::pair<std::string, std::string>{"Arial", "Arial"},
                                         {"No Such Face Anywhere", "Arial"}}) {
        std::istringstream in("<Font>\n<Name>" + face + "</Name>\n</Font>\n");
        GFileIO reader(&in);
        // The opening tag has to be consumed first, as ReadFromStream carries on from the name
        // inside it.
        ASSERT_EQ(reader.ReadTag(), GXMBLTag::kFont);
        GFontSpec font;
        font.ReadFromStream(&reader);
        EXPECT_EQ(font.GetName(), expected) << face;
    }
    Platform::InstallFontCatalog(nullptr);
}

}  // namespace
