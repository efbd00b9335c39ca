/*
 * Builds the entries and texts of the option lists and translates between a colour and its list
 * entry. GetColorComboEntries alone fixes the order of the colour list; the texts, the search and
 * the choice each rebuild it from the same two flags, so an entry number holds only for the flags
 * it was obtained with.
 */
#include "GSource/Drawing/GComboItemLists.h"

#include "GSource/Core/GResourceStrings.h"
#include "GSource/Drawing/GColorConversion.h"
#include "GSource/Drawing/GDrawing.h"
#include "Resources/StringIDs.h"

namespace {

// The identifiers are taken as consecutive from first on, so the resource strings must stay
// contiguous and in list order.
std::vector<std::string> LoadStrings(int first, int count)
{
    std::vector<std::string> texts;
    for (int id = first; id < first + count; ++id)
        texts.push_back(LoadResourceString(id));
    return texts;
}

}  // namespace

std::vector<int> GetColorComboEntries(bool grayList, bool transparentEntry)
{
    if (grayList)
        return std::vector<int>(std::begin(GDrawing::kShortColorList),
                                std::end(GDrawing::kShortColorList));
    std::vector<int> entries;
    if (transparentEntry)
        entries.push_back(GDrawing::kTransparentColor);
    // Starting at custom (-1) puts it right before the named colours: colour 5 is entry 6, or
    // entry 7 after "transparent".
    for (int index = GDrawing::kCustomColor; index < GDrawing::kNamedColorCount; ++index)
        entries.push_back(index);
    return entries;
}

std::vector<std::string> GetColorComboTexts(bool grayList, bool transparentEntry)
{
    std::vector<std::string> texts;
    for (int index : GetColorComboEntries(grayList, transparentEntry))
        texts.push_back(LoadResourceString(GDrawing::GetColorNameID(index)));
    return texts;
}

std::vector<std::string> GetThicknessNames() { return LoadStrings(GStringID::kHairline, 7); }

std::vector<std::string> GetPointProtectorNames() { return LoadStrings(GStringID::kNone, 15); }

std::vector<std::string> GetTickStyleNames() { return LoadStrings(GStringID::kNoLine, 6); }

int FindColorComboEntry(Platform::COLORREF color, bool grayList, bool transparentEntry)
{
    const GRGBColor wanted = COLORREFToColor(color);
    const std::vector<int> entries = GetColorComboEntries(grayList, transparentEntry);
    int custom = 0;
    for (int entry = 0; entry < static_cast<int>(entries.size()); ++entry) {
        const int index = entries[entry];
        // The place of custom depends on the flags (entry 1 after "transparent", else 0), so it is
        // noted in passing as the fallback.
        if (index == GDrawing::kCustomColor)
            custom = entry;
        // Negative indices are no named colours and must not be looked up.
        if (index >= 0 && GDrawing::GetNamedColor(index) == wanted)
            return entry;
    }
    return custom;
}

GColorComboChoice GetColorComboChoice(int entry, bool grayList, bool transparentEntry)
{
    const std::vector<int> entries = GetColorComboEntries(grayList, transparentEntry);
    if (entry < 0 || entry >= static_cast<int>(entries.size()))
        return {};
    const int index = entries[entry];
    // Custom is negative too, so it has to be tested before the general check below.
    if (index == GDrawing::kCustomColor)
        return {GColorComboChoice::kChooseCustom, 0};
    if (index < 0)
        return {};
    return {GColorComboChoice::kNamedColor, NamedColorToCOLORREF(index)};
}

Platform::COLORREF GetColorButtonDefaultColor()
{
    return NamedColorToCOLORREF(GDrawing::kNamedColorLightGray);
}
