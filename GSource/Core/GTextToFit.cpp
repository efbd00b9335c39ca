#include "GSource/Core/GTextToFit.h"

#include <algorithm>
#include <cstddef>
#include <tuple>
#include <utility>
#include <vector>

#include "GSource/Core/GNumberText.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Core/GWrittenNumber.h"
#include "Pace/PACEDigit.h"
#include "Resources/StringIDs.h"

namespace {

// A double holds no more than 17 significant decimal digits; a column holds no magnitude below
// 1e-26, so no rendering needs more places than these.
constexpr int kMostFigures = 17;
constexpr int kMostDecimalPlaces = 40;
// A number shortened to fit shows at least this many significant figures, or the no-fit mark.
constexpr int kLeastFiguresShown = 3;

bool IsExponentForm(const std::string& text) { return text.find('E') != std::string::npos; }

// A rendering's significant figures are counted as a written number's: its display point and
// grouping are no digits, and its 'E' ends its mantissa.
bool ShowsNonZeroDigit(const std::string& text) { return WrittenSignificantFigures(text) > 0; }

// The power of ten of a rendering's last digit: 0 for 123457, -4 for 0.0006, 4 for 1.2E+005.
// The lower it is, the more of the value the rendering shows.
int LastDigitPlace(const std::string& text)
{
    const std::size_t exponentAt = text.find('E');
    const std::size_t mantissaEnd = std::min(exponentAt, text.size());
    int places = 0;
    bool afterPoint = false;
    for (std::size_t i = 0; i < mantissaEnd; ++i) {
        if (PACE::IsDigit(text[i]))
            places += afterPoint ? 1 : 0;
        else if (text[i] != '-' && text[i] != '+')
            afterPoint = true;  // the display decimal point, whatever character it is
    }
    const int exponent =
        exponentAt < text.size() ? LeadingIntegerClamped(text.substr(exponentAt + 1)) : 0;
    return exponent - places;
}

struct Rendering {
    std::string text;
    int place = 0;  // of its last digit, never finer than the own text's
    bool ownForm = false;
};

// The renderings of the value with fewer decimal places and with fewer significant figures, each
// in the form NumberToText gives it, best first: the most of the value, then the own text's
// form, then the shortest.
std::vector<Rendering> ShorterRenderings(double value, const std::string& own)
{
    const int ownPlace = LastDigitPlace(own);
    const bool ownShowsNonZero = ShowsNonZeroDigit(own);
    const bool ownExponent = IsExponentForm(own);
    // Fewer figures than this no longer tell a value from its neighbours (1E+015 for both
    // 1234567890123456 and 1234567890123457): such a rendering is not offered.
    const int leastFigures = std::min(kLeastFiguresShown, WrittenSignificantFigures(own));
    std::vector<Rendering> renderings;
    // Answers whether a finer rendering could still show more than this one.
    const auto add = [&](std::string text) {
        const int place = LastDigitPlace(text);
        const bool sameForm = IsExponentForm(text) == ownExponent;
        // A value that its own text shows as non-zero must not read as zero; and a narrower
        // room never shows a figure that the own text, at full width, does not (1205 where
        // the own text reads 1.20E+003).
        if ((!ownShowsNonZero || ShowsNonZeroDigit(text)) &&
            WrittenSignificantFigures(text) >= leastFigures && place >= ownPlace)
            renderings.push_back({std::move(text), place, sameForm});
        return place > ownPlace;
    };
    for (int places = 0; places <= kMostDecimalPlaces; ++places)
        if (!add(NumberToText(value, places, kNumberFormatDecimalPlaces)))
            break;
    for (int figures = 1; figures <= kMostFigures; ++figures)
        if (!add(NumberToText(value, figures, kNumberFormatSignificantFigures)))
            break;
    std::sort(renderings.begin(), renderings.end(), [](const Rendering& a, const Rendering& b) {
        return std::make_tuple(a.place, !a.ownForm, a.text.size(), a.text) <
               std::make_tuple(b.place, !b.ownForm, b.text.size(), b.text);
    });
    return renderings;
}

// Where each character of a UTF-8 text begins, and its end.
std::vector<std::size_t> CharacterBoundaries(const std::string& text)
{
    std::vector<std::size_t> boundaries;
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            boundaries.push_back(i);
    boundaries.push_back(text.size());
    return boundaries;
}

std::string WithoutTrailingBlanks(std::string text)
{
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.pop_back();
    return text;
}

}  // namespace

std::string NumberTextToFit(double value, int digits, int format, int room, const GTextWidth& width)
{
    std::string own = NumberToText(value, digits, format);
    if (own.empty() || width(own) <= room)
        return own;
    for (const Rendering& rendering : ShorterRenderings(value, own))
        if (width(rendering.text) <= room)
            return rendering.text;
    return LoadResourceString(GStringID::kNumberDoesNotFit);
}

std::string ShortenedTextToFit(const std::string& text, int room, const GTextWidth& width)
{
    if (width(text) <= room)
        return text;
    const std::string mark = LoadResourceString(GStringID::kTextCutMark);
    const std::vector<std::size_t> boundaries = CharacterBoundaries(text);
    // The longest beginning that fits with the mark: beginnings only widen as they grow, so the
    // search halves the characters that are left each time.
    std::size_t fits = 0;
    std::size_t tooWide = boundaries.size() - 1;
    while (fits + 1 < tooWide) {
        const std::size_t middle = (fits + tooWide) / 2;
        if (width(WithoutTrailingBlanks(text.substr(0, boundaries[middle])) + mark) <= room)
            fits = middle;
        else
            tooWide = middle;
    }
    return WithoutTrailingBlanks(text.substr(0, boundaries[fits])) + mark;
}

std::string NameToFit(const std::string& longName, const std::string& shortName, int room,
                      const GTextWidth& width)
{
    if (width(longName) <= room)
        return longName;
    return ShortenedTextToFit(shortName, room, width);
}
