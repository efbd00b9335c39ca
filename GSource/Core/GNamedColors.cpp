/*
 * Holds the colours, their name identifiers and the trace colours in one static ColorTables,
 * filled from constant arrays. Fill copies the channels and name identifiers first and then builds
 * the trace table from the colours just stored. Table reads go through FilledTables, which runs
 * Fill if it has not run yet, so InitColorTable may be called early but need not be. A named
 * colour is an index, and its channels and its name must stand at the same position in both
 * arrays.
 */
#include "GSource/Core/GNamedColors.h"

#include <array>
#include <cstdint>

#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GResourceStrings.h"
#include "Resources/StringIDs.h"

namespace GNamedColors {
namespace {

constexpr const char* kSourceName = "GSource/GNamedColors";
constexpr int kTraceRows = 4;
constexpr int kTraceColumns = 7;

// filled starts false and is set last by Fill; until then the arrays hold only default values.
struct ColorTables {
    std::array<GRGBColor, kNamedColorCount> named{};
    std::array<int, kNamedColorCount> nameIDs{};
    std::array<std::array<GRGBColor, kTraceColumns>, kTraceRows> trace{};
    bool filled = false;
};

ColorTables& Tables()
{
    static ColorTables tables;
    return tables;
}

void Fill(ColorTables& tables)
{
    // The position is the named-colour index: the last entry, 46, pairs with kBlack in kNameIDs
    // and is what kNamedColorBlack refers to. Moving a colour means changing both arrays, the
    // trace indices and the header's constants together.
    static constexpr std::uint16_t kChannels[kNamedColorCount][3] = {
        {0xFFFF, 0xCCCC, 0xCCCC}, {0xCCCC, 0x6666, 0x6666}, {0xFFFF, 0x0000, 0x3333},
        {0xCCCC, 0x3333, 0x3333}, {0xD1D1, 0x0000, 0x1616}, {0x9999, 0x0000, 0x0000},
        {0xFFFF, 0xFFFF, 0xE0E0}, {0xFFFF, 0xFFFF, 0x9999}, {0xFFFF, 0xFFFF, 0x0000},
        {0xDADA, 0xA5A5, 0x2020}, {0xFFFF, 0xD3D3, 0x9696}, {0xFFFF, 0x9999, 0x0000},
        {0xFFFF, 0x7F7F, 0x0000}, {0xFFFF, 0x6666, 0x0000}, {0xCDCD, 0x6666, 0x0000},
        {0xCCCC, 0xFFFF, 0xCCCC}, {0x9898, 0xDEDE, 0xDEDE}, {0x6666, 0xCCCC, 0x6666},
        {0x0000, 0x9999, 0x9999}, {0x0000, 0x8B8B, 0x4545}, {0x2F2F, 0x4F4F, 0x2F2F},
        {0xB0B0, 0xE2E2, 0xFFFF}, {0x6363, 0xB8B8, 0xFFFF}, {0x6666, 0x9999, 0xFFFF},
        {0x4141, 0x6969, 0xE1E1}, {0x0000, 0x0000, 0xFFFF}, {0x0000, 0x0000, 0x9999},
        {0x2727, 0x4040, 0x8B8B}, {0xE6E6, 0xE4E4, 0xEEEE}, {0xCCCC, 0xCCCC, 0xFFFF},
        {0x8484, 0x7070, 0xFFFF}, {0x6666, 0x3333, 0xCCCC}, {0x4848, 0x3D3D, 0x8B8B},
        {0xFFFF, 0xE1E1, 0xFFFF}, {0xEEEE, 0xAEAE, 0xEEEE}, {0xCCCC, 0x0000, 0xFFFF},
        {0x9999, 0x0000, 0x9999}, {0x8B8B, 0x4747, 0x8989}, {0x6666, 0x0000, 0x6666},
        {0xCDCD, 0xC8C8, 0xB1B1}, {0xFFFF, 0xE4E4, 0xC4C4}, {0xFFFF, 0xFFFF, 0xFFFF},
        {0xDADA, 0xDADA, 0xDADA}, {0xC0C0, 0xC0C0, 0xC0C0}, {0x8080, 0x8080, 0x8080},
        {0x6363, 0x6363, 0x6363}, {0x0000, 0x0000, 0x0000},
    };
    // Rows go from the darkest shades of each hue (first data set) to the lightest.
    // String-table identifiers of the 47 names, in index order.
    static constexpr int kNameIDs[kNamedColorCount] = {
        GStringID::kPink,       GStringID::kDarkPink,     GStringID::kRed,
        GStringID::kTomato,     GStringID::kBrickRed,     GStringID::kDarkRed,
        GStringID::kCream,      GStringID::kLemon,        GStringID::kYellow,
        GStringID::kGoldenrod,  GStringID::kPeach,        GStringID::kButterscotch,
        GStringID::kOrange,     GStringID::kDarkOrange,   GStringID::kPumpkin,
        GStringID::kLightGreen, GStringID::kPaleGreen,    GStringID::kGreen,
        GStringID::kTeal,       GStringID::kHunterGreen,  GStringID::kDarkGreen,
        GStringID::kSkyBlue,    GStringID::kSteelBlue,    GStringID::kAzure,
        GStringID::kRoyalBlue,  GStringID::kBlue,         GStringID::kDarkBlue,
        GStringID::kCobalt,     GStringID::kBlueZircon,   GStringID::kTanzanite,
        GStringID::kCornflower, GStringID::kMidnightBlue, GStringID::kIndigo,
        GStringID::kThistle,    GStringID::kLavender,     GStringID::kViolet,
        GStringID::kPansy,      GStringID::kPlum,         GStringID::kDarkPurple,
        GStringID::kTaupe,      GStringID::kBisque,       GStringID::kWhite,
        GStringID::kLightGray,  GStringID::kGray,         GStringID::kDarkGray,
        GStringID::kGraphite,   GStringID::kBlack,
    };
    // The entries are indices into the named colours, a row per data set and a column per data
    // column. Row 0, column 1 holds 5, which is kDarkRed; the rows below have 4, 2 and 1 in that
    // column.
    static constexpr int kTraceNamedColors[kTraceRows][kTraceColumns] = {
        {46, 5, 20, 26, 38, 14, 32},
        {45, 4, 19, 25, 36, 13, 31},
        {44, 2, 18, 24, 35, 11, 30},
        {43, 1, 17, 23, 34, 9, 29},
    };
    for (int i = 0; i < kNamedColorCount; ++i)
        tables.named[i] = GRGBColor{kChannels[i][0], kChannels[i][1], kChannels[i][2]};
    for (int i = 0; i < kNamedColorCount; ++i)
        tables.nameIDs[i] = kNameIDs[i];
    // Needs tables.named complete, since each trace colour is copied from it and not looked up
    // later.
    for (int row = 0; row < kTraceRows; ++row) {
        for (int column = 0; column < kTraceColumns; ++column)
            tables.trace[row][column] = tables.named[kTraceNamedColors[row][column]];
    }
    tables.filled = true;
}

const ColorTables& FilledTables()
{
    ColorTables& tables = Tables();
    if (!tables.filled)
        Fill(tables);
    return tables;
}

}  // namespace

void InitColorTable() { Fill(Tables()); }

GRGBColor GetNamedColor(int index)
{
    // kCustomColor and kTransparentColor fail this test too, as they have a name but no colour.
    if (!AssertCheck(index >= 0 && index < kNamedColorCount, kSourceName, __LINE__))
        return GRGBColor{};
    return FilledTables().named[index];
}

GRGBColor GetDefaultTraceColor(int dataSetIndex, int columnIndex)
{
    // C++ keeps the sign of the dividend in %, so negative indices are turned positive first: -5
    // gives row 1. Data set 5 and column 9 give row 1 and column 2, entry 19, kHunterGreen.
    const int row = (dataSetIndex < 0 ? -dataSetIndex : dataSetIndex) % kTraceRows;
    const int column = (columnIndex < 0 ? -columnIndex : columnIndex) % kTraceColumns;
    return FilledTables().trace[row][column];
}

int GetColorNameID(int index)
{
    // The two special indices are negative, so they are answered before the range test, which
    // would report them.
    if (index == kTransparentColor)
        return GStringID::kTransparent;
    if (index == kCustomColor)
        return GStringID::kCustom;
    if (!AssertCheck(index >= 0 && index < kNamedColorCount, kSourceName, __LINE__))
        return -1;
    return FilledTables().nameIDs[index];
}

std::string GetColorName(int index) { return LoadResourceString(GetColorNameID(index)); }

}  // namespace GNamedColors
