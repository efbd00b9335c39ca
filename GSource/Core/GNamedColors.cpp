#include "GSource/Core/GNamedColors.h"

#include <array>
#include <cstdint>

#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GResourceStrings.h"

namespace GNamedColors {
namespace {

constexpr const char* kSourceName = "GSource/GNamedColors";
constexpr int kTraceRows = 4;
constexpr int kTraceColumns = 7;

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
        20036, 20037, 20038, 20039, 20040, 20041, 20079, 20080, 20081, 20062, 20063, 20064,
        20065, 20066, 20067, 20042, 20043, 20045, 20044, 20046, 20047, 20048, 20049, 20051,
        20052, 20053, 20054, 20055, 20068, 20069, 20070, 20071, 20072, 20056, 20057, 20058,
        20059, 20060, 20061, 20083, 20082, 20073, 20074, 20075, 20076, 20077, 20078,
    };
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
    if (!AssertCheck(index >= 0 && index < kNamedColorCount, kSourceName, __LINE__))
        return GRGBColor{};
    return FilledTables().named[index];
}

GRGBColor GetDefaultTraceColor(int dataSetIndex, int columnIndex)
{
    const int row = (dataSetIndex < 0 ? -dataSetIndex : dataSetIndex) % kTraceRows;
    const int column = (columnIndex < 0 ? -columnIndex : columnIndex) % kTraceColumns;
    return FilledTables().trace[row][column];
}

int GetColorNameID(int index)
{
    if (index == kTransparentColor)
        return 20034;
    if (index == kCustomColor)
        return 20035;
    if (!AssertCheck(index >= 0 && index < kNamedColorCount, kSourceName, __LINE__))
        return -1;
    return FilledTables().nameIDs[index];
}

std::string GetColorName(int index) { return LoadResourceString(GetColorNameID(index)); }

}  // namespace GNamedColors
