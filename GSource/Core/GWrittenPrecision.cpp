#include "GSource/Core/GWrittenPrecision.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

#include "GSource/Core/GWrittenNumber.h"

namespace {

// From here on not every integer is a double: 2^53 + 1 reads as 2^53.
constexpr double kFirstInexactInteger = 9007199254740992.0;
constexpr int kMostNoted = std::numeric_limits<std::uint16_t>::max();

// The figures of the shortest text that reads back as the value (1.5e-20 has 2).
int ShortestFigures(double value)
{
    char text[40];
    const auto result =
        std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
    const std::string_view written(text, static_cast<std::size_t>(result.ptr - text));
    return WrittenSignificantFigures(written);
}

// Whether the fixed form in these places shows the value as a number other than 0: whether it
// rounds to half a unit of the last place or more. Decided by the scaled value where it lies
// clearly to one side of the half, else by the rounding of its text.
bool ShowsOtherThanZero(double value, int places)
{
    const double scaled = std::abs(value) * std::pow(10.0, places);
    constexpr double kHalf = 0.5;
    constexpr double kClearly = 1e-9;
    if (scaled > kHalf * (1 + kClearly))
        return true;
    if (scaled < kHalf * (1 - kClearly))
        return false;
    char text[400];
    const auto result =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, places);
    return std::find_if(text, result.ptr, [](char c) { return c >= '1' && c <= '9'; }) !=
           result.ptr;
}

}  // namespace

GWrittenForm GWrittenForm::Of(std::string_view number)
{
    const bool exponent = IsWrittenWithExponent(number);
    int places = WrittenDecimalPlaces(number);
    // An exponent that moves the point far shows in the exponent form, with the places of its
    // mantissa (1.5e-12 shows 1.5E-012 in one place), rather than giving every number of a
    // column shown in places a dozen zeros.
    const int fixedPlaces = places;
    if (exponent && places > GWrittenPrecision::kMostPlacesAnExponentAdds)
        places = WrittenDecimalPlaces(number.substr(0, number.find_first_of("eE")));
    return {places, WrittenSignificantFigures(number), exponent, fixedPlaces};
}

void GWrittenPrecision::Note(const GWrittenForm& form, double value)
{
    if (!m_bNoted)
        m_bFirstWithExponent = form.exponent;
    m_bNoted = true;
    NoteMostPlaces(form.places);
    NoteMostFigures(form.figures);
    if (form.figures > kFiguresKeptExactly && std::abs(value) >= kFirstInexactInteger)
        m_bBeyondExactIntegers = true;
    // A number a cell holds as 0 (1e-30) shows as 0 in any form.
    if (form.fixedPlaces > form.places && form.figures > 0 && value != 0.0)
        NoteFarNumber(form, value);
}

void GWrittenPrecision::NoteFarNumber(const GWrittenForm& form, double value)
{
    m_nMostFarPlaces = static_cast<std::uint16_t>(
        std::max<int>(m_nMostFarPlaces, std::min(form.fixedPlaces, kMostNoted)));
    m_nMostFarFigures = static_cast<std::uint16_t>(
        std::max<int>(m_nMostFarFigures, std::min(form.figures, kMostNoted)));
    // The place of its first figure after the point (5.47e-09 has its 5 in the ninth), or one
    // less where the fixed form rounds up to it (0.00000001 in eight).
    const int first = form.fixedPlaces - form.figures + 1;
    int showing = 0;
    if (first > 0)
        showing = ShowsOtherThanZero(value, first - 1) ? first - 1 : first;
    m_nFewestPlacesShowingFar = static_cast<std::uint16_t>(
        std::min<int>(m_nFewestPlacesShowingFar, std::min(showing, kMostNoted)));
}

bool GWrittenPrecision::PlacesShowFarNumbers(int places) const
{
    if (m_nMostFarFigures == 0 || places >= m_nMostFarPlaces)
        return true;
    return places + 1 >= m_nMostFarFigures && places < m_nFewestPlacesShowingFar;
}

void GWrittenPrecision::NotePlaces(int places)
{
    m_bNoted = true;
    m_bPlacesOnly = true;
    NoteMostPlaces(places);
}

void GWrittenPrecision::NoteFiguresOf(double value) { NoteMostFigures(ShortestFigures(value)); }

void GWrittenPrecision::NoteMostPlaces(int places)
{
    m_nMostPlaces = static_cast<std::uint16_t>(
        std::max<int>(m_nMostPlaces, std::clamp(places, 0, kMostNoted)));
}

void GWrittenPrecision::NoteMostFigures(int figures)
{
    m_nMostFigures = static_cast<std::uint8_t>(
        std::max<int>(m_nMostFigures, std::clamp(figures, 0, kMostDigitsShown)));
}

void GWrittenPrecision::NoteShown(const GShownPrecision& shown)
{
    if (shown.decimalPlaces)
        Note({shown.digits, 0, false}, 0.0);
    else
        Note({0, shown.digits, true}, 0.0);
}

GShownPrecision GWrittenPrecision::Shown() const
{
    if (!m_bFirstWithExponent && !m_bBeyondExactIntegers && m_nMostPlaces <= kMostDigitsShown &&
        PlacesShowFarNumbers(m_nMostPlaces))
        return {true, m_nMostPlaces};
    const int most = m_bBeyondExactIntegers ? kFiguresKeptExactly : kMostDigitsShown;
    return {false, std::clamp<int>(m_nMostFigures, 1, most)};
}
